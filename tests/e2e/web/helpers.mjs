// What the browser tests share: the served site, the native program's screenshots, opening the
// page and waiting for its states, reading its canvas, and finding the ship on it.
import {execFileSync} from "node:child_process";
import {mkdtempSync, readFileSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {dirname, join, resolve} from "node:path";
import {fileURLToPath} from "node:url";

import {canvasPicture, readBmp24, readPng} from "./images.mjs";

export const site = resolve(process.env.WEB_SITE || "build-web");
export const native = resolve(process.env.NATIVE_ASTEROIDS || "build/game/asteroids");
const sources = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");

// The bound on every wait for a state of the page.
export const kWaitMs = 20000;

// A scratch folder, removed by the caller.
export const makeScratch = () => mkdtempSync(join(tmpdir(), "asteroids-web-test-"));

// The native program's headless screenshot after `frames` frames of the key `script`.
export function nativeShot(scratch, frames, script = "") {
  const keys = join(scratch, `keys-${frames}.txt`);
  const shot = join(scratch, `native-${frames}.png`);
  writeFileSync(keys, script);
  execFileSync(native, ["--headless", "--frames", String(frames), "--keys", keys, "--screenshot", shot]);
  return readPng(shot);
}

// Opens `url` in a new page of `context`; `problems` collects console errors, uncaught
// exceptions and unhandled rejections.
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

// Where the first of `a` and `b`'s pixels differ, or null.
export function firstDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    return `${a.width} x ${a.height} against ${b.width} x ${b.height}`;
  let count = 0, first = null;
  for (let y = 0; y < a.height; ++y)
    for (let x = 0; x < a.width; ++x)
      if (a.rgb(x, y) !== b.rgb(x, y)) {
        ++count;
        first ??= `(${x}, ${y}): ${a.rgb(x, y).toString(16)} against ${b.rgb(x, y).toString(16)}`;
      }
  return count === 0 ? null : `${count} pixels differ, the first at ${first}`;
}

// The ship sheet's cells across, from the header that states the game's pictures.
const kShipCells = Number(readFileSync(join(sources, "game/assets.h"), "utf8")
                              .match(/kShipSheet\{"m_sh\.bmp", (\d+),/)[1]);
export const sheet = readBmp24(join(site, "m_sh.bmp"));
export const cellWidth = sheet.width / kShipCells;
const kTransparent = 0x00FF00;

// The ship cell (0-based) whose every opaque pixel shows with its top-left corner at `at`.
export function shipCellAt(picture, at) {
  for (let cell = 0; cell < kShipCells; ++cell) {
    let shows = true;
    for (let y = 0; y < sheet.height && shows; ++y)
      for (let x = 0; x < cellWidth && shows; ++x) {
        const colour = sheet.rgb(cell * cellWidth + x, y);
        shows = colour === kTransparent || picture.rgb(at.x + x, at.y + y) === colour;
      }
    if (shows) return cell;
  }
  return null;
}

// Where the ship starts: the middle of the stage.
export const home = picture =>
    ({x: (picture.width - cellWidth) >> 1, y: (picture.height - sheet.height) >> 1});

// The ship wherever it is ({x, y, cell}), or null. It is drawn last, so nothing hides it.
export function findShip(picture) {
  for (let y = 0; y + sheet.height <= picture.height; ++y)
    for (let x = 0; x + cellWidth <= picture.width; ++x) {
      const cell = shipCellAt(picture, {x, y});
      if (cell !== null) return {x, y, cell};
    }
  return null;
}
