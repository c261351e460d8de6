#include "platform/sdl/game_controllers.h"

#include <algorithm>

#include "platform/keyboard.h"

namespace platform::sdl {

namespace {

// The left stick's sideways axis, numbered after the buttons.
constexpr std::int32_t kStickControl = SDL_CONTROLLER_BUTTON_MAX;
// Half way over: a stick at rest never reads this far.
constexpr Sint16 kStickHeld = 16384;

std::optional<std::uint8_t> ButtonKey(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return VK_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return VK_RIGHT;
    case SDL_CONTROLLER_BUTTON_A: return VK_SPACE;
    default: return std::nullopt;
    }
}

std::optional<std::uint8_t> StickKey(Sint16 value) {
    if (value <= -kStickHeld) return VK_LEFT;
    if (value >= kStickHeld) return VK_RIGHT;
    return std::nullopt;
}

}  // namespace

std::optional<ControlChange> TranslateControl(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const std::optional<std::uint8_t> key = ButtonKey(event.cbutton.button);
        if (!key) return std::nullopt;
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        return ControlChange{{event.cbutton.which, event.cbutton.button},
                             down ? key : std::nullopt};
    }
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return std::nullopt;
        return ControlChange{{event.caxis.which, kStickControl}, StickKey(event.caxis.value)};
    default: return std::nullopt;
    }
}

GameControllers::GameControllers()
    : started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

GameControllers::~GameControllers() {
    for (SDL_GameController* controller : open_) SDL_GameControllerClose(controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// SDL lets go of an unplugged controller's buttons and stick before it reports it gone.
void GameControllers::Take(const SDL_Event& event, HeldKeys& keys, PendingEvents& events) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
            open_.push_back(controller);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        SDL_GameController* gone = SDL_GameControllerFromInstanceID(event.cdevice.which);
        const auto at = std::find(open_.begin(), open_.end(), gone);
        if (at == open_.end()) return;
        SDL_GameControllerClose(gone);
        open_.erase(at);
    } else if (const std::optional<ControlChange> change = TranslateControl(event)) {
        keys.Hold(change->input, change->vKey, events);
    }
}

}  // namespace platform::sdl
