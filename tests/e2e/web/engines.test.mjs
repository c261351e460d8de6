// The page in each browser engine (engines.mjs), served from the web build's folder on 127.0.0.1:
//   WEB_SITE=build-web NATIVE_ASTEROIDS=build/program/asteroids ENGINES=firefox \
//     node --test tests/e2e/web/engines.test.mjs
// ENGINES names the engines (chromium, firefox, webkit; all three unless told).
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {cpSync, mkdtempSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join, resolve} from "node:path";
import {after, before, describe, test} from "node:test";

import {serve} from "../../../scripts/static_server.mjs";
import {enginesToTest, launchEngine} from "./engines.mjs";
import {canvasPicture, firstDifference, readPng} from "./images.mjs";
import {shipSheet} from "./ship.mjs";

const site = resolve(process.env.WEB_SITE || "build-web");
const native = resolve(process.env.NATIVE_ASTEROIDS || "build/program/asteroids");
const ship = shipSheet(site);
const kDesk = {width: 1280, height: 800};

const ended = page => page.waitFor(() => window.asteroids.state === "ended");
const running = page =>
    page.waitFor(() => window.asteroids.state === "running" && window.asteroids.firstFrameMs !== null);
const statusOf = page => page.evaluate(() => window.asteroids.status);
const textOf = (page, id) => page.evaluate(id => document.getElementById(id).textContent, id);
const boxOf = (page, selector) =>
    page.evaluate(selector => document.querySelector(selector).getBoundingClientRect().toJSON(), selector);

async function canvasOf(page) {
  const {pixels, width, height} = await page.evaluate(() => {
    const canvas = document.getElementById("window");
    return {pixels: window.asteroids.canvasPixels(), width: canvas.width, height: canvas.height};
  });
  return canvasPicture(pixels, width, height);
}

// The native program's screenshot after `script`'s 120 frames.
function nativeShot(scratch, script) {
  const keys = join(scratch, "keys.txt");
  const shot = join(scratch, "native.png");
  writeFileSync(keys, script);
  execFileSync(native, ["--headless", "--frames", "120", "--keys", keys, "--screenshot", shot]);
  return readPng(shot);
}

// Before the page's scripts: a browser without scheduler.yield.
const withoutYield = () => { if (globalThis.scheduler) delete Object.getPrototypeOf(scheduler).yield; };
// Before the page's scripts: a browser that cannot show an element fullscreen, as an iPhone's.
const withoutFullscreen = () => Object.defineProperty(Document.prototype, "fullscreenEnabled", {get: () => false});
// Before the page's scripts: a screen so wide that its back buffer would pass the start-up budget.
const hugeScreen = () => {
  Object.defineProperty(Screen.prototype, "width", {get: () => 1e9});
};

// The tests of one engine, launched with `options`: body(suite) declares them. suite.engine and
// suite.origin (the site's server) are set before they run; suite.onPage(query, check, options)
// opens the page, runs `check` on it, then asserts that nothing was reported as an error unless
// told that something may be.
function engineSuite(title, name, options, body) {
  describe(title, () => {
    const suite = {scratch: mkdtempSync(join(tmpdir(), "asteroids-engine-test-")), engine: null, origin: null};
    let server;

    before(async () => {
      suite.engine = await launchEngine(name, options);
      server = await serve(site);
      suite.origin = `http://127.0.0.1:${server.address().port}`;
    });

    after(async () => {
      await suite.engine?.close();
      server?.close();
      rmSync(suite.scratch, {recursive: true, force: true});
    });

    suite.onPage = async (query, check, {from = suite.origin, window = kDesk, quiet = true} = {}) => {
      const page = await suite.engine.open(`${from}/${query}`, window);
      try {
        await check(page);
        if (quiet) assert.deepEqual(await page.problems(), [], `${name}: console errors or uncaught exceptions`);
      } finally {
        await page.close();
      }
    };
    body(suite);
  });
}

