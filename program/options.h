#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "program/refusal.h"

namespace program {

// The command line: extras around the game, none of which changes the game itself.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::int64_t frames = 0;  // 0: until the window is closed
    std::string keysFile;
    std::string screenshotFile;
    bool stats = false;
    std::optional<std::int32_t> scale;  // the window's first scale; nothing: the largest that fits
    bool fullscreen = false;            // the window starts in desktop fullscreen
    std::optional<double> fps;  // nothing: the display's refresh rate (headless: unpaced); 0: unpaced
};

// The options in `args` (the program's name left out); nothing, with the refusal of the option
// at fault, when they are not understood.
std::optional<Options> ParseOptions(std::span<const std::string_view> args, Refusal& refusal);

std::string_view Usage();

// A whole number above 0 that is all of `text`, as in "--frames 300" and the key file's frames.
bool ParsePositiveCount(std::string_view text, std::int64_t& value);

}  // namespace program
