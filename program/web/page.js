// The page around the program: the address's settings become its command line, the canvas fills
// its room (fit.js), touch screens get buttons for the keys, Stop asks the window to close, Play
// again starts a new game from a fresh instance of the program, and what stops a game is said in
// plain words above the program's own line.
//
// Address settings: frames=N (close after frame N), keys=SCRIPT (a key file's text, lines
// separated by newlines), stats (frames per second at the end), fps=0 (frames flat out instead
// of at the display's rate). The program honours each or refuses it.
import {fitCanvas} from "./fit.js";
import {offerFullscreen} from "./fullscreen.js";
import {createLoader} from "./loader.js";
import {kNames} from "./module_names.js";
import {kDidNotLoad, plainWords} from "./plain_words.js";

const params = new URLSearchParams(location.search);
const element = id => document.getElementById(id);
const canvas = element("window");
const caption = element("caption");
const stop = element("stop");
const again = element("again");
const statusLine = element("status");

const page = window.asteroids;  // page_state.js

// The canvas's pixels as base64 RGBA bytes, row by row.
page.canvasPixels = () => {
  const bytes = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  let text = "";
  for (let i = 0; i < bytes.length; i += 0x8000)
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
};

const fit = fitCanvas(canvas);
offerFullscreen(element("stage"), element("fullscreen"),
                {key: element("fullscreen-key"), homeScreen: element("home-screen")});

// The touch controls show on a touch screen, or from its first touch.
const showTouchControls = () => document.body.classList.add("touch");
if (matchMedia("(pointer: coarse)").matches) showTouchControls();
addEventListener("pointerdown", event => { if (event.pointerType === "touch") showTouchControls(); },
                 {capture: true});

const loader = createLoader(share => {
  if (share === null) element("progress").removeAttribute("value");
  else element("progress").value = share;
});

function showProblem(plain, line) {
  canvas.hidden = true;
  element("loading").hidden = true;
  element("plain").textContent = plain;
  element("line").textContent = line;
  element("message").hidden = false;
}

// `plain` and `line` say why, when the program has not said it already.
function end(status, line = page.errors.join("\n"), plain = plainWords(refused, opened)) {
  if (page.state === "ended") return;
  page.state = "ended";
  page.status = status;
  stop.disabled = true;
  again.hidden = false;
  element("loading").hidden = true;
  statusLine.textContent = "The game ended with status " + status + ".";
  if (status !== 0 && element("message").hidden) showProblem(plain, line);
}

const keys = params.get("keys");
const args = [];
if (params.has("frames")) args.push("--frames", params.get("frames"));
if (keys !== null) args.push("--keys", "/keys.txt");
if (params.has("stats")) args.push("--stats");
if (params.has("fps")) args.push("--fps", params.get("fps"));

let game = null;  // the program's instance that plays now, once it is made
let opened = false;  // whether its window has opened
let refused = null;  // why it will not play, as it told: {kind, about}

async function play() {
  Object.assign(page, {state: "loading", status: null, output: [], errors: [], firstFrameMs: null});
  game = null;
  opened = false;
  refused = null;
  again.hidden = true;
  element("message").hidden = true;
  element("loading").hidden = false;
  canvas.hidden = false;
  statusLine.textContent = "Loading...";
  let program;
  try {
    program = await loader.program();
  } catch (error) {
    end(1, error.message, kDidNotLoad);
    return;
  }
  game = {
    [kNames.canvas]: canvas,
    [kNames.keyButtons]: [...document.querySelectorAll("button[data-key]")],
    [kNames.arguments]: args.slice(),
    [kNames.preRun]: [made => { if (keys !== null) made[kNames.FS].writeFile("/keys.txt", keys); }],
    [kNames.instantiateWasm]: (imports, done) => {
      WebAssembly.instantiate(program.module, imports)
          .then(instance => done(instance, program.module))
          .catch(error => end(1, "asteroids.wasm: " + error.message, kDidNotLoad));
      return {};
    },
    [kNames.fetchPageFile]: name => loader.picture(name),
    [kNames.print]: line => page.output.push(line),
    [kNames.printErr]: line => page.errors.push(line),
    [kNames.onWindowOpen]: title => {
      caption.textContent = title;
      element("loading").hidden = true;
      fit();
      opened = true;
      page.state = "running";
      stop.disabled = false;
      statusLine.textContent = "Playing.";
    },
    [kNames.onPresent]: frame => {
      if (frame >= 1 && page.firstFrameMs === null) page.firstFrameMs = performance.now();
    },
    [kNames.showMessage]: line => showProblem(plainWords(null, opened), line),
    [kNames.onRefusal]: (kind, about) => { refused = {kind, about}; },
    [kNames.onExit]: status => end(status),
    [kNames.onAbort]: what => end(1, "The program stopped: " + what),
  };
  try {
    program.make(game).catch(error => end(1, String(error)));
  } catch (error) {
    end(1, String(error));
  }
}

stop.addEventListener("click", () => {
  stop.disabled = true;
  statusLine.textContent = "Stopping...";
  game[kNames.requestClose]();
});
again.addEventListener("click", play);

// Anything thrown out of the program stops the game.
addEventListener("unhandledrejection", event => { if (page.state !== "ended") end(1, String(event.reason)); });
addEventListener("error", event => { if (game && page.state !== "ended") end(1, event.message); });

play();
