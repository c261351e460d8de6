// Draws the game's six pictures into the folder given as the only argument (made if missing), then
// reads each file back and checks it; exits non-zero when a file cannot be written or is not as drawn.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "assets/asteroid.h"
#include "assets/background.h"
#include "assets/ship.h"
#include "assets/verify.h"
#include "game/assets.h"
#include "platform/bmp/bmp.h"

namespace {

struct Asset {
    game::Asset file;
    assets::Picture picture;
    bool keyed = true;
};

std::vector<Asset> DrawAll() {
    return {
        {game::kBackgroundTile, assets::DrawBackgroundTile(), false},
        {game::kShipSheet, assets::DrawShipSheet()},
        {game::kExtraLargeSheet, assets::DrawAsteroid(96, 7, 0xA57E0001)},
        {game::kLargeSheet, assets::DrawAsteroid(64, 5, 0xA57E0002)},
        {game::kMediumSheet, assets::DrawAsteroid(32, 3, 0xA57E0013)},
        {game::kSmallSheet, assets::DrawAsteroid(16, 2, 0xA57E0004)},
    };
}

bool Write(const std::string& path, const assets::Picture& picture) {
    const std::vector<std::uint8_t> bytes = platform::bmp::Encode24(assets::ToImage(picture));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) std::cerr << path << ": cannot be written\n";
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_assets OUTPUT_FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool sound = true;
    for (const Asset& asset : DrawAll()) {
        const std::string path = game::PathIn(folder, asset.file);
        sound = Write(path, asset.picture) &&
                assets::VerifyFile(path, asset.picture, asset.keyed, asset.file.cellsAcross) &&
                sound;
    }
    return sound ? 0 : 1;
}
