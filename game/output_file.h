#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

// Why no file can be made at `path` (its folder is missing, is no folder or cannot be written
// in), or nothing when one can.
std::optional<std::string> WhyNotWritable(const std::string& path);

// Writes a new file beside `path` through `write`, then renames it to `path`, so that a failed
// write leaves nothing behind. False, with the reason in `whyNot`, when it fails.
bool WriteReplacing(const std::string& path,
                    const std::function<bool(std::FILE*, std::string& whyNot)>& write,
                    std::string& whyNot);
