// The page in each browser engine (engines.mjs), served from the web build's folder on 127.0.0.1:
//   WEB_SITE=build-web NATIVE_ASTEROIDS=build/program/asteroids ENGINES=firefox \
//     node --test tests/e2e/web/engines.test.mjs
// ENGINES names the engines (chromium, firefox, webkit; all three unless told). What only
// Chromium can be driven to do is in the other test files, which run in Chromium alone.
import assert from "node:assert/strict";
import {describe, test} from "node:test";

import {enginesToTest} from "./engines.mjs";
import {boxOf, canvasOf, ended, kDesk, makeScratch, nativeShot, onPage, readUntil, running,
        serveCopy, serveFolder, servedSite, ship, shown, site, statusOf, textOf} from "./helpers.mjs";
import {firstDifference} from "./images.mjs";

// Before the page's scripts: a browser without scheduler.yield.
const withoutYield = () => { if (globalThis.scheduler) delete Object.getPrototypeOf(scheduler).yield; };
// Before the page's scripts: a browser that cannot show an element fullscreen, as an iPhone's.
const withoutFullscreen = () => Object.defineProperty(Document.prototype, "fullscreenEnabled", {get: () => false});
// Before the page's scripts: a screen so wide that its back buffer would pass the start-up budget.
const hugeScreen = () => {
  Object.defineProperty(Screen.prototype, "width", {get: () => 1e9});
};

// Waits, with a bound, for the ship's cell at home to pass `done`; gives the last seen.
const cellAtHomeUntil = async (page, done) => {
  const home = ship.home(await canvasOf(page));
  return readUntil(async () => ship.cellAt(await canvasOf(page), home), done);
};

