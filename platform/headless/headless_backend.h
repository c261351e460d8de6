#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/host/backend.h"
#include "platform/window/backend_entry.h"

namespace platform::headless {

// The window in memory: its pixels and what was presented can be read, and window events can
// be queued as a window system would send them. For tests, benches and runs without a display.
class HeadlessBackend : public Backend {
public:
    using PresentObserver = std::function<void(std::span<const Rect>)>;

    explicit HeadlessBackend(Size screen = {1920, 1080}) : screen_(screen) {}

    Size ScreenSize() const override { return screen_; }
    bool OpenWindow(const std::string& title, Size clientSize, bool resizable) override;
    void CloseWindow() override;
    PixelBuffer ClientPixels() override;
    void Present(std::span<const Rect> rects) override;
    bool PollEvent(WindowEvent& event) override;
    // Nothing comes from outside: without a queued event it sleeps until the deadline.
    bool WaitEvent(WindowEvent& event, std::chrono::steady_clock::time_point deadline) override;
    // No display: unpaced unless the host is given a rate.
    double RefreshRate() const override { return 0.0; }
    // No one to show it to: the host has already put the message on standard error.
    void ShowMessage(const std::string&, const std::string&) override {}

    // What a user would do: queued, and taken by PollEvent.
    void Queue(WindowEvent event) { events_.push_back(event); }
    // What a window system does when it loses or changes what the window shows (an expose, a
    // resize): the next Present shows the whole picture.
    void Expose() { wholePending_ = true; }

    bool WindowOpen() const { return open_; }
    const std::string& Title() const { return title_; }
    Size ClientSize() const { return clientSize_; }
    // The window's picture, 0x00RRGGBB, row by row; kept as it was after the close.
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
    std::uint32_t PixelAt(std::int32_t x, std::int32_t y) const {
        return pixels_[static_cast<std::size_t>(y) * clientSize_.width + x];
    }

    // Called with every batch shown, while it is shown.
    void OnPresent(PresentObserver observer) { observer_ = std::move(observer); }
    std::int64_t PresentCount() const { return presentCount_; }

private:
    Size screen_;
    bool open_ = false;
    std::string title_;
    Size clientSize_;
    std::vector<std::uint32_t> pixels_;
    std::deque<WindowEvent> events_;
    bool wholePending_ = false;
    PresentObserver observer_;
    std::int64_t presentCount_ = 0;
};

// "headless": it shows no window, so it is only ever chosen by name.
extern const window::BackendEntry kHeadlessBackend;

}  // namespace platform::headless
