#pragma once

#include <array>
#include <chrono>
#include <optional>

#include "platform/win32/windows_calls.h"
#include "platform/window/controller_map.h"
#include "platform/window/held_keys.h"
#include "platform/window/pending_events.h"

namespace platform::win32 {

using Clock = std::chrono::steady_clock;

// A pad's eight buttons, then its left stick's two axes, each an input that holds one key.
inline constexpr int kPadControls = 10;

struct PadHolding {
    std::int32_t control = 0;  // 0 to kPadControls - 1
    std::optional<std::uint8_t> vKey;
};

// What each control of a pad holds in `state`, by `map`: a button its key while it is down, an
// axis the key of the way the stick is pushed over half way.
std::array<PadHolding, kPadControls> HoldingsOf(const windows::PadState& state,
                                                window::ControllerMap map);

// The XInput pads, read while they are connected and looked for again every second, so that a
// pad plugged in during play is found. A pad pulled out lets go of what it held.
class Pads {
public:
    explicit Pads(window::ControllerMap map) : map_(map) {}

    // Reads what is due at `now`; each change of what a control holds goes into `keys`.
    void Read(Clock::time_point now, window::HeldKeys& keys, window::PendingEvents& events);
    // When the next read is due.
    Clock::time_point NextRead(Clock::time_point now) const;

private:
    void LetGo(std::int32_t pad, window::HeldKeys& keys, window::PendingEvents& events);

    window::ControllerMap map_;
    std::array<std::optional<windows::PadState>, windows::kPads> connected_;
    Clock::time_point nextSearch_;
};

}  // namespace platform::win32
