#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/host/backend.h"

namespace platform::web {

// The window as the page's canvas (kNames.canvas): the window's pixels live in the program's
// memory and each presented rectangle is put into the canvas. Keys come from the page's key
// events as their key codes, which are the virtual-key codes; the page's Stop button queues a
// close request (kNames.requestClose).
//
// Present also hands the browser its turn (kNames.nextFrame): it returns at the next animation
// frame, so the game runs at the display's rate and pauses in a hidden tab, or, flat out, as
// soon as the browser has run what else is due, so frames run as fast as they can while the
// page stays alive.
class WebBackend : public Backend {
public:
    // `window`: the client size of the window the program will open. A phone's screen can be
    // narrower or lower than that window; the screen reported holds it in both directions.
    WebBackend(Size window, bool flatOut) : window_(window), flatOut_(flatOut) {}

    // The larger of the device's screen (in CSS pixels) and the window, in each direction.
    Size ScreenSize() const override;
    bool OpenWindow(const std::string& title, Size clientSize, bool resizable) override;
    // The canvas keeps the window's last picture, whole: what was drawn after the last present
    // included, as a window's screenshot would show it.
    void CloseWindow() override;
    PixelBuffer ClientPixels() override;
    void Present(std::span<const Rect> rects) override;
    bool PollEvent(WindowEvent& event) override;
    // Gives the browser its turns until an event comes or the deadline passes.
    bool WaitEvent(WindowEvent& event, std::chrono::steady_clock::time_point deadline) override;
    // 0: the host leaves the pacing to Present, which the browser paces.
    double RefreshRate() const override { return 0.0; }
    // Shows `text` on the page in place of the canvas (kNames.showMessage) and returns at once.
    void ShowMessage(const std::string& title, const std::string& text) override;

private:
    // The canvas takes them at the browser's next frame and then tells the page
    // (kNames.onPresent) the number of the frame it shows: 0 for the form's own paint on
    // showing, which comes before frame 1.
    void QueueRects(std::span<const Rect> rects);

    Size window_;
    bool flatOut_;
    bool open_ = false;
    Size clientSize_;
    std::vector<std::uint32_t> pixels_;  // 0x00RRGGBB
};

}  // namespace platform::web
