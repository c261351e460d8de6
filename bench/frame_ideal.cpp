// The scene as plain loops over the same rectangles: the memory-bound limit of this drawing.
#include <algorithm>
#include <cstring>
#include <vector>

#include "bench/frame_replay.h"
#include "platform/bmp/bmp.h"
#include "platform/gdi.h"
#include "platform/gdi/pixel_buffer.h"

namespace frame_bench {

namespace {

// Compared with a pixel's low 24 bits in LoadMaskedSheet, so it must be in stored form with a zero
// top byte to match.
constexpr std::uint32_t kTransparent = platform::ToStored(kTransparentColour);

// Packed rows of 32-bit pixels, zero when made with a size. Row checks no bounds, so callers clip
// first.
struct Pixels {
    std::vector<std::uint32_t> data;
    std::int32_t width = 0;
    std::int32_t height = 0;

    Pixels() = default;
    Pixels(std::int32_t w, std::int32_t h)
        : data(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)), width(w), height(h) {}
    std::uint32_t* Row(std::int32_t y) { return data.data() + std::ptrdiff_t{y} * width; }
    const std::uint32_t* Row(std::int32_t y) const {
        return data.data() + std::ptrdiff_t{y} * width;
    }
};

// A sheet as two planes: the opaque pixels (0 elsewhere) and a mask that keeps the destination
// where the sheet is transparent.
struct MaskedSheet {
    Pixels image;
    Pixels mask;
};

// A transfer's rectangle clipped to both surfaces: destination and source corners and size.
struct Area {
    std::int32_t dx, dy, sx, sy, w, h;
};

// Offsets are worked out relative to the rectangle's corner, then both corners move together. A 64
// x 64 cell at (-10, 5) from source (0, 0) gives left 10 and right 64, so it becomes destination
// (0, 5), source (10, 0), size 54 x 64. When nothing is left, it returns false and `a` is
// unchanged.
bool Clip(Area& a, const Pixels& dst, const Pixels& src) {
    const std::int32_t left = std::max({0, -a.dx, -a.sx});
    const std::int32_t top = std::max({0, -a.dy, -a.sy});
    const std::int32_t right = std::min({a.w, dst.width - a.dx, src.width - a.sx});
    const std::int32_t bottom = std::min({a.h, dst.height - a.dy, src.height - a.sy});
    if (right <= left || bottom <= top) return false;
    a = {a.dx + left, a.dy + top, a.sx + left, a.sy + top, right - left, bottom - top};
    return true;
}

// Copies a row at a time because the two surfaces may differ in width. They must be different
// buffers, since memcpy does not allow overlap.
void CopyRows(Pixels& dst, const Pixels& src, Area a) {
    if (!Clip(a, dst, src)) return;
    for (std::int32_t y = 0; y < a.h; ++y)
        std::memcpy(dst.Row(a.dy + y) + a.dx, src.Row(a.sy + y) + a.sx,
                    static_cast<std::size_t>(a.w) * sizeof(std::uint32_t));
}

void DrawMasked(Pixels& dst, const MaskedSheet& sheet, Area a) {
    // Clipping against the image also covers the mask, as LoadMaskedSheet gives both planes one
    // size.
    if (!Clip(a, dst, sheet.image)) return;
    for (std::int32_t y = 0; y < a.h; ++y) {
        std::uint32_t* out = dst.Row(a.dy + y) + a.dx;
        const std::uint32_t* image = sheet.image.Row(a.sy + y) + a.sx;
        const std::uint32_t* mask = sheet.mask.Row(a.sy + y) + a.sx;
        // An opaque pixel has mask 0, so the destination is cleared and the image takes its place;
        // a transparent one has a full mask and image 0, so the destination stays. Every pixel
        // costs the same work, with no branch.
        for (std::int32_t x = 0; x < a.w; ++x) out[x] = (out[x] & mask[x]) | image[x];
    }
}

bool LoadMaskedSheet(const std::string& file, MaskedSheet& sheet, std::string& error) {
    const std::optional<platform::bmp::Image> decoded = platform::bmp::ReadFile(file);
    if (!decoded) {
        error = file + ": cannot be decoded";
        return false;
    }
    sheet.image = Pixels(decoded->width, decoded->height);
    sheet.mask = Pixels(decoded->width, decoded->height);
    for (std::size_t i = 0; i < decoded->pixels.size(); ++i) {
        // The top byte is ignored for the comparison only; an opaque pixel is stored with all 32
        // bits.
        const bool transparent = (decoded->pixels[i] & 0x00FFFFFFu) == kTransparent;
        sheet.image.data[i] = transparent ? 0 : decoded->pixels[i];
        sheet.mask.data[i] = transparent ? 0xFFFFFFFFu : 0;
    }
    return true;
}

// PlayFrames calls Restore, Save, Draw and Show on this type directly, not through virtual calls.
// The base holds the scene by reference, so the scene must outlive the replay.
class IdealReplay : public ReplayOf<IdealReplay> {
public:
    IdealReplay(const Scene& scene, std::string& error)
        : ReplayOf(scene), back_(kScreenWidth, kScreenHeight),
          window_(scene.windowWidth, scene.windowHeight) {
        sheets_.resize(scene.sheets.size());
        // Stops at the first sheet that fails, so `error` names that file and MakeReplay returns
        // null.
        for (std::size_t i = 0; i < scene.sheets.size() && error.empty(); ++i)
            LoadMaskedSheet(scene.sheets[i].file, sheets_[i], error);
        // Save buffers are sized from the first frame, so sprite i must keep its cell size through
        // the scene.
        if (!scene.frames.empty())
            for (const Placement& placed : scene.frames.front().sprites) {
                const Sheet& sheet = scene.sheets[static_cast<std::size_t>(placed.sheet)];
                saved_.emplace_back(sheet.cellWidth, sheet.cellHeight);
            }
    }

