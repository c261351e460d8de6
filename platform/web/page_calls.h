#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/host/backend.h"

// Every call from the program's C++ into the page. Their bodies (page_calls.cpp) are JavaScript
// that reaches the page through emscripten's Module, naming each member from module_names.js,
// where the whole conversation is written down.
namespace platform::web {

// The device's screen, in CSS pixels.
Size DeviceScreen();

// Opens the window in the page's canvas; its pixels (0x00RRGGBB, `size` of them) stay at
// `pixels` in the program's memory.
void OpenCanvasWindow(const std::string& title, Size size, const std::uint32_t* pixels);
void CloseCanvasWindow();
// The canvas takes the rectangles at the browser's next frame, and then shows frame `frame`.
void QueueCanvasRects(std::span<const Rect> rects, std::int64_t frame);
// The window's next event: a key of the page's, or its close request; nothing when none waits.
std::optional<WindowEvent> TakeEvent();

// Returns at the browser's next animation frame, or flat out as soon as the browser has run what
// else is due. The program waits in it (asyncify: program/CMakeLists.txt).
void WaitForNextFrame(bool flatOut);
// Copies the files `names` from the page's folder on its server into `folder` of the program's
// own file system, and returns when all have arrived. The page fetches them, so that it can count
// their bytes and keep them for the next game. A file the server does not give is left out, so
// that the program's own checks report it as they would a missing file. The program waits in it.
void FetchPageFiles(const std::vector<std::string>& names, const std::string& folder);

// A host error's line, for the page to show in place of the canvas; returns at once.
void ShowPageMessage(const std::string& line);
// Why the program will not play, told before it writes its line: the program's name for the
// kind, and what it is about.
void ReportRefusal(const std::string& kind, const std::string& about);

}  // namespace platform::web
