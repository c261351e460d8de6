/*
 * Builds bitmap files in memory for the decoder's tests: DecodeCases gives readable files with the
 * size, mono flag and pixels expected from them, and MalformedCases gives files that must be
 * refused. A case starts from a Header, which File turns into bytes together with pixel data or
 * run-length codes; the Add functions append their groups to one vector. Expected pixels run from
 * the top row down, while stored rows start at the bottom unless the height is negative, so the
 * two often look reversed.
 */
#pragma once

#include <string>
#include <vector>
#include <utility>

#include "platform/bmp/bmp.h"
#include "tests/platform/bmp/bmp_files.h"

// Every variant the decoder reads, and files it must refuse.
namespace bmp_test {

inline constexpr std::uint32_t kRle8 = 1;
inline constexpr std::uint32_t kRle4 = 2;
inline constexpr std::uint32_t kBitfields = 3;

// Low byte first, so 0x07E0 becomes E0 07. No row padding is added: an odd number of 16-bit pixels
// has to go through Rows to reach a multiple of four bytes.
inline Bytes Le16(std::initializer_list<std::uint16_t> values) {
    Bytes out;
    for (std::uint16_t v : values) out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
    return out;
}

// Low byte first. A row of 32-bit pixels is a multiple of four bytes at any width, so the result
// can serve as pixel data without Rows.
inline Bytes Le32(std::initializer_list<std::uint32_t> values) {
    Bytes out;
    for (std::uint32_t v : values)
        out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                               std::uint8_t(v >> 24)});
    return out;
}

inline void AddHeaderSizeCases(std::vector<DecodeCase>& cases) {
    // The rows and the expected pixels are the same for the six sizes, so a failure points at how
    // that header is read.
    for (std::uint32_t size : {12u, 40u, 52u, 56u, 108u, 124u})
        cases.push_back({"24-bit, " + std::to_string(size) + "-byte header",
                         File(Rgb3x2Header(size), Rgb3x2BottomUp()), 3, 2, false, kRgb3x2});
    Header topDown = Rgb3x2Header(40);
    // A negative height means that the top row is stored first; the decoded height is still 2.
    topDown.height = -2;
    cases.push_back({"24-bit top-down", File(topDown, Rows({kRgbTopRow, kRgbBottomRow})), 3, 2,
                     false, kRgb3x2});
}

inline void AddPaletteCases(std::vector<DecodeCase>& cases) {
    // The most significant bit is the leftmost pixel. The bottom row 0x0F 0x40 is 00001111 01,
    // giving four D, four G, D, G; the top row 0xA0 0xC0 is 10100000 11. The last six bits of the
    // second byte are beyond the width of 10.
    cases.push_back({"1-bit across a byte boundary",
                     File({.width = 10, .height = 2, .bitCount = 1, .palette = {D, G}},
                          Rows({{0x0F, 0x40}, {0xA0, 0xC0}})),
                     10, 2, false,
                     {G, D, G, D, D, D, D, D, G, G, D, D, D, D, G, G, G, G, D, G}});
    // 0x40 starts with the bits 0 and 1, so the two pixels show entry 0 and then entry 1. Mono is
    // expected only for a palette of exactly black, then white.
    cases.push_back({"1-bit black then white is mono",
                     File({.width = 2, .bitCount = 1, .palette = {K, W}}, Rows({{0x40}})), 2, 1,
                     true, {K, W}});
    cases.push_back({"1-bit black then white, core header, is mono",
                     File({.headerSize = 12, .width = 2, .bitCount = 1, .palette = {K, W}},
                          Rows({{0x40}})),
                     2, 1, true, {K, W}});
    cases.push_back({"1-bit white then black is not mono",
                     File({.width = 2, .bitCount = 1, .palette = {W, K}}, Rows({{0x40}})), 2, 1,
                     false, {W, K}});
    // A difference of one in a single channel must be enough to lose the mono flag. The pixels are
    // indices 0 and 1, so the expected picture is the palette itself.
    for (const auto& [name, palette] : {std::pair{"1-bit black then near-white is not mono",
                                                  std::vector<std::uint32_t>{K, 0xFEFFFF}},
                                        std::pair{"1-bit near-black then white is not mono",
                                                  std::vector<std::uint32_t>{0x000001, W}}})
        cases.push_back({name, File({.width = 2, .bitCount = 1, .palette = palette},
                                    Rows({{0x40}})),
                         2, 1, false, palette});
    cases.push_back({"1-bit one-entry palette is not mono, index 1 black",
                     File({.width = 2, .bitCount = 1, .colorsUsed = 1, .palette = {W}},
                          Rows({{0x40}})),
                     2, 1, false, {W, K}});
    // The high four bits come first: 0x12 0xF0 holds the indices 1, 2 and 15, and its last four
    // bits are beyond the width of 3.
    cases.push_back({"4-bit full palette",
                     File({.width = 3, .bitCount = 4, .palette = FullPalette({K, R, G}, 16)},
                          Rows({{0x12, 0xF0}})),
                     3, 1, false, {R, G, D}});
    cases.push_back({"8-bit core header, 3-byte entries",
                     File({.headerSize = 12, .width = 2, .height = 2, .bitCount = 8,
                           .palette = FullPalette({R, G, B, W}, 256)},
                          Rows({{2, 3}, {0, 1}})),
                     2, 2, false, {R, G, B, W}});
    cases.push_back({"8-bit index beyond the palette is black",
                     File({.width = 4, .bitCount = 8, .colorsUsed = 2, .palette = {R, G}},
                          Rows({{0, 1, 2, 255}})),
                     4, 1, false, {R, G, K, K}});
    std::vector<std::uint32_t> clamped = FullPalette({R}, 256);
    // Only the last of the 256 entries is G, so the second pixel is right only if the palette is
    // read to its end and not beyond.
    clamped[255] = G;
    cases.push_back({"8-bit colour count above 256 is clamped",
                     File({.width = 2, .bitCount = 8, .colorsUsed = 300, .palette = clamped},
                          Rows({{0, 255}})),
                     2, 1, false, {R, G}});
}

