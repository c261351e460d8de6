#include "platform/host/form_paint.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/host.h"
#include "platform/numeric.h"

namespace platform {

namespace {

// 5 x 7 glyphs, one row per byte, the leftmost pixel in bit 4; drawn at twice their size.
struct Glyph {
    char character;
    std::array<std::uint8_t, 7> rows;
};

constexpr std::array<Glyph, 4> kFont = {{
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0E}},
    {'a', {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F}},
    {'e', {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E}},
    {'m', {0x00, 0x00, 0x1A, 0x15, 0x15, 0x15, 0x15}},
}};
constexpr std::int32_t kScale = 2;
constexpr std::int32_t kGlyphWidth = 5 * kScale;
constexpr std::int32_t kGlyphHeight = 7 * kScale;
constexpr std::int32_t kAdvance = kGlyphWidth + kScale;
constexpr std::uint32_t kTextColour = 0x00000000;

const Glyph* FindGlyph(char character) {
    for (const Glyph& glyph : kFont)
        if (glyph.character == character) return &glyph;
    return nullptr;  // drawn as a space
}

// Fills the part of (x, y, w, h) that lies on the surface.
void Fill(const PixelBuffer& surface, std::int32_t x, std::int32_t y, std::int32_t w,
          std::int32_t h, std::uint32_t stored) {
    const std::int32_t left = std::max(x, 0);
    const std::int32_t top = std::max(y, 0);
    const std::int32_t right = std::min(x + w, surface.width);
    const std::int32_t bottom = std::min(y + h, surface.height);
    for (std::int32_t row = top; row < bottom; ++row) {
        std::uint32_t* line = surface.pixels + static_cast<std::ptrdiff_t>(row) * surface.pitch;
        std::fill(line + left, line + std::max(left, right), stored);
    }
}

void DrawGlyph(const PixelBuffer& surface, const Glyph& glyph, std::int32_t x, std::int32_t y) {
    for (std::int32_t row = 0; row < 7; ++row)
        for (std::int32_t col = 0; col < 5; ++col)
            if (glyph.rows[static_cast<std::size_t>(row)] & (0x10u >> col))
                Fill(surface, x + col * kScale, y + row * kScale, kScale, kScale, kTextColour);
}

void DrawLabel(const PixelBuffer& surface, const Label& label) {
    const std::int32_t left = TwipsToPixels(label.left, Screen::TwipsPerPixelX());
    const std::int32_t top = TwipsToPixels(label.top, Screen::TwipsPerPixelY());
    const std::int32_t height = TwipsToPixels(label.height, Screen::TwipsPerPixelY());
    std::int32_t x = left + 1;
    const std::int32_t y = top + std::max(0, (height - kGlyphHeight) / 2);
    for (const char character : label.caption) {
        if (const Glyph* glyph = FindGlyph(character)) DrawGlyph(surface, *glyph, x, y);
        x += kAdvance;
    }
}

}  // namespace

void PaintClientArea(const PixelBuffer& surface, COLORREF backColor,
                     std::span<const Label> labels) {
    if (surface.pixels == nullptr) return;
    Fill(surface, 0, 0, surface.width, surface.height, ToStored(backColor));
    for (const Label& label : labels) DrawLabel(surface, label);
}

}  // namespace platform
