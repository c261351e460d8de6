/*
 * Makes the window's icon from the ship sheet's first cell by taking pixels at a fixed step.
 * ShipIconSize and ShipIcon both get that step from StepOf, so the size and the pixels agree. The
 * sheet must have been decoded beforehand, since it is only looked up here.
 */
#include "program/ship_icon.h"

#include <algorithm>

#include "game/assets.h"
#include "platform/gdi/decoded_pictures.h"
#include "platform/gdi/pixel_buffer.h"

namespace program {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;

// Every how many pixels of the ship's first cell the icon takes one.
std::int32_t StepOf(platform::bmp::Dimensions sheet) {
    const std::int32_t side = std::max(sheet.width / game::kShipSheet.cellsAcross,
                                       sheet.height / game::kShipSheet.cellsDown);
    // Rounded up: a side of 512 gives 1, and 513 gives 2. The lower bound of 1 keeps the divisor
    // in ShipIconSize from being 0.
    return std::max(1, (side + kLargestIconSide - 1) / kLargestIconSide);
}

}  // namespace

platform::Size ShipIconSize(platform::bmp::Dimensions sheet) {
    const std::int32_t step = StepOf(sheet);
    // Rounded up to count pixel 0: a side of 513 at step 2 shows 257 pixels, the last at offset
    // 512, still inside the cell.
    const auto shown = [step](std::int32_t side) { return (side + step - 1) / step; };
    return {shown(sheet.width / game::kShipSheet.cellsAcross),
            shown(sheet.height / game::kShipSheet.cellsDown)};
}

platform::WindowIcon ShipIcon(const std::string& folder) {
    const platform::bmp::Image* sheet =
        platform::PeekDecodedPicture(game::PathIn(folder, game::kShipSheet));
    if (sheet == nullptr) return {};
    const std::uint32_t transparent = platform::ToStored(game::kTransparentColour);
    const platform::bmp::Dimensions size{sheet->width, sheet->height};
    const std::ptrdiff_t step = StepOf(size);
    platform::WindowIcon icon{ShipIconSize(size), {}};
    icon.pixels.reserve(static_cast<std::size_t>(icon.size.width) * icon.size.height);
    for (std::int32_t y = 0; y < icon.size.height; ++y) {
        // Rows are a whole sheet's width apart, not a cell's.
        const std::uint32_t* row = sheet->pixels.data() + y * step * sheet->width;
        for (std::int32_t x = 0; x < icon.size.width; ++x) {
            const std::uint32_t pixel = row[x * step];
            icon.pixels.push_back(pixel == transparent ? 0 : (pixel | kOpaque));
        }
    }
    return icon;
}

}  // namespace program
