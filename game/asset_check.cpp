#include "game/asset_check.h"

#include <filesystem>

#include "game/assets.h"
#include "platform/bmp/bmp.h"

std::optional<std::string> CheckAssets(const std::string& folder) {
    for (const game::Asset& asset : game::kAssets) {
        const std::string path = folder + "/" + asset.file;
        if (platform::bmp::ReadFile(path)) continue;
        std::error_code ignored;
        const bool exists = std::filesystem::exists(path, ignored);
        return path + ": " + (exists ? "not a bitmap the program can read" : "not found");
    }
    return std::nullopt;
}
