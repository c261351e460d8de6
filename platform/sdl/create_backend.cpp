#include <SDL.h>

#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {

namespace {

void SetHints() {
    // The platform's own window framebuffer shows exactly the rectangles presented; a texture
    // framebuffer would upload the whole window every time.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Closing the window is one close request: the window's close event, with no SDL_QUIT
    // after it. SDL_QUIT then comes only from outside (a signal) and is a close request too.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
}

std::string Reason(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

}  // namespace

std::unique_ptr<Backend> CreateBackend(std::string& whyNot) {
    SetHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = Reason("no display");
        return nullptr;
    }
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
        whyNot = Reason("the screen's size is unknown");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<SdlBackend>(Size{desktop.w, desktop.h});
}

}  // namespace platform::sdl
