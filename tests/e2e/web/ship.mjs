// The ship as the browser tests find it on the canvas: which of its sheet's cells shows where.
import {readFileSync} from "node:fs";
import {dirname, join, resolve} from "node:path";
import {fileURLToPath} from "node:url";

import {readBmp24} from "./images.mjs";

const sources = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");
// The ship sheet's cells across, from the header that states the game's pictures.
const kShipCells = Number(readFileSync(join(sources, "game/assets.h"), "utf8")
                              .match(/kShipSheet\{"m_sh\.bmp", (\d+),/)[1]);
const kTransparent = 0x00FF00;

// The ship sheet of the site in `site`: its cell's size, where the ship starts on a picture of
// the stage, and the cell (0-based) whose every opaque pixel shows with its top-left corner at
// `at`, or null.
export function shipSheet(site) {
  const sheet = readBmp24(join(site, "m_sh.bmp"));
  const cellWidth = sheet.width / kShipCells;
  return {
    cellWidth,
    cellHeight: sheet.height,
    home: stage => ({x: (stage.width - cellWidth) >> 1, y: (stage.height - sheet.height) >> 1}),
    cellAt(picture, at) {
      for (let cell = 0; cell < kShipCells; ++cell) {
        let shows = true;
        for (let y = 0; y < sheet.height && shows; ++y)
          for (let x = 0; x < cellWidth && shows; ++x) {
            const colour = sheet.rgb(cell * cellWidth + x, y);
            shows = colour === kTransparent || picture.rgb(at.x + x, at.y + y) === colour;
          }
        if (shows) return cell;
      }
      return null;
    },
  };
}