inline void AddOffsetCases(std::vector<DecodeCase>& cases) {
    const Header twoColours = {.width = 2, .bitCount = 8, .colorsUsed = 2, .palette = {R, G}};
    // The headers and the two palette entries end at 14 + 40 + 8 = 62. The offsets 20 and 58 fall
    // before that and 68 leaves a gap of 6 bytes, yet the same two pixels are expected from all
    // three.
    const std::pair<const char*, std::uint32_t> offsets[] = {
        {"bfOffBits inside the headers", 20},
        {"bfOffBits inside the palette", 14 + 40 + 4},
        {"bfOffBits past a gap", 14 + 40 + 8 + 6},
    };
    for (const auto& [name, offBits] : offsets) {
        Header header = twoColours;
        header.offBits = offBits;
        cases.push_back({name, File(header, Rows({{1, 0}})), 2, 1, false, {G, R}});
    }
}

inline void AddMaskedCases(std::vector<DecodeCase>& cases) {
    // Five bits widen to eight by repeating their top bits: in 0x4210 each channel is 16, and 16 *
    // 8 + 16 / 4 = 132, which is 0x84. In 0x8001 only the blue 1 counts, giving 8.
    cases.push_back({"16-bit default 5-5-5, top bit ignored",
                     File({.width = 4, .bitCount = 16}, Le16({0x7FFF, 0x7C00, 0x4210, 0x8001})),
                     4, 1, false, {W, R, 0x848484, 0x000008}});
    // Green has six bits here, so its lowest step is 4 where that of red and blue is 8. Three
    // pixels take 6 bytes, which Rows pads to 8.
    cases.push_back({"16-bit 5-6-5 masks after a 40-byte header",
                     File({.width = 3, .bitCount = 16, .compression = kBitfields,
                           .masks = {0xF800, 0x07E0, 0x001F}},
                          Rows({Le16({0x07E0, 0x0020, 0x0801})})),
                     3, 1, false, {G, 0x000400, 0x080008}});
    // Four bits widen by doubling the digit: 0x0120 has red 1 and green 2, giving 0x112200.
    cases.push_back({"16-bit 4-4-4 masks in a 56-byte header, alpha ignored",
                     File({.headerSize = 56, .width = 3, .bitCount = 16, .compression = kBitfields,
                           .masks = {0x0F00, 0x00F0, 0x000F, 0xF000}},
                          Rows({Le16({0xFF00, 0x0001, 0x0120})})),
                     3, 1, false, {R, 0x000011, 0x112200}});
    // A channel of one bit is either 0 or 255: 0x0005 sets red and blue, 0x0002 sets green.
    cases.push_back({"16-bit one-bit masks in a 52-byte header",
                     File({.headerSize = 52, .width = 2, .bitCount = 16, .compression = kBitfields,
                           .masks = {0x0004, 0x0002, 0x0001}},
                          Le16({0x0005, 0x0002})),
                     2, 1, false, {0xFF00FF, G}});
    cases.push_back({"32-bit fourth byte ignored",
                     File({.width = 2, .bitCount = 32},
                          Bytes{0x56, 0x34, 0x12, 0xAB, 0, 0, 0xFF, 0xFF}),
                     2, 1, false, {D, R}});
    // The masks put red in the second byte, green in the third and blue in the fourth, so
    // 0x00123400 has red 0x34 and green 0x12. A decoder that assumed the usual order would fail.
    cases.push_back({"32-bit masks after a 40-byte header",
                     File({.width = 2, .bitCount = 32, .compression = kBitfields,
                           .masks = {0x0000FF00, 0x00FF0000, 0xFF000000}},
                          Le32({0xFF000000, 0x00123400})),
                     2, 1, false, {B, 0x341200}});
    // The blue value 0x201 is 513, and dropping its two lowest bits leaves 128, or 0x80. The third
    // pixel sets only bits outside the masks and is therefore black.
    cases.push_back({"32-bit 10-10-10 masks in a 108-byte header keep the top 8 bits",
                     File({.headerSize = 108, .width = 3, .bitCount = 32, .compression = kBitfields,
                           .masks = {0x3FF00000, 0x000FFC00, 0x000003FF}},
                          Le32({0x3FF00000, 0x00000201, 0xC0000000})),
                     3, 1, false, {R, 0x000080, K}});
    cases.push_back({"32-bit masks in a 124-byte header ignored without BI_BITFIELDS",
                     File({.headerSize = 124, .width = 1, .bitCount = 32,
                           .masks = {0x0000000F, 0x000000F0, 0x00000F00}},
                          Le32({0x00123456})),
                     1, 1, false, {D}});
}

