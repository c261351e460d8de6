#include "program/ship_icon.h"

#include "game/assets.h"
#include "platform/gdi/decoded_pictures.h"
#include "platform/gdi/pixel_buffer.h"

namespace program {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;

}  // namespace

platform::WindowIcon ShipIcon(const std::string& folder) {
    const platform::bmp::Image* sheet =
        platform::PeekDecodedPicture(game::PathIn(folder, game::kShipSheet));
    if (sheet == nullptr) return {};
    const std::uint32_t transparent = platform::ToStored(game::kTransparentColour);
    platform::WindowIcon icon{{sheet->width / game::kShipSheet.cellsAcross,
                               sheet->height / game::kShipSheet.cellsDown},
                              {}};
    icon.pixels.reserve(static_cast<std::size_t>(icon.size.width) * icon.size.height);
    for (std::int32_t y = 0; y < icon.size.height; ++y) {
        const auto row = sheet->pixels.begin() + static_cast<std::ptrdiff_t>(y) * sheet->width;
        for (auto pixel = row; pixel != row + icon.size.width; ++pixel)
            icon.pixels.push_back(*pixel == transparent ? 0 : (*pixel | kOpaque));
    }
    return icon;
}

}  // namespace program
