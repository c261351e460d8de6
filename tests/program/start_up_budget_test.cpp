#include "program/start_up_budget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "game/assets.h"
#include "tests/platform/bmp/bmp_files.h"
#include "tests/program/measured_run.h"
#include "tests/program/program_folder.h"
#include "tests/support/sanitizers.h"
#include "tests/support/x_server.h"

// The start-up budget against the real program's peak memory, headless and in a window: a set of
// pictures that the budget just admits stays within it, whatever takes the memory, and a set
// beyond it is refused before any of its pictures is decoded.
namespace game_test {
namespace {

namespace fs = std::filesystem;

#if defined(SPRITE_ADDRESS_SANITIZER)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr int kScreenWidth = 1920;  // the headless screen's size, and the X server's
constexpr int kScreenHeight = 1080;

// A picture in place of a stand-in: all black, so that its file is headers and a hole.
struct BigPicture {
    game::Asset asset;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool mono = false;
    std::int64_t paddedTo = 0;  // the file's length when longer than its pixels need
};

bmp_test::Header HeaderOf(const BigPicture& p) {
    if (!p.mono) return {.width = p.width, .height = p.height};
    return {.width = p.width, .height = p.height, .bitCount = 1,
            .palette = {bmp_test::K, bmp_test::W}};
}

std::int64_t FileBytes(const BigPicture& p) {
    const std::int64_t headers = static_cast<std::int64_t>(bmp_test::File(HeaderOf(p), {}).size());
    const std::int64_t rowBytes = (std::int64_t{p.width} * (p.mono ? 1 : 24) + 31) / 32 * 4;
    return std::max(p.paddedTo, headers + rowBytes * p.height);
}

void Write(const ProgramFolder& folder, const BigPicture& p) {
    fs::resize_file(folder.WriteFile(p.asset.file, bmp_test::File(HeaderOf(p), {})), FileBytes(p));
}

// What the budget sees of the folder's pictures, with `big` in their places.
program::PictureFiles Stated(const ProgramFolder& folder, const std::vector<BigPicture>& big) {
    program::PictureFiles files;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path path = folder.path() / game::kAssets[i].file;
        const std::string text = test_support::ReadText(path);
        const std::vector<std::uint8_t> head(text.begin(), text.end());
        files[i] = {*platform::bmp::ReadDimensions(head), static_cast<std::int64_t>(text.size())};
        for (const BigPicture& p : big)
            if (std::string(p.asset.file) == game::kAssets[i].file)
                files[i] = {{p.width, p.height, p.mono}, FileBytes(p)};
    }
    return files;
}

// Sets of pictures that grow with n, each in its own way towards the budget.
struct Growth {
    const char* name;
    std::function<std::vector<BigPicture>(std::int32_t n)> at;
    std::int32_t largest;  // the largest n whose pictures the decoder reads
};

void PrintTo(const Growth& growth, std::ostream* os) { *os << growth.name; }

const Growth kGrowths[] = {
    {"square_tile",
     [](std::int32_t n) { return std::vector<BigPicture>{{game::kBackgroundTile, n, n}}; }, 8192},
    {"tile_beside_an_n_megabyte_file",
     [](std::int32_t n) {
         return std::vector<BigPicture>{{game::kBackgroundTile, 4096, 4096},
                                        {game::kSmallSheet, 10, 10, false, std::int64_t{n} << 20}};
     },
     256},
    {"small_asteroids_a_row_past_n_huge_pages",
     [](std::int32_t n) { return std::vector<BigPicture>{{game::kSmallSheet, 512, 1024 * n + 1}}; },
     16},
    {"ship_sheet_n_rows_high",
     [](std::int32_t n) { return std::vector<BigPicture>{{game::kShipSheet, 16380, n}}; }, 4096},
    {"one_bit_ship_sheet_n_rows_high",
     [](std::int32_t n) { return std::vector<BigPicture>{{game::kShipSheet, 16380, n, true}}; },
     4096},
};

// The largest n whose set the budget admits.
std::int32_t LargestAdmitted(const ProgramFolder& folder, const Growth& growth) {
    const auto admitted = [&](std::int32_t n) {
        const program::PictureFiles files = Stated(folder, growth.at(n));
        return program::StartUpPeakOf(files, {kScreenWidth, kScreenHeight}, 1).bytes <=
               program::kStartUpBudgetBytes;
    };
    std::int32_t low = 1, high = growth.largest;  // admitted, refused
    while (high - low > 1) {
        const std::int32_t middle = low + (high - low) / 2;
        (admitted(middle) ? low : high) = middle;
    }
    return low;
}

enum class Where { Headless, Window };

std::string NameOf(Where where) { return where == Where::Headless ? "headless" : "in_a_window"; }

// Runs the program headless, or in a window on an X server of the test's own.
template <typename Case>
class RunTest : public testing::TestWithParam<std::tuple<Case, Where>> {
protected:
    void SetUp() override {
        if (std::get<1>(this->GetParam()) == Where::Headless) return;
        if (!test_support::XServer::Installed()) GTEST_SKIP() << "no Xvfb to run an X server";
        server_ = std::make_unique<test_support::XServer>(kScreenWidth, kScreenHeight);
        ASSERT_TRUE(server_->Running()) << server_->Problem();
    }

