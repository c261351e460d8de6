/*
 * Plays the real game on a headless backend and watches it from outside, through a callback run at
 * every present. Three passes share that one run helper: one records the scene, one replays the
 * game against the recording, and one times it. Recording fills the scene that the other pass and
 * the replays compare against, so it has to come first. All three number presents alike, and the
 * scripted keys depend on the frame number alone, so every run gets the same input at the same
 * frame.
 */
#include "bench/frame_game.h"

#include <chrono>
#include <memory>
#include <span>
#include <utility>

#include "game/Form1.h"
#include "game/assets.h"
#include "platform/gdi/testing.h"
#include "platform/headless/headless_backend.h"
#include "platform/host.h"
#include "platform/run_control.h"
#include "platform/host/backend.h"
#include "platform/keyboard.h"
#include "surfaces/mGDI.h"
#include "tests/support/allocation_counter.h"

// Reads what the game's frame loop works on, as the frame has left it.
struct Form1Probe {
    // The sprites in the order a frame draws them: the active handled asteroids, then the ship.
    template <class Visit>
    static void ForEachDrawnSprite(const Form1& form, Visit visit) {
        // Slots below kFirstHandledIndex are skipped, as are empty slots and inactive asteroids,
        // so the visitor gets only live objects and may dereference them freely.
        for (std::size_t i = Form1::kFirstHandledIndex; i < form.m_cAsteroids.size(); ++i)
            if (form.m_cAsteroids[i] && form.m_cAsteroids[i]->Active())
                visit(*form.m_cAsteroids[i], false);
        // The ship is visited unconditionally and last, so it is the final entry of every recorded
        // frame; replays that draw in list order put it on top.
        visit(*form.m_cShip, true);
    }

    static platform::HDC BackBufferDC(const Form1& form) { return form.m_cBackBuffer->hDC(); }

    // The sheets that frames draw from, with the files they were loaded from; the ship's first.
    static std::vector<frame_bench::Sheet> DrawnSheets(const Form1& form,
                                                       const std::string& folder) {
        // The cell size comes from the loaded bitmaps, while the file name and the number of cells
        // across come from the asset table.
        const auto sheet = [&](const cSpriteBitmaps& bitmaps, const game::Asset& asset) {
            return frame_bench::Sheet{folder + "/" + asset.file, asset.cellsAcross,
                                      bitmaps.CellWidth(), bitmaps.CellHeight()};
        };
        // The order is a contract: SheetOf returns 0 for the ship and searches from index 1 for
        // asteroids.
        return {sheet(*form.m_cShipBitmaps, game::kShipSheet),
                sheet(*form.m_cLargeBitmaps, game::kLargeSheet),
                sheet(*form.m_cMediumBitmaps, game::kMediumSheet),
                sheet(*form.m_cSmallBitmaps, game::kSmallSheet)};
    }
};

