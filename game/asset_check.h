#pragma once

#include <optional>
#include <string>

// Checks the six bitmap files in `folder`: the line to show for the first one that is missing or
// cannot be read as a bitmap, or nothing when all of them can.
std::optional<std::string> CheckAssets(const std::string& folder);
