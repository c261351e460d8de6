#pragma once

// The game's pictures: the six files it reads from its folder, how each sheet is cut into cells,
// how many sprites the game makes of each, and the colour every sheet is transparent in.

#include <array>
#include <cstdint>
#include <string>

#include "platform/files/paths.h"
#include "platform/gdi.h"

namespace game {

struct Asset {
    const char* file;
    std::int32_t cellsAcross;
    std::int32_t cellsDown;
    std::int32_t sprites;  // as Form1::Load makes them; the tile makes none
};

inline constexpr Asset kBackgroundTile{"bck_001.bmp", 1, 1, 0};
inline constexpr Asset kShipSheet{"m_sh.bmp", 12, 1, 1};
inline constexpr Asset kExtraLargeSheet{"a_exlr.bmp", 1, 1, 4};
inline constexpr Asset kLargeSheet{"a_large.bmp", 1, 1, 8};
inline constexpr Asset kMediumSheet{"a_med.bmp", 1, 1, 16};
inline constexpr Asset kSmallSheet{"a_small.bmp", 1, 1, 32};

// In the order the game loads them.
inline constexpr std::array<Asset, 6> kAssets = {kBackgroundTile, kShipSheet, kExtraLargeSheet,
                                                 kLargeSheet,     kMediumSheet, kSmallSheet};

// The asset's file in `folder` (a folder path with no separator at its end).
inline std::string PathIn(const std::string& folder, const Asset& asset) {
    return platform::files::PathIn(folder, asset.file);
}

// Pure green; the same value as a COLORREF and as a stored pixel.
inline constexpr platform::COLORREF kTransparentColour = 0x0000FF00;

}  // namespace game
