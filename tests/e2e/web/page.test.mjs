// The page on a desktop in a real headless Chromium, served from the web build's folder on
// 127.0.0.1: what engines.test.mjs does not ask of every engine.
//   WEB_SITE=build-web NATIVE_ASTEROIDS=build/program/asteroids node --test tests/e2e/web/
import assert from "node:assert/strict";
import {test} from "node:test";

import {boxOf, canvasOf, kDesk, makeScratch, nativeShot, onPage, readUntil, running, servedSite,
        watchFirstFrame} from "./helpers.mjs";
import {firstDifference} from "./images.mjs";

const scratch = makeScratch();
const served = servedSite("chromium", {}, scratch);

test("the first frame's time is taken as the game's frame 1 reaches the canvas", async () => {
  const shot = nativeShot(scratch, 1);
  await onPage(served, "", async page => {
    await running(page);
    assert.equal(firstDifference(await canvasOf(page, {atFirstFrame: true}), shot), null);
  }, {window: {...kDesk, first: watchFirstFrame}});
});

test("a canvas whose context was lost shows the whole picture again once it is restored", async () => {
  await onPage(served, "", async page => {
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
  });
});

test("Fullscreen and the F key show the stage fullscreen with the picture at the fit, and leave it again", async () => {
  await onPage(served, "", async page => {
    await running(page);
    const key = async () => {
      await page.keyDown("F");
      await page.keyUp("F");
    };
    for (const [name, toggle] of [["the button", () => page.click("#fullscreen")], ["F", key]])
      await showsFullscreen(page, name, toggle);
  }, {window: {width: 1000, height: 700}});
});

async function showsFullscreen(page, name, toggle) {
  const before = await boxOf(page, "#window");
  await toggle();
  await page.waitFor(() => document.fullscreenElement?.id === "stage");
  const screen = await page.evaluate(() => ({width: innerWidth, height: innerHeight}));
  const stage = await readUntil(() => boxOf(page, "#stage"), box => box.width === screen.width);
  assert.deepEqual([stage.width, stage.height], [screen.width, screen.height], `${name}: the stage fills the screen`);
  const room = await boxOf(page, "#room");
  const shown = await readUntil(() => boxOf(page, "#window"), box => box.width > before.width);
  assert.ok(shown.width >= 0.9 * room.width || shown.height >= 0.9 * room.height, `${name}: the picture fills its room`);
  assert.ok(shown.width <= room.width && shown.height <= room.height, `${name}: and fits in it`);

  await toggle();
  await page.waitFor(() => document.fullscreenElement === null);
  const restored = await readUntil(() => boxOf(page, "#window"), box => box.width === before.width);
  assert.deepEqual(restored, before, `${name}: leaving fullscreen restores the page`);
}
