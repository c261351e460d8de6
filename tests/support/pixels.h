#pragma once

// Small helpers for pixel-exact tests: patterned fills, pixel grids that print themselves when a
// comparison fails, and bitmap files written into a temporary folder.

#include <atomic>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iomanip>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/bmp/bmp.h"
#include "platform/gdi.h"
#include "platform/gdi/pixel_buffer.h"
#include "tests/support/text.h"

namespace test_support {

// A colour that differs for every (x, y) below 256 x 256; never black, white or pure green.
// `blue` tells two patterns apart.
inline platform::COLORREF PatternColour(std::int32_t x, std::int32_t y, std::uint8_t blue = 0x80) {
    return (std::uint32_t{blue} << 16) | (static_cast<std::uint32_t>(y & 0xFF) << 8) |
           static_cast<std::uint32_t>(x & 0xFF);
}

// A rectangle of colours, row by row, compared whole; gtest prints it on a mismatch.
struct Grid {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<platform::COLORREF> pixels;

    platform::COLORREF at(std::int32_t x, std::int32_t y) const { return pixels[y * width + x]; }
    bool operator==(const Grid&) const = default;
};

inline Grid MakeGrid(std::int32_t width, std::int32_t height,
                     std::initializer_list<platform::COLORREF> pixels) {
    return Grid{width, height, std::vector<platform::COLORREF>(pixels)};
}

inline void PrintTo(const Grid& grid, std::ostream* os) {
    *os << grid.width << " x " << grid.height << " grid:\n" << std::hex << std::setfill('0');
    for (std::int32_t y = 0; y < grid.height; ++y) {
        for (std::int32_t x = 0; x < grid.width; ++x) *os << ' ' << std::setw(6) << grid.at(x, y);
        *os << '\n';
    }
    *os << std::dec << std::setfill(' ');
}

// The pixels of a DC's rectangle, read with GetPixel (CLR_INVALID outside its bitmap).
inline Grid ReadGrid(platform::HDC hdc, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t height) {
    Grid grid{width, height, {}};
    grid.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (std::int32_t row = 0; row < height; ++row)
        for (std::int32_t col = 0; col < width; ++col)
            grid.pixels.push_back(platform::GetPixel(hdc, x + col, y + row));
    return grid;
}

inline Grid SolidGrid(std::int32_t width, std::int32_t height, platform::COLORREF colour) {
    return Grid{width, height,
                std::vector<platform::COLORREF>(static_cast<std::size_t>(width) * height, colour)};
}

// Writes a grid into a DC at (x, y) with SetPixel.
inline void WriteGrid(platform::HDC hdc, std::int32_t x, std::int32_t y, const Grid& grid) {
    for (std::int32_t row = 0; row < grid.height; ++row)
        for (std::int32_t col = 0; col < grid.width; ++col)
            platform::SetPixel(hdc, x + col, y + row, grid.at(col, row));
}

// A grid of PatternColour, every pixel distinct.
inline Grid PatternGrid(std::int32_t width, std::int32_t height, std::uint8_t blue = 0x80) {
    Grid grid{width, height, {}};
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) grid.pixels.push_back(PatternColour(x, y, blue));
    return grid;
}

// The grid as a bitmap file image (colours become the file's 0x00RRGGBB storage).
inline platform::bmp::Image ToImage(const Grid& grid) {
    platform::bmp::Image image;
    image.width = grid.width;
    image.height = grid.height;
    for (platform::COLORREF c : grid.pixels) image.pixels.push_back(platform::ToStored(c));
    return image;
}

// A case's name as a gtest parameter name: letters and digits, everything else '_'.
inline std::string ParamName(const std::string& name) {
    std::string out;
    for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    // A folder made new for it: one left behind by an earlier process of the same id, which did
    // not live to remove it, is passed over rather than shared.
    TempDir() {
        static std::atomic<int> counter{0};
        const std::string prefix = "sprite-test-" + std::to_string(::getpid()) + "-";
        do {
            path_ = std::filesystem::temp_directory_path() / (prefix + std::to_string(counter++));
        } while (!std::filesystem::create_directory(path_));
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes the grid as a 24-bit bitmap file named `name` and returns its path.
    std::string WriteBitmap(const std::string& name, const Grid& grid) const {
        return WriteFile(name, platform::bmp::Encode24(ToImage(grid)));
    }

    // Writes raw bytes as a file named `name` and returns its path, in UTF-8.
    std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const std::filesystem::path file = path_ / PathOfUtf8(name);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return Utf8(file);
    }

private:
    std::filesystem::path path_;
};

}  // namespace test_support
