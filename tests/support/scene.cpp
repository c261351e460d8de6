/*
 * Works out from the game's own bitmaps what a screenshot should contain and compares shots with
 * that, pixel by pixel. The constructor loads the background tile and the ship sheet, and the
 * later calls only read them. Ship searches all rest on ShowsShipCell, while the background counts
 * compare with TileAt, which needs a tile that was read. Shot coordinates are taken as stage
 * coordinates, with the tiling starting at (0, 0).
 */
#include "tests/support/scene.h"

namespace test_support {

Scene::Scene(const std::string& folder) {
    if (auto tile = platform::bmp::ReadFile(game::PathIn(folder, game::kBackgroundTile))) tile_ = std::move(*tile);
    if (auto ship = platform::bmp::ReadFile(game::PathIn(folder, game::kShipSheet))) ship_ = std::move(*ship);
    cellWidth_ = ship_.width / kShipCells;
}

Place Scene::ShipHome() const {
    return {(kStageWidth - cellWidth_) / 2, (kStageHeight - ship_.height) / 2};
}

bool Scene::ShowsShipCell(const Screenshot& shot, std::int32_t cell, Place place) const {
    // A cell that would stick out of the shot counts as not shown, which also keeps the reads
    // below inside the shot.
    if (place.x < 0 || place.y < 0 || place.x + cellWidth_ > shot.width ||
        place.y + ship_.height > shot.height)
        return false;
    // Cells count from 1, so cell 3 starts two cell widths into the sheet.
    const std::int32_t left = (cell - 1) * cellWidth_;
    for (std::int32_t y = 0; y < ship_.height; ++y) {
        for (std::int32_t x = 0; x < cellWidth_; ++x) {
            const std::uint32_t want =
                ship_.pixels[static_cast<std::size_t>(y) * ship_.width + left + x];
            // Transparent sheet pixels match whatever the shot has there.
            if (want != game::kTransparentColour && shot.At(place.x + x, place.y + y) != want) return false;
        }
    }
    return true;
}

std::optional<std::int32_t> Scene::ShipCellAt(const Screenshot& shot, Place place) const {
    // If several cells match, the lowest number wins.
    for (std::int32_t cell = 1; cell <= kShipCells; ++cell)
        if (ShowsShipCell(shot, cell, place)) return cell;
    return std::nullopt;
}

platform::bmp::Image Scene::ShipCell(std::int32_t cell) const {
    platform::bmp::Image image{cellWidth_, ship_.height, false, {}};
    for (std::int32_t y = 0; y < ship_.height; ++y)
        for (std::int32_t x = 0; x < cellWidth_; ++x)
            image.pixels.push_back(
                ship_.pixels[static_cast<std::size_t>(y) * ship_.width + (cell - 1) * cellWidth_ + x]);
    return image;
}

std::optional<Place> Scene::FindShip(const Screenshot& shot, std::int32_t cell) const {
    // Scans row by row, so the topmost match, then the leftmost, is returned; `<=` still allows a
    // ship touching the bottom or right edge.
    for (std::int32_t y = 0; y + ship_.height <= shot.height; ++y)
        for (std::int32_t x = 0; x + cellWidth_ <= shot.width; ++x)
            if (ShowsShipCell(shot, cell, {x, y})) return Place{x, y};
    return std::nullopt;
}

double Scene::BackgroundShare(const Screenshot& shot) const {
    std::int64_t matches = 0;
    for (std::int32_t y = 0; y < shot.height; ++y)
        for (std::int32_t x = 0; x < shot.width; ++x) matches += shot.At(x, y) == TileAt(x, y);
    return shot.pixels.empty() ? 0.0 : static_cast<double>(matches) / shot.pixels.size();
}

std::int64_t Scene::PixelsOverBackground(const Screenshot& shot) const {
    std::int64_t count = 0;
    for (std::int32_t y = 0; y < shot.height; ++y)
        for (std::int32_t x = 0; x < shot.width; ++x)
            count += !InShipHome(x, y) && shot.At(x, y) != TileAt(x, y);
    return count;
}

std::int64_t Scene::ChangesAwayFromShip(const Screenshot& a, const Screenshot& b) const {
    // -1 marks shots of different sizes, which keeps them apart from 0, no changes.
    if (a.width != b.width || a.height != b.height) return -1;
    std::int64_t count = 0;
    for (std::int32_t y = 0; y < a.height; ++y)
        for (std::int32_t x = 0; x < a.width; ++x)
            count += !InShipHome(x, y) && a.At(x, y) != b.At(x, y);
    return count;
}

bool Scene::InShipHome(std::int32_t x, std::int32_t y) const {
    const Place home = ShipHome();
    return x >= home.x && x < home.x + cellWidth_ && y >= home.y && y < home.y + ship_.height;
}

std::uint32_t Scene::TileAt(std::int32_t x, std::int32_t y) const {
    // The remainders repeat the tile: if it is 64 wide, x = 70 reads column 6.
    return tile_.pixels[static_cast<std::size_t>(y % tile_.height) * tile_.width + x % tile_.width];
}

}  // namespace test_support
