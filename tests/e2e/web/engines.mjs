// One way to drive a page in each browser engine Debian ships, none of them downloaded: Chromium
// through playwright-core, Firefox ESR through puppeteer-core over WebDriver BiDi, and WebKitGTK's
// MiniBrowser through its WebKitWebDriver and selenium-webdriver, in an Xvfb of its own.
//
// launchEngine(name, {phone, ratio}) gives {name, runsFirst, touches, open(url, window), close()};
// open gives a page with evaluate(fn, arg), waitFor(fn, {arg, ms}), keyDown(key), keyUp(key),
// click(selector), problems() (the console errors and uncaught exceptions so far) and close(),
// and where touches holds touchStart(selector) (a finger on the element's centre) and touchEnd().
// `window` is {width, height} and, where runsFirst holds, first: a function that runs before the
// page's own scripts. Keys are named "ArrowLeft", "ArrowRight", "Space" and "F". `ratio` is the
// device pixels per CSS pixel, 1 unless told (a phone's: 3).
//
// Where only Chromium can do a thing, Chromium's engine and pages give the way through to
// Playwright: the engine's playwright is its browser context (its DevTools sessions, its offline
// mode, its responses), a page's playwright is the Playwright page.
//
// A phone is the browser's own emulation of one where its driver has it: Chromium and Firefox give
// a touch screen; WebKitGTK's driver has no touch, so its phone is a phone-sized window (no
// narrower than its browser's 447).
import {execFileSync, spawn} from "node:child_process";
import {createServer} from "node:net";

import {launchBrowser} from "./browser.mjs";

export const kEngines = ["chromium", "firefox", "webkit"];

// The engines that ENGINES (comma-separated) names, or all of them.
export function enginesToTest() {
  const named = process.env.ENGINES ? process.env.ENGINES.split(",") : kEngines;
  for (const name of named)
    if (!kEngines.includes(name)) throw new Error(`ENGINES: no engine named ${name}`);
  return named;
}

export async function launchEngine(name, {phone = false, ratio = phone ? 3 : 1} = {}) {
  const launch = {chromium: launchChromium, firefox: launchFirefox, webkit: launchWebKit}[name];
  return {name, ...await launch(phone, ratio)};
}

// Polls `read` until it gives a true value; throws once `ms` have passed without one.
async function until(read, what, ms) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await read();
    if (value) return value;
    if (Date.now() >= deadline) throw new Error(`waited ${ms} ms for ${what}`);
    await new Promise(done => setTimeout(done, 20));
  }
}

// The parts of a page that every driver gives the same way: waitFor polls fn(arg) until it
// gives a true value, and throws once `ms` have passed without one.
function page({evaluate, ...rest}) {
  return {
    evaluate,
    waitFor: (fn, {arg, ms = 30000} = {}) => until(() => evaluate(fn, arg), String(fn), ms),
    ...rest,
  };
}

// The console errors and uncaught exceptions of `tab`, a Playwright or a Puppeteer page, as they
// come.
function watchProblems(tab) {
  const problems = [];
  tab.on("console", message => { if (message.type() === "error") problems.push(message.text()); });
  tab.on("pageerror", error => problems.push(String(error)));
  return problems;
}

// The centre of the element that `selector` finds, in CSS pixels of the viewport.
const centreOf = (evaluate, selector) => evaluate(selector => {
  const box = document.querySelector(selector).getBoundingClientRect();
  return {x: box.x + box.width / 2, y: box.y + box.height / 2};
}, selector);

// Playwright names F by its character.
const kPlaywrightKeys = {F: "f"};

async function launchChromium(phone, ratio) {
  const browser = await launchBrowser({deviceScaleFactor: ratio, hasTouch: phone, isMobile: phone});
  const context = browser.context;
  return {
    runsFirst: true,
    touches: phone,
    playwright: context,
    async open(url, {width, height, first = null}) {
      const tab = await context.newPage();
      await tab.setViewportSize({width, height});
      if (first) await tab.addInitScript(first);
      const problems = watchProblems(tab);
      await tab.goto(url);
      const evaluate = (fn, arg) => tab.evaluate(fn, arg);
      // Playwright taps but does not hold a finger down: DevTools' touch input does.
      const touch = phone ? await context.newCDPSession(tab) : null;
      return page({
        evaluate,
        keyDown: key => tab.keyboard.down(kPlaywrightKeys[key] ?? key),
        keyUp: key => tab.keyboard.up(kPlaywrightKeys[key] ?? key),
        click: selector => tab.click(selector),
        touchStart: async selector => touch.send("Input.dispatchTouchEvent",
            {type: "touchStart", touchPoints: [await centreOf(evaluate, selector)]}),
        touchEnd: () => touch.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []}),
        problems: async () => [...problems],
        close: () => tab.close(),
        playwright: tab,
      });
    },
    close: () => browser.close(),
  };
}

// Puppeteer over BiDi names Space and F by their characters.
const kPuppeteerKeys = {Space: " ", F: "f"};

// Over BiDi the viewport takes no touch screen: Firefox's own settings make its pointer coarse.
const kFirefoxPhone = {"ui.primaryPointerCapabilities": 1, "ui.allPointerCapabilities": 1};

