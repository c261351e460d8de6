// The web page in a real headless Chromium, served from the web build's folder on 127.0.0.1.
//   WEB_SITE=build-web NATIVE_ASTEROIDS=build/program/asteroids node --test tests/e2e/web/
import assert from "node:assert/strict";
import {test} from "node:test";

import {launchBrowser} from "./browser.mjs";
import {canvasOf, ended, makeScratch, nativeShot, open as openIn, readUntil, running, servedSite,
        ship, watchFirstFrame} from "./helpers.mjs";
import {canvasPicture, firstDifference} from "./images.mjs";

const scratch = makeScratch();
const served = servedSite(launchBrowser, scratch);

const open = (query = "", before = null) =>
    openIn(served.browser.context, `${served.origin}/${query}`, before);

test("after 120 scripted frames the canvas equals the native program's screenshot", async () => {
  const script = "1 L\n20 -\n40 R\n60 S\n61 -\n100 LS\n";
  const shot = nativeShot(scratch, 120, script);

  // At the display's rate, flat out, and flat out where the browser has no scheduler.yield.
  const noYield = () => { if (globalThis.scheduler) delete Object.getPrototypeOf(scheduler).yield; };
  for (const [pace, before] of [["", null], ["&fps=0", null], ["&fps=0", noYield]]) {
    const query = `?frames=120&keys=${encodeURIComponent(script)}${pace}`;
    const {page, problems} = await open(query, before);
    await ended(page);
    assert.equal(await page.evaluate(() => window.asteroids.status), 0);
    assert.equal(firstDifference(await canvasOf(page), shot), null, pace);
    assert.deepEqual(problems, []);
    await page.close();
  }
});

test("the first frame's time is taken as the game's frame 1 reaches the canvas", async () => {
  const shot = nativeShot(scratch, 1);
  const {page, problems} = await open("", watchFirstFrame);
  await running(page);
  const {pixels, width, height} = await page.evaluate(() => {
    const canvas = document.getElementById("window");
    return {pixels: window.atFirstFrame, width: canvas.width, height: canvas.height};
  });
  assert.equal(firstDifference(canvasPicture(pixels, width, height), shot), null);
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
  const start = ship.home(await canvasOf(page));
  const shipCell = async () => ship.cellAt(await canvasOf(page), start);
  assert.equal(await shipCell(), 0, "the ship starts at home in its first cell");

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
