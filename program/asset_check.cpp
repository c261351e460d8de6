#include "program/asset_check.h"

#include <array>
#include <cstdint>
#include <utility>

#include "game/assets.h"
#include "program/quote.h"
#include "program/start_up_budget.h"
#include "platform/bmp/bmp.h"
#include "platform/files/input_file.h"
#include "platform/gdi/decoded_pictures.h"

namespace program {

namespace {

using platform::bmp::Dimensions;
using platform::files::InputFile;

constexpr const char* kNotABitmap = "not a bitmap the program can read";

// A picture's file, open, with what has been read of it and what its headers state.
struct OpenPicture {
    std::optional<InputFile> file;
    std::string bytes;
    PictureFile stated;
};
using OpenPictures = std::array<OpenPicture, game::kAssets.size()>;

// Opens the file and reads its headers; the reason when they cannot be read.
std::optional<std::string> Open(const std::string& path, OpenPicture& picture) {
    InputFile& file = picture.file.emplace(path, InputFile::Kinds::RegularOnly);
    if (!file.IsOpen()) return file.WhyNot();
    if (file.Size() > platform::bmp::kMaxFileBytes)
        return "too large (more than " + std::to_string(platform::bmp::kMaxFileBytes >> 20) +
               " MB)";
    if (!file.Read(picture.bytes, platform::bmp::kHeaderBytes)) return file.WhyNot();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(picture.bytes.data());
    const std::optional<Dimensions> size =
        platform::bmp::ReadDimensions({bytes, picture.bytes.size()});
    if (!size) return kNotABitmap;
    picture.stated = {*size, static_cast<std::int64_t>(file.Size())};
    return std::nullopt;
}

// Why the picture cannot be cut into the asset's cells, or nothing.
std::optional<std::string> WhyNoCells(const game::Asset& asset, Dimensions size) {
    const auto fits = [](std::int32_t pixels, std::int32_t cells, const char* direction) {
        if (pixels >= cells) return std::optional<std::string>();
        return std::optional<std::string>(std::to_string(pixels) + " pixels cannot hold " +
                                          std::to_string(cells) + " cells " + direction);
    };
    if (auto why = fits(size.width, asset.cellsAcross, "across")) return why;
    return fits(size.height, asset.cellsDown, "down");
}

std::int64_t RoundedUpMegabytes(std::int64_t bytes) { return (bytes + (1 << 20) - 1) >> 20; }

// The line for a start-up whose peak is above the budget, naming the picture with the largest
// share of it and what takes that share: its pixels, or its file's bytes.
std::string OverBudget(const std::string& path, const PictureFile& file, const StartUpPeak& peak) {
    const std::string what =
        peak.byItsFile
            ? "a file of " + std::to_string(RoundedUpMegabytes(file.bytes)) + " MB brings"
            : std::to_string(file.size.width) + " x " + std::to_string(file.size.height) +
                  " pixels bring";
    return Escaped(path) + ": " + what + " the game's start-up memory to " +
           std::to_string(RoundedUpMegabytes(peak.bytes)) + " MB, above its budget of " +
           std::to_string(RoundedUpMegabytes(kStartUpBudgetBytes)) + " MB";
}

// Reads the rest of every picture and decodes it; when all are bitmaps, keeps them for
// LoadImageA, else refuses the first that is not.
std::optional<Refusal> DecodeAndKeep(const std::string& folder, OpenPictures& pictures) {
    std::array<platform::bmp::Image, game::kAssets.size()> images;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        OpenPicture& picture = pictures[i];
        std::optional<platform::bmp::Image> image =
            platform::bmp::ReadRest(*picture.file, std::move(picture.bytes));
        picture.file.reset();
        const game::Asset& asset = game::kAssets[i];
        if (!image)
            return Refusal{RefusalKind::DamagedPicture, asset.file,
                           Escaped(game::PathIn(folder, asset)) + ": " + kNotABitmap};
        images[i] = std::move(*image);
    }
    for (std::size_t i = 0; i < images.size(); ++i)
        platform::KeepDecodedPicture(game::PathIn(folder, game::kAssets[i]), std::move(images[i]));
    return std::nullopt;
}

}  // namespace

std::optional<Refusal> CheckAssets(const std::string& folder, platform::Size screen,
                                   std::int32_t scale) {
    OpenPictures pictures;
    PictureFiles files;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const game::Asset& asset = game::kAssets[i];
        const auto refused = [&](RefusalKind kind, const std::string& why) {
            return Refusal{kind, asset.file, Escaped(game::PathIn(folder, asset)) + ": " + why};
        };
        if (auto why = Open(game::PathIn(folder, asset), pictures[i]))
            return refused(pictures[i].file->NotFound() ? RefusalKind::MissingPicture
                                                        : RefusalKind::DamagedPicture,
                           *why);
        if (auto why = WhyNoCells(asset, pictures[i].stated.size))
            return refused(RefusalKind::DamagedPicture, *why);
        files[i] = pictures[i].stated;
    }
    const StartUpPeak peak = StartUpPeakOf(files, screen, scale);
    if (peak.bytes > kStartUpBudgetBytes)
        return Refusal{RefusalKind::OverBudget, "",
                       OverBudget(game::PathIn(folder, game::kAssets[peak.picture]),
                                  files[peak.picture], peak)};
    return DecodeAndKeep(folder, pictures);
}

}  // namespace program