async function launchFirefox(phone, ratio) {
  const {default: puppeteer} = await import("puppeteer-core");
  const browser = await puppeteer.launch({
    browser: "firefox", protocol: "webDriverBiDi", headless: true,
    executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr",
    extraPrefsFirefox: phone ? kFirefoxPhone : {},
  });
  return {
    runsFirst: true,
    touches: phone,
    async open(url, {width, height, first = null}) {
      const tab = await browser.newPage();
      await tab.setViewport({width, height, deviceScaleFactor: ratio});
      if (first) await tab.evaluateOnNewDocument(first);
      const problems = watchProblems(tab);
      await tab.goto(url);
      return page({
        evaluate: (fn, arg) => tab.evaluate(fn, arg),
        keyDown: key => tab.keyboard.down(kPuppeteerKeys[key] ?? key),
        keyUp: key => tab.keyboard.up(kPuppeteerKeys[key] ?? key),
        click: selector => tab.click(selector),
        touchStart: async selector => {
          const box = await (await tab.$(selector)).boundingBox();
          await tab.touchscreen.touchStart(box.x + box.width / 2, box.y + box.height / 2);
        },
        touchEnd: () => tab.touchscreen.touchEnd(),
        problems: async () => [...problems],
        close: () => tab.close(),
      });
    },
    close: () => browser.close(),
  };
}

// A port that nothing listens on now.
function freePort() {
  return new Promise((done, fail) => {
    const probe = createServer().listen(0, "127.0.0.1", () => {
      const {port} = probe.address();
      probe.close(() => done(port));
    }).on("error", fail);
  });
}

// An X server of its own, room for a desktop's window and for a phone's at three device pixels per
// CSS pixel either way up; resolves to {display, stop()} once it takes connections.
function startXvfb() {
  const server = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "2600x2600x24", "-nolisten", "tcp"],
                       {stdio: ["ignore", "ignore", "ignore", "pipe"]});
  return new Promise((done, fail) => {
    let said = "";
    server.stdio[3].on("data", chunk => {
      said += chunk;
      if (said.endsWith("\n")) done({display: `:${said.trim()}`, stop: () => server.kill()});
    });
    server.once("exit", status => fail(new Error(`Xvfb exited with ${status}`)));
  });
}

// WebKitWebDriver answers once it listens; until then connections are refused. Its browser shows
// `scale` device pixels per CSS pixel.
async function startWebKitDriver(display, scale) {
  const port = await freePort();
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], {
    stdio: "ignore", env: {...process.env, DISPLAY: display, GDK_SCALE: String(scale)},
  });
  const address = `http://127.0.0.1:${port}`;
  await until(() => fetch(`${address}/status`).then(answer => answer.ok, () => false),
              "WebKitWebDriver to listen", 10000);
  return {address, stop: () => driver.kill()};
}

// MiniBrowser runs one window: each page is opened in it, and the next one replaces it.
async function launchWebKit(phone, ratio) {
  const {Builder, Key} = await import("selenium-webdriver");
  const keys = {ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT, Space: Key.SPACE, F: "f"};
  const x = await startXvfb();
  const server = await startWebKitDriver(x.display, ratio);
  const driver = await new Builder().usingServer(server.address).withCapabilities({
    browserName: "MiniBrowser",
    "webkitgtk:browserOptions": {binary: webKitBrowser(), args: ["--automation"]},
  }).build();
  const evaluate = (fn, arg) => driver.executeScript(`return (${fn})(arguments[0]);`, arg);
  return {
    runsFirst: false,
    touches: false,
    // WebKitWebDriver has no log of the page's console: what the page reports is caught in it
    // from when it has loaded.
    async open(url, {width, height}) {
      await driver.manage().window().setRect({width, height});
      await driver.get(url);
      // The driver may answer while the window still shows the document before.
      const address = new URL(url).href;
      await until(() => evaluate(address => location.href === address && document.readyState === "complete",
                                 address), `${address} to load`, 30000);
      await evaluate(watchForProblems);
      return page({
        evaluate,
        keyDown: key => driver.actions().keyDown(keys[key]).perform(),
        keyUp: key => driver.actions().keyUp(keys[key]).perform(),
        click: async selector => (await driver.findElement({css: selector})).click(),
        problems: () => evaluate(() => [...window.problemsSeen]),
        close: () => driver.get("about:blank"),
      });
    },
    async close() {
      await driver.quit();
      server.stop();
      x.stop();
    },
  };
}

function webKitBrowser() {
  if (process.env.MINIBROWSER) return process.env.MINIBROWSER;
  return execFileSync("sh", ["-c", "dpkg -L libwebkit2gtk-4.1-0 | grep '/MiniBrowser$'"],
                      {encoding: "utf8"}).trim();
}

// In the page: keeps its console errors, uncaught exceptions and unhandled rejections.
function watchForProblems() {
  window.problemsSeen = [];
  const logError = console.error;
  console.error = (...said) => {
    window.problemsSeen.push(said.join(" "));
    logError(...said);
  };
  addEventListener("error", event => window.problemsSeen.push(String(event.error ?? event.message)));
  addEventListener("unhandledrejection", event => window.problemsSeen.push(String(event.reason)));
}
