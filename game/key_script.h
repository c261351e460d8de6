#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/form_runtime.h"

// Reads a key file (format in Usage()); nothing, with the line and the reason, when it is wrong.
std::optional<std::vector<platform::ScriptedKeys>> ParseKeyScript(std::istream& in,
                                                                  std::string& error);
