#pragma once

#include <string_view>

namespace program {

// "asteroids VERSION", the version being the CMake project's, as --version prints it.
std::string_view VersionLine();

}  // namespace program