inline void AddRleCases(std::vector<DecodeCase>& cases) {
    const Header rle8 = {.bitCount = 8, .compression = kRle8, .colorsUsed = 4,
                         .palette = {D, R, G, B}};
    auto file = [&rle8](std::int32_t width, std::int32_t height, Bytes codes) {
        Header header = rle8;
        header.width = width;
        header.height = height;
        return File(header, codes);
    };
    // Three R fill part of the bottom row and the line ends. The delta moves one right and one up,
    // to the second pixel of the top row, where the absolute run G, B, G (padded by one byte) and
    // a single R follow. Pixels passed over are K, not palette entry 0, which is D.
    cases.push_back({"RLE8 run, end of line, delta, padded absolute run, end of bitmap",
                     file(5, 3, {3, 1, 0, 0, 0, 2, 1, 1, 0, 3, 2, 3, 2, 0, 1, 1, 0, 1}), 5, 3,
                     false, {K, G, B, G, R, K, K, K, K, K, R, R, R, K, K}});
    // The run of 5 draws 3 pixels and the next code finds no room either; the end of line then
    // moves up as usual, so the top row still gets its B. An overlong run does not stop the
    // decoding.
    cases.push_back({"RLE8 run past the row's end is cut there",
                     file(3, 2, {5, 1, 1, 2, 0, 0, 1, 3, 0, 1}), 3, 2, false,
                     {B, K, K, R, R, R}});
    cases.push_back({"RLE8 absolute run past the row's end draws what fits, then ends",
                     file(3, 2, {0, 0, 1, 1, 0, 3, 2, 3, 2, 0, 1, 3, 0, 1}), 3, 2, false,
                     {R, G, B, K, K, K}});
    // There is no end-of-bitmap code, and the file is still valid because the delta has already
    // left the picture.
    cases.push_back({"RLE8 delta past the last row ends the decoding",
                     file(2, 1, {2, 1, 0, 2, 0, 5}), 2, 1, false, {R, R}});
    cases.push_back({"RLE8 codes after the last row's end of line are ignored",
                     file(2, 1, {1, 2, 0, 0, 1, 3}), 2, 1, false, {G, K}});
    Header rle4 = {.width = 5, .height = 3, .bitCount = 4, .compression = kRle4, .colorsUsed = 4,
                   .palette = {D, R, G, B}};
    // A run alternates the two halves of its byte: 5, 0x12 gives R, G, R, G, R. An absolute run of
    // 3 takes two bytes and needs no padding; one of 5 takes three bytes and gets a fourth.
    cases.push_back({"RLE4 runs and absolute runs, odd and padded",
                     File(rle4, {5, 0x12, 0, 0, 0, 3, 0x32, 0x10, 2, 0x33, 0, 0, 0, 5, 0x12, 0x31,
                                 0x20, 0, 0, 1}),
                     5, 3, false, {R, G, B, R, G, B, G, R, B, B, R, G, R, G, R}});
    rle4.height = 2;
    rle4.width = 3;
    // The run of 3 starts at the second pixel, so only G and B fit. The codes after it would fill
    // the top row with B; that it stays K shows that the decoding stopped, unlike after an
    // overlong ordinary run.
    cases.push_back({"RLE4 absolute run past the row's end draws what fits, then ends",
                     File(rle4, {1, 0x11, 0, 3, 0x23, 0x10, 0, 0, 3, 0x33, 0, 1}), 3, 2, false,
                     {K, K, K, R, G, B}});
}

