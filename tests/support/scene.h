#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/assets.h"
#include "game/stage.h"
#include "platform/bmp/bmp.h"
#include "tests/support/png.h"

namespace test_support {

struct Place {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Place&) const = default;
};

// What the game's window should show, worked out from its own picture files.
class Scene {
public:
    static constexpr std::int32_t kStageWidth = game::kStageWidth;
    static constexpr std::int32_t kStageHeight = game::kStageHeight;
    static constexpr std::int32_t kShipCells = game::kShipSheet.cellsAcross;

    // Reads the background tile and the ship sheet from `folder`; Valid() tells whether both were read.
    explicit Scene(const std::string& folder);
    bool Valid() const { return tile_.width > 0 && ship_.width > 0; }

    // Where the ship stands until it jumps: centred on the stage.
    Place ShipHome() const;
    // Whether every opaque pixel of ship cell `cell` (1..12) shows at `place`.
    bool ShowsShipCell(const Screenshot& shot, std::int32_t cell, Place place) const;
    // The cell the ship shows at `place`, if any.
    std::optional<std::int32_t> ShipCellAt(const Screenshot& shot, Place place) const;
    // Ship cell `cell` (1..12) as the sheet holds it, its transparent colour included.
    platform::bmp::Image ShipCell(std::int32_t cell) const;
    // Where the whole of ship cell `cell` shows, if anywhere.
    std::optional<Place> FindShip(const Screenshot& shot, std::int32_t cell) const;

    // The share of the shot's pixels that are the tiled background's.
    double BackgroundShare(const Screenshot& shot) const;
    // Pixels outside the ship's home cell that differ from the background.
    std::int64_t PixelsOverBackground(const Screenshot& shot) const;
    // Pixels outside the ship's home cell where two shots differ.
    std::int64_t ChangesAwayFromShip(const Screenshot& a, const Screenshot& b) const;
    // The tiled background's colour at (x, y), 0x00RRGGBB.
    std::uint32_t TileAt(std::int32_t x, std::int32_t y) const;

private:
    bool InShipHome(std::int32_t x, std::int32_t y) const;

    platform::bmp::Image tile_;
    platform::bmp::Image ship_;
    std::int32_t cellWidth_ = 0;
};

}  // namespace test_support
