#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/window/controller_map.h"
#include "platform/window/held_keys.h"
#include "platform/window/pending_events.h"

namespace platform::sdl {

// The game controllers that SDL knows, each opened as it is plugged in (those plugged in
// before come as plugged in too) and closed as it is unplugged. Holds SDL's controller
// subsystem from construction to destruction; without it there are simply no controllers.
class GameControllers {
public:
    explicit GameControllers(window::ControllerMap map);
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // Answers a controller's event: opens or closes the controller, or sets in `keys` what one
    // of its controls holds. Other events are left alone.
    void Take(const SDL_Event& event, window::HeldKeys& keys, window::PendingEvents& events);

private:
    window::ControllerMap map_;
    bool started_ = false;
    std::vector<SDL_GameController*> open_;
};

// What a controller's control holds after `event`, by `map`: a button holds its key while it
// is down, and a stick holds the key of the way it is pushed over half way. Nothing for
// events of other kinds.
struct ControlChange {
    window::HeldKeys::Input input;
    std::optional<std::uint8_t> vKey;
};
std::optional<ControlChange> TranslateControl(const SDL_Event& event, window::ControllerMap map);

}  // namespace platform::sdl
