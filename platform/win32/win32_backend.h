#pragma once

#include <bitset>
#include <span>
#include <string>

#include "platform/host/backend.h"
#include "platform/win32/pads.h"
#include "platform/win32/scaled_window.h"
#include "platform/win32/windows_calls.h"
#include "platform/window/held_keys.h"
#include "platform/window/pending_events.h"
#include "platform/window/window_settings.h"

namespace platform::win32 {

using window::DisplayInfo;

// One window through user32 and gdi32. It shows the client pixels scaled to fit it
// (window::FitPicture); the client area itself keeps the size it was opened with. F11 and
// Alt+Enter take the window to borderless fullscreen, with the pointer hidden, and back. XInput pads hold keys as the keyboard does; a console's
// Ctrl+C and the session's end ask to close, as the close box does.
class Win32Backend : public Backend, private windows::WindowEvents {
public:
    Win32Backend(const DisplayInfo& display, const window::WindowSettings& settings)
        : display_(display), settings_(settings), pads_(settings.controllers) {}
    ~Win32Backend() override;
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    Size ScreenSize() const override { return display_.screen; }
    bool OpenWindow(const std::string& title, Size clientSize, bool resizable) override;
    void SetIcon(const WindowIcon& icon) override;
    void CloseWindow() override;
    PixelBuffer ClientPixels() override;
    void Present(std::span<const Rect> rects) override;
    bool PollEvent(WindowEvent& event) override;
    // Waits in the thread's message queue, woken by a high-resolution timer at the deadline,
    // and every millisecond while a pad is connected, to read it.
    bool WaitEvent(WindowEvent& event, std::chrono::steady_clock::time_point deadline) override;
    double RefreshRate() const override { return display_.refreshRate; }
    void ShowMessage(const std::string& title, const std::string& text) override;

private:
    void Key(std::uint8_t vKey, bool down, bool repeat, bool alt) override;
    void CloseAsked() override;
    void KeyboardLost() override;
    windows::Pixels Resized(std::int32_t width, std::int32_t height) override;

    // The keyboard's key `vKey` down, or up.
    void HoldKey(std::uint8_t vKey, bool down);

    DisplayInfo display_;
    window::WindowSettings settings_;
    WindowIcon icon_;
    windows::Window* window_ = nullptr;
    ScaledWindow picture_;
    Pads pads_;
    window::HeldKeys heldKeys_;
    std::bitset<256> keyboardHolds_;
    window::PendingEvents pending_;
    windows::MessageWait wait_;
};

}  // namespace platform::win32
