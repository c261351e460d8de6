"use strict";
// The page around the program: the address's settings become its command line, the canvas is
// shown at the largest whole scale that fits, Stop asks the window to close, and what the program
// says when it ends replaces the canvas or the status line.
//
// Address settings: frames=N (close after frame N), keys=SCRIPT (a key file's text, lines
// separated by newlines), stats (frames per second at the end), fps=0 (frames flat out instead
// of at the display's rate). The program honours each or refuses it.
(() => {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById("window");
  const message = document.getElementById("message");
  const caption = document.getElementById("caption");
  const stop = document.getElementById("stop");
  const statusLine = document.getElementById("status");

  // What tests and measurements read: "loading", "running" or "ended", the exit status, what the
  // program printed, and when the game's frame 1 reached the canvas (ms after navigation).
  const page = {state: "loading", status: null, output: [], errors: [], firstFrameMs: null};
  window.asteroids = page;

  // The canvas's pixels as base64 RGBA bytes, row by row.
  page.canvasPixels = () => {
    const bytes = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  };

  function showLine(text) {
    canvas.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  function end(status, line) {
    page.state = "ended";
    page.status = status;
    stop.disabled = true;
    statusLine.textContent = "The game ended with status " + status + ".";
    if (status !== 0 && message.hidden) showLine(line || page.errors.join("\n") || statusLine.textContent);
  }

  // In device pixels, so that every game pixel becomes the same whole number of screen pixels.
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const room = canvas.parentElement;
    const scale = Math.max(1, Math.floor(Math.min(room.clientWidth * ratio / canvas.width,
                                                  room.clientHeight * ratio / canvas.height)));
    canvas.style.width = canvas.width * scale / ratio + "px";
    canvas.style.height = canvas.height * scale / ratio + "px";
  }
  window.addEventListener("resize", layout);
  layout();

  const keys = params.get("keys");
  const args = [];
  if (params.has("frames")) args.push("--frames", params.get("frames"));
  if (keys !== null) args.push("--keys", "/keys.txt");
  if (params.has("stats")) args.push("--stats");
  if (params.has("fps")) args.push("--fps", params.get("fps"));

  stop.addEventListener("click", () => {
    stop.disabled = true;
    statusLine.textContent = "Stopping...";
    window.Module.requestClose();
  });

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [() => { if (keys !== null) FS.writeFile("/keys.txt", keys); }],
    print: line => page.output.push(line),
    printErr: line => page.errors.push(line),
    onWindowOpen: title => {
      caption.textContent = title;
      layout();
      page.state = "running";
      stop.disabled = false;
      statusLine.textContent = "Playing.";
    },
    onPresent: frame => {
      if (frame >= 1 && page.firstFrameMs === null) page.firstFrameMs = performance.now();
    },
    showMessage: showLine,
    onExit: status => end(status),
    onAbort: what => end(1, "The program stopped: " + what),
  };

  const program = document.createElement("script");
  program.src = "asteroids.js";
  program.onerror = () => end(1, "asteroids.js could not be loaded");
  document.body.appendChild(program);
})();
