/*
 * Vets the pictures in two passes and returns the first problem as a line to show. The first pass
 * reads just the headers, checks each size against the asset's cells and adds up the memory the
 * set would take. Only a set within the budget goes on to the second pass, which reads every file
 * in full, so an oversized set is turned down before its pixels are read.
 */
#include "game/asset_check.h"

#include <array>
#include <cstdint>

#include "game/assets.h"
#include "game/input_file.h"
#include "game/quote.h"
#include "game/start_up_budget.h"
#include "platform/bmp/bmp.h"

namespace {

using platform::bmp::Dimensions;

constexpr const char* kNotABitmap = "not a bitmap the program can read";

// The size the file's headers state, or nothing with the reason.
std::optional<Dimensions> ReadStatedSize(const std::string& path, std::string& whyNot) {
    InputFile file(path, InputFile::Kinds::RegularOnly);
    if (!file.IsOpen()) {
        whyNot = file.WhyNot();
        return std::nullopt;
    }
    // Tested on the length alone, before any byte is read; the shift by 20 turns bytes into whole
    // megabytes for the message.
    if (file.Size() > platform::bmp::kMaxFileBytes) {
        whyNot = "too large (more than " +
                 std::to_string(platform::bmp::kMaxFileBytes >> 20) + " MB)";
        return std::nullopt;
    }
    bool more = false;
    // A file shorter than the headers is no read error: it yields fewer bytes, and ReadDimensions
    // judges what is there.
    const std::optional<std::string> head = file.Read(platform::bmp::kHeaderBytes, more);
    if (!head) {
        whyNot = file.WhyNot();
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(head->data());
    const std::optional<Dimensions> size = platform::bmp::ReadDimensions({bytes, head->size()});
    if (!size) whyNot = kNotABitmap;
    return size;
}

// Why the picture cannot be cut into the asset's cells, or nothing.
std::optional<std::string> WhyNoCells(const game::Asset& asset, Dimensions size) {
    const auto fits = [](std::int32_t pixels, std::int32_t cells, const char* direction) {
        // Each cell needs at least one pixel. The ship's sheet has 12 cells across, so a width of
        // 12 passes and 11 gives "11 pixels cannot hold 12 cells across".
        if (pixels >= cells) return std::optional<std::string>();
        return std::optional<std::string>(std::to_string(pixels) + " pixels cannot hold " +
                                          std::to_string(cells) + " cells " + direction);
    };
    // Width goes first, so a picture too small both ways is reported for its width.
    if (auto why = fits(size.width, asset.cellsAcross, "across")) return why;
    return fits(size.height, asset.cellsDown, "down");
}

// Rounds up: 1048576 bytes give 1 and 1048577 give 2, so a total just over a whole megabyte does
// not print as if it were level with it.
std::int64_t RoundedUpMegabytes(std::int64_t bytes) { return (bytes + (1 << 20) - 1) >> 20; }

}  // namespace

std::optional<std::string> CheckAssets(const std::string& folder, platform::Size screen) {
    std::array<Dimensions, game::kAssets.size()> sizes{};
    // The screen's share counts against the budget before any picture does.
    std::int64_t total = ScreenBytes(screen);
    std::size_t largest = 0;
    std::int64_t largestBytes = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const game::Asset& asset = game::kAssets[i];
        const std::string where = Escaped(game::PathIn(folder, asset)) + ": ";
        std::string whyNot;
        const std::optional<Dimensions> size = ReadStatedSize(game::PathIn(folder, asset), whyNot);
        if (!size) return where + whyNot;
        if (auto why = WhyNoCells(asset, *size)) return where + *why;
        sizes[i] = *size;
        const std::int64_t bytes = PictureBytes(asset, *size);
        total += bytes;
        // The strict comparison keeps the earlier of two equally large pictures.
        if (bytes > largestBytes) largest = i, largestBytes = bytes;
    }
    // The total covers the whole set, but the line names the picture that takes the most, with its
    // own size in pixels.
    if (total > kStartUpBudgetBytes) {
        const Dimensions& size = sizes[largest];
        return Escaped(game::PathIn(folder, game::kAssets[largest])) + ": " +
               std::to_string(size.width) + " x " + std::to_string(size.height) +
               " pixels bring the game's start-up memory to " +
               std::to_string(RoundedUpMegabytes(total)) + " MB, above its budget of " +
               std::to_string(RoundedUpMegabytes(kStartUpBudgetBytes)) + " MB";
    }
    // The picture read here is dropped at once; what counts is whether the whole file can be read,
    // which good headers do not show.
    for (const game::Asset& asset : game::kAssets) {
        if (!platform::bmp::ReadFile(game::PathIn(folder, asset)))
            return Escaped(game::PathIn(folder, asset)) + ": " + kNotABitmap;
    }
    return std::nullopt;
}
