#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/run_control.h"

namespace program {

// Reads a key file (format in Usage()) into the host's key codes: its letters L, R and S hold
// Left, Right and Space. Nothing, with the line and the reason, when the file is wrong.
std::optional<std::vector<platform::ScriptedKeys>> ParseKeyScript(std::istream& in,
                                                                  std::string& error);

}  // namespace program
