// The web build's figures beside the native program's, measured in one run:
//   node bench/web/figures.mjs [ROUNDS] [FRAMES]     (defaults 5 and 5000)
// scripts/web-figures builds both programs and installs the browser drivers first, then runs this.
// Each round runs the native headless frame loop (--headless --frames N --stats) and then the page
// flat out (?fps=0&frames=N&stats) in each browser engine, one after the other (what the page
// downloads and how soon it starts are bench/web/loading.mjs's). Prints the median of the rounds,
// one line per engine; the machine is shared, so single runs vary. WEB_SITE and NATIVE_ASTEROIDS
// name the builds (defaults build-web and build/program/asteroids), ENGINES the engines (all three
// unless told, as in the page's tests).
import {execFileSync} from "node:child_process";
import {resolve} from "node:path";

import {serve} from "../../scripts/static_server.mjs";
import {enginesToTest, launchEngine} from "../../tests/e2e/web/engines.mjs";

const rounds = Number(process.argv[2] || 5);
const frames = Number(process.argv[3] || 5000);
const site = resolve(process.env.WEB_SITE || "build-web");
const native = resolve(process.env.NATIVE_ASTEROIDS || "build/program/asteroids");
const names = enginesToTest();

const perSecond = text => Number(/frames per second: ([0-9.]+)/.exec(text)[1]);
const median = values => [...values].sort((a, b) => a - b)[values.length >> 1];

const server = await serve(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const engines = [];
for (const name of names) engines.push(await launchEngine(name));

// What the page prints, flat out for `frames` frames, in `engine`.
async function flatOut(engine) {
  const page = await engine.open(`${origin}/?fps=0&frames=${frames}&stats`, {width: 1280, height: 800});
  try {
    await page.waitFor(() => window.asteroids.state === "ended", {ms: 120000});
    return await page.evaluate(() => window.asteroids.output.join("\n"));
  } finally {
    await page.close();
  }
}

const results = {native: [], ...Object.fromEntries(names.map(name => [name, []]))};
for (let round = 0; round < rounds; ++round) {
  results.native.push(perSecond(execFileSync(native, ["--headless", "--frames", String(frames), "--stats"],
                                             {encoding: "utf8"})));
  for (const engine of engines) results[engine.name].push(perSecond(await flatOut(engine)));
}
for (const engine of engines) await engine.close();
server.close();

const runs = values => values.map(Math.round).join(", ");
const nativeFps = median(results.native);
console.log(`rounds: ${rounds}, frames per run: ${frames}`);
console.log(`native headless frames per second: ${nativeFps.toFixed(0)} (runs: ${runs(results.native)})`);
for (const name of names) {
  const fps = median(results[name]);
  console.log(`${name} flat-out frames per second: ${fps.toFixed(0)}, ${(fps / nativeFps).toFixed(2)} of native ` +
              `(runs: ${runs(results[name])})`);
}
