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
    explicit SdlBackend(Size screen) : screen_(screen) {}
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Size ScreenSize() const override { return screen_; }
    bool OpenWindow(const std::string& title, Size clientSize, bool resizable) override;
    void CloseWindow() override;
    PixelBuffer ClientPixels() override;
    void Present(std::span<const Rect> rects) override;
    bool PollEvent(WindowEvent& event) override;
    void ShowMessage(const std::string& title, const std::string& text) override;

private:
    Size screen_;
    SDL_Window* window_ = nullptr;
    WindowFramebuffer surface_;
};

}  // namespace platform::sdl
