// What the browser tests share, over the engine adapter's pages (engines.mjs): the served site,
// the native program's screenshots, opening the page and waiting for its states, reading it and
// its canvas, and the ship on it.
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {cpSync, mkdtempSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join, resolve} from "node:path";
import {after, before} from "node:test";

import {serve} from "../../../scripts/static_server.mjs";
import {launchEngine} from "./engines.mjs";
import {canvasPicture, readPng} from "./images.mjs";
import {shipSheet} from "./ship.mjs";

export const site = resolve(process.env.WEB_SITE || "build-web");
export const native = resolve(process.env.NATIVE_ASTEROIDS || "build/program/asteroids");

// The bound on every wait for a state of the page.
export const kWaitMs = 30000;
export const kDesk = {width: 1280, height: 800};

// A scratch folder, removed by the caller.
export const makeScratch = () => mkdtempSync(join(tmpdir(), "asteroids-web-test-"));

// A server on 127.0.0.1 of `folder`, with its origin.
export async function serveFolder(folder) {
  const server = await serve(folder);
  return {server, origin: `http://127.0.0.1:${server.address().port}`};
}

// A copy of the site in `scratch`/`name`, less the files whose names end as `remove` does and
// with `write` ([name, text]) written, served on 127.0.0.1.
export function serveCopy(scratch, name, {remove = null, write = null}) {
  const copy = join(scratch, name);
  cpSync(site, copy, {recursive: true, filter: from => !remove || !from.endsWith(remove)});
  if (write) writeFileSync(join(copy, write[0]), write[1]);
  return serveFolder(copy);
}

// For a test file or suite: before its tests, the engine `name` launched with `options` and the
// site served; after them, both gone and `scratch`, if given, removed. The fields are set once
// tests run.
export function servedSite(name, options = {}, scratch = null) {
  const served = {engine: null, origin: null};
  let server;
  before(async () => {
    served.engine = await launchEngine(name, options);
    ({server, origin: served.origin} = await serveFolder(site));
  });
  after(async () => {
    await served.engine?.close();
    server?.close();
    if (scratch) rmSync(scratch, {recursive: true, force: true});
  });
  return served;
}

// Opens the page at `query` in `served`'s engine, runs `check` on it, then asserts that nothing
// was reported as an error unless told that something may be, and closes it. `from` is the
// origin, `window` the window's size and what runs first (engines.mjs).
export async function onPage(served, query, check,
                             {from = served.origin, window = kDesk, quiet = true} = {}) {
  const page = await served.engine.open(`${from}/${query}`, window);
  try {
    await check(page);
    if (quiet) assert.deepEqual(await page.problems(), [], "console errors or uncaught exceptions");
  } finally {
    await page.close();
  }
}

// The native program's headless screenshot after `frames` frames of the key `script`.
export function nativeShot(scratch, frames, script = "") {
  const keys = join(scratch, `keys-${frames}.txt`);
  const shot = join(scratch, `native-${frames}.png`);
  writeFileSync(keys, script);
  execFileSync(native, ["--headless", "--frames", String(frames), "--keys", keys, "--screenshot", shot]);
  return readPng(shot);
}

export const ended = page => page.waitFor(() => window.asteroids.state === "ended", {ms: kWaitMs});
export const running = page =>
    page.waitFor(() => window.asteroids.state === "running" && window.asteroids.firstFrameMs !== null,
                 {ms: kWaitMs});
export const statusOf = page => page.evaluate(() => window.asteroids.status);
export const textOf = (page, id) => page.evaluate(id => document.getElementById(id).textContent, id);
export const boxOf = (page, selector) =>
    page.evaluate(selector => document.querySelector(selector).getBoundingClientRect().toJSON(), selector);
// Whether each of the elements `ids` takes room on the page.
export const shown = (page, ids) =>
    page.evaluate(ids => ids.map(id => document.getElementById(id).getClientRects().length > 0), ids);

// A script to run first: keeps the canvas as it is the moment the page sets firstFrameMs, in
// window.atFirstFrame.
export function watchFirstFrame() {
  let page;
  Object.defineProperty(window, "asteroids", {get: () => page, set: value => {
    page = value;
    let ms = value.firstFrameMs;
    Object.defineProperty(value, "firstFrameMs", {get: () => ms, set: to => {
      ms = to;
      if (to !== null) window.atFirstFrame = value.canvasPixels();
    }});
  }});
}

// Reads until `done` holds of what `read` gives or `ms` have passed; resolves to the last read.
export async function readUntil(read, done, ms = kWaitMs) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await read();
    if (done(value) || Date.now() >= deadline) return value;
  }
}

// The canvas as it is now, or as watchFirstFrame kept it at the first frame.
export async function canvasOf(page, {atFirstFrame = false} = {}) {
  const {pixels, width, height} = await page.evaluate(atFirstFrame => {
    const canvas = document.getElementById("window");
    const pixels = atFirstFrame ? window.atFirstFrame : window.asteroids.canvasPixels();
    return {pixels, width: canvas.width, height: canvas.height};
  }, atFirstFrame);
  return canvasPicture(pixels, width, height);
}

export const ship = shipSheet(site);

// The ship wherever it is ({x, y, cell}), or null. It is drawn last, so nothing hides it.
export function findShip(picture) {
  for (let y = 0; y + ship.cellHeight <= picture.height; ++y)
    for (let x = 0; x + ship.cellWidth <= picture.width; ++x) {
      const cell = ship.cellAt(picture, {x, y});
      if (cell !== null) return {x, y, cell};
    }
  return null;
}
