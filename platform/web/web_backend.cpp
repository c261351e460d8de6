#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/host.h"
#include "platform/run_control.h"

// The page's side of the window is canvas_window.js; Module.window is the open window.
// clang-format off
EM_JS(int, web_screen_width, (), { return screen.width; });
EM_JS(int, web_screen_height, (), { return screen.height; });

EM_JS(void, web_open_window, (const char* title, int width, int height,
                              const std::uint32_t* pixels, int closeRequest, int keyDown,
                              int keyUp), {
    Module.window = Module.openCanvasWindow(UTF8ToString(title), width, height, pixels,
                                            {closeRequest, keyDown, keyUp});
});

EM_JS(void, web_close_window, (), {
    Module.window.close();
    Module.window = null;
});

// `rects` holds x, y, w, h for each rectangle; with them the canvas shows frame `frame`.
EM_JS(void, web_queue_rects, (const std::int32_t* rects, int count, double frame), {
    for (let r = rects >> 2; r < (rects >> 2) + count * 4; r += 4)
        Module.window.queue(HEAP32[r], HEAP32[r + 1], HEAP32[r + 2], HEAP32[r + 3]);
    Module.window.queuedFrame(frame);
});

EM_JS(int, web_take_event, (), {
    const event = Module.window.takeEvent();
    return event ? event[0] * 256 + event[1] : -1;
});

// An asyncify import (CMakeLists.txt): the program waits in it.
EM_JS(void, web_wait_for_next_frame, (int flatOut), {
    return Module.resumeAfter(() => Module.nextFrame(flatOut));
});

EM_JS(void, web_show_message, (const char* text), {
    if (Module.showMessage) Module.showMessage(UTF8ToString(text));
});
// clang-format on

namespace platform::web {

Size WebBackend::ScreenSize() const {
    return {std::max(web_screen_width(), window_.width),
            std::max(web_screen_height(), window_.height)};
}

bool WebBackend::OpenWindow(const std::string& title, Size clientSize, bool) {
    if (open_ || clientSize.width <= 0 || clientSize.height <= 0) return false;
    open_ = true;
    clientSize_ = clientSize;
    const std::size_t count = static_cast<std::size_t>(clientSize.width) * clientSize.height;
    pixels_.assign(count, 0);
    web_open_window(title.c_str(), clientSize.width, clientSize.height, pixels_.data(),
                    static_cast<int>(WindowEvent::Type::CloseRequest),
                    static_cast<int>(WindowEvent::Type::KeyDown),
                    static_cast<int>(WindowEvent::Type::KeyUp));
    return true;
}

void WebBackend::CloseWindow() {
    if (!open_) return;
    const Rect whole{0, 0, clientSize_.width, clientSize_.height};
    QueueRects({&whole, 1});
    web_close_window();
    open_ = false;
}

PixelBuffer WebBackend::ClientPixels() {
    if (!open_) return {};
    return {pixels_.data(), clientSize_.width, clientSize_.height, clientSize_.width};
}

void WebBackend::Present(std::span<const Rect> rects) {
    if (!open_) return;
    QueueRects(rects);
    web_wait_for_next_frame(flatOut_);
}

void WebBackend::QueueRects(std::span<const Rect> rects) {
    static_assert(sizeof(Rect) == 4 * sizeof(std::int32_t));
    // The pump of frame N presents after counting it; before frame 1 only the form paints itself.
    const std::int64_t frame = LastRunStats().frames;
    web_queue_rects(reinterpret_cast<const std::int32_t*>(rects.data()),
                    static_cast<int>(rects.size()), static_cast<double>(frame));
}

bool WebBackend::PollEvent(WindowEvent& event) {
    if (!open_) return false;
    const int taken = web_take_event();
    if (taken < 0) return false;
    event.type = static_cast<WindowEvent::Type>(taken / 256);
    event.key = static_cast<std::uint8_t>(taken % 256);
    return true;
}

bool WebBackend::WaitEvent(WindowEvent& event, std::chrono::steady_clock::time_point deadline) {
    while (!PollEvent(event)) {
        if (!open_ || std::chrono::steady_clock::now() >= deadline) return false;
        web_wait_for_next_frame(flatOut_);
    }
    return true;
}

void WebBackend::ShowMessage(const std::string&, const std::string& text) {
    web_show_message(text.c_str());
}

}  // namespace platform::web
