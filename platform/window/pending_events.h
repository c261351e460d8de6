#pragma once

#include <cstddef>
#include <vector>

#include "platform/host/backend.h"

namespace platform::window {

// Host events waiting to be taken, oldest first: one SDL event can make several.
class PendingEvents {
public:
    void Push(const WindowEvent& event) { events_.push_back(event); }

    // Takes the oldest; false when none waits.
    bool Take(WindowEvent& event) {
        if (next_ == events_.size()) return false;
        event = events_[next_++];
        if (next_ == events_.size()) {
            events_.clear();  // keeps its room, so that later events allocate nothing
            next_ = 0;
        }
        return true;
    }

private:
    std::vector<WindowEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace platform::window
