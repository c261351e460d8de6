#pragma once

// Runs the game headless in the test process on small stand-in pictures whose colours say
// which sprite (and which ship cell) a pixel belongs to.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/Form1.h"
#include "game/assets.h"
#include "game/stage.h"
#include "platform/gdi.h"
#include "platform/gdi/testing.h"
#include "platform/headless/headless_backend.h"
#include "platform/host.h"
#include "platform/run_control.h"
#include "tests/support/pixels.h"
#include "tests/support/text.h"

namespace game_test {

using platform::COLORREF;
using platform::Rect;

using game::kStageHeight;
using game::kStageWidth;
inline constexpr std::int32_t kTile = 16;      // background: PatternGrid(16, 16)
inline constexpr std::int32_t kShipCells = game::kShipSheet.cellsAcross;
inline constexpr std::int32_t kShipSide = 12;  // cells of 12 x 12, each with a transparent ring
inline constexpr std::int32_t kExtraLargeSide = 40;
inline constexpr std::int32_t kLargeSide = 24;
inline constexpr std::int32_t kMediumSide = 14;
inline constexpr std::int32_t kSmallSide = 10;
inline constexpr COLORREF kExtraLarge = 0x00E00001;
inline constexpr COLORREF kLarge = 0x00E00002;
inline constexpr COLORREF kMedium = 0x00E00003;
inline constexpr COLORREF kSmall = 0x00E00004;

inline COLORREF ShipColour(std::int32_t cell) { return 0x00F00000u | static_cast<COLORREF>(cell); }

// The cell the ship shows at stored pixel `pixel`, or nothing.
inline std::optional<std::int32_t> ShipCellOf(std::uint32_t pixel) {
    const COLORREF c = platform::FromStored(pixel);
    if ((c & 0xFFFFFF00u) != 0x00F00000u || (c & 0xFF) < 1 || (c & 0xFF) > kShipCells) return std::nullopt;
    return static_cast<std::int32_t>(c & 0xFF);
}

inline COLORREF BackgroundAt(std::int32_t x, std::int32_t y) {
    return test_support::PatternColour(x % kTile, y % kTile);
}

inline void WriteStandInAssets(const test_support::TempDir& dir) {
    using test_support::SolidGrid;
    dir.WriteBitmap(game::kBackgroundTile.file, test_support::PatternGrid(kTile, kTile));
    test_support::Grid ship = SolidGrid(kShipSide * kShipCells, kShipSide, game::kTransparentColour);
    for (std::int32_t cell = 1; cell <= kShipCells; ++cell)
        for (std::int32_t y = 1; y < kShipSide - 1; ++y)
            for (std::int32_t x = 1; x < kShipSide - 1; ++x)
                ship.pixels[y * ship.width + (cell - 1) * kShipSide + x] = ShipColour(cell);
    dir.WriteBitmap(game::kShipSheet.file, ship);
    dir.WriteBitmap(game::kExtraLargeSheet.file,
                    SolidGrid(kExtraLargeSide, kExtraLargeSide, kExtraLarge));
    dir.WriteBitmap(game::kLargeSheet.file, SolidGrid(kLargeSide, kLargeSide, kLarge));
    dir.WriteBitmap(game::kMediumSheet.file, SolidGrid(kMediumSide, kMediumSide, kMedium));
    dir.WriteBitmap(game::kSmallSheet.file, SolidGrid(kSmallSide, kSmallSide, kSmall));
}

// One headless run: the game's window in memory on an 800 x 600 screen.
struct GameRun {
    // Called at every present (the first is the start-up Refresh, then one per frame's pump)
    // with the window as it is then.
    using Watch = std::function<void(std::span<const Rect>,
                                     const platform::headless::HeadlessBackend&)>;

    std::int64_t frames = 10;
    bool recordPresents = true;  // off where the run must not allocate for the test's sake
    std::vector<platform::ScriptedKeys> keys;
    Watch watch;
    // Runs before the load event, e.g. to queue window events.
    std::function<void(platform::headless::HeadlessBackend&)> prepare;
    std::function<std::string()> checkBeforeShow;  // as the program sets it

    std::vector<std::vector<Rect>> presents;
    std::vector<std::uint32_t> finalPixels;
    int status = -1;

    void Run() {
        test_support::TempDir assets;
        WriteStandInAssets(assets);
        platform::App::SetPath(assets.path().string());
        auto backend =
            std::make_unique<platform::headless::HeadlessBackend>(platform::Size{800, 600});
        platform::headless::HeadlessBackend& headless = *backend;
        platform::InstallBackend(std::move(backend));
        headless.OnPresent([&](std::span<const Rect> rects) {
            if (recordPresents) presents.emplace_back(rects.begin(), rects.end());
            if (watch) watch(rects, headless);
        });
        if (prepare) prepare(headless);
        platform::ConfigureHost(
            {.closeAfterFrames = frames, .keys = keys, .checkBeforeShow = checkBeforeShow});
        {
            auto form = std::make_shared<Form1>();
            status = platform::RunForm(form);
            EXPECT_EQ(form.use_count(), 1) << "nothing the game made holds the window";
        }
        EXPECT_EQ(platform::LiveGdiObjects(), 0u) << "everything the game made is released";
        finalPixels = headless.Pixels();
        platform::InstallBackend(nullptr);
    }
};

// The ship's cell at the centre of the stage, where it stands until it jumps.
inline std::optional<std::int32_t> CentreCell(const platform::headless::HeadlessBackend& window) {
    return ShipCellOf(window.PixelAt((kStageWidth - kShipSide) / 2 + kShipSide / 2,
                                     (kStageHeight - kShipSide) / 2 + kShipSide / 2));
}

}  // namespace game_test
