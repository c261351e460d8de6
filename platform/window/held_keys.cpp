/*
 * Keeps one entry per input that holds a key, so a key is down exactly while some entry names it.
 */
#include "platform/window/held_keys.h"

#include <algorithm>

namespace platform::window {

void HeldKeys::Hold(Input input, std::optional<std::uint8_t> vKey, PendingEvents& events) {
    const auto current = std::find_if(holdings_.begin(), holdings_.end(),
                                      [&](const Holding& h) { return h.input == input; });
    if (current != holdings_.end()) {
        if (current->vKey == vKey) return;
        const std::uint8_t released = current->vKey;
        holdings_.erase(current);
        // The input's own entry is already erased, so Held sees only the others: with two inputs
        // on one key, the first release pushes no KeyUp.
        if (!Held(released)) events.Push({WindowEvent::Type::KeyUp, released});
    }
    if (!vKey) return;
    if (!Held(*vKey)) events.Push({WindowEvent::Type::KeyDown, *vKey});
    holdings_.push_back({input, *vKey});
}

bool HeldKeys::Held(std::uint8_t vKey) const {
    return std::any_of(holdings_.begin(), holdings_.end(),
                       [&](const Holding& h) { return h.vKey == vKey; });
}

}  // namespace platform::window