// A colour of its own for each pixel of a picture up to 256 pixels wide.
inline std::uint32_t Distinct(std::int32_t x, std::int32_t y) {
    // y fills the red byte and x the green one, so (2, 1) gives 0x01025A. An x of 256 would run
    // into the bits of y.
    return static_cast<std::uint32_t>(y) << 16 | static_cast<std::uint32_t>(x) << 8 | 0x5A;
}

// Pictures whose rows run past the first kHeaderBytes of their file, what a header read takes,
// with and without a palette. Their rows of 40 pixels need no padding.
inline void AddLongerThanTheHeaderReadCases(std::vector<DecodeCase>& cases) {
    constexpr std::int32_t width = 40;
    // One row more than the division gives already exceeds kHeaderBytes, so with two more the last
    // row lies wholly beyond it, even before the headers are counted.
    const auto rgbHeight = static_cast<std::int32_t>(platform::bmp::kHeaderBytes / (width * 3) + 2);
    Bytes rgbRows;  // bottom-up
    // The shifts 0, 8 and 16 write blue, green and red, the order in which a 24-bit pixel is
    // stored.
    for (std::int32_t y = rgbHeight - 1; y >= 0; --y)
        for (std::int32_t x = 0; x < width; ++x)
            for (int shift : {0, 8, 16}) rgbRows.push_back(std::uint8_t(Distinct(x, y) >> shift));
    std::vector<std::uint32_t> rgbPixels;
    for (std::int32_t y = 0; y < rgbHeight; ++y)
        for (std::int32_t x = 0; x < width; ++x) rgbPixels.push_back(Distinct(x, y));
    cases.push_back({"24-bit rows past the header read",
                     File({.width = width, .height = rgbHeight}, rgbRows), width, rgbHeight, false,
                     rgbPixels});

    std::vector<std::uint32_t> palette;
    for (std::int32_t i = 0; i < 256; ++i) palette.push_back(Distinct(i, 0xA5));
    const auto indexedHeight = static_cast<std::int32_t>(platform::bmp::kHeaderBytes / width + 2);
    Bytes indices;  // top-down
    std::vector<std::uint32_t> indexedPixels;
    for (std::int32_t y = 0; y < indexedHeight; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            // The index wraps at 256, so x + 3 * y = 279 becomes 23. The step of 3 for each row
            // makes neighbouring rows differ, so a row read from the wrong place shows up.
            indices.push_back(std::uint8_t(x + 3 * y));
            indexedPixels.push_back(palette[std::uint8_t(x + 3 * y)]);
        }
    cases.push_back({"8-bit full palette, rows past the header read",
                     File({.width = width, .height = -indexedHeight, .bitCount = 8,
                           .palette = palette},
                          indices),
                     width, indexedHeight, false, indexedPixels});
}

