/*
 * Draws the same random transfer twice, once through BitBlt with a chosen kernel set and once
 * through a plain loop over pixels, and compares the whole destination bitmaps. The fixture
 * selects the kernel set before the test and restores the widest one afterwards, since the choice
 * outlives a test. Both sides start from the same grids and the same background and text colours,
 * so a difference comes from the transfer itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/blit/testing.h"
#include "platform/gdi.h"
#include "tests/support/memory_surface.h"
#include "tests/support/pixels.h"

// The transfer kernels against a per-pixel model of BitBlt, on random rectangles at odd offsets
// over bitmaps wide enough to cross several 64-pixel words; every kernel set the processor has.
namespace {

using namespace platform;
using test_support::MemorySurface;
using test_support::Grid;

constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr std::uint32_t kRops[] = {SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, WHITENESS};
// Few colours, so that source pixels often equal the background colour.
constexpr COLORREF kPalette[] = {0x00FFFFFF, 0x00000000, 0x000000FF, 0x00123456, 0x00FF00FF};

struct Blit {
    std::int32_t x, y, w, h, x1, y1;
    std::uint32_t rop;
};

COLORREF Apply(std::uint32_t rop, COLORREF d, COLORREF s) {
    switch (rop) {
    case SRCCOPY: return s;
    case SRCPAINT: return d | s;
    case SRCAND: return d & s;
    case SRCINVERT: return d ^ s;
    default: return kWhite;
    }
}

// What BitBlt must leave in `dst`: each destination pixel inside the rectangle whose source
// pixel lies inside the source takes the rule's result; one-bit values are black and white.
Grid Model(const Grid& dst, bool dstMono, COLORREF dstBk, COLORREF dstText, const Grid& src,
           bool srcMono, COLORREF srcBk, const Blit& b) {
    const bool whiteness = b.rop == WHITENESS;
    std::int64_t x = b.x, y = b.y, w = b.w, h = b.h, x1 = b.x1, y1 = b.y1;
    // A negative width covers pixels leftwards from x inclusive: x = 10, w = -3 becomes x = 8, w =
    // 3, that is 8, 9 and 10, and x1 moves by the same -2. The sign of w is changed last because
    // both shifts read the negative value.
    if (w < 0) x += w + 1, x1 += w + 1, w = -w;
    if (h < 0) y += h + 1, y1 += h + 1, h = -h;
    Grid out = dst;
    for (std::int64_t py = 0; py < dst.height; ++py) {
        for (std::int64_t px = 0; px < dst.width; ++px) {
            if (px < x || px >= x + w || py < y || py >= y + h) continue;
            const std::int64_t sx = px - x + x1, sy = py - y + y1;
            COLORREF s = 0;
            // WHITENESS reads no source, so the source's edges do not clip it; for the other rules
            // a pixel outside the source leaves the destination as it was.
            if (!whiteness) {
                if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height) continue;
                s = src.at(std::int32_t(sx), std::int32_t(sy));
                // To one bit, the source's background colour becomes white and other colours
                // black; from one bit, white takes the destination's background colour and black
                // its text colour. Equal formats pass unchanged.
                if (dstMono && !srcMono) s = s == srcBk ? kWhite : 0;
                if (!dstMono && srcMono) s = s == kWhite ? dstBk : dstText;
            }
            COLORREF& d = out.pixels[py * dst.width + px];
            d = Apply(b.rop, d, s);
        }
    }
    return out;
}

class Kernels : public testing::TestWithParam<std::tuple<std::string_view, bool, bool>> {
protected:
    void SetUp() override {
        const std::string_view set = std::get<0>(GetParam());
        if (!blit::UseKernelSet(set))
            GTEST_SKIP() << "this processor lacks the " << set << " kernels";
    }
    void TearDown() override { blit::UseWidestKernelSet(); }  // the program's own choice
};

TEST_P(Kernels, MatchThePerPixelModel) {
    const auto [set, dstMono, srcMono] = GetParam();
    // The seed depends on the formats alone, from 1 for colour to colour up to 4 for mono to mono,
    // so the kernel sets meet the same rounds and a failure can be repeated.
    std::mt19937 random(dstMono * 2 + srcMono + 1);
    const auto between = [&](std::int32_t lo, std::int32_t hi) {
        return std::uniform_int_distribution<std::int32_t>(lo, hi)(random);
    };
    const auto randomGrid = [&](bool mono) {
        Grid grid{between(1, 200), between(1, 4), {}};
        for (std::int32_t i = 0; i < grid.width * grid.height; ++i)
            grid.pixels.push_back(mono ? (random() & 1 ? kWhite : 0) : kPalette[between(0, 4)]);
        return grid;
    };
    for (int round = 0; round < 400; ++round) {
        const Grid dstGrid = randomGrid(dstMono);
        const Grid srcGrid = randomGrid(srcMono);
        MemorySurface dst(dstMono, dstGrid);
        MemorySurface src(srcMono, srcGrid);
        const COLORREF dstBk = kPalette[between(0, 4)], dstText = kPalette[between(0, 4)];
        const COLORREF srcBk = kPalette[between(0, 4)];
        SetBkColor(dst.dc(), dstBk);
        SetTextColor(dst.dc(), dstText);
        SetBkColor(src.dc(), srcBk);
        // Left edges start up to 70 pixels outside, more than a 64-pixel word, and widths run from
        // -220 to 220, past the widest bitmap and through zero. The braces fix the order in which
        // the random numbers are drawn.
        const Blit b{between(-70, dstGrid.width + 5), between(-2, 4),
                     between(-220, 220),             between(-5, 5),
                     between(-70, srcGrid.width + 5), between(-2, 4),
                     kRops[between(0, 4)]};

        BitBlt(dst.dc(), b.x, b.y, b.w, b.h, src.dc(), b.x1, b.y1, b.rop);

        const Grid expected = Model(dstGrid, dstMono, dstBk, dstText, srcGrid, srcMono, srcBk, b);
        const Grid actual = dst.pixels();
        ASSERT_EQ(actual, expected) << "round " << round << ": BitBlt(" << b.x << ", " << b.y
                                    << ", " << b.w << ", " << b.h << ", src " << b.x1 << ", "
                                    << b.y1 << ", rop " << std::hex << b.rop << ") from "
                                    << std::dec << srcGrid.width << " x " << srcGrid.height;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FormatPairs, Kernels,
    testing::Combine(testing::ValuesIn(blit::KernelSetNames()), testing::Bool(), testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param)) +
               (std::get<1>(info.param) ? "MonoDst" : "ColourDst") +
               (std::get<2>(info.param) ? "MonoSrc" : "ColourSrc");
    });

}  // namespace
