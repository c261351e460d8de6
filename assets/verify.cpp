/*
 * Checks a written bitmap against the picture it was made from. The checks run from coarse to fine
 * and stop at the first failure, which prints one line and returns false. Later checks lean on
 * earlier ones: matching sizes let the pixel loop use one index for both pictures, and the cell
 * borders are examined only after all pixels agree.
 */
#include "assets/verify.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace assets {

namespace {

// The file header takes 14 bytes, and the bit count lies 14 bytes into the info header after it.
constexpr std::size_t kBitCountOffset = 28;

bool Fail(const std::string& path, const std::string& problem) {
    std::cerr << path << ": " << problem << "\n";
    return false;
}

// A file that cannot be opened gives an empty vector, which the caller's length check reports.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint32_t PixelAt(const platform::bmp::Image& image, int x, int y) {
    return image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                        static_cast<std::size_t>(x)];
}

// Every cell's outermost pixels are the key: no shape is cut off by its cell's edge.
bool CellBordersAreKey(const platform::bmp::Image& image, int cellsAcross) {
    // cellsAcross must not be zero. A sheet 384 wide with 12 cells gives cells of 32, the first
    // covering columns 0 to 31.
    const int cellWidth = image.width / cellsAcross;
    for (int cell = 0; cell < cellsAcross; ++cell) {
        const int left = cell * cellWidth;
        const int right = left + cellWidth - 1;
        for (int x = left; x <= right; ++x) {
            if (PixelAt(image, x, 0) != kKey || PixelAt(image, x, image.height - 1) != kKey) return false;
        }
        for (int y = 0; y < image.height; ++y) {
            if (PixelAt(image, left, y) != kKey || PixelAt(image, right, y) != kKey) return false;
        }
    }
    return true;
}

}  // namespace

bool VerifyFile(const std::string& path, const Picture& expected, bool keyed, int cellsAcross) {
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    if (bytes.size() < kBitCountOffset + 2) return Fail(path, "cannot be read or is too short");
    // The field is little-endian, low byte first, so the bytes 24 and 0 read as 24.
    if ((bytes[kBitCountOffset] | bytes[kBitCountOffset + 1] << 8) != 24) {
        return Fail(path, "is not a 24-bit bitmap");
    }
    const std::optional<platform::bmp::Image> image = platform::bmp::Decode(bytes);
    if (!image) return Fail(path, "does not decode");
    if (image->width != expected.width || image->height != expected.height) {
        return Fail(path, "has the wrong size");
    }
    for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
        // Turns the index back into column and row: at width 384, pixel 1000 is column 232 of row
        // 2.
        const auto failHere = [&](const std::string& what) {
            return Fail(path, what + " at pixel " + std::to_string(i % expected.width) + ", " +
                                  std::to_string(i / expected.width));
        };
        const bool isKey = image->pixels[i] == kKey;
        // The key tests come before the plain comparison so that the message names the more
        // specific problem.
        if (expected.inside[i] && isKey) return failHere("has the key colour inside the shape");
        if (!expected.inside[i] && !isKey)
            return failHere("has another colour than the key outside the shape");
        if (image->pixels[i] != expected.pixels[i]) return failHere("reads back another colour");
    }
    if (keyed && !CellBordersAreKey(*image, cellsAcross)) {
        return Fail(path, "has a shape touching the edge of its cell");
    }
    return true;
}

}  // namespace assets
