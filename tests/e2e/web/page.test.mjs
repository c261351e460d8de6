// The web page in a real headless Chromium, served from the web build's folder on 127.0.0.1.
//   WEB_SITE=build-web NATIVE_ASTEROIDS=build/game/asteroids node --test tests/e2e/web/
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {cpSync, mkdtempSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join, resolve} from "node:path";
import {after, before, test} from "node:test";
import util from "node:util";

import {serve} from "../../../scripts/static_server.mjs";
import {launchBrowser} from "./browser.mjs";
import {canvasPicture, firstDifference, readPng} from "./images.mjs";
import {shipSheet} from "./ship.mjs";

const site = resolve(process.env.WEB_SITE || "build-web");
const native = resolve(process.env.NATIVE_ASTEROIDS || "build/game/asteroids");
const scratch = mkdtempSync(join(tmpdir(), "asteroids-web-test-"));

let browser, server, origin;

before(async () => {
  browser = await launchBrowser();
  server = await serve(site);
  origin = `http://127.0.0.1:${server.address().port}`;
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(scratch, {recursive: true, force: true});
});

// Opens the page; `problems` collects console errors, uncaught exceptions and unhandled
// rejections.
async function open(query = "", from = origin, before = null) {
  const page = await browser.context.newPage();
  if (before) await page.addInitScript(before);
  const problems = [];
  page.on("console", message => {
    if (message.type() === "error") problems.push(message.text());
  });
  page.on("pageerror", error => problems.push(String(error)));
  await page.goto(`${from}/${query}`);
  return {page, problems};
}

const ended = page => page.waitForFunction(() => window.asteroids.state === "ended");
const running = page =>
    page.waitForFunction(() => window.asteroids.state === "running" && window.asteroids.firstFrameMs);

// Reads until `done` holds of what `read` gives or `ms` have passed; resolves to the last read.
async function readUntil(read, done, ms = 10000) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await read();
    if (done(value) || Date.now() >= deadline) return value;
  }
}

async function canvasOf(page) {
  const {pixels, width, height} = await page.evaluate(() => {
    const canvas = document.getElementById("window");
    return {pixels: window.asteroids.canvasPixels(), width: canvas.width, height: canvas.height};
  });
  return canvasPicture(pixels, width, height);
}

const ship = shipSheet(site);

test("after 120 scripted frames the canvas equals the native program's screenshot", async () => {
  const script = "1 L\n20 -\n40 R\n60 S\n61 -\n100 LS\n";
  const keys = join(scratch, "keys.txt");
  const shot = join(scratch, "native.png");
  writeFileSync(keys, script);
  execFileSync(native, ["--headless", "--frames", "120", "--keys", keys, "--screenshot", shot]);

  // At the display's rate, flat out, and flat out where the browser has no scheduler.yield.
  const noYield = () => { if (globalThis.scheduler) delete Object.getPrototypeOf(scheduler).yield; };
  for (const [pace, before] of [["", null], ["&fps=0", null], ["&fps=0", noYield]]) {
    const query = `?frames=120&keys=${encodeURIComponent(script)}${pace}`;
    const {page, problems} = await open(query, origin, before);
    await ended(page);
    assert.equal(await page.evaluate(() => window.asteroids.status), 0);
    assert.equal(firstDifference(await canvasOf(page), readPng(shot)), null, pace);
    assert.deepEqual(problems, []);
    await page.close();
  }
});

test("the first frame's time is taken as the game's frame 1 reaches the canvas", async () => {
  const shot = join(scratch, "frame1.png");
  execFileSync(native, ["--headless", "--frames", "1", "--screenshot", shot]);
  // The canvas as it is the moment the page sets firstFrameMs.
  const watch = () => {
    let page;
    Object.defineProperty(window, "asteroids", {get: () => page, set: value => {
      page = value;
      let ms = value.firstFrameMs;
      Object.defineProperty(value, "firstFrameMs", {get: () => ms, set: to => {
        ms = to;
        window.atFirstFrame = value.canvasPixels();
      }});
    }});
  };
  const {page, problems} = await open("", origin, watch);
  await running(page);
  const {pixels, width, height} = await page.evaluate(() => {
    const canvas = document.getElementById("window");
    return {pixels: window.atFirstFrame, width: canvas.width, height: canvas.height};
  });
  assert.equal(firstDifference(canvasPicture(pixels, width, height), readPng(shot)), null);
  assert.deepEqual(problems, []);
  await page.close();
});

