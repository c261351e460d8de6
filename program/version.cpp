/*
 * Joins two string literals at compile time, so the view stays valid.
 */
#include "program/version.h"

namespace program {

std::string_view VersionLine() { return "asteroids " ASTEROIDS_VERSION; }

}  // namespace program
