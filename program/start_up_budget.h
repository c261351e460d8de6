#pragma once

#include <cstdint>

#include "game/assets.h"
#include "platform/bmp/bmp.h"
#include "platform/host.h"

namespace program {

// What the game makes at start-up, worked out from its pictures' sizes before any is loaded.
// The game's own pictures and surfaces need about 10 MB on a 1920 x 1080 screen; the budget leaves ample room.
inline constexpr std::int64_t kStartUpBudgetBytes = std::int64_t{256} << 20;

// One picture: its decoded copy and bitmap, and for a sheet its mask and the mask's build
// surface, its build cell, and the background cell of each sprite made from it.
std::int64_t PictureBytes(const game::Asset& asset, platform::bmp::Dimensions size);

// The back buffer at the screen's size and the window at the stage's.
std::int64_t ScreenBytes(platform::Size screen);

}  // namespace program
