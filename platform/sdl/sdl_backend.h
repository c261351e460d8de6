#pragma once

#include <SDL.h>

#include <span>
#include <string>

#include "platform/host/backend.h"
#include "platform/sdl/game_controllers.h"
#include "platform/window/held_keys.h"
#include "platform/window/pending_events.h"
#include "platform/sdl/scaled_picture.h"
#include "platform/window/window_settings.h"

namespace platform::sdl {

using window::DisplayInfo;

// One real window through SDL's video subsystem, which it holds from construction (after a
// successful SDL_Init) to destruction. The window shows the client pixels scaled to fit it
// (window::FitPicture); the client area itself keeps the size it was opened with. F11 and
// Alt+Enter take the window to desktop fullscreen, with the pointer hidden, and back. Game
// controllers hold keys as the keyboard does.
class SdlBackend : public Backend {
public:
    SdlBackend(const DisplayInfo& display, const window::WindowSettings& settings)
        : display_(display), settings_(settings), controllers_(settings.controllers) {}
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Size ScreenSize() const override { return display_.screen; }
    bool OpenWindow(const std::string& title, Size clientSize, bool resizable) override;
    void SetIcon(const WindowIcon& icon) override;
    void CloseWindow() override;
    PixelBuffer ClientPixels() override;
    void Present(std::span<const Rect> rects) override;
    bool PollEvent(WindowEvent& event) override;
    bool WaitEvent(WindowEvent& event, std::chrono::steady_clock::time_point deadline) override;
    double RefreshRate() const override { return display_.refreshRate; }
    void ShowMessage(const std::string& title, const std::string& text) override;

private:
    // Pends what `sdlEvent` means to the host, if anything.
    void Take(const SDL_Event& sdlEvent);
    // A resize or an expose: the picture is shown whole again at the next Present.
    void KeepPicture(const SDL_WindowEvent& window);
    void ToggleFullscreen();

    DisplayInfo display_;
    window::WindowSettings settings_;
    WindowIcon icon_;
    SDL_Window* window_ = nullptr;
    ScaledPicture picture_;
    GameControllers controllers_;
    window::HeldKeys heldKeys_;
    window::PendingEvents pending_;
};

}  // namespace platform::sdl
