#include "game/start_up_check.h"

#include "platform/gdi.h"

namespace game {

// Names only the first failed creation and gives the total; an empty string means that none
// failed.
std::string StartUpHoles() {
    const platform::CreationFailures failed = platform::FailedCreations();
    if (failed.count == 0) return {};
    return "asteroids: " + failed.first + " could not be made at start-up (" +
           std::to_string(failed.count) + " in all failed; memory may have run out)";
}

}  // namespace game
