// The scene on SDL2's own software blits.
#include <SDL.h>

#include <vector>

#include "bench/frame_replay.h"
#include "platform/gdi/pixel_buffer.h"

namespace frame_bench {

namespace {

// Back buffer, window, sheets and saved cells share this format, so blits between them convert no
// colours and Checksum can read pixels as 32-bit words.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_RGB888;  // 0x00RRGGBB, as our surfaces store it

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface NewSurface(std::int32_t width, std::int32_t height) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat));
}

// The sheet's file in our pixel format, whose key is the transparent green as we store it.
Surface LoadSheet(const std::string& file, bool rle, std::string& error) {
    Surface loaded(SDL_LoadBMP(file.c_str()));
    if (!loaded) {
        error = file + ": " + SDL_GetError();
        return nullptr;
    }
    Surface sheet(SDL_ConvertSurfaceFormat(loaded.get(), kFormat, 0));
    if (!sheet) {
        error = file + ": " + SDL_GetError();
        return nullptr;
    }
    // The key is a pixel value in the surface's own format, so it is set on the converted sheet
    // and not on the loaded file.
    SDL_SetColorKey(sheet.get(), SDL_TRUE, platform::ToStored(kTransparentColour));
    if (rle) SDL_SetSurfaceRLE(sheet.get(), 1);
    return sheet;
}

class SdlReplay : public ReplayOf<SdlReplay> {
public:
    SdlReplay(const Scene& scene, bool rle, std::string& error) : ReplayOf(scene) {
        back_ = NewSurface(kScreenWidth, kScreenHeight);
        window_ = NewSurface(scene.windowWidth, scene.windowHeight);
        // A sheet that fails is still pushed, as null, so that indexes here keep matching
        // Scene::sheets. If several fail, `error` holds the last one's message.
        for (const Sheet& sheet : scene.sheets)
            sheets_.push_back(LoadSheet(sheet.file, rle, error));
        // One save surface per sprite, sized from the first frame alone. This relies on every
        // frame listing the same sprites in the same order.
        if (!scene.frames.empty())
            for (const Placement& placed : scene.frames.front().sprites) {
                const Sheet& sheet = scene.sheets[static_cast<std::size_t>(placed.sheet)];
                saved_.push_back(NewSurface(sheet.cellWidth, sheet.cellHeight));
            }
        if (error.empty() && (!back_ || !window_)) error = SDL_GetError();
    }

    void Reset() override {
        // SDL counts pitch in bytes and CopyBackground in pixels of 4 bytes: 7680 bytes are 1920
        // pixels.
        CopyBackground(scene_, static_cast<std::uint32_t*>(back_->pixels), back_->pitch / 4);
        SDL_FillRect(window_.get(), nullptr, 0);
    }

    std::uint64_t WindowChecksum() const override {
        return Checksum(static_cast<const std::uint32_t*>(window_->pixels), window_->w, window_->h,
                        window_->pitch / 4);
    }

    // `placed` is the sprite's place in the previous frame. SDL ignores the width and height of
    // `to` and writes the clipped result back into it, hence the local rectangles.
    void Restore(std::size_t i, const Placement& placed) {
        SDL_Rect from{0, 0, saved_[i]->w, saved_[i]->h};
        SDL_Rect to{placed.x, placed.y, 0, 0};
        SDL_BlitSurface(saved_[i].get(), &from, back_.get(), &to);
    }

    // Must come before this sprite's Draw, or the sprite itself would be saved as background. Off
    // the edge, SDL shifts the target by what it clips: at x = -10 the first visible column lands
    // in column 10 of the saved cell, and Restore at x = -10 reads from column 10 again.
    void Save(std::size_t i, const Placement& placed) {
        SDL_Rect from{placed.x, placed.y, saved_[i]->w, saved_[i]->h};
        SDL_Rect to{0, 0, 0, 0};
        SDL_BlitSurface(back_.get(), &from, saved_[i].get(), &to);
    }

    // The colour key leaves transparent pixels out, so one blit does the work of a mask and an
    // image step. With 12 cells of 32 x 32 across, cell 14 starts at (32, 32).
    void Draw(std::size_t, const Placement& placed) {
        const Sheet& sheet = scene_.sheets[static_cast<std::size_t>(placed.sheet)];
        SDL_Rect from{0, 0, sheet.cellWidth, sheet.cellHeight};
        CellOrigin(sheet, placed.cell, from.x, from.y);
        SDL_Rect to{placed.x, placed.y, 0, 0};
        SDL_BlitSurface(sheets_[static_cast<std::size_t>(placed.sheet)].get(), &from, back_.get(),
                        &to);
    }

    void Show(const Frame& frame) {
        for (const Rect& rect : frame.flushes) {
            SDL_Rect from{rect.x, rect.y, rect.w, rect.h};
            // Window and back buffer share coordinates. `to` is a copy because the blit may change
            // it.
            SDL_Rect to = from;
            SDL_BlitSurface(back_.get(), &from, window_.get(), &to);
        }
    }

private:
    Surface back_;
    Surface window_;
    std::vector<Surface> sheets_;
    std::vector<Surface> saved_;  // one per sprite
};

}  // namespace

std::unique_ptr<Replay> MakeSdlReplay(const Scene& scene, bool rleSheets, std::string& error) {
    return MakeReplay<SdlReplay>(error, scene, rleSheets);
}

}  // namespace frame_bench
