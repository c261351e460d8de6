#include "platform/sdl/sdl_backend.h"

#include "platform/gdi/pixel_buffer.h"
#include "platform/sdl/sdl_events.h"

namespace platform::sdl {

namespace {

// Opening the window makes the window system ask for a first paint. The host paints the whole
// client area right after opening, so that request is answered already; taken later, it would
// paint over what the game drew first.
void DropOpeningEvents(SDL_Window* window) {
    SDL_GetWindowSurface(window);  // a round trip to the window system: its answers are in
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
}

}  // namespace

SdlBackend::~SdlBackend() {
    CloseWindow();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::OpenWindow(const std::string& title, Size clientSize, bool resizable) {
    if (window_ != nullptr) return false;
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               clientSize.width, clientSize.height, flags);
    if (window_ == nullptr) return false;
    DropOpeningEvents(window_);
    return true;
}

void SdlBackend::CloseWindow() {
    if (window_ == nullptr) return;
    surface_.Release();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
}

PixelBuffer SdlBackend::ClientPixels() {
    if (window_ == nullptr) return {};
    return surface_.Fetch(window_);
}

void SdlBackend::Present(std::span<const Rect> rects) {
    if (window_ != nullptr) surface_.Present(window_, rects);
}

bool SdlBackend::PollEvent(WindowEvent& event) {
    SDL_Event sdlEvent;
    while (SDL_PollEvent(&sdlEvent) != 0) {
        if (const std::optional<WindowEvent> translated = TranslateEvent(sdlEvent)) {
            event = *translated;
            return true;
        }
    }
    return false;
}

void SdlBackend::ShowMessage(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), window_);
}

}  // namespace platform::sdl
