#pragma once

// The game's frames as data: where each sprite was drawn and which rectangles reached the
// window, recorded from a real run so that other drawing methods can replay the same scene.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/assets.h"
#include "platform/gdi.h"
#include "platform/gdi/pixel_buffer.h"

namespace frame_bench {

using game::kTransparentColour;
using platform::Rect;

inline constexpr std::int32_t kScreenWidth = 1920;
inline constexpr std::int32_t kScreenHeight = 1080;
// The recording keeps the window's checksum after every this many frames.
inline constexpr std::size_t kKeepEvery = 100;

// One sprite sheet of the game: its file and its grid.
struct Sheet {
    std::string file;  // full path
    std::int32_t cellsAcross = 1;
    std::int32_t cellWidth = 0;
    std::int32_t cellHeight = 0;
};

// One sprite as a frame drew it.
struct Placement {
    std::int32_t sheet = 0;  // index into Scene::sheets
    std::int32_t cell = 1;   // from 1, row by row
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct Frame {
    std::vector<Placement> sprites;  // in drawing order; the same sprites in every frame
    std::vector<Rect> flushes;       // copied from the back buffer to the window, clipped
};

struct Scene {
    std::vector<Sheet> sheets;
    std::int32_t windowWidth = 0;
    std::int32_t windowHeight = 0;
    std::vector<std::uint32_t> background;  // the tiled back buffer before the first frame
    std::vector<Frame> frames;
    std::uint64_t windowChecksum = 0;       // the window after the last frame, as the game drew it
    std::vector<std::uint64_t> keptChecksums;  // the window after each kept frame, in order
};

// Whether the window after frame n (from 0) is kept: frames kKeepEvery, 2 kKeepEvery, ...
// counted from 1.
inline bool IsKept(std::size_t n) { return (n + 1) % kKeepEvery == 0; }

// The kept checksum of the window after frame n (from 0), which IsKept.
inline std::uint64_t KeptChecksum(const Scene& scene, std::size_t n) {
    return scene.keptChecksums[(n + 1) / kKeepEvery - 1];
}

// Frame n (from 0) restores each sprite at its place in frame n - 1; the first restores nothing.
// A sprite's restore, save and draw rectangles are all its cell at its placement.
inline Rect CellRect(const Scene& scene, const Placement& placed) {
    const Sheet& sheet = scene.sheets[static_cast<std::size_t>(placed.sheet)];
    return {placed.x, placed.y, sheet.cellWidth, sheet.cellHeight};
}

// The cell's top-left pixel in its sheet.
inline void CellOrigin(const Sheet& sheet, std::int32_t cell, std::int32_t& sx, std::int32_t& sy) {
    sx = (cell - 1) % sheet.cellsAcross * sheet.cellWidth;
    sy = (cell - 1) / sheet.cellsAcross * sheet.cellHeight;
}

// The background into a screen-sized surface whose rows lie `pitch` pixels apart.
void CopyBackground(const Scene& scene, std::uint32_t* pixels, std::int32_t pitch);

// FNV-1a over the colour bits of the pixels, row by row; the unused top byte is left out.
std::uint64_t Checksum(const std::uint32_t* pixels, std::int32_t width, std::int32_t height,
                       std::int32_t pitch);

}  // namespace frame_bench
