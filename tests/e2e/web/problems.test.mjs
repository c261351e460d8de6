// What the page says when the game cannot start: in plain words, with the program's own line
// beneath.
import assert from "node:assert/strict";
import {cpSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {join} from "node:path";
import {after, before, test} from "node:test";

import {serve} from "../../../scripts/static_server.mjs";
import {launchChromium} from "./browser.mjs";
import {ended, makeScratch, open, site} from "./helpers.mjs";

const scratch = makeScratch();
let browser, context;

before(async () => {
  browser = await launchChromium();
  context = await browser.newContext();
});

after(async () => {
  await browser?.close();
  rmSync(scratch, {recursive: true, force: true});
});

const kDidNotLoad = "The game could not start: its program did not load.";
const program = readFileSync(join(site, "asteroids.js"), "utf8");

// Each case changes a copy of the site, or asks for a setting the program refuses.
const kCases = [
  {name: "a missing picture", remove: "m_sh.bmp", status: 2,
   plain: "The game could not start: the picture m_sh.bmp is missing from this site.",
   line: "asteroids: /game/m_sh.bmp: not found"},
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
    const copy = join(scratch, name.replaceAll(" ", "-").replaceAll("'", ""));
    cpSync(site, copy, {recursive: true, filter: from => !remove || !from.endsWith(remove)});
    if (write) writeFileSync(join(copy, write[0]), write[1]);
    const server = await serve(copy);
    try {
      const {page} = await open(context, `http://127.0.0.1:${server.address().port}/${query}`);
      await ended(page);
      assert.equal(await page.evaluate(() => window.asteroids.status), status, name);
      assert.equal(await page.textContent("#plain"), plain, name);
      const said = await page.textContent("#line");
      if (typeof line === "string") assert.equal(said, line, name);
      else assert.match(said, line, name);
      assert.ok(await page.isHidden("#window"), name);
      assert.ok(await page.isHidden("#progress"), name);
      await page.close();
    } finally {
      server.close();
    }
  }
});
