/*
 * Copies rectangles between device contexts and reads or sets single pixels. BitBlt looks up the
 * contexts, reduces the two axes to one clipped area, copies the source aside when both contexts
 * use the same pixels, and hands the area to the blit function for the two surface formats.
 * GetPixel and SetPixel work on the surface's memory directly. BitBlt and SetPixel also add the
 * changed rectangle to a window context's drawn list.
 */
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/blit.h"
#include "platform/gdi.h"
#include "platform/gdi_objects.h"

namespace platform {

using gdi::DcObject;
using gdi::Surface;

namespace {

// WHITENESS is left out because it has no source to combine; BitBlt handles it apart. Any other
// code gives nothing, which makes BitBlt fail.
std::optional<blit::Rop> RopOf(std::uint32_t rop) {
    switch (rop) {
    case SRCCOPY: return blit::Rop::Copy;
    case SRCPAINT: return blit::Rop::Paint;
    case SRCAND: return blit::Rop::And;
    case SRCINVERT: return blit::Rop::Invert;
    default: return std::nullopt;
    }
}

// A span on one axis: destination start, source start, length. A negative length stands for
// the span that ends at the start, so both starts move back by it.
struct Span {
    std::int64_t dst, src, length;
};

// A start of 10 with length -3 becomes start 8 with length 3, covering pixels 8, 9 and 10. The
// sums are 64-bit because the most negative 32-bit length has no positive 32-bit counterpart.
Span Normalised(std::int32_t dst, std::int32_t src, std::int32_t length) {
    if (length >= 0) return {dst, src, length};
    return {std::int64_t{dst} + length + 1, std::int64_t{src} + length + 1, -std::int64_t{length}};
}

// Clips a span to [0, dstSize) at the destination and, with a source, to [0, srcSize) there.
Span Clipped(Span span, std::int64_t dstSize, std::optional<std::int64_t> srcSize) {
    // For example, destination -2, source 3 and length 10, with sizes 6 and 8: the destination
    // leaves 0 to 6, the source (offset -5) lowers the end to 3, and the result is destination 0,
    // source 5, length 3.
    std::int64_t lo = std::max<std::int64_t>(span.dst, 0);
    std::int64_t hi = std::min(span.dst + span.length, dstSize);
    if (srcSize) {
        const std::int64_t offset = span.dst - span.src;  // destination of source coordinate 0
        lo = std::max(lo, offset);
        hi = std::min(hi, offset + *srcSize);
    }
    // Spans that miss a surface end up here, as do empty ones; the length of 0 tells the caller to
    // draw nothing.
    if (hi <= lo) return {0, 0, 0};
    // The source start moves by as much as the destination start did, so the pixels stay paired.
    return {lo, lo - span.dst + span.src, hi - lo};
}

// The source rows of `area` copied aside, for a transfer whose source and destination share
// pixels. The buffers keep their capacity between calls.
Surface CopiedAside(const Surface& src, blit::Area& area) {
    // The returned surface points into these shared buffers, so it holds only until the next call.
    static std::vector<std::uint32_t> colour;
    static std::vector<std::uint64_t> mono;
    Surface copy = src;
    if (src.format == Surface::Format::Color) {
        colour.resize(std::size_t(area.w) * std::size_t(area.h));
        for (std::int32_t y = 0; y < area.h; ++y) {
            std::memcpy(colour.data() + std::size_t(y) * area.w,
                        src.color.pixels + (area.sy + y) * src.color.pitch + area.sx,
                        std::size_t(area.w) * sizeof(std::uint32_t));
        }
        // Only the wanted columns were copied, so rows are now area.w pixels apart and start at
        // column 0.
        copy.color = {colour.data(), area.w};
        area.sx = 0;
    } else {
        // One-bit rows are copied whole, because a span may begin in the middle of a word; area.sx
        // therefore stays as it was.
        const std::size_t pitch = std::size_t(src.mono.pitch);
        mono.resize(pitch * std::size_t(area.h));
        std::memcpy(mono.data(), src.mono.words + area.sy * src.mono.pitch,
                    pitch * std::size_t(area.h) * sizeof(std::uint64_t));
        copy.mono = {mono.data(), src.mono.pitch};
    }
    // Row 0 of the copy is the old row area.sy. The caller must use the changed area together with
    // the copy.
    area.sy = 0;
    return copy;
}

// Compares where the pixels begin, so two contexts on one surface match even if their rectangles
// do not overlap. That costs a needless copy but gives the same picture.
bool SharesPixels(const Surface& a, const Surface& b) {
    if (a.format != b.format) return false;
    if (a.format == Surface::Format::Color) return a.color.pixels == b.color.pixels;
    return a.mono.words == b.mono.words;
}

// The one-bit side has no colours of its own, so they come from a context: the destination's text
// and background colours when expanding to colour, the source's background colour when reducing to
// one bit.
void Transfer(blit::Rop rop, const Surface& dst, const DcObject& dstDc, const Surface& src,
              const DcObject& srcDc, const blit::Area& area) {
    const bool dstMono = dst.format == Surface::Format::Mono;
    const bool srcMono = src.format == Surface::Format::Mono;
    if (!dstMono && !srcMono) {
        blit::ColorToColor(rop, dst.color, src.color, area);
    } else if (!dstMono) {
        blit::MonoToColor(rop, dst.color, src.mono, area, ToStored(dstDc.bk), ToStored(dstDc.text));
    } else if (!srcMono) {
        blit::ColorToMono(rop, dst.mono, src.color, area, ToStored(srcDc.bk));
    } else {
        blit::MonoToMono(rop, dst.mono, src.mono, area);
    }
}

// The area is already clipped, so the list holds only rectangles inside the surface.
void RecordDrawn(DcObject& dc, const blit::Area& area) {
    if (dc.kind == gdi::DcKind::Window) dc.drawn.push_back({area.dx, area.dy, area.w, area.h});
}

}  // namespace

bool BitBlt(HDC dst, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy, HDC src,
            std::int32_t x1, std::int32_t y1, std::uint32_t rop) {
    DcObject* dstDc = gdi::FindDc(dst);
    if (dstDc == nullptr) return false;
    const bool whiteness = rop == WHITENESS;
    const std::optional<blit::Rop> op = RopOf(rop);
    if (!whiteness && !op) return false;
    // WHITENESS reads no source, so its source handle is not even looked up.
    const DcObject* srcDc = whiteness ? nullptr : gdi::FindDc(src);
    if (!whiteness && srcDc == nullptr) return false;

    const Surface dstSurface = gdi::SurfaceOf(*dstDc);
    const Surface srcSurface = srcDc ? gdi::SurfaceOf(*srcDc) : Surface{};
    // A context with no surface to draw on or read from counts as success with nothing drawn,
    // unlike an unknown handle.
    if (dstSurface.format == Surface::Format::None) return true;
    if (!whiteness && srcSurface.format == Surface::Format::None) return true;

    // Without a source size, Clipped limits the span by the destination alone.
    const auto srcSize = [&](std::int32_t size) {
        return whiteness ? std::nullopt : std::optional<std::int64_t>(size);
    };
    const Span across = Clipped(Normalised(x, x1, cx), dstSurface.width, srcSize(srcSurface.width));
    const Span down = Clipped(Normalised(y, y1, cy), dstSurface.height, srcSize(srcSurface.height));
    if (across.length == 0 || down.length == 0) return true;

    // Clipped spans lie inside 32-bit surfaces, so they fit 32 bits again.
    const auto fit = [](std::int64_t value) { return static_cast<std::int32_t>(value); };
    blit::Area area{fit(across.dst), fit(down.dst), fit(across.src),
                    fit(down.src), fit(across.length), fit(down.length)};
    if (whiteness) {
        if (dstSurface.format == Surface::Format::Mono) {
            blit::FillWhite(dstSurface.mono, area);
        } else {
            blit::FillWhite(dstSurface.color, area);
        }
    } else if (SharesPixels(dstSurface, srcSurface)) {
        // The row loops write as they read, so moving a picture down one row in place would read
        // rows already overwritten. This changes only the area's source position, so RecordDrawn
        // below still gets the right rectangle.
        const Surface aside = CopiedAside(srcSurface, area);
        Transfer(*op, dstSurface, *dstDc, aside, *srcDc, area);
    } else {
        Transfer(*op, dstSurface, *dstDc, srcSurface, *srcDc, area);
    }
    RecordDrawn(*dstDc, area);
    return true;
}

COLORREF GetPixel(HDC hdc, std::int32_t x, std::int32_t y) {
    const DcObject* dc = gdi::FindDc(hdc);
    if (dc == nullptr) return CLR_INVALID;
    const Surface surface = gdi::SurfaceOf(*dc);
    if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) return CLR_INVALID;
    if (surface.format == Surface::Format::Mono) {
        // Each word holds 64 pixels, the leftmost in the lowest bit: x = 70 is bit 6 of the row's
        // second word.
        const std::uint64_t word = surface.mono.words[y * surface.mono.pitch + x / 64];
        return (word >> (x % 64)) & 1u ? gdi::kWhite : gdi::kBlack;
    }
    return FromStored(surface.color.pixels[y * surface.color.pitch + x]);
}

