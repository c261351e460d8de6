// What the page says when the game cannot start, in Debian's headless Chromium: in plain words,
// with the program's own line beneath. engines.test.mjs asks every engine about a missing
// picture and the start-up budget.
import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {join} from "node:path";
import {test} from "node:test";

import {ended, makeScratch, onPage, serveCopy, servedSite, shown, site, statusOf,
        textOf} from "./helpers.mjs";

const scratch = makeScratch();
const served = servedSite("chromium", {}, scratch);

const kDidNotLoad = "The game could not start: its program did not load.";
const program = readFileSync(join(site, "asteroids.js"), "utf8");

// Each case changes a copy of the site, or asks for a setting the program refuses.
const kCases = [
  {name: "a damaged picture", write: ["a_small.bmp", "BM"], status: 2,
   plain: "The game could not start: the picture a_small.bmp cannot be used.",
   line: /^asteroids: \/game\/a_small\.bmp: /},
  {name: "a missing program", remove: "asteroids.js", status: 1, plain: kDidNotLoad, line: /^asteroids\.js: 404/},
  {name: "a missing program's WebAssembly", remove: "asteroids.wasm", status: 1, plain: kDidNotLoad,
   line: /^asteroids\.wasm: 404/},
  {name: "a truncated program", write: ["asteroids.js", program.slice(0, program.length >> 1)], status: 1,
   plain: kDidNotLoad, line: /^asteroids\.js: .*SyntaxError/},
  {name: "a program that throws as it starts",
   write: ["asteroids.js", "var createAsteroids = () => { throw new Error('broken'); };"], status: 1,
   plain: "The game could not start: its program stopped as it started.", line: "Error: broken"},
  {name: "an fps the page cannot run at", query: "?fps=30", status: 2,
   plain: "The game could not start: the setting fps in the page's address is not one it can take.",
   line: /^asteroids: --fps: the page runs at the display's rate, or flat out with 0\n\nUsage: asteroids/},
  {name: "a key script the program cannot read", query: "?keys=1%20X", status: 2,
   plain: "The game could not start: the setting keys in the page's address is not one it can take.",
   line: /^asteroids: \/keys\.txt: /},
  {name: "no frames", query: "?frames=0", status: 2,
   plain: "The game could not start: the setting frames in the page's address is not one it can take.",
   line: /^asteroids: --frames needs a whole number above 0, not "0"\n\nUsage: asteroids/},
];

test("a game that cannot start says why in plain words, the program's line beneath", async () => {
  for (const {name, remove, write, query = "", status, plain, line} of kCases) {
    const folder = name.replaceAll(" ", "-").replaceAll("'", "");
    const {server, origin} = await serveCopy(scratch, folder, {remove, write});
    try {
      await onPage(served, query, async page => {
        await ended(page);
        assert.equal(await statusOf(page), status, name);
        assert.equal(await textOf(page, "plain"), plain, name);
        const said = await textOf(page, "line");
        if (typeof line === "string") assert.equal(said, line, name);
        else assert.match(said, line, name);
        assert.deepEqual(await shown(page, ["window", "progress"]), [false, false], name);
      }, {from: origin, quiet: false});
    } finally {
      server.close();
    }
  }
});
