#pragma once

namespace program {

// Prints the last run's frames, frames per second and pixels presented per frame (--stats) on
// standard output; false, after a line on standard error, when they cannot be written.
bool PrintRunStats();

}  // namespace program
