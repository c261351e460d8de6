#pragma once

#include <string>
#include <string_view>

namespace program {

// Input shown in a message: control characters, quotes and backslashes escaped (but a backslash
// that separates folders, on Windows), so that nothing read can reach the terminal as a command.
std::string Escaped(std::string_view text);

// A word of input in quotes for a message: at most its first 40 characters, escaped, then "..."
// when it was longer.
std::string Quoted(std::string_view text);

}  // namespace program
