// The page in each browser engine (engines.mjs), served from the web build's folder on 127.0.0.1:
//   WEB_SITE=build-web NATIVE_ASTEROIDS=build/game/asteroids ENGINES=firefox \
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
const native = resolve(process.env.NATIVE_ASTEROIDS || "build/game/asteroids");
const ship = shipSheet(site);
const kDesk = {width: 1280, height: 800};

const ended = page => page.waitFor(() => window.asteroids.state === "ended");
const running = page =>
    page.waitFor(() => window.asteroids.state === "running" && window.asteroids.firstFrameMs !== null);
const statusOf = page => page.evaluate(() => window.asteroids.status);
const textOf = (page, id) => page.evaluate(id => document.getElementById(id).textContent, id);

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
// Before the page's scripts: a screen so wide that its back buffer would pass the start-up budget.
const hugeScreen = () => {
  Object.defineProperty(Screen.prototype, "width", {get: () => 1e9});
};

for (const name of enginesToTest()) {
  describe(name, () => {
    const scratch = mkdtempSync(join(tmpdir(), `asteroids-${name}-test-`));
    let engine, server, origin;

    before(async () => {
      engine = await launchEngine(name);
      server = await serve(site);
      origin = `http://127.0.0.1:${server.address().port}`;
    });

    after(async () => {
      await engine?.close();
      server?.close();
      rmSync(scratch, {recursive: true, force: true});
    });

    // Opens the page, runs `check` on it, then asserts that nothing was reported as an error
    // unless told that something may be.
    async function onPage(query, check, {from = origin, window = kDesk, quiet = true} = {}) {
      const page = await engine.open(`${from}/${query}`, window);
      try {
        await check(page);
        if (quiet) assert.deepEqual(await page.problems(), [], `${name}: console errors or uncaught exceptions`);
      } finally {
        await page.close();
      }
    }

    test("after 120 scripted frames the canvas equals the native program's screenshot", async () => {
      const script = "1 L\n20 -\n40 R\n60 S\n61 -\n100 LS\n";
      const expected = nativeShot(scratch, script);
      let hasYield = null;
      const paces = [["at the display's rate", "", {}], ["flat out", "&fps=0", {}],
                     ["flat out without scheduler.yield", "&fps=0", {first: withoutYield}]];
      for (const [pace, query, extra] of paces) {
        // Without scheduler.yield, flat out is the message fallback: the engine's own, or made so.
        if (extra.first && (!hasYield || !engine.runsFirst)) continue;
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
        const cellNow = async () => ship.cellAt(await canvasOf(page), home);
        // Waits, with a bound, for the ship's cell to pass `done`; gives the last cell seen.
        const cellOnce = async done => {
          const deadline = Date.now() + 10000;
          for (;;) {
            const cell = await cellNow();
            if (done(cell) || Date.now() >= deadline) return cell;
          }
        };

        await page.keyDown("ArrowLeft");
        const turned = await cellOnce(cell => cell !== 0);
        await page.keyUp("ArrowLeft");
        assert.notEqual(turned, 0, "Left turns the ship");
        assert.notEqual(turned, null, "the ship stays at home while it turns");

        await page.keyDown("Space");
        const jumped = await cellOnce(cell => cell === null);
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

    test("a screen too large for the start-up budget ends the game with status 2, said plainly", async t => {
      if (!engine.runsFirst) return t.skip("no script runs before the page's own");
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

for (const name of enginesToTest().filter(name => name !== "chromium")) {
  describe(`${name} as a phone`, () => {
    const scratch = mkdtempSync(join(tmpdir(), `asteroids-${name}-phone-test-`));
    let engine, server, origin;

    before(async () => {
      engine = await launchEngine(name, {phone: true});
      server = await serve(site);
      origin = `http://127.0.0.1:${server.address().port}`;
    });

    after(async () => {
      await engine?.close();
      server?.close();
      rmSync(scratch, {recursive: true, force: true});
    });

    test("upright and on its side the canvas fits at a whole scale and plays as natively", async () => {
      const script = "1 R\n30 S\n31 -\n";
      const expected = nativeShot(scratch, script);
      for (const phone of kPhones) {
        const page = await engine.open(`${origin}/?frames=120&keys=${encodeURIComponent(script)}`, phone);
        try {
          await ended(page);
          assert.equal(await statusOf(page), 0, phone.name);
          const shown = await page.evaluate(() => {
            const box = document.getElementById("window").getBoundingClientRect();
            return {scale: box.width * devicePixelRatio / 595, right: box.right, bottom: box.bottom,
                    width: innerWidth, height: innerHeight};
          });
          // Layout keeps fractions of a CSS pixel, so a whole scale comes back nearly whole.
          const whole = Math.round(shown.scale);
          assert.ok(whole >= 1 && Math.abs(shown.scale - whole) < 1e-3, `${phone.name}: ${JSON.stringify(shown)}`);
          assert.ok(shown.right <= shown.width && shown.bottom <= shown.height,
                    `${phone.name}: ${JSON.stringify(shown)}`);
          assert.equal(firstDifference(await canvasOf(page), expected), null, phone.name);
          assert.deepEqual(await page.problems(), [], phone.name);
        } finally {
          await page.close();
        }
      }
    });
  });
}

