// The page on a phone (a touch screen at three device pixels per CSS pixel) in Debian's headless
// Chromium, where DevTools' touch input gives several fingers at once: what engines.test.mjs
// does not ask of every engine's phone.
import assert from "node:assert/strict";
import {test} from "node:test";

import {boxOf, canvasOf, findShip, makeScratch, nativeShot, onPage, readUntil, running, servedSite,
        ship} from "./helpers.mjs";
import {firstDifference} from "./images.mjs";

const scratch = makeScratch();
const served = servedSite("chromium", {phone: true}, scratch);
const kUpright = {width: 390, height: 844};

// The ship's cell at `at` after the page's frames settle and again 30 frames later, and whether the
// picture changed between the two (that frames went on).
async function cellsOverFrames(page, at) {
  const frames = count => page.evaluate(count => new Promise(done => {
    const next = left => left === 0 ? done() : requestAnimationFrame(() => next(left - 1));
    next(count);
  }), count);
  await frames(5);
  const before = await canvasOf(page);
  await frames(30);
  const later = await canvasOf(page);
  return {before: ship.cellAt(before, at), later: ship.cellAt(later, at),
          framesWentOn: firstDifference(before, later) !== null};
}

// Touches on the page through the browser's own touch input: each point {x, y, id} is a finger.
async function touchScreen(page) {
  const cdp = await served.engine.playwright.newCDPSession(page.playwright);
  return (type, ...touchPoints) => cdp.send("Input.dispatchTouchEvent", {type, touchPoints});
}

const centreOf = async (page, selector, id) => {
  const box = await boxOf(page, selector);
  return {x: box.x + box.width / 2, y: box.y + box.height / 2, id};
};
const kTurnLeft = "button[data-key='37']";
const kJump = "button[data-key='32']";

test("a finger on Turn left turns the ship, a tap on Jump with another finger jumps it, lifting stops the turn", async () => {
  const jumpedTo = findShip(nativeShot(scratch, 3, "1 S\n2 -\n"));
  await onPage(served, "", async page => {
    await running(page);
    const touch = await touchScreen(page);
    const left = await centreOf(page, kTurnLeft, 0);
    const jump = await centreOf(page, kJump, 1);
    const start = ship.home(await canvasOf(page));
    const cellAt = at => async () => ship.cellAt(await canvasOf(page), at);
    assert.equal(await cellAt(start)(), 0, "the ship starts at home in its first cell");

    await touch("touchStart", left);
    const turned = await readUntil(cellAt(start), cell => cell !== 0);
    assert.notEqual(turned, 0, "a finger on Turn left turns the ship");
    assert.notEqual(turned, null, "the ship stays at home while it turns");

    await touch("touchStart", left, jump);
    await touch("touchMove", left);  // the second finger comes up
    const seen = new Set();
    await readUntil(cellAt(jumpedTo), cell => {
      if (cell !== null) seen.add(cell);
      return seen.size >= 2;
    });
    assert.ok(seen.size >= 2, "the ship jumped and goes on turning while the first finger stays");

    await touch("touchEnd");
    const {before, later, framesWentOn} = await cellsOverFrames(page, jumpedTo);
    assert.ok(framesWentOn);
    assert.equal(later, before, "lifting the finger stops the turn");
  }, {window: kUpright});
});

test("a finger sliding off its button, or a page that loses focus or is hidden, lets go of the key", async () => {
  const hide = () => {
    Object.defineProperty(document, "hidden", {value: true, configurable: true});
    document.dispatchEvent(new Event("visibilitychange"));
  };
  const kWays = [
    {name: "sliding off", hold: "finger", letGo: async (page, touch, left) => touch("touchMove", {...left, y: 10})},
    {name: "losing focus", hold: "key", letGo: page => page.evaluate(() => window.dispatchEvent(new Event("blur")))},
    {name: "being hidden", hold: "key", letGo: page => page.evaluate(hide)},
  ];
  for (const {name, hold, letGo} of kWays) {
    await onPage(served, "", async page => {
      await running(page);
      const touch = await touchScreen(page);
      const left = await centreOf(page, kTurnLeft, 0);
      const start = ship.home(await canvasOf(page));
      if (hold === "finger") await touch("touchStart", left);
      else await page.keyDown("ArrowLeft");
      const turned = await readUntil(async () => ship.cellAt(await canvasOf(page), start), cell => cell !== 0);
      assert.notEqual(turned, 0, `${name}: held, Left turns the ship`);

      await letGo(page, touch, left);
      const {before, later, framesWentOn} = await cellsOverFrames(page, start);
      assert.ok(framesWentOn, name);
      assert.equal(later, before, `${name} stops the turn`);
    }, {window: kUpright});
  }
});
