// The page on a phone (a touch screen at three device pixels per CSS pixel), upright and on its
// side, in Debian's headless Chromium; and its fullscreen stage.
import assert from "node:assert/strict";
import {test} from "node:test";

import {launchChromium} from "./browser.mjs";
import {canvasOf, ended, findShip, kWaitMs, makeScratch, nativeShot, open, readUntil, running,
        servedSite, ship} from "./helpers.mjs";
import {firstDifference} from "./images.mjs";

const scratch = makeScratch();
const served = servedSite(launchChromium, scratch);

const phone = (width, height) =>
    ({viewport: {width, height}, deviceScaleFactor: 3, hasTouch: true, isMobile: true});
const kPhones = [{name: "upright", width: 390, height: 844}, {name: "on its side", width: 844, height: 390}];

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
async function touchScreen(context, page) {
  const cdp = await context.newCDPSession(page);
  return (type, ...touchPoints) => cdp.send("Input.dispatchTouchEvent", {type, touchPoints});
}

const centreOf = async (page, name, id) => {
  const box = await page.getByRole("button", {name, exact: true}).boundingBox();
  return {x: box.x + box.width / 2, y: box.y + box.height / 2, id};
};

const boxOf = (page, selector) =>
    page.evaluate(selector => document.querySelector(selector).getBoundingClientRect().toJSON(), selector);

test("on a phone 120 scripted frames give the native screenshot, across the width or down the height", async () => {
  const script = "1 L\n20 -\n40 R\n60 S\n61 -\n100 LS\n";
  const shot = nativeShot(scratch, 120, script);
  for (const {name, width, height} of kPhones) {
    const context = await served.browser.newContext(phone(width, height));
    const {page, problems} =
        await open(context, `${served.origin}/?frames=120&keys=${encodeURIComponent(script)}`);
    await ended(page);
    assert.equal(await page.evaluate(() => window.asteroids.status), 0, name);
    assert.equal(firstDifference(await canvasOf(page), shot), null, name);

    const box = await boxOf(page, "#window");
    const [shown, room] = width < height ? [box.width, width] : [box.height, height];
    assert.ok(shown >= 0.9 * room, `${name}: the picture spans ${shown} of ${room} CSS pixels`);
    assert.ok(box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height, name);
    for (const control of ["Turn left", "Turn right", "Jump"]) {
      const target = await page.getByRole("button", {name: control, exact: true}).boundingBox();
      assert.ok(target.width >= 48 && target.height >= 48, `${name}: ${control} is ${target.width} x ${target.height}`);
    }
    assert.deepEqual(problems, [], name);
    await context.close();
  }
});

test("a finger on Turn left turns the ship, a tap on Jump with another finger jumps it, lifting stops the turn", async () => {
  const jumpedTo = findShip(nativeShot(scratch, 3, "1 S\n2 -\n"));
  const context = await served.browser.newContext(phone(390, 844));
  const {page, problems} = await open(context, `${served.origin}/`);
  await running(page);
  const touch = await touchScreen(context, page);
  const left = await centreOf(page, "Turn left", 0);
  const jump = await centreOf(page, "Jump", 1);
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
  assert.deepEqual(problems, []);
  await context.close();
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
    const context = await served.browser.newContext(phone(390, 844));
    const {page, problems} = await open(context, `${served.origin}/`);
    await running(page);
    const touch = await touchScreen(context, page);
    const left = await centreOf(page, "Turn left", 0);
    const start = ship.home(await canvasOf(page));
    if (hold === "finger") await touch("touchStart", left);
    else await page.keyboard.down("ArrowLeft");
    const turned = await readUntil(async () => ship.cellAt(await canvasOf(page), start), cell => cell !== 0);
    assert.notEqual(turned, 0, `${name}: held, Left turns the ship`);

    await letGo(page, touch, left);
    const {before, later, framesWentOn} = await cellsOverFrames(page, start);
    assert.ok(framesWentOn, name);
    assert.equal(later, before, `${name} stops the turn`);
    assert.deepEqual(problems, [], name);
    await context.close();
  }
});

test("Fullscreen and the F key show the stage fullscreen with the picture at the fit, and leave it again", async () => {
  const context = await served.browser.newContext({viewport: {width: 1000, height: 700}});
  const {page, problems} = await open(context, `${served.origin}/`);
  await running(page);
  const button = page.getByRole("button", {name: "Fullscreen"});
  for (const [name, toggle] of [["the button", () => button.click()], ["F", () => page.keyboard.press("f")]])
    await showsFullscreen(page, name, toggle);
  assert.deepEqual(problems, []);
  await context.close();
});

async function showsFullscreen(page, name, toggle) {
  const before = await boxOf(page, "#window");
  await toggle();
  await page.waitForFunction(() => document.fullscreenElement?.id === "stage", null, {timeout: kWaitMs});
  const screen = await page.evaluate(() => ({width: innerWidth, height: innerHeight}));
  const stage = await readUntil(() => boxOf(page, "#stage"), box => box.width === screen.width);
  assert.deepEqual([stage.width, stage.height], [screen.width, screen.height], `${name}: the stage fills the screen`);
  const room = await boxOf(page, "#room");
  const shown = await readUntil(() => boxOf(page, "#window"), box => box.width > before.width);
  assert.ok(shown.width >= 0.9 * room.width || shown.height >= 0.9 * room.height, `${name}: the picture fills its room`);
  assert.ok(shown.width <= room.width && shown.height <= room.height, `${name}: and fits in it`);

  await toggle();
  await page.waitForFunction(() => document.fullscreenElement === null, null, {timeout: kWaitMs});
  const restored = await readUntil(() => boxOf(page, "#window"), box => box.width === before.width);
  assert.deepEqual(restored, before, `${name}: leaving fullscreen restores the page`);
}
