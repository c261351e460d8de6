// How fast the page starts and what it costs to fetch, measured in one run:
//   node bench/web/loading.mjs [ROUNDS]     (default 5)
// Each round makes first visits, each in a fresh browser, of the site as built (compressed
// copies beside its files) and of the same site without them (the baseline), on loopback and
// over an emulated 10 Mbit/s link with 40 ms latency; then, after one visit, a visit with the
// network cut. For each it gives the time from navigation to the game's first frame on the
// canvas and the bytes the server sent (on loopback, the service worker's own fetches included).
// Prints the median of the rounds, with every round's figure. WEB_SITE names the build (default build-web).
import {cpSync, mkdtempSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join, resolve} from "node:path";

import {serve} from "../../scripts/static_server.mjs";
import {launchBrowser} from "../../tests/e2e/web/browser.mjs";

const rounds = Number(process.argv[2] || 5);
const site = resolve(process.env.WEB_SITE || "build-web");
const kSlowLink = {offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8};
const kBound = {timeout: 120000};

const median = values => [...values].sort((a, b) => a - b)[values.length >> 1];

// A server of `folder` that counts the bytes it sends.
async function countingServer(folder) {
  const server = await serve(folder);
  const sockets = new Set();
  server.on("connection", socket => sockets.add(socket));
  const sent = () => [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0);
  return {server, sent, origin: `http://127.0.0.1:${server.address().port}`};
}

const firstFrame = page => page.waitForFunction(() => window.asteroids.firstFrameMs !== null, null, kBound);
const firstFrameMs = page => page.evaluate(() => window.asteroids.firstFrameMs);

// A first visit in a fresh browser: ms to the first frame, and bytes sent once the service
// worker has kept the site. Over an emulated link the page goes without its service worker,
// whose own requests the emulation would leave unslowed; the bytes are then the page's alone.
async function firstVisit(folder, link) {
  const {server, sent, origin} = await countingServer(folder);
  const browser = await launchBrowser();
  try {
    const page = await browser.context.newPage();
    if (link) {
      await page.addInitScript(() => delete Navigator.prototype.serviceWorker);
      await (await browser.context.newCDPSession(page)).send("Network.emulateNetworkConditions", link);
    }
    await page.goto(`${origin}/`);
    await firstFrame(page);
    if (!link) await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, kBound);
    return {ms: await firstFrameMs(page), bytes: sent()};
  } finally {
    await browser.close();
    server.close();
  }
}

// A visit with the network cut after one visit: ms to the first frame.
async function offlineVisit(folder) {
  const {server, origin} = await countingServer(folder);
  const browser = await launchBrowser();
  try {
    const page = await browser.context.newPage();
    await page.goto(`${origin}/`);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, kBound);
    await browser.context.setOffline(true);
    server.closeAllConnections();
    server.close();
    const again = await browser.context.newPage();
    await page.close();
    await again.goto(`${origin}/`);
    await firstFrame(again);
    return {ms: await firstFrameMs(again)};
  } finally {
    await browser.close();
  }
}

const scratch = mkdtempSync(join(tmpdir(), "asteroids-loading-"));
const plain = join(scratch, "site");
cpSync(site, plain, {recursive: true, filter: from => !/\.(gz|br)$/.test(from)});

const cases = {
  "loopback, compressed": () => firstVisit(site, null),
  "loopback, uncompressed": () => firstVisit(plain, null),
  "10 Mbit/s 40 ms, compressed": () => firstVisit(site, kSlowLink),
  "10 Mbit/s 40 ms, uncompressed": () => firstVisit(plain, kSlowLink),
  "second visit, offline": () => offlineVisit(site),
};
const results = Object.fromEntries(Object.keys(cases).map(name => [name, {ms: [], bytes: []}]));
try {
  for (let round = 0; round < rounds; ++round)
    for (const [name, visit] of Object.entries(cases)) {
      const {ms, bytes} = await visit();
      results[name].ms.push(ms);
      if (bytes !== undefined) results[name].bytes.push(bytes);
    }
} finally {
  rmSync(scratch, {recursive: true, force: true});
}

console.log(`rounds: ${rounds}`);
for (const [name, {ms, bytes}] of Object.entries(results)) {
  const time = `${median(ms).toFixed(0)} ms to the first frame (${ms.map(Math.round).join(", ")})`;
  console.log(`${name}: ${time}${bytes.length ? `, ${median(bytes)} bytes sent` : ""}`);
}
