/*
 * Polls the game pads and turns their states into held keys. Read walks the slots, HoldingsOf
 * translates a changed state into one holding for each control, and HeldKeys takes these together
 * with the queue for the events. Read remembers each connected pad's last state, which tells it
 * what changed and tells NextRead how soon the caller should come back.
 */
#include "platform/win32/pads.h"

#include <algorithm>

namespace platform::win32 {

namespace {

using window::ControllerControl;

// A connected pad is read every millisecond; the slots with none, which are slow to ask, every
// second.
constexpr auto kReadPeriod = std::chrono::milliseconds(1);
constexpr auto kSearchPeriod = std::chrono::seconds(1);
// Half way over: a stick at rest never reads this far.
constexpr std::int16_t kStickHeld = 16384;

struct Button {
    std::uint16_t bit;
    ControllerControl control;
};

// A button's place here is its control number, 0 to 7; HoldingsOf gives the stick's axes 8 and 9.
// LetGo releases by the same numbers.
constexpr Button kButtons[] = {
    {windows::kPadLeft, ControllerControl::DpadLeft},
    {windows::kPadRight, ControllerControl::DpadRight},
    {windows::kPadUp, ControllerControl::DpadUp},
    {windows::kPadDown, ControllerControl::DpadDown},
    {windows::kPadA, ControllerControl::ButtonSouth},
    {windows::kPadB, ControllerControl::ButtonEast},
    {windows::kPadX, ControllerControl::ButtonWest},
    {windows::kPadY, ControllerControl::ButtonNorth},
};
static_assert(std::size(kButtons) + 2 == kPadControls);

// The limit itself counts as pushed: 16384 holds a key, 16383 none. Both ways of an axis share one
// control, so at most one of their keys is held.
std::optional<std::uint8_t> AxisKey(std::int16_t value, ControllerControl negative,
                                    ControllerControl positive, window::ControllerMap map) {
    if (value <= -kStickHeld) return window::KeyOf(map, negative);
    if (value >= kStickHeld) return window::KeyOf(map, positive);
    return std::nullopt;
}

}  // namespace

std::array<PadHolding, kPadControls> HoldingsOf(const windows::PadState& state,
                                                window::ControllerMap map) {
    std::array<PadHolding, kPadControls> holdings;
    std::int32_t control = 0;
    for (const Button& button : kButtons) {
        const bool down = (state.buttons & button.bit) != 0;
        // A button that is up still gets an entry, without a key: that is how its release reaches
        // HeldKeys.
        holdings[control] = {control, down ? window::KeyOf(map, button.control) : std::nullopt};
        ++control;
    }
    holdings[control] = {control, AxisKey(state.leftX, ControllerControl::LeftStickLeft,
                                          ControllerControl::LeftStickRight, map)};
    ++control;
    // XInput's y axis points up.
    holdings[control] = {control, AxisKey(state.leftY, ControllerControl::LeftStickDown,
                                          ControllerControl::LeftStickUp, map)};
    return holdings;
}

void Pads::Read(Clock::time_point now, window::HeldKeys& keys, window::PendingEvents& events) {
    const bool search = now >= nextSearch_;
    if (search) nextSearch_ = now + kSearchPeriod;
    for (std::int32_t pad = 0; pad < windows::kPads; ++pad) {
        std::optional<windows::PadState>& known = connected_[pad];
        if (!known && !search) continue;
        windows::PadState state;
        if (!windows::ReadPad(pad, state)) {
            // Letting go comes before the reset, and just for a pad that was known, so an empty
            // slot releases nothing at each search.
            if (known) LetGo(pad, keys, events);
            known.reset();
            continue;
        }
        // An equal packet number means nothing changed. A pad just found has no earlier packet to
        // compare, so its whole state goes through.
        if (known && known->packet == state.packet) continue;
        known = state;
        for (const PadHolding& holding : HoldingsOf(state, map_))
            keys.Hold({pad, holding.control}, holding.vKey, events);
    }
}

Clock::time_point Pads::NextRead(Clock::time_point now) const {
    const bool any = std::any_of(connected_.begin(), connected_.end(),
                                 [](const auto& pad) { return pad.has_value(); });
    // The search may fall due sooner than the next millisecond, and the other slots wait for it.
    return any ? std::min(now + kReadPeriod, nextSearch_) : nextSearch_;
}

void Pads::LetGo(std::int32_t pad, window::HeldKeys& keys, window::PendingEvents& events) {
    for (std::int32_t control = 0; control < kPadControls; ++control)
        keys.Hold({pad, control}, std::nullopt, events);
}

}  // namespace platform::win32
