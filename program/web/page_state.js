"use strict";
// What tests and measurements read, there from the page's first moment, before its modules run:
// "loading", "running" or "ended", the exit status, what the program printed, and when the game's
// frame 1 reached the canvas (ms after navigation). page.js keeps it up to date.
window.asteroids = {state: "loading", status: null, output: [], errors: [], firstFrameMs: null};
