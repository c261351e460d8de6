#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/assets.h"
#include "platform/bmp/bmp.h"
#include "platform/host.h"

namespace program {

// The most the program may hold at once from its start to its window's opening. The game's own
// pictures and surfaces need about 10 MB on a 1920 x 1080 screen; the budget leaves ample room.
inline constexpr std::int64_t kStartUpBudgetBytes = std::int64_t{256} << 20;

// The program itself, the pictures and their surfaces aside: its code and libraries, the window
// system's connection and what else it makes small (about 9 MB headless and 12 MB in a window, as
// measured), with room to spare.
inline constexpr std::int64_t kProgramBytes = std::int64_t{24} << 20;

// One of the game's pictures as its file's headers state it, before any pixel is decoded.
struct PictureFile {
    platform::bmp::Dimensions size;
    std::int64_t bytes = 0;  // the file's length: all of it is read before it is decoded
};
using PictureFiles = std::array<PictureFile, game::kAssets.size()>;

// What the start-up holds at its fullest, and the picture whose share of it is the largest then.
struct StartUpPeak {
    std::int64_t bytes = 0;
    std::size_t picture = 0;   // an index into game::kAssets
    bool byItsFile = false;    // that share is mostly the picture's file, read but not yet decoded
};

// The peak of a start-up with the pictures of `files` (in game::kAssets' order), worked out step
// by step as the program reads, decodes and loads them, on a screen of `screen` with the window at
// `scale` (1 when it fits itself to the screen). Every surface counts as its allocator takes it.
StartUpPeak StartUpPeakOf(const PictureFiles& files, platform::Size screen, std::int32_t scale);

}  // namespace program
