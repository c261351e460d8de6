#include "program/start_up_budget.h"

#include <algorithm>
#include <string_view>

#include "game/stage.h"
#include "program/ship_icon.h"
#include "platform/gdi/pixel_memory.h"

namespace program {

namespace {

using platform::bmp::Dimensions;
using Shares = std::array<std::int64_t, game::kAssets.size()>;

constexpr std::size_t kShip = 1;
static_assert(std::string_view(game::kAssets[kShip].file) == game::kShipSheet.file);

constexpr std::int64_t kColourPixelBytes = 4;

std::int64_t ColourBytes(std::int64_t width, std::int64_t height) {
    return width * height * kColourPixelBytes;
}

// A colour surface as the pixel allocator takes it.
std::int64_t ColourSurface(std::int64_t width, std::int64_t height) {
    const auto bytes = static_cast<std::size_t>(ColourBytes(width, height));
    return static_cast<std::int64_t>(platform::gdi::PixelBlockBytes(bytes));
}

// One-bit rows are kept in 64-bit words.
std::int64_t OneBitBytes(std::int64_t width, std::int64_t height) {
    return (width + 63) / 64 * 8 * height;
}

// What one picture holds as the start-up goes on.
struct PictureMemory {
    std::int64_t file = 0;     // its file's bytes, while they are decoded
    std::int64_t decoded = 0;  // its decoded image, until LoadImageA takes it
    std::int64_t loading = 0;  // the most while its surfaces are made, its decoded image included
    std::int64_t made = 0;     // its surfaces once made
};

// LoadImageA fills the bitmap, one-bit for a mono picture, while it holds the decoded image. A
// sheet then makes its one-bit mask beside a temporary one, its build cell, and a background cell
// for each sprite made from it.
PictureMemory MemoryOf(const game::Asset& asset, const PictureFile& file) {
    const Dimensions size = file.size;
    PictureMemory memory;
    memory.file = file.bytes;
    memory.decoded = ColourBytes(size.width, size.height);
    const std::int64_t bitmap = size.mono ? OneBitBytes(size.width, size.height)
                                          : ColourSurface(size.width, size.height);
    memory.loading = memory.decoded + bitmap;
    memory.made = bitmap;
    if (asset.sprites == 0) return memory;
    const std::int64_t mask = OneBitBytes(size.width, size.height);
    const std::int64_t cell =
        ColourSurface(size.width / asset.cellsAcross, size.height / asset.cellsDown);
    memory.made = bitmap + mask + (1 + asset.sprites) * cell;
    memory.loading = std::max({memory.loading, bitmap + 2 * mask, memory.made});
    return memory;
}

// The window's icon, at four bytes a pixel: made from the ship's decoded image and handed to the
// backend, which keeps a copy; as the window opens, the window system's library takes a copy of
// its own and sends it as a property of eight bytes a pixel.
struct IconMemory {
    std::int64_t handed = 0;
    std::int64_t kept = 0;
    std::int64_t opening = 0;
};

IconMemory IconOf(Dimensions ship) {
    const platform::Size icon = ShipIconSize(ship);
    const std::int64_t pixels = std::int64_t{icon.width} * icon.height;
    return {8 * pixels, 4 * pixels, 16 * pixels};
}

// As the window opens: the back buffer at the screen's size, the window's picture at the stage's,
// and the window itself, at most the screen's size or the stage's at `scale` when that is larger.
std::int64_t WindowBytes(platform::Size screen, std::int32_t scale) {
    const std::int64_t stage = ColourBytes(game::kStageWidth, game::kStageHeight);
    const std::int64_t window =
        std::max(ColourBytes(screen.width, screen.height), stage * scale * scale);
    return ColourSurface(screen.width, screen.height) + stage + window;
}

// What the start-up holds at one step.
struct Holding {
    Shares pixels{};  // each picture's decoded image or surfaces
    Shares files{};   // each picture's file, while it is read and decoded
    std::int64_t icon = 0;  // the ship's share
    std::int64_t rest = 0;
};

// Makes `now` the peak when it holds more than the peak so far.
void Note(const Holding& now, StartUpPeak& peak) {
    Shares shares = now.pixels;
    shares[kShip] += now.icon;
    std::int64_t total = kProgramBytes + now.rest;
    for (std::size_t i = 0; i < shares.size(); ++i) total += shares[i] + now.files[i];
    if (total <= peak.bytes) return;
    std::size_t largest = 0;
    for (std::size_t i = 0; i < shares.size(); ++i)
        if (shares[i] + now.files[i] > shares[largest] + now.files[largest]) largest = i;
    peak = {total, largest, now.files[largest] > shares[largest]};
}

}  // namespace

StartUpPeak StartUpPeakOf(const PictureFiles& files, platform::Size screen, std::int32_t scale) {
    std::array<PictureMemory, game::kAssets.size()> memory;
    for (std::size_t i = 0; i < memory.size(); ++i)
        memory[i] = MemoryOf(game::kAssets[i], files[i]);
    const IconMemory icon = IconOf(files[kShip].size);
    StartUpPeak peak;
    Holding now;
    // Each file is read whole and decoded; its bytes go once its image is kept.
    for (std::size_t i = 0; i < memory.size(); ++i) {
        now.files[i] = memory[i].file;
        now.pixels[i] = memory[i].decoded;
        Note(now, peak);
        now.files[i] = 0;
    }
    now.icon = icon.handed;
    Note(now, peak);
    now.icon = icon.kept;
    // The game loads the pictures in turn, each image going as its bitmap is filled.
    for (std::size_t i = 0; i < memory.size(); ++i) {
        now.pixels[i] = memory[i].loading;
        Note(now, peak);
        now.pixels[i] = memory[i].made;
    }
    now.icon = icon.opening;
    now.rest = WindowBytes(screen, scale);
    Note(now, peak);
    return peak;
}

}  // namespace program
