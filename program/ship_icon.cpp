#include "program/ship_icon.h"

#include <optional>

#include "game/assets.h"

namespace program {

platform::bmp::Image ShipIcon(const std::string& folder) {
    const std::optional<platform::bmp::Image> sheet =
        platform::bmp::ReadFile(game::PathIn(folder, game::kShipSheet));
    if (!sheet) return {};
    platform::bmp::Image cell;
    cell.width = sheet->width / game::kShipSheet.cellsAcross;
    cell.height = sheet->height / game::kShipSheet.cellsDown;
    for (std::int32_t y = 0; y < cell.height; ++y) {
        const auto row = sheet->pixels.begin() + static_cast<std::ptrdiff_t>(y) * sheet->width;
        cell.pixels.insert(cell.pixels.end(), row, row + cell.width);
    }
    return cell;
}

}  // namespace program