inline std::vector<DecodeCase> DecodeCases() {
    std::vector<DecodeCase> cases;
    AddHeaderSizeCases(cases);
    AddPaletteCases(cases);
    AddOffsetCases(cases);
    AddMaskedCases(cases);
    AddRleCases(cases);
    AddLongerThanTheHeaderReadCases(cases);
    return cases;
}

// The size must not exceed the file's, since resize would otherwise append zeros instead of
// cutting.
inline Bytes Truncated(Bytes file, std::size_t size) {
    file.resize(size);
    return file;
}

// Works on its own copy, so one valid file can serve as the base for several broken ones.
inline Bytes WithU32(Bytes file, std::size_t at, std::uint32_t value) {
    PutLE(file, at, value, 4);
    return file;
}

inline void AddTruncatedCases(std::vector<MalformedCase>& cases) {
    const Bytes rgb = File(Rgb3x2Header(40), Rgb3x2BottomUp());
    Bytes noSignature = rgb;
    noSignature[1] = 'A';
    cases.push_back({"empty", {}});
    cases.push_back({"no BM signature", noSignature});
    // Offset 14 is where the info header begins, right after the file header, and its first field
    // is its own size.
    cases.push_back({"header size 64", WithU32(rgb, 14, 64)});
    cases.push_back({"header size 0", WithU32(rgb, 14, 0)});
    cases.push_back({"ends inside the file header", Truncated(rgb, 10)});
    cases.push_back({"ends inside the info header", Truncated(rgb, 30)});
    // The size after the file marks cases whose headers can still be read and only the pixel data
    // falls short. A row has 9 colour bytes and 3 of padding, so cutting 4 also takes a colour
    // byte of the top row.
    cases.push_back({"ends inside the pixel rows", Truncated(rgb, rgb.size() - 4), {{3, 2}}});
    // Without a colour count, 8 bits mean 256 entries of 4 bytes, or 1024 bytes; the file has 16
    // entries and 4 more bytes.
    cases.push_back({"ends inside the palette",
                     File({.bitCount = 8, .palette = FullPalette({}, 16)}, {0, 0, 0, 0})});
    cases.push_back({"ends inside the core palette",
                     File({.headerSize = 12, .bitCount = 8, .palette = FullPalette({}, 100)},
                          {0, 0, 0, 0})});
    // The three masks take 12 bytes after the 40-byte header, and the cut leaves 6 of them.
    cases.push_back({"ends inside the bit-field masks",
                     Truncated(File({.bitCount = 16, .compression = kBitfields,
                                     .masks = {0x7C00, 0x03E0, 0x001F}},
                                    {0, 0, 0, 0}),
                               14 + 40 + 6)});
    cases.push_back({"16384 x 16384 without its pixel rows",
                     File({.width = 16384, .height = 16384}, {0, 0, 0, 0})});
    // These 33,554,432 pixels are within what a header may ask for, so the size is still expected,
    // although no rows follow.
    cases.push_back({"8192 x 4096 without its pixel rows",
                     File({.width = 8192, .height = 4096, .bitCount = 32}, {}), {{8192, 4096}}});
}