for (const name of enginesToTest()) {
  engineSuite(name, name, {}, suite => {
    const {onPage, scratch} = suite;

    test("after 120 scripted frames the canvas equals the native program's screenshot", async () => {
      const script = "1 L\n20 -\n40 R\n60 S\n61 -\n100 LS\n";
      const expected = nativeShot(scratch, script);
      let hasYield = null;
      const paces = [["at the display's rate", "", {}], ["flat out", "&fps=0", {}],
                     ["flat out without scheduler.yield", "&fps=0", {first: withoutYield}]];
      for (const [pace, query, extra] of paces) {
        // Without scheduler.yield, flat out is the message fallback: the engine's own, or made so.
        if (extra.first && (!hasYield || !suite.engine.runsFirst)) continue;
        await onPage(`?frames=120&keys=${encodeURIComponent(script)}${query}`, async page => {
          await ended(page);
          hasYield ??= await page.evaluate(() => Boolean(globalThis.scheduler?.yield));
          assert.equal(await statusOf(page), 0, pace);
          assert.equal(firstDifference(await canvasOf(page), expected), null, pace);
        }, {window: {...kDesk, ...extra}});
      }
    });

    test("real keys turn the ship and Space jumps it", async () => {
      await onPage("", async page => {
        await running(page);
        const stage = await canvasOf(page);
        const home = ship.home(stage);
        assert.equal(ship.cellAt(stage, home), 0, "the ship starts at home in its first cell");
        const cellAt = async () => ship.cellAt(await canvasOf(page), home);

        await page.keyDown("ArrowLeft");
        const turned = await cellUntil(cellAt, cell => cell !== 0);
        await page.keyUp("ArrowLeft");
        assert.notEqual(turned, 0, "Left turns the ship");
        assert.notEqual(turned, null, "the ship stays at home while it turns");

        await page.keyDown("Space");
        const jumped = await cellUntil(cellAt, cell => cell === null);
        await page.keyUp("Space");
        assert.equal(jumped, null, "Space jumps the ship away from home");
        assert.equal(await page.evaluate(() => scrollY), 0, "the keys do not scroll the page");
      });
    });

    test("Stop closes the window and the page shows status 0", async () => {
      await onPage("", async page => {
        await running(page);
        await page.click("#stop");
        await ended(page);
        assert.equal(await statusOf(page), 0);
        assert.equal(await textOf(page, "status"), "The game ended with status 0.");
      });
    });

    test("a picture missing from the served folder says so, its line beneath", async () => {
      const partial = join(scratch, "site");
      cpSync(site, partial, {recursive: true, filter: from => !from.endsWith("a_med.bmp")});
      const other = await serve(partial);
      try {
        await onPage("", async page => {
          await ended(page);
          assert.equal(await statusOf(page), 2);
          assert.equal(await textOf(page, "plain"),
                       "The game could not start: the picture a_med.bmp is missing from this site.");
          assert.equal(await textOf(page, "line"), "asteroids: /game/a_med.bmp: not found");
          // The browser may log the missing file's answer as an error.
        }, {from: `http://127.0.0.1:${other.address().port}`, quiet: false});
      } finally {
        other.close();
      }
    });

    // No driver here cuts a service worker's own requests: the site's server goes instead.
    test("after one visit the page plays with its server gone", async () => {
      const own = await serve(site);
      const from = `http://127.0.0.1:${own.address().port}`;
      try {
        await onPage("", async page => {
          await running(page);
          await page.waitFor(() => navigator.serviceWorker.controller !== null);
        }, {from});
      } finally {
        own.closeAllConnections();
        await new Promise(done => own.close(done));
      }
      await onPage("?frames=5", async page => {
        await ended(page);
        assert.equal(await statusOf(page), 0);
        assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
      }, {from});
    });

    test("without element fullscreen there is no Fullscreen and the page suggests the home screen",
         async t => {
      if (!suite.engine.runsFirst) return t.skip("no script runs before the page's own");
      const shown = page => page.evaluate(() =>
          ["fullscreen", "fullscreen-key", "home-screen"].map(id => document.getElementById(id).checkVisibility()));
      await onPage("", async page => {
        await running(page);
        assert.deepEqual(await shown(page), [true, true, false], "where the browser has it");
      });
      await onPage("", async page => {
        await running(page);
        assert.deepEqual(await shown(page), [false, false, true], "where it has none");
      }, {window: {...kDesk, first: withoutFullscreen}});
    });

    test("a screen too large for the start-up budget ends the game with status 2, said plainly", async t => {
      if (!suite.engine.runsFirst) return t.skip("no script runs before the page's own");
      await onPage("", async page => {
        await ended(page);
        assert.equal(await statusOf(page), 2);
        assert.equal(await textOf(page, "plain"), "The game could not start: it would need more memory than it may take.");
        assert.match(await textOf(page, "line"), /above its budget of 256 MB$/);
      }, {window: {...kDesk, first: hugeScreen}});
    });
  });
}

