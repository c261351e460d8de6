/*
 * Crosses several ways of damaging a bitmap file with each of the game's pictures, and checks that
 * the program then ends with status 2, an empty standard output and a single error line that
 * begins with the file's path. A Spoiling acts on the file on disk, so it has to run after
 * ProgramFolder has put the good pictures there and before the program starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/program/program_folder.h"

// The real program in a folder of its own, with one of its six pictures spoiled at a time.
namespace game_test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kHeadersSize = 14 + 40;  // file header and info header of a 24-bit file
// The info header begins at byte 14 with its own four-byte size, and the width comes next.
constexpr std::size_t kWidthOffset = 18;

Bytes ReadBytes(const fs::path& path) {
    const std::string text = test_support::ReadText(path);
    return Bytes(text.begin(), text.end());
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

struct Spoiling {
    const char* name;
    // Replaces the good file at `path` by the bad one.
    std::function<void(const fs::path& path)> apply;
};

// Lets GoogleTest show a parameter by its name instead of a pointer's value.
void PrintTo(const Spoiling* spoiling, std::ostream* os) { *os << spoiling->name; }

// A good file becomes a bad one of the same name.
Spoiling Rewrite(const char* name, std::function<Bytes(Bytes)> change) {
    // `change` is captured by value because the returned function outlives this call. The file is
    // read in full before WriteBytes opens it, which empties it.
    return {name, [change](const fs::path& path) { WriteBytes(path, change(ReadBytes(path))); }};
}

const Spoiling kSpoilings[] = {
    Rewrite("truncated",
            [](Bytes b) {
                // Keeps the headers and half of what follows: 1054 bytes become 54 + 1000 / 2 =
                // 554. The file must hold at least 54 bytes, or the unsigned subtraction wraps.
                b.resize(kHeadersSize + (b.size() - kHeadersSize) / 2);
                return b;
            }),
    Rewrite("empty", [](Bytes) { return Bytes{}; }),
    Rewrite("headers_without_pixels",
            [](Bytes b) {
                b.resize(kHeadersSize);
                return b;
            }),
    Rewrite("width_100000",
            [](Bytes b) {
                // Only the stated width changes. One row of 24-bit pixels would now take 300,000
                // bytes, while the pixel data stays as long as it was.
                const std::int32_t width = 100000;
                std::memcpy(b.data() + kWidthOffset, &width, sizeof width);
                return b;
            }),
    {"a_directory",
     [](const fs::path& path) {
         // The file has to go first, since a directory cannot take a name that is in use.
         fs::remove(path);
         fs::create_directory(path);
     }},
};

class BadAssetTest : public testing::TestWithParam<std::tuple<const Spoiling*, game::Asset>> {};

TEST_P(BadAssetTest, GivesOneLineNamingTheFileAndWhyAndStatus2) {
    const auto [spoiling, asset] = GetParam();
    const ProgramFolder folder;
    const fs::path spoiled = folder.path() / asset.file;
    spoiling->apply(spoiled);

    const ProgramRun run = folder.Run("--headless --frames 3");
    ASSERT_NE(run.status, -1) << "ended by a signal, raw status " << run.raw;
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");

    const std::string& err = run.err;
    const std::string start = "asteroids: " + spoiled.string() + ": ";
    // Searching backwards from position 0 can match only there, so this tests how the line starts.
    EXPECT_EQ(err.rfind(start, 0), 0u) << err;
    // The 1 stands for the newline: a path followed by nothing but a line end fails.
    EXPECT_GT(err.size(), start.size() + 1) << "a reason follows the path: " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.back(), '\n') << err;
}

// Hands out pointers into kSpoilings, which lives as long as the process, so the parameters stay
// valid while the tests run.
std::vector<const Spoiling*> AllSpoilings() {
    std::vector<const Spoiling*> all;
    for (const Spoiling& s : kSpoilings) all.push_back(&s);
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    EachAssetInTurn, BadAssetTest,
    testing::Combine(testing::ValuesIn(AllSpoilings()), testing::ValuesIn(game::kAssets)),
    [](const auto& info) {
        return test_support::ParamName(std::string(std::get<0>(info.param)->name) + "_" +
                                       std::get<1>(info.param).file);
    });

}  // namespace
}  // namespace game_test
