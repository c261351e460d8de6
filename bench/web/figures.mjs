// The web build's figures beside the native program's, measured in one run:
//   node bench/web/figures.mjs [ROUNDS] [FRAMES]     (defaults 5 and 5000)
// scripts/web-figures builds both programs and installs playwright-core first, then runs this.
// Each round runs the native headless frame loop (--headless --frames N --stats) and the page
// flat out (?fps=0&frames=N&stats) one after the other (what the page downloads and how soon it
// starts are bench/web/loading.mjs's). Prints the median of the rounds; the machine is shared,
// so single runs vary. WEB_SITE and NATIVE_ASTEROIDS name the builds (defaults build-web and
// build/game/asteroids).
import {execFileSync} from "node:child_process";
import {resolve} from "node:path";

import {serve} from "../../scripts/static_server.mjs";
import {launchBrowser} from "../../tests/e2e/web/browser.mjs";

const rounds = Number(process.argv[2] || 5);
const frames = Number(process.argv[3] || 5000);
const site = resolve(process.env.WEB_SITE || "build-web");
const native = resolve(process.env.NATIVE_ASTEROIDS || "build/game/asteroids");

const perSecond = text => Number(/frames per second: ([0-9.]+)/.exec(text)[1]);
const median = values => [...values].sort((a, b) => a - b)[values.length >> 1];

const server = await serve(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await launchBrowser();

// One page; resolves to what the page reports once `waitFor` holds.
async function load(query, waitFor) {
  const page = await browser.context.newPage();
  await page.goto(`${origin}/${query}`);
  await page.waitForFunction(waitFor, null, {timeout: 120000});
  const report = await page.evaluate(() => ({output: window.asteroids.output.join("\n")}));
  await page.close();
  return report;
}

const results = {native: [], web: []};
for (let round = 0; round < rounds; ++round) {
  results.native.push(perSecond(execFileSync(native, ["--headless", "--frames", String(frames), "--stats"],
                                             {encoding: "utf8"})));
  const flatOut = await load(`?fps=0&frames=${frames}&stats`, () => window.asteroids.state === "ended");
  results.web.push(perSecond(flatOut.output));
}
await browser.close();
server.close();

const nativeFps = median(results.native), webFps = median(results.web);
console.log(`rounds: ${rounds}, frames per run: ${frames}`);
console.log(`native headless frames per second: ${nativeFps.toFixed(0)} (runs: ${results.native.map(Math.round).join(", ")})`);
console.log(`browser flat-out frames per second: ${webFps.toFixed(0)} (runs: ${results.web.map(Math.round).join(", ")})`);
console.log(`browser / native: ${(webFps / nativeFps).toFixed(2)}`);
