#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/run_control.h"

namespace program {

// Far more than any key script needs; a file that goes on past it is refused unread.
inline constexpr std::size_t kMaxKeyFileBytes = std::size_t{1} << 20;

// The key script in the file at `path` (`-`: the standard input): a regular file, a FIFO or the
// standard input of at most kMaxKeyFileBytes. Nothing, with the line to show, when it cannot be
// read or is wrong.
std::optional<std::vector<platform::ScriptedKeys>> ReadKeyFile(const std::string& path,
                                                               std::string& error);

}  // namespace program
