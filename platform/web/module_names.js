// Every name by which the page and the program speak to each other through emscripten's Module:
// the object the page hands to the program's factory, which the program's own JavaScript then
// adds to. The page imports this file; the build puts the same text, less its `export`, ahead of
// the program's own JavaScript (CMakeLists.txt), where the window's side (canvas_window.js,
// key_input.js) and the program's calls into the page (page_calls.h) name them from it. Each
// member of Module is named here and nowhere else.
export const kNames = Object.freeze({
  // Emscripten's own, as the page hands them over.
  arguments: "arguments",              // the command line, the program's name left out
  preRun: "preRun",                    // [made => ...]: run before main, with the file system
  FS: "FS",                            // the program's file system
  instantiateWasm: "instantiateWasm",  // (imports, done): instantiates the compiled program
  print: "print",                      // (line): a line the program wrote on standard output
  printErr: "printErr",                // (line): a line on standard error
  onExit: "onExit",                    // (status): the program has ended
  onAbort: "onAbort",                  // (what): the program has aborted

  // The page gives them; the program reads them.
  canvas: "canvas",                    // the canvas element that shows the window
  keyButtons: "keyButtons",            // the touch buttons, each with its key code in data-key
  fetchPageFile: "fetchPageFile",      // (name): a promise of the file's bytes, or of null
  onWindowOpen: "onWindowOpen",        // (title, width, height): the window has opened
  onPresent: "onPresent",              // (frame): the canvas shows that frame; 0, the first paint
  showMessage: "showMessage",          // (line): a host error's line, to show in place of the canvas
  onRefusal: "onRefusal",              // (kind, about): why the program will not play, before its
                                       // line: the program's name for the kind, and the option or
                                       // file it is about

  // The program gives it; the page calls it.
  requestClose: "requestClose",        // (): asks the window to close, as its close box would

  // The program's own JavaScript gives them to itself.
  openCanvasWindow: "openCanvasWindow",  // (title, width, height, pixels, event codes): the window
  window: "window",                    // the open window: queue, queuedFrame, takeEvent, close
  listenForKeys: "listenForKeys",      // (report(down, code)): what stops listening
  nextFrame: "nextFrame",              // (flatOut): a promise of the browser's next turn
  resumeAfter: "resumeAfter",          // (wait): unwinds the program until wait() settles
});
