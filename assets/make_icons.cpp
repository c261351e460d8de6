// Draws the program's icon, the ship's first cell, as a square PNG file of the side given:
//   make_icons SIDE FILE
// Exits non-zero when the arguments are wrong or the file cannot be written.
#include <charconv>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "assets/icon.h"
#include "assets/ship.h"
#include "game/assets.h"
#include "platform/png/png.h"

namespace {

constexpr int kLargestSide = 4096;

bool ParseSide(std::string_view text, int& side) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    return error == std::errc{} && end == text.data() + text.size() && side >= 1 && side <= kLargestSide;
}

assets::Picture FirstShipCell() {
    const assets::Picture sheet = assets::DrawShipSheet();
    return assets::Cut(sheet, 0, 0, sheet.width / game::kShipSheet.cellsAcross, sheet.height);
}

}  // namespace

int main(int argc, char** argv) {
    int side = 0;
    if (argc != 3 || !ParseSide(argv[1], side)) {
        std::cerr << "usage: make_icons SIDE FILE (SIDE from 1 to " << kLargestSide << ")\n";
        return 2;
    }
    const assets::RgbaImage icon = assets::DrawIcon(FirstShipCell(), side);
    const std::vector<std::uint8_t> bytes =
        platform::png::Encode(icon.width, icon.height, icon.pixels, platform::png::Channels::Rgba);
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (bytes.empty() || !file) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