inline void AddSizeCases(std::vector<MalformedCase>& cases) {
    // Either side may be at most 16384, and a negative height is measured without its sign. The
    // smallest 32-bit integer has no positive counterpart, so it must be refused before it is
    // negated.
    const std::pair<std::int32_t, std::int32_t> sizes[] = {
        {0, 1}, {-1, 1}, {1, 0}, {16385, 1}, {1, 16385}, {1, -16385},
        {1, std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& [width, height] : sizes)
        cases.push_back({"size " + std::to_string(width) + " x " + std::to_string(height),
                         File({.width = width, .height = height}, Bytes(64, 0))});
    cases.push_back({"core header width 0",
                     File({.headerSize = 12, .width = 0, .bitCount = 24}, Bytes(64, 0))});
    // Run-length codes that end at once make a short file of any size: the header must refuse
    // more pixels in all than a picture may have.
    for (const auto& [width, height] : {std::pair{16384, 4097}, std::pair{8193, 8193}}) {
        // Neither side is above 16384, so only the product can be at fault: 67,125,248 and
        // 67,125,249 pixels, both just over 8192 * 8192 = 67,108,864.
        cases.push_back({"RLE8 size " + std::to_string(width) + " x " + std::to_string(height),
                         File({.width = width, .height = height, .bitCount = 8,
                               .compression = kRle8, .colorsUsed = 2, .palette = {K, W}},
                              {0, 1})});
    }
}

inline Header Masked16(std::vector<std::uint32_t> masks) {
    return {.bitCount = 16, .compression = kBitfields, .masks = std::move(masks)};
}

inline void AddFormatCases(std::vector<MalformedCase>& cases) {
    for (std::uint16_t bits : {0, 2, 3, 5, 6, 7, 64})
        cases.push_back({"bit count " + std::to_string(bits),
                         File({.bitCount = bits, .palette = FullPalette({}, 8)}, Bytes(64, 0))});
    // The overlapping masks share the bit 0x0400. In the non-contiguous one, 0x7C01 has a stray
    // lowest bit, and the last mask is 0x001C to keep clear of it, so that the gap is the only
    // fault.
    const std::pair<const char*, Header> formats[] = {
        {"JPEG inside a bitmap", {.compression = 4}},
        {"PNG inside a bitmap", {.compression = 5}},
        {"compression 6", {.compression = 6}},
        {"compression 0xFFFFFFFF", {.compression = 0xFFFFFFFF}},
        {"RLE8 on 4 bits", {.bitCount = 4, .compression = kRle8}},
        {"RLE4 on 8 bits", {.bitCount = 8, .compression = kRle4}},
        {"RLE8 on 24 bits", {.compression = kRle8}},
        {"BI_BITFIELDS on 24 bits", {.compression = kBitfields, .masks = {0xFF0000, 0xFF00, 0xFF}}},
        {"BI_BITFIELDS on 8 bits",
         {.bitCount = 8, .compression = kBitfields, .masks = {0xE0, 0x1C, 0x03}}},
        {"top-down RLE8", {.height = -1, .bitCount = 8, .compression = kRle8}},
        {"empty mask", Masked16({0, 0x03E0, 0x001F})},
        {"overlapping masks", Masked16({0x7C00, 0x07E0, 0x001F})},
        {"non-contiguous mask", Masked16({0x7C01, 0x03E0, 0x001C})},
    };
    for (const auto& [name, header] : formats) {
        Header full = header;
        // A complete palette for the bit count keeps the file from being refused for a short one
        // instead of for its format.
        if (full.bitCount <= 8) full.palette = FullPalette({}, 1u << full.bitCount);
        cases.push_back({name, File(full, {0, 1, 0, 1, 0, 0, 0, 0})});
    }
}

inline void AddRleTruncatedCases(std::vector<MalformedCase>& cases) {
    const Header rle8 = {.width = 2, .height = 2, .bitCount = 8, .compression = kRle8,
                         .colorsUsed = 2, .palette = {R, G}};
    // The first codes fill the bottom row and then stop. The absolute run promises 4 indices and
    // has 2, and the delta has its step to the right but not the one upwards.
    const std::pair<const char*, Bytes> codes[] = {
        {"RLE8 ends without end of bitmap", {2, 1}},
        {"RLE8 ends inside a code", {2, 1, 0}},
        {"RLE8 ends inside an absolute run", {0, 4, 1, 1}},
        {"RLE8 ends inside a delta", {0, 2, 1}},
    };
    for (const auto& [name, data] : codes) cases.push_back({name, File(rle8, data), {{2, 2}}});
    Header farOffset = rle8;
    farOffset.offBits = 10000;
    Bytes shortFile = File(farOffset, {0, 1});
    // Cut to 64 bytes: headers, two palette entries and two bytes of codes. The offset 10000
    // therefore points past the end, whatever File did to honour it.
    shortFile.resize(14 + 40 + 8 + 2);
    cases.push_back({"RLE8 bfOffBits past the end of the file", shortFile, {{2, 2}}});
}

inline std::vector<MalformedCase> MalformedCases() {
    std::vector<MalformedCase> cases;
    AddTruncatedCases(cases);
    AddSizeCases(cases);
    AddFormatCases(cases);
    AddRleTruncatedCases(cases);
    return cases;
}

}  // namespace bmp_test
