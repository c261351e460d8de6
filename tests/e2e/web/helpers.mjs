// What the browser tests share: the served site, the native program's screenshots, opening the
// page and waiting for its states, reading its canvas, and the ship on it.
import {execFileSync} from "node:child_process";
import {mkdtempSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join, resolve} from "node:path";
import {after, before} from "node:test";

import {serve} from "../../../scripts/static_server.mjs";
import {canvasPicture, readPng} from "./images.mjs";
import {shipSheet} from "./ship.mjs";

export const site = resolve(process.env.WEB_SITE || "build-web");
export const native = resolve(process.env.NATIVE_ASTEROIDS || "build/program/asteroids");

// The bound on every wait for a state of the page.
export const kWaitMs = 20000;

// A scratch folder, removed by the caller.
export const makeScratch = () => mkdtempSync(join(tmpdir(), "asteroids-web-test-"));

// For a test file: before its tests, a browser from `launch` and the site served on 127.0.0.1;
// after them, both gone and `scratch`, if given, removed. The fields are set once tests run.
export function servedSite(launch, scratch = null) {
  const served = {browser: null, origin: null};
  let server;
  before(async () => {
    served.browser = await launch();
    server = await serve(site);
    served.origin = `http://127.0.0.1:${server.address().port}`;
  });
  after(async () => {
    await served.browser?.close();
    server?.close();
    if (scratch) rmSync(scratch, {recursive: true, force: true});
  });
  return served;
}

// The native program's headless screenshot after `frames` frames of the key `script`.
export function nativeShot(scratch, frames, script = "") {
  const keys = join(scratch, `keys-${frames}.txt`);
  const shot = join(scratch, `native-${frames}.png`);
  writeFileSync(keys, script);
  execFileSync(native, ["--headless", "--frames", String(frames), "--keys", keys, "--screenshot", shot]);
  return readPng(shot);
}

// Opens `url` in a new page of `context` (a browser's context, or a browser, which gives the
// page a context of its own); `problems` collects console errors, uncaught exceptions and
// unhandled rejections.
export async function open(context, url, before = null) {
  const page = await context.newPage();
  if (before) await page.addInitScript(before);
  const problems = [];
  page.on("console", message => {
    if (message.type() === "error") problems.push(message.text());
  });
  page.on("pageerror", error => problems.push(String(error)));
  await page.goto(url);
  return {page, problems};
}

export const ended = page =>
    page.waitForFunction(() => window.asteroids.state === "ended", null, {timeout: kWaitMs});
export const running = page =>
    page.waitForFunction(() => window.asteroids.state === "running" && window.asteroids.firstFrameMs,
                         null, {timeout: kWaitMs});

// An init script: keeps the canvas as it is the moment the page sets firstFrameMs, in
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

export async function canvasOf(page) {
  const {pixels, width, height} = await page.evaluate(() => {
    const canvas = document.getElementById("window");
    return {pixels: window.asteroids.canvasPixels(), width: canvas.width, height: canvas.height};
  });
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
