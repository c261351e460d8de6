// The canvas fills its room: at a whole number of device pixels per game pixel where that fills
// at least 90 % of the room, otherwise at the largest size that fits; always pixelated. In
// Debian's headless Chromium, at one and at two device pixels per CSS pixel.
import assert from "node:assert/strict";
import {describe, test} from "node:test";

import {onPage, readUntil, running, servedSite} from "./helpers.mjs";

// `scale`: the whole number of device pixels per game pixel, or "fills" for the largest size
// that fits, which meets the room's edges across or down.
const kCases = [
  {width: 700, height: 520, ratio: 1, scale: 1},
  {width: 1900, height: 1400, ratio: 1, scale: 3},
  {width: 1400, height: 900, ratio: 1, scale: "fills"},
  {width: 760, height: 560, ratio: 1, scale: "fills"},
  {width: 1000, height: 700, ratio: 2, scale: "fills"},
];

// Whether `shown` (the canvas's box and its size in game pixels) is what `scale` asks of `room`,
// in device pixels at `ratio`.
function fits({box, width, height}, room, ratio, scale) {
  if (scale !== "fills") return box.width * ratio === width * scale && box.height * ratio === height * scale;
  const meets = (shown, space) => Math.abs(shown - space) * ratio <= 1;
  return box.width <= room.width && box.height <= room.height &&
         (meets(box.width, room.width) || meets(box.height, room.height));
}

for (const ratio of new Set(kCases.map(c => c.ratio))) {
  describe(`at ${ratio} device pixels per CSS pixel`, () => {
    const served = servedSite("chromium", {ratio});

    test("the canvas fills its room at a whole scale where that fills 90 % of it, else as large as fits", async () => {
      for (const {width, height, scale} of kCases.filter(c => c.ratio === ratio)) {
        const name = `${width} x ${height} at ${ratio}`;
        await onPage(served, "", async page => {
          await running(page);
          const read = () => page.evaluate(() => {
            const canvas = document.getElementById("window");
            return {box: canvas.getBoundingClientRect().toJSON(), width: canvas.width, height: canvas.height,
                    room: document.getElementById("room").getBoundingClientRect().toJSON(),
                    rendering: getComputedStyle(canvas).imageRendering};
          });
          const shown = await readUntil(read, shown => fits(shown, shown.room, ratio, scale));
          assert.ok(fits(shown, shown.room, ratio, scale),
                    `${name}: ${shown.box.width} x ${shown.box.height} in ${shown.room.width} x ${shown.room.height}`);
          assert.equal(shown.rendering, "pixelated", name);
        }, {window: {width, height}});
      }
    });
  });
}
