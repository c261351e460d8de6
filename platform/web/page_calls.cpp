/*
 * Carries calls from C++ into the page and brings its events back. Each function in the namespace
 * turns its arguments into plain numbers and pointers for a JavaScript body, which reads strings
 * and arrays straight from the program's memory. Opening stores the canvas window in Module;
 * queueing, taking events and closing all use that object, so they belong between open and close.
 * Waiting for a frame and fetching files suspend the program until a promise settles.
 */
#include "platform/web/page_calls.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, web_screen_width, (), { return screen.width; });
EM_JS(int, web_screen_height, (), { return screen.height; });

// The page is given the numbers of the three event types here, so it can hand them back in
// takeEvent without a copy of the enum.
EM_JS(void, web_open_window, (const char* title, int width, int height,
                              const std::uint32_t* pixels, int closeRequest, int keyDown,
                              int keyUp), {
    Module[kNames.window] = Module[kNames.openCanvasWindow](
        UTF8ToString(title), width, height, pixels, {closeRequest, keyDown, keyUp});
});

// After this the stored window is null, and queueing or taking events would fail until another is
// opened.
EM_JS(void, web_close_window, (), {
    Module[kNames.window].close();
    Module[kNames.window] = null;
});

// `rects` holds x, y, w, h for each rectangle.
EM_JS(void, web_queue_rects, (const std::int32_t* rects, int count, double frame), {
    const canvasWindow = Module[kNames.window];
    for (let r = rects >> 2; r < (rects >> 2) + count * 4; r += 4)
        canvasWindow.queue(HEAP32[r], HEAP32[r + 1], HEAP32[r + 2], HEAP32[r + 3]);
    canvasWindow.queuedFrame(frame);
});

// The event's type * 256 + its key code, or -1.
EM_JS(int, web_take_event, (), {
    const event = Module[kNames.window].takeEvent();
    return event ? event[0] * 256 + event[1] : -1;
});

// An asyncify import (program/CMakeLists.txt): the program waits in it.
EM_JS(void, web_wait_for_next_frame, (int flatOut), {
    return Module[kNames.resumeAfter](() => Module[kNames.nextFrame](flatOut));
});

// An asyncify import: the program waits in it.
EM_JS(void, web_fetch_files, (const char* const* names, int count, const char* folder), {
    const into = UTF8ToString(folder);
    const fetchOne = async (name) => {
        const bytes = await Module[kNames.fetchPageFile](name);
        if (bytes) FS.writeFile(into + "/" + name, bytes);
    };
    return Module[kNames.resumeAfter](() => {
        FS.mkdirTree(into);
        const all = [];
        for (let i = 0; i < count; ++i) all.push(fetchOne(UTF8ToString(HEAPU32[(names >> 2) + i])));
        return Promise.all(all);
    });
});

// A page without this hook shows nothing, and the call has no effect.
EM_JS(void, web_show_message, (const char* text), {
    if (Module[kNames.showMessage]) Module[kNames.showMessage](UTF8ToString(text));
});

EM_JS(void, web_report_refusal, (const char* kind, const char* about), {
    if (Module[kNames.onRefusal]) Module[kNames.onRefusal](UTF8ToString(kind), UTF8ToString(about));
});
// clang-format on

namespace platform::web {

Size DeviceScreen() { return {web_screen_width(), web_screen_height()}; }

void OpenCanvasWindow(const std::string& title, Size size, const std::uint32_t* pixels) {
    web_open_window(title.c_str(), size.width, size.height, pixels,
                    static_cast<int>(WindowEvent::Type::CloseRequest),
                    static_cast<int>(WindowEvent::Type::KeyDown),
                    static_cast<int>(WindowEvent::Type::KeyUp));
}

void CloseCanvasWindow() { web_close_window(); }

// The JavaScript side reads each Rect as four consecutive 32-bit integers, which the assertion on
// its size backs. It shifts the byte address right by 2 to index HEAP32. The frame number crosses
// as a double, which is exact up to 2^53.
void QueueCanvasRects(std::span<const Rect> rects, std::int64_t frame) {
    static_assert(sizeof(Rect) == 4 * sizeof(std::int32_t));
    web_queue_rects(reinterpret_cast<const std::int32_t*>(rects.data()),
                    static_cast<int>(rects.size()), static_cast<double>(frame));
}

// Undoes the packing of type * 256 + key code: 577 gives type 2 and key 65. This holds as long as
// key codes stay below 256; -1 means no event was waiting.
std::optional<WindowEvent> TakeEvent() {
    const int taken = web_take_event();
    if (taken < 0) return std::nullopt;
    return WindowEvent{static_cast<WindowEvent::Type>(taken / 256),
                       static_cast<std::uint8_t>(taken % 256)};
}

void WaitForNextFrame(bool flatOut) { web_wait_for_next_frame(flatOut); }

// The pointers borrow the text of `names`, which must stay unchanged until the call returns, since
// the program is suspended while the page still works with them.
void FetchPageFiles(const std::vector<std::string>& names, const std::string& folder) {
    std::vector<const char*> texts;
    for (const std::string& name : names) texts.push_back(name.c_str());
    web_fetch_files(texts.data(), static_cast<int>(texts.size()), folder.c_str());
}

void ShowPageMessage(const std::string& line) { web_show_message(line.c_str()); }

void ReportRefusal(const std::string& kind, const std::string& about) {
    web_report_refusal(kind.c_str(), about.c_str());
}

}  // namespace platform::web