test("real keys turn the ship and Space jumps it, without scrolling the page", async () => {
  const {page, problems} = await open();
  await running(page);
  await page.evaluate(() => {
    window.unprevented = [];
    addEventListener("keydown", event => { if (!event.defaultPrevented) unprevented.push(event.key); });
  });
  const stage = await canvasOf(page);
  const home = ship.home(stage);
  assert.equal(ship.cellAt(stage, home), 0, "the ship starts at home in its first cell");

  const shipCell = async () => ship.cellAt(await canvasOf(page), home);

  // A cell a frame while Left is held: any cell but the first shows that it turned.
  await page.keyboard.down("ArrowLeft");
  const cell = await readUntil(shipCell, cell => cell !== 0);
  await page.keyboard.up("ArrowLeft");
  assert.notEqual(cell, 0, "Left turns the ship");
  assert.notEqual(cell, null, "the ship stays at home while it turns");

  await page.keyboard.down("Space");
  const jumped = await readUntil(shipCell, cell => cell === null);
  await page.keyboard.up("Space");
  assert.equal(jumped, null, "Space jumps the ship away from home");

  assert.deepEqual(await page.evaluate(() => window.unprevented), []);
  assert.equal(await page.evaluate(() => scrollY), 0);
  assert.deepEqual(problems, []);
  await page.close();
});

test("the canvas is shown at the largest whole scale that fits, pixelated", async () => {
  const {page, problems} = await open();
  await running(page);
  for (const [width, height, scale] of [[700, 520, 1], [1400, 900, 2], [1900, 1400, 3], [300, 200, 1]]) {
    await page.setViewportSize({width, height});
    const expected = {width: scale, height: scale, rendering: "pixelated"};
    const shown = await readUntil(() => page.evaluate(() => {
      const canvas = document.getElementById("window");
      const box = canvas.getBoundingClientRect();
      return {width: box.width / canvas.width, height: box.height / canvas.height,
              rendering: getComputedStyle(canvas).imageRendering};
    }), shown => util.isDeepStrictEqual(shown, expected));
    assert.deepEqual(shown, expected, `${width} x ${height}`);
  }
  assert.deepEqual(problems, []);
  await page.close();
});

test("a canvas whose context was lost shows the whole picture again once it is restored", async () => {
  const {page, problems} = await open();
  await running(page);
  // One turn of the page's script, so that no frame reaches the canvas in between.
  const differing = await page.evaluate(() => {
    const canvas = document.getElementById("window");
    const context = canvas.getContext("2d");
    const before = context.getImageData(0, 0, canvas.width, canvas.height).data;
    context.clearRect(0, 0, canvas.width, canvas.height);
    canvas.dispatchEvent(new Event("contextrestored"));
    const after = context.getImageData(0, 0, canvas.width, canvas.height).data;
    return before.filter((byte, i) => byte !== after[i]).length;
  });
  assert.equal(differing, 0);
  assert.deepEqual(problems, []);
  await page.close();
});

test("Stop closes the window and the page shows status 0", async () => {
  const {page, problems} = await open();
  await running(page);
  await page.click("#stop");
  await ended(page);
  assert.equal(await page.evaluate(() => window.asteroids.status), 0);
  assert.equal(await page.textContent("#status"), "The game ended with status 0.");
  assert.ok(await page.isVisible("#window"));
  assert.deepEqual(problems, []);
  await page.close();
});

test("a picture missing from the served folder gives one line in place of the canvas", async () => {
  const partial = join(scratch, "site");
  cpSync(site, partial, {recursive: true, filter: from => !from.endsWith("a_med.bmp")});
  const other = await serve(partial);
  try {
    const {page} = await open("", `http://127.0.0.1:${other.address().port}`);
    await ended(page);
    assert.equal(await page.evaluate(() => window.asteroids.status), 2);
    assert.equal(await page.textContent("#message"), "asteroids: /game/a_med.bmp: not found");
    assert.ok(await page.isHidden("#window"));
    await page.close();
  } finally {
    other.close();
  }
});

test("a setting the program refuses shows its line and the usage, with status 2", async () => {
  for (const [query, line] of [
    ["?fps=30", "asteroids: --fps: the page runs at the display's rate, or flat out with 0"],
    ["?frames=0", "asteroids: --frames needs a whole number above 0, not \"0\""],
  ]) {
    const {page, problems} = await open(query);
    await ended(page);
    assert.equal(await page.evaluate(() => window.asteroids.status), 2, query);
    const shown = await page.textContent("#message");
    assert.ok(shown.startsWith(`${line}\n\nUsage: asteroids`), shown);
    assert.ok(await page.isHidden("#window"));
    assert.deepEqual(problems, []);
    await page.close();
  }
});
