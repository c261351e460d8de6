// Play again: a new game in the same page, from a fresh instance of the program, in Debian's
// headless Chromium.
import assert from "node:assert/strict";
import {test} from "node:test";

import {canvasOf, ended, kDesk, makeScratch, nativeShot, onPage, running, servedSite, shown,
        statusOf, watchFirstFrame} from "./helpers.mjs";
import {firstDifference} from "./images.mjs";

const scratch = makeScratch();
const served = servedSite("chromium", {}, scratch);

test("Play again after Stop starts a new game whose frame 1 is a fresh load's", async () => {
  const firstFrame = nativeShot(scratch, 1);
  await onPage(served, "", async page => {
    await running(page);
    await page.click("#stop");
    await ended(page);
    await page.evaluate(() => { window.atFirstFrame = null; });
    await page.click("#again");
    await running(page);
    assert.equal(firstDifference(await canvasOf(page, {atFirstFrame: true}), firstFrame), null);
    assert.deepEqual(await shown(page, ["again"]), [false]);

    await page.click("#stop");
    await ended(page);
    assert.equal(await statusOf(page), 0);
  }, {window: {...kDesk, first: watchFirstFrame}});
});

test("Play again once the frames ran out plays the same scripted game again", async () => {
  const script = "1 L\n20 -\n40 R\n60 S\n61 -\n100 LS\n";
  const shot = nativeShot(scratch, 120, script);
  await onPage(served, `?frames=120&keys=${encodeURIComponent(script)}`, async page => {
    for (const game of ["first", "second"]) {
      await ended(page);
      assert.equal(await statusOf(page), 0, game);
      assert.equal(firstDifference(await canvasOf(page), shot), null, game);
      if (game === "first") await page.click("#again");
    }
  });
});
