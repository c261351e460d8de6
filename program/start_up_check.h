#pragma once

#include <string>

namespace program {

// The line to end the game with when something it made at start-up could not be made (memory ran
// out), so that it never plays a picture with holes; empty when all was made. Counts what failed
// since the last platform::ForgetCreationFailures.
std::string StartUpHoles();

}  // namespace program
