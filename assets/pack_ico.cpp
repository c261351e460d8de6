// Packs PNG files, each at most 256 pixels a side, into one icon file that holds them as they
// are, for a Windows program's icon resource:
//   pack_ico ICO PNG...
// Exits non-zero when a file is no such PNG or the icon cannot be written.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kSizeAt = 16;  // the IHDR chunk's width, then height, big-endian
constexpr std::uint32_t kLargestSide = 256;
constexpr std::size_t kDirectoryBytes = 6;
constexpr std::size_t kEntryBytes = 16;

struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Bytes png;
};

std::uint32_t BigEndian(const Bytes& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

std::optional<Image> ReadPng(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    Image image{0, 0, Bytes(std::istreambuf_iterator<char>(file), {})};
    const Bytes& png = image.png;
    if (png.size() < kSizeAt + 8 ||
        !std::equal(std::begin(kSignature), std::end(kSignature), png.begin()))
        return std::nullopt;
    image.width = BigEndian(png, kSizeAt);
    image.height = BigEndian(png, kSizeAt + 4);
    if (image.width == 0 || image.height == 0 || image.width > kLargestSide ||
        image.height > kLargestSide)
        return std::nullopt;
    return image;
}

void PutLittleEndian(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A side of 256 is written as 0.
std::uint8_t SideByte(std::uint32_t side) { return static_cast<std::uint8_t>(side % kLargestSide); }

Bytes IconFile(const std::vector<Image>& images) {
    Bytes out;
    PutLittleEndian(out, 0, 2);  // reserved
    PutLittleEndian(out, 1, 2);  // an icon, not a cursor
    PutLittleEndian(out, static_cast<std::uint32_t>(images.size()), 2);
    std::size_t offset = kDirectoryBytes + kEntryBytes * images.size();
    for (const Image& image : images) {
        out.push_back(SideByte(image.width));
        out.push_back(SideByte(image.height));
        PutLittleEndian(out, 0, 2);   // no palette
        PutLittleEndian(out, 1, 2);   // planes
        PutLittleEndian(out, 32, 2);  // bits per pixel
        PutLittleEndian(out, static_cast<std::uint32_t>(image.png.size()), 4);
        PutLittleEndian(out, static_cast<std::uint32_t>(offset), 4);
        offset += image.png.size();
    }
    for (const Image& image : images) out.insert(out.end(), image.png.begin(), image.png.end());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: pack_ico ICO PNG...\n";
        return 2;
    }
    std::vector<Image> images;
    for (int i = 2; i < argc; ++i) {
        std::optional<Image> image = ReadPng(argv[i]);
        if (!image) {
            std::cerr << "pack_ico: " << argv[i] << ": not a PNG file of at most 256 x 256\n";
            return 1;
        }
        images.push_back(std::move(*image));
    }
    const Bytes icon = IconFile(images);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(icon.data()),
              static_cast<std::streamsize>(icon.size()));
    out.close();
    if (!out) {
        std::cerr << "pack_ico: " << argv[1] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