    // Needed before each play: the constructor leaves the back buffer zeroed, and a finished play
    // leaves its last sprites in it. The save buffers need no clearing, because the first frame
    // saves before anything is restored.
    void Reset() override {
        back_.data = scene_.background;
        std::fill(window_.data.begin(), window_.data.end(), 0);
    }

    std::uint64_t WindowChecksum() const override {
        return Checksum(window_.data.data(), window_.width, window_.height, window_.width);
    }

    // `placed` is the previous frame's placement, so the pixels return to where Save took them.
    // For a sprite at x = -10 both calls clip ten columns and use the saved buffer from column 10.
    void Restore(std::size_t i, const Placement& placed) {
        CopyRows(back_, saved_[i], {placed.x, placed.y, 0, 0, saved_[i].width, saved_[i].height});
    }

    // All saves come before any draw, so the buffers hold background only, even under overlapping
    // sprites, and can be restored in any order.
    void Save(std::size_t i, const Placement& placed) {
        CopyRows(saved_[i], back_, {0, 0, placed.x, placed.y, saved_[i].width, saved_[i].height});
    }

    void Draw(std::size_t, const Placement& placed) {
        const Sheet& sheet = scene_.sheets[static_cast<std::size_t>(placed.sheet)];
        Area area{placed.x, placed.y, 0, 0, sheet.cellWidth, sheet.cellHeight};
        CellOrigin(sheet, placed.cell, area.sx, area.sy);
        DrawMasked(back_, sheets_[static_cast<std::size_t>(placed.sheet)], area);
    }

    // Only the flushed rectangles are copied, at the same position in both surfaces; the rest of
    // the window keeps what earlier frames showed.
    void Show(const Frame& frame) {
        for (const Rect& r : frame.flushes)
            CopyRows(window_, back_, {r.x, r.y, r.x, r.y, r.w, r.h});
    }

private:
    Pixels back_;
    Pixels window_;
    std::vector<MaskedSheet> sheets_;
    std::vector<Pixels> saved_;  // one per sprite
};

}  // namespace

std::unique_ptr<Replay> MakeIdealReplay(const Scene& scene, std::string& error) {
    return MakeReplay<IdealReplay>(error, scene);
}

}  // namespace frame_bench
