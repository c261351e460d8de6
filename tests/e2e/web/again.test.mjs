// Play again: a new game in the same page, from a fresh instance of the program.
import assert from "node:assert/strict";
import {test} from "node:test";

import {launchChromium} from "./browser.mjs";
import {canvasOf, ended, makeScratch, nativeShot, open, running, servedSite,
        watchFirstFrame} from "./helpers.mjs";
import {canvasPicture, firstDifference} from "./images.mjs";

const scratch = makeScratch();
const served = servedSite(launchChromium, scratch);

test("Play again after Stop starts a new game whose frame 1 is a fresh load's", async () => {
  const firstFrame = nativeShot(scratch, 1);
  const {page, problems} = await open(served.browser, `${served.origin}/`, watchFirstFrame);
  await running(page);
  await page.getByRole("button", {name: "Stop"}).click();
  await ended(page);
  await page.evaluate(() => { window.atFirstFrame = null; });
  await page.getByRole("button", {name: "Play again"}).click();
  await running(page);
  const {pixels, width, height} = await page.evaluate(() => {
    const canvas = document.getElementById("window");
    return {pixels: window.atFirstFrame, width: canvas.width, height: canvas.height};
  });
  assert.equal(firstDifference(canvasPicture(pixels, width, height), firstFrame), null);
  assert.ok(await page.getByRole("button", {name: "Play again"}).isHidden());

  await page.getByRole("button", {name: "Stop"}).click();
  await ended(page);
  assert.equal(await page.evaluate(() => window.asteroids.status), 0);
  assert.deepEqual(problems, []);
  await page.close();
});

test("Play again once the frames ran out plays the same scripted game again", async () => {
  const script = "1 L\n20 -\n40 R\n60 S\n61 -\n100 LS\n";
  const shot = nativeShot(scratch, 120, script);
  const query = `?frames=120&keys=${encodeURIComponent(script)}`;
  const {page, problems} = await open(served.browser, `${served.origin}/${query}`);
  for (const game of ["first", "second"]) {
    await ended(page);
    assert.equal(await page.evaluate(() => window.asteroids.status), 0, game);
    assert.equal(firstDifference(await canvasOf(page), shot), null, game);
    if (game === "first") await page.getByRole("button", {name: "Play again"}).click();
  }
  assert.deepEqual(problems, []);
  await page.close();
});