COLORREF SetPixel(HDC hdc, std::int32_t x, std::int32_t y, COLORREF c) {
    DcObject* dc = gdi::FindDc(hdc);
    if (dc == nullptr) return CLR_INVALID;
    const Surface surface = gdi::SurfaceOf(*dc);
    if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) return CLR_INVALID;
    // Drops the top byte, so that neither the stored pixel nor the returned colour carries it.
    COLORREF set = c & 0x00FFFFFFu;
    if (surface.format == Surface::Format::Mono) {
        // White when nearer to white than to black: the channels sum to more than half of 3 * 255.
        const bool white = (c & 0xFFu) + ((c >> 8) & 0xFFu) + ((c >> 16) & 0xFFu) > 382u;
        std::uint64_t& word = surface.mono.words[y * surface.mono.pitch + x / 64];
        const std::uint64_t bit = std::uint64_t{1} << (x % 64);
        word = white ? word | bit : word & ~bit;
        // The caller gets the colour the pixel really took, which on a one-bit surface is white or
        // black.
        set = white ? gdi::kWhite : gdi::kBlack;
    } else {
        surface.color.pixels[y * surface.color.pitch + x] = ToStored(set);
    }
    RecordDrawn(*dc, {x, y, 0, 0, 1, 1});
    return set;
}

}  // namespace platform
