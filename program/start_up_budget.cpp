#include "program/start_up_budget.h"

#include "game/stage.h"

namespace program {

namespace {

constexpr std::int64_t kColourPixelBytes = 4;

std::int64_t ColourBytes(std::int64_t width, std::int64_t height) {
    return width * height * kColourPixelBytes;
}

// One-bit rows are kept in 64-bit words.
std::int64_t OneBitBytes(std::int64_t width, std::int64_t height) {
    return (width + 63) / 64 * 8 * height;
}

}  // namespace

std::int64_t PictureBytes(const game::Asset& asset, platform::bmp::Dimensions size) {
    const std::int64_t picture = 2 * ColourBytes(size.width, size.height);
    if (asset.sprites == 0) return picture;
    const std::int64_t cell =
        ColourBytes(size.width / asset.cellsAcross, size.height / asset.cellsDown);
    return picture + 2 * OneBitBytes(size.width, size.height) + (1 + asset.sprites) * cell;
}

std::int64_t ScreenBytes(platform::Size screen) {
    return ColourBytes(screen.width, screen.height) +
           ColourBytes(game::kStageWidth, game::kStageHeight);
}

}  // namespace program
