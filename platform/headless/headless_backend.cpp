#include "platform/headless/headless_backend.h"

#include <thread>

namespace platform::headless {

bool HeadlessBackend::OpenWindow(const std::string& title, Size clientSize, bool) {
    if (open_ || clientSize.width <= 0 || clientSize.height <= 0) return false;
    open_ = true;
    title_ = title;
    SetClientSize(clientSize);
    return true;
}

void HeadlessBackend::SetClientSize(Size clientSize) {
    clientSize_ = clientSize;
    pixels_.assign(static_cast<std::size_t>(clientSize.width) * clientSize.height, 0);
}

void HeadlessBackend::CloseWindow() {
    open_ = false;
    events_.clear();
    resizes_.clear();
}

PixelBuffer HeadlessBackend::ClientPixels() {
    if (!open_) return {};
    return {pixels_.data(), clientSize_.width, clientSize_.height, clientSize_.width};
}

void HeadlessBackend::Present(std::span<const Rect> rects) {
    ++presentCount_;
    if (observer_) observer_(rects);
}

bool HeadlessBackend::PollEvent(WindowEvent& event) {
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    if (event.type == WindowEvent::Type::Resized && !resizes_.empty()) {
        SetClientSize(resizes_.front());
        resizes_.pop_front();
    }
    return true;
}

bool HeadlessBackend::WaitEvent(WindowEvent& event,
                                std::chrono::steady_clock::time_point deadline) {
    if (PollEvent(event)) return true;
    std::this_thread::sleep_until(deadline);
    return false;
}

void HeadlessBackend::ResizeWindow(Size clientSize) {
    if (!open_ || clientSize.width <= 0 || clientSize.height <= 0) return;
    resizes_.push_back(clientSize);
    events_.push_back({WindowEvent::Type::Resized, 0});
}

}  // namespace platform::headless
