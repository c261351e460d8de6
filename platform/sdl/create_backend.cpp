#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "platform/sdl/create_backend.h"
#include "platform/sdl/display_loss.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/x_errors.h"

namespace platform::sdl {

namespace {

// Wayland's socket is named by WAYLAND_DISPLAY or lies in XDG_RUNTIME_DIR; with neither, trying
// it only prints the client library's complaint beside the game's own line.
bool WaylandReachable() {
    return std::getenv("WAYLAND_DISPLAY") != nullptr || std::getenv("XDG_RUNTIME_DIR") != nullptr;
}

// Every video driver of SDL's that shows a real window. Left to itself, SDL falls back to one
// that draws nowhere, and a game without a display would run unseen.
std::string WindowSystemDrivers() {
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        if (name == "wayland" && !WaylandReachable()) continue;
        if (!list.empty()) list += ',';
        list += name;
    }
    return list;
}

void SetHints() {
    // SDL_VIDEODRIVER in the environment still picks any driver (the tests use "dummy").
    SDL_SetHint(SDL_HINT_VIDEODRIVER, WindowSystemDrivers().c_str());
    // Closing the window is one close request: the window's close event, with no SDL_QUIT
    // after it. SDL_QUIT then comes only from outside (a signal) and is a close request too.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
}

// X11's own window framebuffer shows exactly the rectangles presented, where a texture
// framebuffer (SDL's choice, and the only one on other drivers) uploads the whole window each
// time; a lost X display ends the process at once.
void SetUpX11() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    EndAtOnceOnDisplayLoss();
}

std::string Reason(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// What a display that reports no refresh rate is taken to show.
constexpr double kUsualRefreshRate = 60.0;

}  // namespace

std::unique_ptr<Backend> CreateBackend(const window::WindowSettings& settings, std::string& whyNot) {
    SetHints();
    ForgiveXErrorsThatEndNothing();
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
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") SetUpX11();
    DisplayInfo display{{desktop.w, desktop.h}, {0, 0, desktop.w, desktop.h},
                        desktop.refresh_rate > 0 ? desktop.refresh_rate : kUsualRefreshRate};
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) display.usable = {usable.x, usable.y, usable.w, usable.h};
    return std::make_unique<SdlBackend>(display, settings);
}

const window::BackendEntry kSdlBackend{"sdl", [] { return true; }, CreateBackend};

}  // namespace platform::sdl