namespace frame_bench {

namespace {

using platform::headless::HeadlessBackend;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t kLeftEvery = 60;
constexpr std::int64_t kSpaceEvery = 500;

// True when no two asteroid sheets (all but the first) have the same cell size.
bool AsteroidSheetsDistinct(const std::vector<Sheet>& sheets) {
    // Starts at 1 because the ship's sheet is chosen by a flag, not by size, and may share a cell
    // size with an asteroid sheet.
    for (std::size_t i = 1; i < sheets.size(); ++i)
        for (std::size_t j = i + 1; j < sheets.size(); ++j)
            if (sheets[i].cellWidth == sheets[j].cellWidth &&
                sheets[i].cellHeight == sheets[j].cellHeight)
                return false;
    return true;
}

// The ship's sheet is the first; an asteroid's is the one of its cell size.
std::int32_t SheetOf(const std::vector<Sheet>& sheets, const cSprite& sprite, bool ship) {
    if (ship) return 0;
    // The first match is the only one once AsteroidSheetsDistinct has held; with two equal sizes
    // the later sheet would never be found.
    for (std::size_t i = 1; i < sheets.size(); ++i)
        if (sheets[i].cellWidth == sprite.Width() && sheets[i].cellHeight == sprite.Height())
            return static_cast<std::int32_t>(i);
    // RecordScene turns -1 into an error, so a scene holding such an index is reported as failed.
    return -1;
}

// The back buffer's pixels, read through a transfer into a surface of our own.
std::vector<std::uint32_t> CopyOfStage(platform::HDC stage) {
    platform::HDC dc = 0;
    platform::HBITMAP bitmap = 0;
    platform::HGDIOBJ old = 0;
    std::vector<std::uint32_t> pixels;
    // When the surface cannot be created the vector stays empty, which RecordScene reports as an
    // unreadable back buffer.
    if (mGDI::CreateBitmapDC(false, dc, bitmap, old, kScreenWidth, kScreenHeight)) {
        platform::BitBlt(dc, 0, 0, kScreenWidth, kScreenHeight, stage, 0, 0, platform::SRCCOPY);
        const platform::PixelBuffer buffer = platform::BitmapPixels(bitmap);
        for (std::int32_t y = 0; y < buffer.height; ++y)
            pixels.insert(pixels.end(), platform::Row(buffer, y),
                          platform::Row(buffer, y) + buffer.width);
    }
    mGDI::DestroyBitmapDC(dc, bitmap, old);
    return pixels;
}

// One headless run of `frames` frames; `observe` sees every present: the start-up refresh as
// present 1, then frame n as present n + 1. The run closes after one frame more, so that the
// last frame measured is also presented.
template <class Observe>
void RunGame(const std::string& assetFolder, std::int64_t frames, Observe observe) {
    platform::App::SetPath(assetFolder);
    auto backend = std::make_unique<HeadlessBackend>(platform::Size{kScreenWidth, kScreenHeight});
    // Taken before the move below: moving the unique_ptr hands over ownership but leaves the
    // backend at the same address, so the reference stays good during the run.
    HeadlessBackend& window = *backend;
    platform::InstallBackend(std::move(backend));
    auto form = std::make_shared<Form1>();
    // The callback holds references to this function's locals, so it must not be called after
    // RunGame returns.
    window.OnPresent([&](std::span<const Rect> rects) { observe(*form, window, rects); });
    platform::ConfigureHost({.closeAfterFrames = frames + 1, .keys = BenchKeys(frames + 1)});
    platform::RunForm(form);
    platform::InstallBackend(nullptr);
}

std::uint64_t WindowChecksum(const HeadlessBackend& window) {
    const platform::Size size = window.ClientSize();
    return Checksum(window.Pixels().data(), size.width, size.height, size.width);
}

}  // namespace

std::vector<platform::ScriptedKeys> BenchKeys(std::int64_t frames) {
    std::vector<platform::ScriptedKeys> keys;
    // Presses at frame 60 give the entries {60, Left} and {61, nothing}; frame 3000 is a multiple
    // of both periods and gets one entry with both keys. Distinct multiples of 60 and 500 lie at
    // least 20 frames apart, so a release never collides with the next press and the entries stay
    // in ascending order.
    for (std::int64_t frame = 1; frame <= frames; ++frame) {
        const bool left = frame % kLeftEvery == 0;
        const bool space = frame % kSpaceEvery == 0;
        if (left || space) {
            platform::ScriptedKeys down{frame, {}};
            if (left) down.down.push_back(platform::VK_LEFT);
            if (space) down.down.push_back(platform::VK_SPACE);
            keys.push_back(std::move(down));
            keys.push_back({frame + 1, {}});
        }
    }
    return keys;
}

// `error` must arrive empty: text already in it makes the observer drop every frame and the result
// false.
bool RecordScene(const std::string& assetFolder, std::int64_t frames, Scene& scene,
                 std::string& error) {
    scene = Scene{};
    RunGame(assetFolder, frames,
            [&](const Form1& form, const HeadlessBackend& window, std::span<const Rect> rects) {
        const std::int64_t present = window.PresentCount();
        // The start-up refresh supplies what all frames share. The sheets must be stored here,
        // since later presents look up each sprite's sheet in them.
        if (present == 1) {
            scene.windowWidth = window.ClientSize().width;
            scene.windowHeight = window.ClientSize().height;
            scene.background = CopyOfStage(Form1Probe::BackBufferDC(form));
            scene.sheets = Form1Probe::DrawnSheets(form, assetFolder);
            if (!AsteroidSheetsDistinct(scene.sheets))
                error = "two asteroid sheets have one cell size: their sprites are not told apart";
            return;
        }
        // Leaves out the extra closing frame, and stops recording at the first error so that its
        // message is not overwritten by later frames.
        if (present > frames + 1 || !error.empty()) return;
        Frame& frame = scene.frames.emplace_back();
        frame.flushes.assign(rects.begin(), rects.end());
        Form1Probe::ForEachDrawnSprite(form, [&](const cSprite& sprite, bool ship) {
            const std::int32_t sheet = SheetOf(scene.sheets, sprite, ship);
            if (sheet < 0) error = "a sprite's cell size is that of no asteroid sheet";
            frame.sprites.push_back({sheet, sprite.Cell(), sprite.X(), sprite.Y()});
        });
        // PlayFrames restores sprite i from the previous frame using the current frame's count, so
        // a varying count would read past the end or leave sprites unrestored.
        if (frame.sprites.size() != scene.frames.front().sprites.size())
            error = "the number of sprites drawn changed between frames";
        // The frame was just appended, so size() - 1 is its zero-based index, the same number
        // CheckGame gets as present - 2.
        if (IsKept(scene.frames.size() - 1)) scene.keptChecksums.push_back(WindowChecksum(window));
        if (present == frames + 1) scene.windowChecksum = WindowChecksum(window);
    });
    if (error.empty() && static_cast<std::int64_t>(scene.frames.size()) != frames)
        error = "the game ran " + std::to_string(scene.frames.size()) + " frames, not " +
                std::to_string(frames);
    if (error.empty() && scene.background.empty()) error = "the back buffer could not be read";
    return error.empty();
}

bool CheckGame(const std::string& assetFolder, const Scene& scene, std::string& error) {
    const auto frames = static_cast<std::int64_t>(scene.frames.size());
    RunGame(assetFolder, frames,
            [&](const Form1&, const HeadlessBackend& window, std::span<const Rect>) {
        const std::int64_t present = window.PresentCount();
        // Present 1 is the refresh, which has no recorded checksum; after the first mismatch the
        // rest are ignored, so the message names the earliest one.
        if (present < 2 || present > frames + 1 || !error.empty()) return;
        // Present 2 is index 0, reported as frame 1.
        const auto n = static_cast<std::size_t>(present - 2);
        if (IsKept(n) && WindowChecksum(window) != KeptChecksum(scene, n))
            error = "the window after frame " + std::to_string(n + 1) +
                    " differs from the recorded run's";
    });
    return error.empty();
}

GameTiming TimeGame(const std::string& assetFolder, std::int64_t frames) {
    GameTiming timing;
    // Taken before RunGame, so firstFrameSeconds includes building the form and starting up,
    // unlike `seconds`.
    const Clock::time_point runStart = Clock::now();
    Clock::time_point start;
    std::int64_t allocationsAtStart = 0;
    RunGame(assetFolder, frames,
            [&](const Form1&, const HeadlessBackend& window, std::span<const Rect> rects) {
        const std::int64_t present = window.PresentCount();
        if (present == 1) {
            allocationsAtStart = test_support::AllocationCount();
            start = Clock::now();
            return;
        }
        // With 2000 frames, presents 2 to 2001 are counted and the closing frame's is not.
        if (present > frames + 1) return;
        if (present == 2)
            timing.firstFrameSeconds =
                std::chrono::duration<double>(Clock::now() - runStart).count();
        // Widened before multiplying, so the area is computed in 64 bits.
        for (const Rect& rect : rects) timing.presentedPixels += std::int64_t{rect.w} * rect.h;
        // The clock is read first and the checksum taken last, which keeps the walk over the
        // window's pixels out of the measured time. A run that ends before this present leaves
        // `seconds` and the checksum at zero.
        if (present == frames + 1) {
            timing.seconds = std::chrono::duration<double>(Clock::now() - start).count();
            timing.allocations = test_support::AllocationCount() - allocationsAtStart;
            timing.windowChecksum = WindowChecksum(window);
        }
    });
    return timing;
}

}  // namespace frame_bench
