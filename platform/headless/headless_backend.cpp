/*
 * Keeps the one window's picture in a vector and its pending events in a queue, so the host can
 * run without a display. Opening sizes and zeroes the vector, ClientPixels lends it out for
 * painting, and Present copies no pixels: it counts the batch and hands its rectangles to the
 * observer.
 */
#include "platform/headless/headless_backend.h"

#include <thread>

namespace platform::headless {

bool HeadlessBackend::OpenWindow(const std::string& title, Size clientSize, bool) {
    if (open_ || clientSize.width <= 0 || clientSize.height <= 0) return false;
    open_ = true;
    title_ = title;
    clientSize_ = clientSize;
    pixels_.assign(static_cast<std::size_t>(clientSize.width) * clientSize.height, 0);
    wholePending_ = false;
    return true;
}

void HeadlessBackend::CloseWindow() {
    // Unhandled events are dropped, so they cannot reach a window opened later.
    open_ = false;
    events_.clear();
}

PixelBuffer HeadlessBackend::ClientPixels() {
    if (!open_) return {};
    return {pixels_.data(), clientSize_.width, clientSize_.height, clientSize_.width};
}

void HeadlessBackend::Present(std::span<const Rect> rects) {
    ++presentCount_;
    const Rect whole{0, 0, clientSize_.width, clientSize_.height};
    // After Expose the caller's list is replaced, even an empty one; `whole` outlives the
    // observer's call, so the span stays valid.
    if (wholePending_) rects = {&whole, 1};
    wholePending_ = false;
    if (observer_) observer_(rects);
}

bool HeadlessBackend::PollEvent(WindowEvent& event) {
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

bool HeadlessBackend::WaitEvent(WindowEvent& event,
                                std::chrono::steady_clock::time_point deadline) {
    if (PollEvent(event)) return true;
    std::this_thread::sleep_until(deadline);
    return false;
}

const window::BackendEntry kHeadlessBackend{
    "headless", [] { return false; },
    [](const window::WindowSettings&, std::string&) -> std::unique_ptr<Backend> {
        return std::make_unique<HeadlessBackend>();
    }};

}  // namespace platform::headless
