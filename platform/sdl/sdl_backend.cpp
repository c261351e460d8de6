#include "platform/sdl/sdl_backend.h"

#include <chrono>

#include "platform/gdi/pixel_buffer.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/window_icon.h"
#include "platform/sdl/x_errors.h"

namespace platform::sdl {

namespace {

// Every event but the window's reports on itself; a close asked for is kept.
int AllButWindowReports(void*, SDL_Event* event) {
    return event->type != SDL_WINDOWEVENT || event->window.event == SDL_WINDOWEVENT_CLOSE;
}

// Opening the window makes the window system ask for a first paint and report the window's
// size. The first present shows the whole picture anyway, so they are dropped, not answered
// twice; a close asked for as soon as the window shows is not.
void DropOpeningEvents(SDL_Window* window) {
    SDL_GetWindowSurface(window);  // a round trip to the window system: its answers are in
    SDL_PumpEvents();
    SDL_FilterEvents(AllButWindowReports, nullptr);
}

bool IsFullscreen(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// Fullscreen the pointer is hidden; in a window it shows.
void ShowPointerUnlessFullscreen(SDL_Window* window) {
    SDL_ShowCursor(IsFullscreen(window) ? SDL_DISABLE : SDL_ENABLE);
}

// Whole milliseconds from now to `deadline`, rounded up, so that a wait never ends early; 0 once
// it has passed.
int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    using std::chrono::milliseconds;
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= left.zero()) return 0;
    return static_cast<int>(std::chrono::ceil<milliseconds>(left).count());
}

}  // namespace

SdlBackend::~SdlBackend() {
    CloseWindow();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::OpenWindow(const std::string& title, Size clientSize, bool resizable) {
    if (window_ != nullptr || clientSize.width <= 0 || clientSize.height <= 0) return false;
    const std::optional<Size> size =
        window::OpeningSize(clientSize, settings_.scale, display_.usable);
    if (!size) return false;
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const window::WindowPlace place = window::PlaceWindow(*size, display_.usable);
    window_ = SDL_CreateWindow(title.c_str(), place.x, place.y, size->width, size->height, flags);
    if (window_ == nullptr) return false;
    SetWindowGone(false);
    SetWindowIcon(window_, icon_);
    SDL_SetWindowMinimumSize(window_, clientSize.width, clientSize.height);
    ShowPointerUnlessFullscreen(window_);
    DropOpeningEvents(window_);
    picture_.Open(window_, clientSize);
    return true;
}

void SdlBackend::SetIcon(const WindowIcon& icon) {
    icon_ = icon;
    if (window_ != nullptr) SetWindowIcon(window_, icon_);
}

void SdlBackend::CloseWindow() {
    if (window_ == nullptr) return;
    SetWindowGone(true);
    picture_.Close();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
}

PixelBuffer SdlBackend::ClientPixels() {
    if (window_ == nullptr) return {};
    return picture_.Pixels();
}

void SdlBackend::Present(std::span<const Rect> rects) {
    if (window_ != nullptr) picture_.Present(window_, rects);
}

bool SdlBackend::PollEvent(WindowEvent& event) {
    SDL_Event sdlEvent;
    while (!pending_.Take(event)) {
        if (SDL_PollEvent(&sdlEvent) == 0) return false;
        Take(sdlEvent);
    }
    return true;
}

void SdlBackend::Take(const SDL_Event& sdlEvent) {
    if (IsFullscreenToggle(sdlEvent)) {
        ToggleFullscreen();
        return;
    }
    if (sdlEvent.type == SDL_WINDOWEVENT) KeepPicture(sdlEvent.window);
    controllers_.Take(sdlEvent, heldKeys_, pending_);
    const std::optional<WindowEvent> translated = TranslateEvent(sdlEvent);
    if (!translated) return;
    const window::HeldKeys::Input key{window::HeldKeys::kKeyboard, translated->key};
    switch (translated->type) {
    case WindowEvent::Type::KeyDown: heldKeys_.Hold(key, translated->key, pending_); return;
    case WindowEvent::Type::KeyUp: heldKeys_.Hold(key, std::nullopt, pending_); return;
    default: pending_.Push(*translated); return;
    }
}

void SdlBackend::KeepPicture(const SDL_WindowEvent& window) {
    switch (window.event) {
    // Sent for every change of size, whoever made it; SDL_WINDOWEVENT_RESIZED would repeat it.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (window_ != nullptr) picture_.Refit(window_);
        return;
    case SDL_WINDOWEVENT_EXPOSED: picture_.ShowWholeNext(); return;
    default: return;
    }
}

// The window system answers with the new size, and the picture is fitted to it then.
void SdlBackend::ToggleFullscreen() {
    if (window_ == nullptr) return;
    SDL_SetWindowFullscreen(window_, IsFullscreen(window_) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    ShowPointerUnlessFullscreen(window_);
}

// SDL sleeps in the window system's connection until an event or the timeout; its SIGINT and
// SIGTERM handlers end the sleep too, with SDL_QUIT. While a game controller is plugged in, it
// wakes every millisecond instead to read the controller.
bool SdlBackend::WaitEvent(WindowEvent& event, std::chrono::steady_clock::time_point deadline) {
    SDL_Event sdlEvent;
    while (!pending_.Take(event)) {
        const int wait = MillisecondsUntil(deadline);
        if (wait == 0) return false;
        if (SDL_WaitEventTimeout(&sdlEvent, wait) != 0) Take(sdlEvent);
    }
    return true;
}

void SdlBackend::ShowMessage(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), window_);
}

}  // namespace platform::sdl
