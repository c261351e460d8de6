// The page as a phone keeps it, in a real headless Chromium: sent compressed, installable, and
// its cache replaced by the next build's (engines.test.mjs plays it offline in every engine).
//   WEB_SITE=build-web node --test tests/e2e/web/offline.test.mjs
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, statSync} from "node:fs";
import {tmpdir} from "node:os";
import {dirname, join, resolve} from "node:path";
import {afterEach, beforeEach, test} from "node:test";
import {fileURLToPath} from "node:url";

import {launchEngine} from "./engines.mjs";
import {kDesk, kWaitMs, running, serveFolder, site} from "./helpers.mjs";

const sources = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");

// Each test's own browser, for a service worker of its own; the door to Chromium is its
// Playwright context.
let engine, server, origin;

beforeEach(async () => {
  engine = await launchEngine("chromium");
});

afterEach(async () => {
  await engine?.close();
  server?.close();
});

async function serveSite(folder) {
  ({server, origin} = await serveFolder(folder));
}

// The browser's offline mode leaves a service worker's own requests alone: the server goes too.
async function cutNetwork() {
  await engine.playwright.setOffline(true);
  server.closeAllConnections();
  await new Promise(done => server.close(done));
  server = null;
}

const open = (query = "") => engine.open(`${origin}/${query}`, kDesk);

// Resolves once the service worker has kept every file and controls the page.
const kept = page => page.waitFor(() => navigator.serviceWorker.controller !== null, {ms: kWaitMs});

// Whether `check` resolves to true within the bound, asking again every 50 ms.
async function eventually(check) {
  const until = Date.now() + kWaitMs;
  while (!await check() && Date.now() < until) await new Promise(done => setTimeout(done, 50));
  return check();
}

// The states of the browser's service workers, sorted, as DevTools sees them from a blank page,
// which is no page of the site's.
async function workerStates() {
  const context = engine.playwright;
  const devtools = await context.newCDPSession(await context.newPage());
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
  await serveSite(site);
  const sent = [];
  engine.playwright.on("response", response => {
    if (response.url().endsWith("/asteroids.wasm")) sent.push(response);
  });
  const page = await open();
  await running(page);
  assert.equal(sent.length, 1);
  const accepted = (await sent[0].request().allHeaders())["accept-encoding"];
  const encoding = /\bbr\b/.test(accepted) ? "br" : "gzip";
  const copy = join(site, `asteroids.wasm.${encoding === "br" ? "br" : "gz"}`);
  assert.equal(await sent[0].headerValue("content-encoding"), encoding, `accepted: ${accepted}`);
  assert.equal(Number(await sent[0].headerValue("content-length")), statSync(copy).size);
  assert.equal((await sent[0].body()).length, statSync(join(site, "asteroids.wasm")).size);
});

test("Chromium finds the page installable, landscape and standalone, with icons of the sizes they state", async () => {
  await serveSite(site);
  const page = await open();
  await kept(page);
  const cdp = await engine.playwright.newCDPSession(page.playwright);
  assert.deepEqual((await cdp.send("Page.getInstallabilityErrors")).installabilityErrors, []);
  assert.deepEqual((await cdp.send("Page.getAppManifest")).errors, []);
  const manifest = JSON.parse(readFileSync(join(site, "manifest.webmanifest"), "utf8"));
  assert.equal(manifest.orientation, "landscape");
  assert.equal(manifest.display, "standalone");
  for (const icon of manifest.icons) {
    const png = readFileSync(join(site, icon.src));
    assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
  }
  assert.deepEqual(await page.problems(), []);
});

test("a new build is kept beside the old one and takes its place once the old build's pages close", async () => {
  const scratch = mkdtempSync(join(tmpdir(), "asteroids-offline-test-"));
  try {
    const copy = join(scratch, "site");
    cpSync(site, copy, {recursive: true});
    await serveSite(copy);
    const first = await open();
    await kept(first);
    const before = cacheNameIn(copy);
    assert.deepEqual(await cacheNames(first), [before]);

    appendFileSync(join(copy, "page.css"), "/* rebuilt */\n");
    execFileSync(process.execPath, [join(sources, "program/web/write_service_worker.mjs"),
                                    join(sources, "program/web/service_worker.js"), copy]);
    const after = cacheNameIn(copy);
    assert.notEqual(after, before, "the cache's name follows the site's content");

    // A page of the old build goes on getting the old build's files while the new one waits.
    const workers = await workerStates();
    await first.playwright.reload();
    const waiting = () => first.evaluate(async () => Boolean((await navigator.serviceWorker.ready).waiting));
    assert.ok(await eventually(waiting), "the new build waits, kept");
    assert.doesNotMatch(await first.evaluate(() => fetch("page.css").then(answer => answer.text())), /rebuilt/);
    const firstProblems = await first.problems();
    await first.close();
    const tookOver = async () => workers().join() === "activated,redundant";
    assert.ok(await eventually(tookOver), `the new build takes over: ${workers()}`);

    const next = await open();
    const onlyNew = async () => (await cacheNames(next)).join() === after;
    assert.ok(await eventually(onlyNew), "the old build's cache is gone");
    await cutNetwork();
    assert.match(await next.evaluate(() => fetch("page.css").then(answer => answer.text())), /rebuilt/);
    assert.deepEqual([...firstProblems, ...await next.problems()], []);
  } finally {
    rmSync(scratch, {recursive: true, force: true});
  }
});
