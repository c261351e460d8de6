#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/gdi.h"

namespace platform {

// Maps 32-bit handles to objects. A handle carries its slot's index and a generation count, so a
// handle stays stale after its object is removed, even once the slot holds a new object. Freed
// slots are reused oldest first, which makes a stale handle meeting its old generation rarer still.
template <typename Object>
class HandleTable {
public:
    // The handle of the stored object; 0 when the table is full.
    Handle Add(Object object) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.front();
            free_.pop_front();
        } else if (slots_.size() < kMaxSlots) {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        } else {
            return 0;
        }
        Slot& slot = slots_[index];
        slot.object.emplace(std::move(object));
        slot.live = (slot.generation << kIndexBits) | (index + 1);
        return slot.live;
    }

    // The object behind a live handle, or nullptr. The pointer is good until the next Add.
    Object* Find(Handle handle) {
        const std::uint32_t index = (handle & kIndexMask) - 1;
        if (index >= slots_.size()) return nullptr;
        Slot& slot = slots_[index];
        return slot.live == handle ? &*slot.object : nullptr;
    }

    void Remove(Handle handle) {
        if (Find(handle) == nullptr) return;
        const std::uint32_t index = (handle & kIndexMask) - 1;
        Slot& slot = slots_[index];
        slot.object.reset();
        slot.live = 0;
        slot.generation = (slot.generation + 1) & kGenerationMask;
        free_.push_back(index);
    }

private:
    static constexpr int kIndexBits = 20;
    static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
    static constexpr std::uint32_t kGenerationMask = (1u << (32 - kIndexBits)) - 1;
    static constexpr std::size_t kMaxSlots = kIndexMask;  // index + 1 must fit the index bits

    struct Slot {
        std::uint32_t generation = 0;
        Handle live = 0;  // the handle of the object held, 0 while empty; never 0 when full
        std::optional<Object> object;
    };

    std::vector<Slot> slots_;
    std::deque<std::uint32_t> free_;
};

}  // namespace platform
