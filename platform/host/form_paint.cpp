/*
 * Paints a form's background and captions straight into a pixel buffer, without a DC. The
 * background goes first and the labels follow in list order, so a later label covers an earlier
 * one where they overlap. Each set glyph bit becomes one small Fill, which does the clipping at
 * the surface's edges.
 */
#include "platform/host/form_paint.h"

#include <algorithm>
#include <cstdint>

#include "platform/host.h"
#include "platform/host/font.h"
#include "platform/numeric.h"

namespace platform {

namespace {

// Glyphs are drawn at twice their size, a blank column apart.
constexpr std::int32_t kScale = 2;
constexpr std::int32_t kGlyphHeight = kGlyphRows * kScale;
// (5 + 1) * 2 = 12 pixels from one character to the next, the last 2 of them blank.
constexpr std::int32_t kAdvance = (kGlyphColumns + 1) * kScale;
constexpr std::uint32_t kTextColour = 0x00000000;

void DrawGlyph(const PixelBuffer& surface, const Glyph& glyph, std::int32_t x, std::int32_t y) {
    // With 5 columns this is bit 4; shifted right by `col`, it reaches bit 0 at the last column.
    constexpr unsigned kLeftmost = 1u << (kGlyphColumns - 1);
    for (std::int32_t row = 0; row < kGlyphRows; ++row)
        for (std::int32_t col = 0; col < kGlyphColumns; ++col)
            if (glyph[static_cast<std::size_t>(row)] & (kLeftmost >> col))
                Fill(surface, {x + col * kScale, y + row * kScale, kScale, kScale}, kTextColour);
}

void DrawLabel(const PixelBuffer& surface, const Label& label) {
    const std::int32_t left = TwipsToPixels(label.left, Screen::TwipsPerPixelX());
    const std::int32_t top = TwipsToPixels(label.top, Screen::TwipsPerPixelY());
    const std::int32_t height = TwipsToPixels(label.height, Screen::TwipsPerPixelY());
    std::int32_t x = left + 1;
    // Centres the 14-pixel text: a height of 20 starts it 3 pixels down. A height of 10 would give
    // -2, so the maximum keeps the text from starting above its label.
    const std::int32_t y = top + std::max(0, (height - kGlyphHeight) / 2);
    for (const char character : label.caption) {
        if (x >= surface.width) break;  // the rest of the caption is off the surface
        DrawGlyph(surface, GlyphOf(character), x, y);
        x += kAdvance;
    }
}

}  // namespace

void PaintClientArea(const PixelBuffer& surface, COLORREF backColor,
                     std::span<const Label> labels) {
    if (surface.pixels == nullptr) return;
    Fill(surface, {0, 0, surface.width, surface.height}, ToStored(backColor));
    for (const Label& label : labels) DrawLabel(surface, label);
}

}  // namespace platform
