// The page as a phone keeps it, in a real headless Chromium: sent compressed, installable, played
// offline after one visit, and its cache replaced by the next build's.
//   WEB_SITE=build-web node --test tests/e2e/web/offline.test.mjs
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, statSync} from "node:fs";
import {tmpdir} from "node:os";
import {dirname, join, resolve} from "node:path";
import {afterEach, beforeEach, test} from "node:test";
import {fileURLToPath} from "node:url";

import {serve} from "../../../scripts/static_server.mjs";
import {launchBrowser} from "./browser.mjs";

const site = resolve(process.env.WEB_SITE || "build-web");
const sources = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");
const kBound = {timeout: 30000};

let browser, server, origin;

beforeEach(async () => {
  browser = await launchBrowser();
});

afterEach(async () => {
  await browser?.close();
  server?.close();
});

async function serveFolder(folder) {
  server = await serve(folder);
  origin = `http://127.0.0.1:${server.address().port}`;
}

// The browser's offline mode leaves a service worker's own requests alone: the server goes too.
async function cutNetwork() {
  await browser.context.setOffline(true);
  server.closeAllConnections();
  await new Promise(done => server.close(done));
  server = null;
}

// Opens the page; `problems` collects console errors and uncaught exceptions.
async function open(query = "") {
  const page = await browser.context.newPage();
  const problems = [];
  page.on("console", message => {
    if (message.type() === "error") problems.push(message.text());
  });
  page.on("pageerror", error => problems.push(String(error)));
  await page.goto(`${origin}/${query}`);
  return {page, problems};
}

const firstFrame = page => page.waitForFunction(() => window.asteroids.firstFrameMs !== null, null, kBound);

// Resolves once the service worker has kept every file and controls the page.
const kept = page => page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, kBound);

// Whether `check` resolves to true within the bound, asking again every 50 ms.
async function eventually(check) {
  const until = Date.now() + kBound.timeout;
  while (!await check() && Date.now() < until) await new Promise(done => setTimeout(done, 50));
  return check();
}

// The states of the browser's service workers, sorted, as DevTools sees them from a blank page,
// which is no page of the site's.
async function workerStates() {
  const devtools = await browser.context.newCDPSession(await browser.context.newPage());
  const states = new Map();
  devtools.on("ServiceWorker.workerVersionUpdated", ({versions}) => {
    for (const {versionId, status} of versions) states.set(versionId, status);
  });
  await devtools.send("ServiceWorker.enable");
  return () => [...states.values()].sort();
}

const cacheNames = page => page.evaluate(() => caches.keys());
const cacheNameIn = folder => /const cacheName = "([^"]+)"/.exec(readFileSync(join(folder, "service_worker.js"), "utf8"))[1];

test("the program comes compressed as the browser asks, with the compressed length", async () => {
  await serveFolder(site);
  const page = await browser.context.newPage();
  const sent = [];
  page.on("response", response => { if (response.url().endsWith("/asteroids.wasm")) sent.push(response); });
  await page.goto(`${origin}/`);
  await firstFrame(page);
  assert.equal(sent.length, 1);
  const accepted = (await sent[0].request().allHeaders())["accept-encoding"];
  const encoding = /\bbr\b/.test(accepted) ? "br" : "gzip";
  const copy = join(site, `asteroids.wasm.${encoding === "br" ? "br" : "gz"}`);
  assert.equal(await sent[0].headerValue("content-encoding"), encoding, `accepted: ${accepted}`);
  assert.equal(Number(await sent[0].headerValue("content-length")), statSync(copy).size);
  assert.equal((await sent[0].body()).length, statSync(join(site, "asteroids.wasm")).size);
});

test("Chromium finds the page installable, landscape and standalone, with icons of the sizes they state", async () => {
  await serveFolder(site);
  const {page, problems} = await open();
  await kept(page);
  const cdp = await browser.context.newCDPSession(page);
  assert.deepEqual((await cdp.send("Page.getInstallabilityErrors")).installabilityErrors, []);
  assert.deepEqual((await cdp.send("Page.getAppManifest")).errors, []);
  const manifest = JSON.parse(readFileSync(join(site, "manifest.webmanifest"), "utf8"));
  assert.equal(manifest.orientation, "landscape");
  assert.equal(manifest.display, "standalone");
  for (const icon of manifest.icons) {
    const png = readFileSync(join(site, icon.src));
    assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
  }
  assert.deepEqual(problems, []);
});

test("after one visit the page plays with the network cut, whatever its settings", async () => {
  await serveFolder(site);
  const {page, problems} = await open();
  await firstFrame(page);
  await kept(page);
  assert.deepEqual(await cacheNames(page), [cacheNameIn(site)]);

  await cutNetwork();
  await page.reload();
  await firstFrame(page);
  assert.equal(await page.evaluate(() => window.asteroids.state), "running");

  const settings = await open("?frames=5");
  await settings.page.waitForFunction(() => window.asteroids.state === "ended", null, kBound);
  assert.equal(await settings.page.evaluate(() => window.asteroids.status), 0);
  assert.deepEqual([...problems, ...settings.problems], []);
});

test("a new build is kept beside the old one and takes its place once the old build's pages close", async () => {
  const scratch = mkdtempSync(join(tmpdir(), "asteroids-offline-test-"));
  try {
    const copy = join(scratch, "site");
    cpSync(site, copy, {recursive: true});
    await serveFolder(copy);
    const first = await open();
    await kept(first.page);
    const before = cacheNameIn(copy);
    assert.deepEqual(await cacheNames(first.page), [before]);

    appendFileSync(join(copy, "page.css"), "/* rebuilt */\n");
    execFileSync(process.execPath, [join(sources, "program/web/write_service_worker.mjs"),
                                    join(sources, "program/web/service_worker.js"), copy]);
    const after = cacheNameIn(copy);
    assert.notEqual(after, before, "the cache's name follows the site's content");

    // A page of the old build goes on getting the old build's files while the new one waits.
    const workers = await workerStates();
    await first.page.reload();
    const waiting = () => first.page.evaluate(async () => Boolean((await navigator.serviceWorker.ready).waiting));
    assert.ok(await eventually(waiting), "the new build waits, kept");
    assert.doesNotMatch(await first.page.evaluate(() => fetch("page.css").then(answer => answer.text())), /rebuilt/);
    await first.page.close();
    const tookOver = async () => workers().join() === "activated,redundant";
    assert.ok(await eventually(tookOver), `the new build takes over: ${workers()}`);

    const next = await open();
    const onlyNew = async () => (await cacheNames(next.page)).join() === after;
    assert.ok(await eventually(onlyNew), "the old build's cache is gone");
    await cutNetwork();
    assert.match(await next.page.evaluate(() => fetch("page.css").then(answer => answer.text())), /rebuilt/);
    assert.deepEqual([...first.problems, ...next.problems], []);
  } finally {
    rmSync(scratch, {recursive: true, force: true});
  }
});
