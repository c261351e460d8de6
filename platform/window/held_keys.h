#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/window/pending_events.h"

namespace platform::window {

// Which inputs hold which virtual keys down: the keyboard's keys and the controls of game
// controllers. A key goes down when its first input holds it and up when its last lets go, so
// that the host cannot tell a key from a controller's button.
class HeldKeys {
public:
    // The keyboard, or a game controller by the number its backend gives it.
    static constexpr std::int32_t kKeyboard = -1;

    // One input: a key of the keyboard, a button or a stick of a controller.
    struct Input {
        std::int32_t device = kKeyboard;
        std::int32_t control = 0;
        bool operator==(const Input&) const = default;
    };

    // From now on `input` holds `vKey`, or no key; each key that goes down or up as a result is
    // pushed to `events`.
    void Hold(Input input, std::optional<std::uint8_t> vKey, PendingEvents& events);

private:
    struct Holding {
        Input input;
        std::uint8_t vKey;
    };

    bool Held(std::uint8_t vKey) const;

    std::vector<Holding> holdings_;
};

}  // namespace platform::window
