"use strict";
// What tests and measurements read, there from the page's first moment, before its modules run:
// "loading", "running" or "ended", the exit status, what the program printed, when the game's
// frame 1 reached the canvas (ms after navigation), and what gives the canvas's pixels (RGBA,
// base64). page.js keeps it up to date.
window.asteroids = {state: "loading", status: null, output: [], errors: [], firstFrameMs: null,
                    canvasPixels: null};