    MeasuredRun Run(const ProgramFolder& folder) const {
        if (!server_) return RunMeasured(folder, {"--headless", "--frames", "3"});
        return RunMeasured(folder, {"--frames", "3"},
                           {.ordinaryUser = false, .display = server_->Display()});
    }

private:
    std::unique_ptr<test_support::XServer> server_;
};

template <typename Case>
std::string CaseName(const testing::TestParamInfo<std::tuple<Case, Where>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + NameOf(std::get<1>(info.param));
}

using BudgetEdgeTest = RunTest<Growth>;

TEST_P(BudgetEdgeTest, TheLargestSetAdmittedStaysWithinTheBudgetAndTheNextIsRefused) {
    const Growth& growth = std::get<0>(GetParam());
    const ProgramFolder folder;
    const std::int32_t n = LargestAdmitted(folder, growth);
    for (const BigPicture& p : growth.at(n + 1)) Write(folder, p);
    const MeasuredRun refused = Run(folder);
    EXPECT_EQ(refused.status, 2) << "n = " << n + 1 << ": " << refused.err;
    EXPECT_NE(refused.err.find("above its budget of 256 MB"), std::string::npos) << refused.err;

    for (const BigPicture& p : growth.at(n)) Write(folder, p);
    const MeasuredRun admitted = Run(folder);
    ASSERT_EQ(admitted.status, 0) << "n = " << n << ": " << admitted.err;
    if (kSanitized) GTEST_SKIP() << "the sanitizers keep freed memory for a while";
    EXPECT_LE(admitted.peakKilobytes << 10, program::kStartUpBudgetBytes) << "n = " << n;
}

INSTANTIATE_TEST_SUITE_P(Growths, BudgetEdgeTest,
                         testing::Combine(testing::ValuesIn(kGrowths),
                                          testing::Values(Where::Headless, Where::Window)),
                         CaseName<Growth>);

// A set whose start-up would pass the budget.
struct OverBudgetCase {
    const char* name;
    std::vector<BigPicture> pictures;
    std::string line;  // after the folder, as a regular expression
};

void PrintTo(const OverBudgetCase& c, std::ostream* os) { *os << c.name; }

const OverBudgetCase kOverBudget[] = {
    {"tile_beside_a_file_padded_to_256_mb",
     {{game::kBackgroundTile, 5500, 5500},
      {game::kSmallSheet, 10, 10, false, std::int64_t{256} << 20}},
     "/a_small.bmp: a file of 256 MB brings the game's start-up memory to [0-9]+ MB, above its "
     "budget of 256 MB\n"},
    {"one_bit_ship_sheet_of_8192_by_8191",
     {{game::kShipSheet, 8192, 8191, true}},
     "/m_sh.bmp: 8192 x 8191 pixels bring the game's start-up memory to [0-9]+ MB, above its "
     "budget of 256 MB\n"},
};

using OverBudgetTest = RunTest<OverBudgetCase>;

TEST_P(OverBudgetTest, IsRefusedWithoutReadingAPictureWhole) {
    const OverBudgetCase& c = std::get<0>(GetParam());
    const ProgramFolder folder;
    for (const BigPicture& p : c.pictures) Write(folder, p);
    const MeasuredRun run = Run(folder);
    EXPECT_EQ(run.status, 2);
    const std::regex line("asteroids: " + folder.path().string() + c.line);
    EXPECT_TRUE(std::regex_match(run.err, line)) << run.err;
    EXPECT_LT(run.peakKilobytes, 64 * 1024) << "the 256 MB file or image is never held";
}

INSTANTIATE_TEST_SUITE_P(Sets, OverBudgetTest,
                         testing::Combine(testing::ValuesIn(kOverBudget),
                                          testing::Values(Where::Headless, Where::Window)),
                         CaseName<OverBudgetCase>);

}  // namespace
}  // namespace game_test
