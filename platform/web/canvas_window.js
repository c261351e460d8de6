// The page's side of the web backend (web_backend.cpp), included ahead of the program: the
// window as the page's canvas, its pixels, the page's keys (key_input.js), the close request and
// the waits. Module's members are named from module_names.js.
//
// The window's pixels (0x00RRGGBB, in the program's memory) reach the canvas only when the
// browser is about to draw the page: flat out, many frames pass between two of the page's
// frames, and only the last could be seen. Presented rectangles wait until then; each is
// converted and put into the canvas, or their union is, once that costs no more.

// A putImageData call costs about as much as converting and putting 2000 more pixels (Chromium).
const kCallPixels = 2000;

Module[kNames.openCanvasWindow] = (title, width, height, pixelsAddress, codes) => {
  const canvas = Module[kNames.canvas];
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d");
  const image = context.createImageData(width, height);
  const canvasPixels = new Uint32Array(image.data.buffer);

  let pending = [];  // x, y, w, h each
  let area = 0;
  let union = null;  // left, top, right, bottom
  let scheduled = false;
  let frame = 0;  // the frame that the queued rectangles bring the canvas up to

  // Bytes B, G, R, 0 in memory become R, G, B, 255.
  const convert = (pixels, [x, y, w, h]) => {
    for (let row = y; row < y + h; ++row) {
      for (let i = row * width + x, end = i + w; i < end; ++i) {
        const p = pixels[i];
        canvasPixels[i] = 0xFF000000 | (p & 0xFF00) | ((p >>> 16) & 0xFF) | ((p & 0xFF) << 16);
      }
    }
  };

  const flush = () => {
    scheduled = false;
    // A view made once a flush: the heap may have grown since the last one.
    const pixels = new Uint32Array(HEAPU32.buffer, pixelsAddress, width * height);
    for (const rect of pending) {
      convert(pixels, rect);
      context.putImageData(image, 0, 0, rect[0], rect[1], rect[2], rect[3]);
    }
    if (pending.length > 0 && Module[kNames.onPresent]) Module[kNames.onPresent](frame);
    pending = [];
    area = 0;
    union = null;
  };

  const queue = (x, y, w, h) => {
    if (w <= 0 || h <= 0) return;
    union = union ? [Math.min(union[0], x), Math.min(union[1], y),
                     Math.max(union[2], x + w), Math.max(union[3], y + h)]
                  : [x, y, x + w, y + h];
    pending.push([x, y, w, h]);
    area += w * h;
    const whole = [union[0], union[1], union[2] - union[0], union[3] - union[1]];
    if (pending.length > 1 && whole[2] * whole[3] <= area + (pending.length - 1) * kCallPixels) {
      pending = [whole];
      area = whole[2] * whole[3];
    }
    if (!scheduled) {
      scheduled = true;
      requestAnimationFrame(flush);
    }
  };

  // A canvas whose context the browser lost comes back blank: the picture is put into it again,
  // whole, as far as the canvas had taken it.
  const onRestored = () => context.putImageData(image, 0, 0);
  canvas.addEventListener("contextrestored", onRestored);

  const events = [];
  const stopKeys = Module[kNames.listenForKeys](
      (down, code) => events.push([down ? codes.keyDown : codes.keyUp, code]));
  Module[kNames.requestClose] = () => events.push([codes.closeRequest, 0]);
  if (Module[kNames.onWindowOpen]) Module[kNames.onWindowOpen](title, width, height);

  return {
    queue,
    queuedFrame: shown => { frame = shown; },
    takeEvent: () => events.shift(),
    // The canvas keeps the last picture, all of it up to date.
    close: () => {
      flush();
      stopKeys();
      // A listener left on the canvas would keep this instance of the program alive for good.
      canvas.removeEventListener("contextrestored", onRestored);
      Module[kNames.requestClose] = () => {};
    },
  };
};

// Flat out, the browser runs what else is due (input, drawing the page) and then the game again at
// once: through scheduler.yield() where the browser has it (17 us a turn in Chromium here), else
// a message to itself (45 us); a zero timeout would wait at least a few milliseconds.
let frameChannel = null;
let frameDone = null;
Module[kNames.nextFrame] = flatOut => new Promise(resolve => {
  if (!flatOut) {
    requestAnimationFrame(() => resolve());
    return;
  }
  if (globalThis.scheduler && scheduler.yield) {
    scheduler.yield().then(resolve);
    return;
  }
  if (!frameChannel) {
    frameChannel = new MessageChannel();
    frameChannel.port1.onmessage = () => frameDone();
  }
  frameDone = resolve;
  frameChannel.port2.postMessage(0);
});

// Unwinds the program until the promise that `wait` starts settles, then resumes it; the call that
// rewinds the program returns at once. The program may end in the code it resumes: exit() reports
// the status, then throws ExitStatus up to here, where that end is taken. Anything else thrown
// goes on up.
Module[kNames.resumeAfter] = wait => Asyncify.handleSleep(wakeUp => wait().then(() => {
  try {
    wakeUp();
  } catch (thrown) {
    if (!(thrown instanceof ExitStatus)) throw thrown;
  }
}));
