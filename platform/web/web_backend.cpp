/*
 * Runs the host's window on the page's canvas. Drawing goes into pixels_, whose address the page
 * receives on opening; presenting queues rectangles and then waits for the browser's next turn.
 * Events are pulled from the page one at a time.
 */
#include "platform/web/web_backend.h"

#include <algorithm>
#include <optional>

#include "platform/host.h"
#include "platform/run_control.h"
#include "platform/web/page_calls.h"

namespace platform::web {

// A 390 x 844 screen with a 640 x 480 window reports 640 x 844.
Size WebBackend::ScreenSize() const {
    const Size device = DeviceScreen();
    return {std::max(device.width, window_.width), std::max(device.height, window_.height)};
}

bool WebBackend::OpenWindow(const std::string& title, Size clientSize, bool) {
    if (open_ || clientSize.width <= 0 || clientSize.height <= 0) return false;
    open_ = true;
    clientSize_ = clientSize;
    const std::size_t count = static_cast<std::size_t>(clientSize.width) * clientSize.height;
    // The page keeps this buffer's address, so it must not be reallocated while the window is
    // open.
    pixels_.assign(count, 0);
    OpenCanvasWindow(title, clientSize, pixels_.data());
    return true;
}

void WebBackend::CloseWindow() {
    if (!open_) return;
    const Rect whole{0, 0, clientSize_.width, clientSize_.height};
    // Must come before the close, which drops the canvas window that takes the rectangles.
    QueueRects({&whole, 1});
    CloseCanvasWindow();
    open_ = false;
}

PixelBuffer WebBackend::ClientPixels() {
    if (!open_) return {};
    return {pixels_.data(), clientSize_.width, clientSize_.height, clientSize_.width};
}

void WebBackend::Present(std::span<const Rect> rects) {
    if (!open_) return;
    QueueRects(rects);
    WaitForNextFrame(flatOut_);
}

void WebBackend::QueueRects(std::span<const Rect> rects) {
    // The pump of frame N presents after counting it; before frame 1 only the form paints itself.
    QueueCanvasRects(rects, LastRunStats().frames);
}

bool WebBackend::PollEvent(WindowEvent& event) {
    if (!open_) return false;
    const std::optional<WindowEvent> taken = TakeEvent();
    if (!taken) return false;
    event = *taken;
    return true;
}

bool WebBackend::WaitEvent(WindowEvent& event, std::chrono::steady_clock::time_point deadline) {
    // Polling comes before the deadline check, so an event already waiting is returned even when
    // the deadline has passed.
    while (!PollEvent(event)) {
        if (!open_ || std::chrono::steady_clock::now() >= deadline) return false;
        WaitForNextFrame(flatOut_);
    }
    return true;
}

void WebBackend::ShowMessage(const std::string&, const std::string& text) {
    ShowPageMessage(text);
}

}  // namespace platform::web
