#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sdl/held_keys.h"
#include "platform/sdl/pending_events.h"

namespace platform::sdl {

// The game controllers that SDL knows, each opened as it is plugged in (those plugged in
// before come as plugged in too) and closed as it is unplugged. Holds SDL's controller
// subsystem from construction to destruction; without it there are simply no controllers.
class GameControllers {
public:
    GameControllers();
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // Answers a controller's event: opens or closes the controller, or sets in `keys` what one
    // of its controls holds. Other events are left alone.
    void Take(const SDL_Event& event, HeldKeys& keys, PendingEvents& events);

private:
    bool started_ = false;
    std::vector<SDL_GameController*> open_;
};

// What a controller's control holds after `event`: the d-pad's left and right and the left
// stick pushed over half way hold Left and Right, the south face button (A) Space. Nothing
// for events of other controls and other kinds.
struct ControlChange {
    HeldKeys::Input input;
    std::optional<std::uint8_t> vKey;
};
std::optional<ControlChange> TranslateControl(const SDL_Event& event);

}  // namespace platform::sdl