for (const name of enginesToTest()) {
  describe(name, () => {
    const scratch = makeScratch();
    const served = servedSite(name, {}, scratch);

    test("after 120 scripted frames the canvas equals the native program's screenshot", async () => {
      const script = "1 L\n20 -\n40 R\n60 S\n61 -\n100 LS\n";
      const expected = nativeShot(scratch, 120, script);
      let hasYield = null;
      const paces = [["at the display's rate", "", {}], ["flat out", "&fps=0", {}],
                     ["flat out without scheduler.yield", "&fps=0", {first: withoutYield}]];
      for (const [pace, query, extra] of paces) {
        // Without scheduler.yield, flat out is the message fallback: the engine's own, or made so.
        if (extra.first && (!hasYield || !served.engine.runsFirst)) continue;
        await onPage(served, `?frames=120&keys=${encodeURIComponent(script)}${query}`, async page => {
          await ended(page);
          hasYield ??= await page.evaluate(() => Boolean(globalThis.scheduler?.yield));
          assert.equal(await statusOf(page), 0, pace);
          assert.equal(firstDifference(await canvasOf(page), expected), null, pace);
        }, {window: {...kDesk, ...extra}});
      }
    });

    test("real keys turn the ship and Space jumps it, without scrolling the page", async () => {
      await onPage(served, "", async page => {
        await running(page);
        await page.evaluate(() => {
          window.unprevented = [];
          addEventListener("keydown", event => { if (!event.defaultPrevented) unprevented.push(event.key); });
        });
        const stage = await canvasOf(page);
        assert.equal(ship.cellAt(stage, ship.home(stage)), 0, "the ship starts at home in its first cell");

        // A cell a frame while Left is held: any cell but the first shows that it turned.
        await page.keyDown("ArrowLeft");
        const turned = await cellAtHomeUntil(page, cell => cell !== 0);
        await page.keyUp("ArrowLeft");
        assert.notEqual(turned, 0, "Left turns the ship");
        assert.notEqual(turned, null, "the ship stays at home while it turns");

        await page.keyDown("Space");
        const jumped = await cellAtHomeUntil(page, cell => cell === null);
        await page.keyUp("Space");
        assert.equal(jumped, null, "Space jumps the ship away from home");
        assert.deepEqual(await page.evaluate(() => window.unprevented), [], "the game takes its keys");
        assert.equal(await page.evaluate(() => scrollY), 0, "the keys do not scroll the page");
      });
    });

    test("Stop closes the window and the page shows status 0 beside the last picture", async () => {
      await onPage(served, "", async page => {
        await running(page);
        await page.click("#stop");
        await ended(page);
        assert.equal(await statusOf(page), 0);
        assert.equal(await textOf(page, "status"), "The game ended with status 0.");
        assert.deepEqual(await shown(page, ["window"]), [true]);
      });
    });

    test("a picture missing from the served folder says so, its line beneath", async () => {
      const {server, origin} = await serveCopy(scratch, "site", {remove: "a_med.bmp"});
      try {
        await onPage(served, "", async page => {
          await ended(page);
          assert.equal(await statusOf(page), 2);
          assert.equal(await textOf(page, "plain"),
                       "The game could not start: the picture a_med.bmp is missing from this site.");
          assert.equal(await textOf(page, "line"), "asteroids: /game/a_med.bmp: not found");
          assert.deepEqual(await shown(page, ["window", "progress"]), [false, false]);
          // The browser may log the missing file's answer as an error.
        }, {from: origin, quiet: false});
      } finally {
        server.close();
      }
    });

    // No driver here cuts a service worker's own requests: the site's server goes instead.
    test("after one visit the page plays with its server gone, whatever its settings", async () => {
      const {server, origin} = await serveFolder(site);
      try {
        await onPage(served, "", async page => {
          await running(page);
          await page.waitFor(() => navigator.serviceWorker.controller !== null);
        }, {from: origin});
      } finally {
        server.closeAllConnections();
        await new Promise(done => server.close(done));
      }
      await onPage(served, "?frames=5", async page => {
        await ended(page);
        assert.equal(await statusOf(page), 0);
        assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
      }, {from: origin});
    });

    test("without element fullscreen there is no Fullscreen and the page suggests the home screen",
         async t => {
      if (!served.engine.runsFirst) return t.skip("no script runs before the page's own");
      const ids = ["fullscreen", "fullscreen-key", "home-screen"];
      await onPage(served, "", async page => {
        await running(page);
        assert.deepEqual(await shown(page, ids), [true, true, false], "where the browser has it");
      });
      await onPage(served, "", async page => {
        await running(page);
        assert.deepEqual(await shown(page, ids), [false, false, true], "where it has none");
      }, {window: {...kDesk, first: withoutFullscreen}});
    });

    test("a screen too large for the start-up budget ends the game with status 2, said plainly", async t => {
      if (!served.engine.runsFirst) return t.skip("no script runs before the page's own");
      await onPage(served, "", async page => {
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

for (const name of enginesToTest()) {
  describe(`${name} as a phone`, () => {
    const scratch = makeScratch();
    const served = servedSite(name, {phone: true}, scratch);

    test("upright and on its side the picture fits, spans a touch screen, and plays as natively", async () => {
      const script = "1 R\n30 S\n31 -\n";
      const expected = nativeShot(scratch, 120, script);
      for (const phone of kPhones) {
        await onPage(served, `?frames=120&keys=${encodeURIComponent(script)}`, async page => {
          await ended(page);
          assert.equal(await statusOf(page), 0, phone.name);
          assert.equal(firstDifference(await canvasOf(page), expected), null, phone.name);
          const {box, width, height} = await page.evaluate(() => ({
            box: document.getElementById("window").getBoundingClientRect().toJSON(),
            width: innerWidth, height: innerHeight}));
          assert.ok(box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height, phone.name);
          // Without touch the page keeps its desktop layout, its caption and footer around the picture.
          if (!served.engine.touches) return;
          const [spans, room] = width < height ? [box.width, width] : [box.height, height];
          assert.ok(spans >= 0.9 * room, `${phone.name}: the picture spans ${spans} of ${room} CSS pixels`);
          for (const control of kTouchControls) {
            const target = await boxOf(page, control.selector);
            assert.ok(target.width >= 48 && target.height >= 48,
                      `${phone.name}: ${control.name} is ${target.width} x ${target.height}`);
          }
        }, {window: phone});
      }
    });

    test("a finger on Turn left turns the ship and one on Jump jumps it", async t => {
      if (!served.engine.touches) return t.skip("the driver has no touch");
      await onPage(served, "", async page => {
        await running(page);
        const stage = await canvasOf(page);
        assert.equal(ship.cellAt(stage, ship.home(stage)), 0, "the ship starts at home in its first cell");

        await page.touchStart(kTurnLeft.selector);
        const turned = await cellAtHomeUntil(page, cell => cell !== 0);
        await page.touchEnd();
        assert.notEqual(turned, 0, "a finger on Turn left turns the ship");
        assert.notEqual(turned, null, "the ship stays at home while it turns");

        await page.touchStart(kJump.selector);
        const jumped = await cellAtHomeUntil(page, cell => cell === null);
        await page.touchEnd();
        assert.equal(jumped, null, "a finger on Jump jumps the ship away from home");
      }, {window: kPhones[0]});
    });

    test("Fullscreen shows the stage fullscreen, and the game plays on however the phone is held",
         async t => {
      if (!served.engine.touches) return t.skip("the driver has no touch");
      await onPage(served, "", async page => {
        await running(page);
        await page.touchStart("#fullscreen");
        await page.touchEnd();
        await page.waitFor(() => document.fullscreenElement?.id === "stage");
        const before = await page.evaluate(() => window.asteroids.canvasPixels());
        await page.waitFor(before => window.asteroids.canvasPixels() !== before, {arg: before});
        assert.equal(await page.evaluate(() => window.asteroids.state), "running");
      }, {window: kPhones[0]});
    });
  });
}
