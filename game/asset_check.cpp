#include "game/asset_check.h"

#include <array>
#include <filesystem>

#include "platform/bmp/bmp.h"

namespace {

constexpr std::array<const char*, 6> kAssetFiles = {
    "bck_001.bmp", "m_sh.bmp", "a_exlr.bmp", "a_large.bmp", "a_med.bmp", "a_small.bmp",
};

}  // namespace

std::optional<std::string> CheckAssets(const std::string& folder) {
    for (const char* name : kAssetFiles) {
        const std::string path = folder + "/" + name;
        if (platform::bmp::ReadFile(path)) continue;
        std::error_code ignored;
        const bool exists = std::filesystem::exists(path, ignored);
        return path + ": " + (exists ? "not a bitmap the program can read" : "not found");
    }
    return std::nullopt;
}
