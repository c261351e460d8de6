/*
 * Turns SDL's controller events into keys held down for the rest of the host. Take opens and
 * closes devices itself and passes other events to TranslateControl, which keeps no state: it
 * names the control, looks up its key in the map and returns the input with the key it now holds,
 * or with none. Take hands that change to the HeldKeys it was given, along with the queue of
 * pending events.
 */
#include "platform/sdl/game_controllers.h"

#include <algorithm>

namespace platform::sdl {

namespace {

using window::ControllerControl;

// The left stick's axes are numbered after the buttons, as controls of their own.
constexpr std::int32_t kFirstAxisControl = SDL_CONTROLLER_BUTTON_MAX;
// Half way over: a stick at rest never reads this far.
constexpr Sint16 kStickHeld = 16384;

// Buttons outside this list give nothing, so their events change no key.
std::optional<ControllerControl> ButtonControl(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return ControllerControl::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return ControllerControl::DpadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return ControllerControl::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return ControllerControl::DpadDown;
    case SDL_CONTROLLER_BUTTON_A: return ControllerControl::ButtonSouth;
    case SDL_CONTROLLER_BUTTON_B: return ControllerControl::ButtonEast;
    case SDL_CONTROLLER_BUTTON_X: return ControllerControl::ButtonWest;
    case SDL_CONTROLLER_BUTTON_Y: return ControllerControl::ButtonNorth;
    default: return std::nullopt;
    }
}

// The way the left stick's `axis` is pushed over half way, or nothing at rest.
std::optional<ControllerControl> StickControl(Uint8 axis, Sint16 value) {
    // Anything but the X axis counts as vertical, so the caller must let only the left stick's two
    // axes through. SDL's Y axis grows downward: -20000 there is up.
    const bool x = axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (value <= -kStickHeld) return x ? ControllerControl::LeftStickLeft : ControllerControl::LeftStickUp;
    if (value >= kStickHeld) return x ? ControllerControl::LeftStickRight : ControllerControl::LeftStickDown;
    return std::nullopt;
}

std::optional<std::uint8_t> KeyOf(window::ControllerMap map, std::optional<ControllerControl> control) {
    return control ? window::KeyOf(map, *control) : std::nullopt;
}

}  // namespace

std::optional<ControlChange> TranslateControl(const SDL_Event& event, window::ControllerMap map) {
    switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const std::optional<std::uint8_t> key = KeyOf(map, ButtonControl(event.cbutton.button));
        // A button without a key is dropped on press and release alike.
        if (!key) return std::nullopt;
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        return ControlChange{{event.cbutton.which, event.cbutton.button},
                             down ? key : std::nullopt};
    }
    case SDL_CONTROLLERAXISMOTION: {
        const Uint8 axis = event.caxis.axis;
        if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return std::nullopt;
        // A stick back at rest is still a change, with no key, and that is what lets go of the key
        // it held. The offset keeps axis 0 apart from button 0 of the same controller.
        return ControlChange{{event.caxis.which, kFirstAxisControl + axis},
                             KeyOf(map, StickControl(axis, event.caxis.value))};
    }
    default: return std::nullopt;
    }
}

GameControllers::GameControllers(window::ControllerMap map)
    : map_(map), started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

GameControllers::~GameControllers() {
    // The controllers are closed while their subsystem is still running.
    for (SDL_GameController* controller : open_) SDL_GameControllerClose(controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// SDL lets go of an unplugged controller's buttons and stick before it reports it gone.
void GameControllers::Take(const SDL_Event& event, window::HeldKeys& keys,
                           window::PendingEvents& events) {
    // Here `which` is a device index, good only for opening; in the other controller events it is
    // the instance id.
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
            open_.push_back(controller);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        SDL_GameController* gone = SDL_GameControllerFromInstanceID(event.cdevice.which);
        const auto at = std::find(open_.begin(), open_.end(), gone);
        // A controller that was never opened is not in the list, and there is nothing to close.
        if (at == open_.end()) return;
        SDL_GameControllerClose(gone);
        open_.erase(at);
    } else if (const std::optional<ControlChange> change = TranslateControl(event, map_)) {
        keys.Hold(change->input, change->vKey, events);
    }
}

}  // namespace platform::sdl
