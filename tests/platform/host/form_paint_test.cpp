#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/host/form_paint.h"

namespace {

constexpr std::int32_t kCell = 12;    // a character's advance in pixels
constexpr std::int32_t kHeight = 16;  // the text's 14 rows and a row above and below

// A caption painted on a white surface just wide enough for it, with its label `left` pixels in
// and one down: one string per row, '#' for a text pixel and '.' for background.
std::vector<std::string> Painted(const std::string& caption, std::int32_t left = 0) {
    const std::int32_t width = 1 + kCell * static_cast<std::int32_t>(caption.size()) + 1;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * kHeight);
    const float twipsX = platform::Screen::TwipsPerPixelX();
    const float twipsY = platform::Screen::TwipsPerPixelY();
    const platform::Label label{"Label", caption, left * twipsX, twipsY, width * twipsX,
                                14 * twipsY};
    platform::PaintClientArea({pixels.data(), width, kHeight, width}, 0x00FFFFFF, {&label, 1});
    std::vector<std::string> rows(kHeight, std::string(static_cast<std::size_t>(width), '.'));
    for (std::int32_t y = 0; y < kHeight; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            if (pixels[static_cast<std::size_t>(y * width + x)] == 0) rows[y][x] = '#';
    return rows;
}

// `art` (7 rows of 6-pixel cells) drawn twice its size where Painted puts its caption.
std::vector<std::string> Scaled(const std::vector<std::string>& art) {
    const std::size_t width = 1 + 2 * art[0].size() + 1;
    std::vector<std::string> rows(kHeight, std::string(width, '.'));
    for (std::size_t y = 0; y < 14; ++y)
        for (std::size_t x = 0; x < 2 * art[0].size(); ++x)
            if (art[y / 2][x / 2] == 'X') rows[1 + y][1 + x] = '#';
    return rows;
}

std::string Grid(const std::vector<std::string>& rows) {
    std::string grid;
    for (const std::string& row : rows) grid += row + '\n';
    return grid;
}

TEST(LabelFont, TheGameLabelKeepsItsPixels) {
    const std::vector<std::string> art = {
        // G     a     m     e
        ".XXX....................",
        "X...X...................",
        "X......XXX..XX.X...XXX..",
        "X.XXX.....X.X.X.X.X...X.",
        "X...X..XXXX.X.X.X.XXXXX.",
        "X...X.X...X.X.X.X.X.....",
        ".XXX...XXXX.X.X.X..XXX..",
    };
    EXPECT_EQ(Grid(Painted("Game")), Grid(Scaled(art)));
}

// `rows` moved `by` pixels to the right (left when negative), background coming in.
std::vector<std::string> Shifted(const std::vector<std::string>& rows, std::int32_t by) {
    std::vector<std::string> shifted;
    for (const std::string& row : rows) {
        const auto width = static_cast<std::int32_t>(row.size());
        std::string moved(row.size(), '.');
        for (std::int32_t x = 0; x < width; ++x)
            if (x - by >= 0 && x - by < width) moved[x] = row[x - by];
        shifted.push_back(moved);
    }
    return shifted;
}

TEST(LabelFont, ACaptionOverTheSurfacesEdgesIsCutThere) {
    // Each cut goes through the middle of a doubled pixel of "B".
    for (const std::int32_t left : {-kCell - 2, 4}) {
        SCOPED_TRACE(testing::Message() << "label at " << left);
        EXPECT_EQ(Grid(Painted("AB", left)), Grid(Shifted(Painted("AB"), left)));
    }
}

TEST(LabelFont, EveryPrintableCharacterButSpaceDrawsInsideItsCell) {
    for (char c = ' '; c <= '~'; ++c) {
        SCOPED_TRACE(testing::Message() << "'" << c << "'");
        const std::vector<std::string> rows = Painted(std::string(1, c));
        int inside = 0;
        int outside = 0;
        for (std::int32_t y = 0; y < kHeight; ++y)
            for (std::int32_t x = 0; x < kCell + 2; ++x) {
                const bool inCell = y >= 1 && y < 15 && x >= 1 && x < 11;
                if (rows[y][x] == '#') ++(inCell ? inside : outside);
            }
        EXPECT_EQ(inside > 0, c != ' ') << Grid(rows);
        EXPECT_EQ(outside, 0) << Grid(rows);
    }
}

TEST(LabelFont, EachCharacterTakesOneAdvanceAndOthersDrawAsSpace) {
    const std::vector<std::string> alone = Painted("A");
    for (const std::string before : {"A", "W", "i", " ", "\t", "\x7F", "\xE9"}) {
        SCOPED_TRACE(testing::Message() << "after character " << (before[0] & 0xFF));
        const bool blank = before[0] <= ' ' || before[0] > '~';
        const std::vector<std::string> rows = Painted(before + "A");
        std::vector<std::string> expected;
        for (std::int32_t y = 0; y < kHeight; ++y)
            expected.push_back((blank ? std::string(kCell, '.') : rows[y].substr(0, kCell)) +
                               alone[y]);
        EXPECT_EQ(Grid(rows), Grid(expected));
    }
}

}  // namespace