const kPhones = [{name: "upright", width: 390, height: 844}, {name: "on its side", width: 844, height: 390}];
const kTurnLeft = {name: "Turn left", selector: "button[data-key='37']"};
const kJump = {name: "Jump", selector: "button[data-key='32']"};
const kTouchControls = [kTurnLeft, {name: "Turn right", selector: "button[data-key='39']"}, kJump];

for (const name of enginesToTest().filter(name => name !== "chromium")) {
  engineSuite(`${name} as a phone`, name, {phone: true}, suite => {
    const {onPage, scratch} = suite;

    test("upright and on its side the picture fits, spans a touch screen, and plays as natively", async () => {
      const script = "1 R\n30 S\n31 -\n";
      const expected = nativeShot(scratch, script);
      for (const phone of kPhones) {
        await onPage(`?frames=120&keys=${encodeURIComponent(script)}`, async page => {
          await ended(page);
          assert.equal(await statusOf(page), 0, phone.name);
          assert.equal(firstDifference(await canvasOf(page), expected), null, phone.name);
          const {box, width, height} = await page.evaluate(() => ({
            box: document.getElementById("window").getBoundingClientRect().toJSON(),
            width: innerWidth, height: innerHeight}));
          assert.ok(box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height, phone.name);
          // Without touch the page keeps its desktop layout, its caption and footer around the picture.
          if (!suite.engine.touches) return;
          const [shown, room] = width < height ? [box.width, width] : [box.height, height];
          assert.ok(shown >= 0.9 * room, `${phone.name}: the picture spans ${shown} of ${room} CSS pixels`);
          for (const control of kTouchControls) {
            const target = await boxOf(page, control.selector);
            assert.ok(target.width >= 48 && target.height >= 48,
                      `${phone.name}: ${control.name} is ${target.width} x ${target.height}`);
          }
        }, {window: phone});
      }
    });

    test("a finger on Turn left turns the ship and one on Jump jumps it", async t => {
      if (!suite.engine.touches) return t.skip("the driver has no touch");
      await onPage("", async page => {
        await running(page);
        const home = ship.home(await canvasOf(page));
        const cellAt = async () => ship.cellAt(await canvasOf(page), home);
        assert.equal(await cellAt(), 0, "the ship starts at home in its first cell");

        await page.touchStart(kTurnLeft.selector);
        const turned = await cellUntil(cellAt, cell => cell !== 0);
        await page.touchEnd();
        assert.notEqual(turned, 0, "a finger on Turn left turns the ship");
        assert.notEqual(turned, null, "the ship stays at home while it turns");

        await page.touchStart(kJump.selector);
        const jumped = await cellUntil(cellAt, cell => cell === null);
        await page.touchEnd();
        assert.equal(jumped, null, "a finger on Jump jumps the ship away from home");
      }, {window: kPhones[0]});
    });

    test("Fullscreen shows the stage fullscreen, and the game plays on however the phone is held",
         async t => {
      if (!suite.engine.touches) return t.skip("the driver has no touch");
      await onPage("", async page => {
        await running(page);
        await page.touchStart("#fullscreen");
        await page.touchEnd();
        await page.waitFor(() => document.fullscreenElement?.id === "stage");
        const before = await page.evaluate(() => window.asteroids.canvasPixels());
        await page.waitFor(before => window.asteroids.canvasPixels() !== before, before);
        assert.equal(await page.evaluate(() => window.asteroids.state), "running");
      }, {window: kPhones[0]});
    });
  });
}

// Waits, with a bound, for the ship's cell that `read` gives to pass `done`; gives the last seen.
async function cellUntil(read, done) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const cell = await read();
    if (done(cell) || Date.now() >= deadline) return cell;
  }
}

