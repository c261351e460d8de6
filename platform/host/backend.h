#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi/pixel_buffer.h"
#include "platform/host.h"

// The seam between the host and a window system. The host owns the window's behaviour (events,
// painting, the window DC); a backend only opens one window, keeps its picture, shows
// rectangles of it and reports what the user did.
namespace platform {

struct WindowEvent {
    enum class Type : std::uint8_t {
        CloseRequest,  // the user asked to close the window
        KeyDown,       // a key went down (auto-repeats are not reported)
        KeyUp,         // a key went up
    };
    Type type = Type::CloseRequest;
    std::uint8_t key = 0;  // KeyDown, KeyUp: the virtual-key code (platform/keyboard.h)
};

// A picture for the window's icon: 0xAARRGGBB, row by row, top row first; alpha 0 where it is
// transparent.
struct WindowIcon {
    Size size;
    std::vector<std::uint32_t> pixels;
};

class Backend {
public:
    virtual ~Backend() = default;

    // The whole screen's size in pixels.
    virtual Size ScreenSize() const = 0;

    // Opens the one window with a client area of `clientSize` pixels. False when it cannot.
    // Returns once the window is on screen.
    virtual bool OpenWindow(const std::string& title, Size clientSize, bool resizable) = 0;
    // The window's icon, from when it opens (at once when it is open). A backend whose windows
    // have no icon leaves it.
    virtual void SetIcon(const WindowIcon& icon) { (void)icon; }
    // Closes the window; its surface is gone. Does nothing when no window is open.
    virtual void CloseWindow() = 0;

    // The window's picture: its client pixels (0x00RRGGBB), owned by the backend, at the size
    // the window opened with, from OpenWindow to CloseWindow; empty while no window is open.
    virtual PixelBuffer ClientPixels() = 0;

    // Shows these rectangles of the picture in the window, in one batch. Each lies within the
    // picture; the list may be empty. The host calls this once per event pump. Whenever the
    // window system has lost or changed what the window shows (a resize, an expose, a window
    // shown again), the next call shows the whole picture instead, by itself.
    virtual void Present(std::span<const Rect> rects) = 0;

    // Takes the next pending event; false when there is none. Never waits.
    virtual bool PollEvent(WindowEvent& event) = 0;
    // Takes the next event, waiting for one until `deadline` without using the processor; false
    // once the deadline has passed with none. The host spends the time between frames here, so
    // that a close request or a key is handled as it comes.
    virtual bool WaitEvent(WindowEvent& event, std::chrono::steady_clock::time_point deadline) = 0;

    // The display's refresh rate in frames per second: the host paces the window's frames to it
    // unless told otherwise. 0 when there is no display to pace to (frames then run unpaced).
    virtual double RefreshRate() const = 0;

    // A modal message to the user; returns when it has been dismissed (or at once, headless).
    virtual void ShowMessage(const std::string& title, const std::string& text) = 0;
};

// Puts the backend in use; the screen's metrics become its screen size at 15 twips per pixel.
// Install before the first form is created. Passing nothing removes the backend.
void InstallBackend(std::unique_ptr<Backend> backend);
// The backend in use, or nullptr.
Backend* CurrentBackend();

}  // namespace platform
