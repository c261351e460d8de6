#pragma once

#include <optional>
#include <string>

#include "platform/bmp/bmp.h"

// Pictures already read and decoded from their files. LoadImageA takes a file's picture from here
// instead of reading the file again, so that a program that checked its files before loading them
// loads what it checked, and reads each once.
namespace platform {

void KeepDecodedPicture(const std::string& path, bmp::Image image);

// The picture kept for `path`, still kept; nullptr when none is. Valid until the next keep or take.
const bmp::Image* PeekDecodedPicture(const std::string& path);

// The picture kept for `path`, which is kept no longer; nothing when none is.
std::optional<bmp::Image> TakeDecodedPicture(const std::string& path);

}  // namespace platform
