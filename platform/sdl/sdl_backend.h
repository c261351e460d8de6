#pragma once

#include <SDL.h>

#include <span>
#include <string>

#include "platform/host/backend.h"
#include "platform/sdl/window_framebuffer.h"

namespace platform::sdl {

// One real window through SDL's video subsystem, which it holds from construction (after a
// successful SDL_Init) to destruction.
class SdlBackend : public Backend {
public:
    // `refreshRate`: the display's, in frames per second.
    SdlBackend(Size screen, double refreshRate) : screen_(screen), refreshRate_(refreshRate) {}
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Size ScreenSize() const override { return screen_; }
    bool OpenWindow(const std::string& title, Size clientSize, bool resizable) override;
    void CloseWindow() override;
    PixelBuffer ClientPixels() override;
    void Present(std::span<const Rect> rects) override;
    bool PollEvent(WindowEvent& event) override;
    bool WaitEvent(WindowEvent& event, std::chrono::steady_clock::time_point deadline) override;
    double RefreshRate() const override { return refreshRate_; }
    void ShowMessage(const std::string& title, const std::string& text) override;

private:
    // What `sdlEvent` means to the host, put in `event`; false when nothing.
    bool Take(const SDL_Event& sdlEvent, WindowEvent& event);

    Size screen_;
    double refreshRate_;
    SDL_Window* window_ = nullptr;
    WindowFramebuffer surface_;
};

}  // namespace platform::sdl
