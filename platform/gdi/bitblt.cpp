#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/blit/kernels.h"
#include "platform/gdi.h"
#include "platform/gdi/objects.h"

namespace platform {

using gdi::DcObject;
using gdi::DcPixels;

namespace {

// The kernels' index of a raster operation that takes a source; -1 for any other.
int RopIndex(std::uint32_t rop) {
    switch (rop) {
    case SRCCOPY: return static_cast<int>(blit::Rop::Copy);
    case SRCPAINT: return static_cast<int>(blit::Rop::Paint);
    case SRCAND: return static_cast<int>(blit::Rop::And);
    case SRCINVERT: return static_cast<int>(blit::Rop::Invert);
    default: return -1;
    }
}

// One axis of a transfer: destination start, source start, length, clipped to [0, dstSize) at
// the destination and [0, srcSize) at the source. A negative length stands for the span that
// ends at the start, so both starts move back by it. False when nothing is left.
bool ClipAxis(std::int32_t dst, std::int32_t src, std::int32_t length, std::int64_t dstSize,
              std::int64_t srcSize, std::int32_t& clippedDst, std::int32_t& clippedSrc,
              std::int32_t& clippedLength) {
    std::int64_t d = dst, s = src, n = length;
    if (n < 0) d += n + 1, s += n + 1, n = -n;
    const std::int64_t offset = d - s;  // destination of source coordinate 0
    const std::int64_t lo = std::max(std::max<std::int64_t>(d, 0), offset);
    const std::int64_t hi = std::min(std::min(d + n, dstSize), offset + srcSize);
    if (hi <= lo) return false;
    // Clipped spans lie inside 32-bit surfaces, so they fit 32 bits again.
    clippedDst = static_cast<std::int32_t>(lo);
    clippedSrc = static_cast<std::int32_t>(lo - offset);
    clippedLength = static_cast<std::int32_t>(hi - lo);
    return true;
}

bool Clip(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy, std::int32_t x1,
          std::int32_t y1, const DcPixels& dst, const DcPixels& src, blit::Area& area) {
    return ClipAxis(x, x1, cx, dst.width, src.width, area.dx, area.sx, area.w) &&
           ClipAxis(y, y1, cy, dst.height, src.height, area.dy, area.sy, area.h);
}

// The source rows of `area` copied aside, for a transfer whose source and destination share
// pixels. The buffers keep their capacity between calls.
[[gnu::cold]] DcPixels CopiedAside(const DcPixels& src, blit::Area& area) {
    static std::vector<std::uint32_t> colourCopy;
    static std::vector<std::uint64_t> monoCopy;
    DcPixels copy = src;
    if (src.format == DcPixels::Format::Colour) {
        colourCopy.resize(std::size_t(area.w) * std::size_t(area.h));
        for (std::int32_t y = 0; y < area.h; ++y) {
            std::memcpy(colourCopy.data() + std::size_t(y) * area.w,
                        src.colour.pixels + (area.sy + y) * src.colour.pitch + area.sx,
                        std::size_t(area.w) * sizeof(std::uint32_t));
        }
        copy.colour = {colourCopy.data(), area.w};
        area.sx = 0;
    } else {
        const std::size_t pitch = std::size_t(src.mono.pitch);
        monoCopy.resize(pitch * std::size_t(area.h));
        std::memcpy(monoCopy.data(), src.mono.words + area.sy * src.mono.pitch,
                    pitch * std::size_t(area.h) * sizeof(std::uint64_t));
        copy.mono = {monoCopy.data(), src.mono.pitch};
    }
    area.sy = 0;
    return copy;
}

bool SharesPixels(const DcPixels& a, const DcPixels& b) {
    if (a.format != b.format) return false;
    if (a.format == DcPixels::Format::Colour) return a.colour.pixels == b.colour.pixels;
    return a.mono.words == b.mono.words;
}

// The one road to a kernel: the table's entry for the pair of formats and the raster operation.
// The caller fetches the table: its first-use check here would cost this function its registers.
void Transfer(const blit::KernelTable& kernels, blit::Rop rop, const DcPixels& dst,
              const DcObject& dstDc, const DcPixels& src, const DcObject& srcDc,
              const blit::Area& area) {
    const auto op = static_cast<std::size_t>(rop);
    const bool dstMono = dst.format == DcPixels::Format::Mono;
    const bool srcMono = src.format == DcPixels::Format::Mono;
    if (!dstMono && !srcMono) {
        kernels.colourToColour[op](dst.colour, src.colour, area);
    } else if (!dstMono) {
        kernels.monoToColour[op](dst.colour, src.mono, area, ToStored(dstDc.bk),
                                 ToStored(dstDc.text));
    } else if (!srcMono) {
        kernels.colourToMono[op](dst.mono, src.colour, area, ToStored(srcDc.bk));
    } else {
        kernels.monoToMono[op](dst.mono, src.mono, area);
    }
}

void RecordDrawn(DcObject& dc, const blit::Area& area) {
    if (dc.kind == gdi::DcKind::Window) dc.drawn.push_back({area.dx, area.dy, area.w, area.h});
}

// WHITENESS takes no source: the destination stands in for it, so that only the destination
// clips and the kernel sees matching formats.
bool Whiten(DcObject& dc, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy) {
    const DcPixels& surface = dc.pixels;
    blit::Area area{};
    if (surface.format == DcPixels::Format::None) return true;
    if (!Clip(x, y, cx, cy, x, y, surface, surface, area)) return true;
    Transfer(blit::Kernels(), blit::Rop::White, surface, dc, surface, dc, area);
    RecordDrawn(dc, area);
    return true;
}

}  // namespace

bool BitBlt(HDC dst, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy, HDC src,
            std::int32_t x1, std::int32_t y1, std::uint32_t rop) {
    DcObject* dstDc = gdi::FindDc(dst);
    if (dstDc == nullptr) return false;
    if (rop == WHITENESS) return Whiten(*dstDc, x, y, cx, cy);
    const int op = RopIndex(rop);
    if (op < 0) return false;
    const DcObject* srcDc = gdi::FindDc(src);
    if (srcDc == nullptr) return false;

    const DcPixels& dstSurface = dstDc->pixels;
    const DcPixels& srcSurface = srcDc->pixels;
    if (dstSurface.format == DcPixels::Format::None || srcSurface.format == DcPixels::Format::None)
        return true;
    blit::Area area{};
    if (!Clip(x, y, cx, cy, x1, y1, dstSurface, srcSurface, area)) return true;

    const blit::KernelTable& kernels = blit::Kernels();
    const auto kernelRop = static_cast<blit::Rop>(op);
    if (SharesPixels(dstSurface, srcSurface)) {
        const DcPixels aside = CopiedAside(srcSurface, area);
        Transfer(kernels, kernelRop, dstSurface, *dstDc, aside, *srcDc, area);
    } else {
        Transfer(kernels, kernelRop, dstSurface, *dstDc, srcSurface, *srcDc, area);
    }
    RecordDrawn(*dstDc, area);
    return true;
}

COLORREF GetPixel(HDC hdc, std::int32_t x, std::int32_t y) {
    const DcObject* dc = gdi::FindDc(hdc);
    if (dc == nullptr) return CLR_INVALID;
    const DcPixels& surface = dc->pixels;
    if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) return CLR_INVALID;
    if (surface.format == DcPixels::Format::Mono) {
        const std::uint64_t word = surface.mono.words[y * surface.mono.pitch + x / 64];
        return (word >> (x % 64)) & 1u ? gdi::kWhite : gdi::kBlack;
    }
    return FromStored(surface.colour.pixels[y * surface.colour.pitch + x]);
}

COLORREF SetPixel(HDC hdc, std::int32_t x, std::int32_t y, COLORREF c) {
    DcObject* dc = gdi::FindDc(hdc);
    if (dc == nullptr) return CLR_INVALID;
    const DcPixels& surface = dc->pixels;
    if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) return CLR_INVALID;
    COLORREF set = c & 0x00FFFFFFu;
    if (surface.format == DcPixels::Format::Mono) {
        // White when nearer to white than to black: the channels sum to more than half of 3 * 255.
        const bool white = (c & 0xFFu) + ((c >> 8) & 0xFFu) + ((c >> 16) & 0xFFu) > 382u;
        std::uint64_t& word = surface.mono.words[y * surface.mono.pitch + x / 64];
        const std::uint64_t bit = std::uint64_t{1} << (x % 64);
        word = white ? word | bit : word & ~bit;
        set = white ? gdi::kWhite : gdi::kBlack;
    } else {
        surface.colour.pixels[y * surface.colour.pitch + x] = ToStored(set);
    }
    RecordDrawn(*dc, {x, y, 0, 0, 1, 1});
    return set;
}

}  // namespace platform
