// The scene drawn by our engine, but shown by copying the whole window area every frame.
#include <cstring>
#include <vector>

#include "bench/frame_replay.h"
#include "platform/gdi.h"
#include "platform/gdi/testing.h"
#include "sprites/cSprite.h"
#include "sprites/cSpriteBitmaps.h"
#include "tests/support/memory_surface.h"

namespace frame_bench {

namespace {

// A view of the surface's pixels, with pitch counted in pixels. The constructor takes a null
// `pixels` to mean that the surface could not be made.
platform::PixelBuffer Pixels(const test_support::MemorySurface& surface) {
    return platform::BitmapPixels(surface.bitmap());
}

// Back buffer, sheets and sprites are the engine's own; only Show departs from the recording,
// which flushes separate rectangles.
class WholeWindowReplay : public ReplayOf<WholeWindowReplay> {
public:
    WholeWindowReplay(const Scene& scene, std::string& error)
        : ReplayOf(scene), back_(false, kScreenWidth, kScreenHeight),
          window_(false, scene.windowWidth, scene.windowHeight) {
        for (const Sheet& sheet : scene.sheets) {
            auto bitmaps = std::make_shared<cSpriteBitmaps>();
            if (!bitmaps->CreateFromFile(sheet.file, sheet.cellsAcross, 1, "", kTransparentColour))
                error = sheet.file + ": the sheet cannot be made";
            // Pushed even when loading failed, so that Placement::sheet still indexes this vector;
            // the error text reports the failure.
            sheets_.push_back(std::move(bitmaps));
        }
        // One cSprite per placement of the first frame. Sprite i then stands for placement i in
        // every frame, and each keeps its own saved background while sharing its sheet with
        // others.
        if (!scene.frames.empty())
            for (const Placement& placed : scene.frames.front().sprites) {
                auto sprite = std::make_unique<cSprite>();
                sprite->SpriteData(sheets_[static_cast<std::size_t>(placed.sheet)]);
                sprites_.push_back(std::move(sprite));
            }
        const bool made = Pixels(back_).pixels != nullptr && Pixels(window_).pixels != nullptr;
        // Set only when no sheet failed, so a sheet's message is not overwritten.
        if (error.empty() && !made)
            error = "the back buffer or the window cannot be made";
    }

    // Each sprite is made afresh, so that it starts with nothing saved and far off the stage.
    void Reset() override {
        const platform::PixelBuffer back = Pixels(back_);
        CopyBackground(scene_, back.pixels, back.pitch);
        const platform::PixelBuffer window = Pixels(window_);
        // Cleared row by row, because pitch may be larger than width and only the visible pixels
        // matter to the checksum.
        for (std::int32_t y = 0; y < window.height; ++y)
            std::memset(window.pixels + std::ptrdiff_t{y} * window.pitch, 0,
                        static_cast<std::size_t>(window.width) * sizeof(std::uint32_t));
        for (auto& sprite : sprites_) sprite->Create(0);
    }

    std::uint64_t WindowChecksum() const override {
        const platform::PixelBuffer window = Pixels(window_);
        return Checksum(window.pixels, window.width, window.height, window.pitch);
    }

    // The sprite restores where it drew last, which is the place given.
    void Restore(std::size_t i, const Placement&) { sprites_[i]->RestoreBackground(back_.dc()); }

    // Comes after Restore and before Draw: earlier it would save the sprite's old image, later its
    // new one, and the next Restore would put that back as background.
    void Save(std::size_t i, const Placement& placed) {
        sprites_[i]->StoreBackground(back_.dc(), placed.x, placed.y);
    }

    // Cells count from 1 here as in the recording, so `placed.cell` is passed on unchanged.
    void Draw(std::size_t i, const Placement& placed) {
        sprites_[i]->TransparentDraw(back_.dc(), placed.x, placed.y, placed.cell, false);
    }

    // The frame's flushes are ignored, so the cost depends on the window's size and not on how
    // much moved. Both origins are (0, 0): window pixel (x, y) is back buffer pixel (x, y), and
    // whatever lies beyond the window's size is drawn but not shown.
    void Show(const Frame&) {
        platform::BitBlt(window_.dc(), 0, 0, scene_.windowWidth, scene_.windowHeight, back_.dc(),
                         0, 0, platform::SRCCOPY);
    }

private:
    test_support::MemorySurface back_;
    test_support::MemorySurface window_;
    std::vector<std::shared_ptr<cSpriteBitmaps>> sheets_;
    std::vector<std::unique_ptr<cSprite>> sprites_;
};

}  // namespace

std::unique_ptr<Replay> MakeWholeWindowReplay(const Scene& scene, std::string& error) {
    return MakeReplay<WholeWindowReplay>(error, scene);
}

}  // namespace frame_bench
