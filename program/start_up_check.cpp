/*
 * Turns the platform's record of failed creations into one line that names the first and counts
 * them all, or nothing.
 */
#include "program/start_up_check.h"

#include "platform/gdi.h"

namespace program {

std::string StartUpHoles() {
    const platform::CreationFailures failed = platform::FailedCreations();
    if (failed.count == 0) return {};
    return "asteroids: " + failed.first + " could not be made at start-up (" +
           std::to_string(failed.count) + " in all failed; memory may have run out)";
}

}  // namespace program
