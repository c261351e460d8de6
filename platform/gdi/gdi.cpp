/*
 * Makes, selects, queries and deletes the bitmaps and memory DCs that callers know by handle.
 * Handles are looked up in the shared object table, and a bad one shows in the return value as 0,
 * false or CLR_INVALID. New objects must pass CreationAllowed before they enter the table, and a
 * failure there is noted. A memory DC always holds a bitmap, and SelectObject keeps three things
 * in step: the DC's bitmap handle, its cached pixels and the bitmap's selectedIn mark.
 */
#include "platform/gdi.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/bmp/bmp.h"
#include "platform/gdi/decoded_pictures.h"
#include "platform/gdi/objects.h"

namespace platform {

using gdi::BitmapObject;
using gdi::DcKind;
using gdi::DcObject;

namespace {

// A new memory DC holds the one-bit stock bitmap, so a bitmap made to match it is one-bit too
// until a colour bitmap is selected.
bool FormatIsMono(const DcObject& dc) {
    if (dc.kind != DcKind::Memory) return false;
    const BitmapObject* bitmap = gdi::FindBitmap(dc.bitmap);
    return bitmap == nullptr || bitmap->mono;
}

// The handle of a new bitmap, or 0, noted as a failure to make `what`.
HBITMAP AddBitmap(std::optional<BitmapObject> bitmap, const std::string& what) {
    // The test order matters: a bitmap that could not be made does not use up a turn of the
    // failure switch.
    const HBITMAP handle =
        bitmap && gdi::CreationAllowed() ? gdi::AddObject(std::move(*bitmap)) : 0;
    if (handle == 0) gdi::NoteFailedCreation(what);
    return handle;
}

std::string Described(std::int64_t width, std::int64_t height, bool mono) {
    return "a " + std::to_string(width) + " x " + std::to_string(height) +
           (mono ? " one-bit bitmap" : " colour bitmap");
}

// A one-bit bitmap takes white pixels as 1; a colour one takes the pixels as they are.
void CopyImage(const bmp::Image& image, BitmapObject& bitmap) {
    const std::size_t width = std::size_t(image.width);
    for (std::size_t y = 0; y < std::size_t(image.height); ++y) {
        const std::uint32_t* row = image.pixels.data() + y * width;
        if (!bitmap.mono) {
            for (std::size_t x = 0; x < width; ++x)
                bitmap.colour[y * width + x] = row[x] & 0x00FFFFFFu;
            continue;
        }
        std::uint64_t* bits = bitmap.bits.data() + y * std::size_t(bitmap.monoPitch);
        // Only ORs bits in, so it relies on MakeBitmap's zeroed words. Pixel 70 lands in word 1,
        // bit 6.
        for (std::size_t x = 0; x < width; ++x)
            bits[x / 64] |= std::uint64_t{row[x] == 0x00FFFFFFu} << (x % 64);
    }
}

// Sets one of a DC's colours and gives the one it replaces; CLR_INVALID for a bad handle.
COLORREF SwapColour(HDC hdc, COLORREF DcObject::*colour, COLORREF c) {
    DcObject* dc = gdi::FindDc(hdc);
    if (dc == nullptr) return CLR_INVALID;
    const COLORREF previous = dc->*colour;
    dc->*colour = c;
    return previous;
}

COLORREF ColourOf(HDC hdc, COLORREF DcObject::*colour) {
    const DcObject* dc = gdi::FindDc(hdc);
    return dc != nullptr ? dc->*colour : CLR_INVALID;
}

}  // namespace

HDC CreateCompatibleDC(HDC hdc) {
    if (hdc != 0 && gdi::FindDc(hdc) == nullptr) return 0;
    const HBITMAP stock = gdi::StockBitmap();
    DcObject dc;
    dc.bitmap = stock;
    dc.pixels = gdi::PixelsOf(*gdi::FindBitmap(stock));
    const HDC handle = gdi::CreationAllowed() ? gdi::AddObject(std::move(dc)) : 0;
    if (handle == 0) gdi::NoteFailedCreation("a memory DC");
    return handle;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, std::int32_t cx, std::int32_t cy) {
    const DcObject* dc = gdi::FindDc(hdc);
    if (dc == nullptr) return 0;
    // The stock bitmap stands in for an empty one. It is shared, and DeleteObject refuses it.
    if (cx == 0 || cy == 0) {
        if (gdi::CreationAllowed()) return gdi::StockBitmap();
        gdi::NoteFailedCreation("a bitmap of no pixels");
        return 0;
    }
    const bool mono = FormatIsMono(*dc);
    // A negative side counts by its size, so -40 x 30 makes 40 x 30. Widening first lets INT32_MIN
    // become 2^31, which MakeBitmap then refuses.
    const std::int64_t width = std::llabs(cx), height = std::llabs(cy);
    return AddBitmap(gdi::MakeBitmap(width, height, mono), Described(width, height, mono));
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj) {
    DcObject* dc = gdi::FindDc(hdc);
    BitmapObject* bitmap = gdi::FindBitmap(obj);
    if (dc == nullptr || dc->kind != DcKind::Memory || bitmap == nullptr) return 0;
    // Must come before the next test, which would refuse a bitmap already marked as selected here.
    if (dc->bitmap == obj) return obj;
    if (!bitmap->stock && bitmap->selectedIn != 0) return 0;
    if (BitmapObject* previous = gdi::FindBitmap(dc->bitmap)) previous->selectedIn = 0;
    if (!bitmap->stock) bitmap->selectedIn = hdc;
    const HGDIOBJ previous = dc->bitmap;
    dc->bitmap = obj;
    dc->pixels = gdi::PixelsOf(*bitmap);
    return previous;
}

bool DeleteObject(HGDIOBJ obj) {
    if (const BitmapObject* bitmap = gdi::FindBitmap(obj)) {
        // A selected bitmap must stay, since its DC's pixels point into its storage.
        if (bitmap->stock || bitmap->selectedIn != 0) return false;
        gdi::RemoveObject(obj);
        return true;
    }
    if (const DcObject* dc = gdi::FindDc(obj)) {
        if (dc->kind != DcKind::Memory) return false;
        // The bitmap outlives the DC; clearing its mark lets it be selected elsewhere or deleted.
        if (BitmapObject* selected = gdi::FindBitmap(dc->bitmap)) selected->selectedIn = 0;
        gdi::RemoveObject(obj);
        return true;
    }
    return false;
}

int GetObjectA(HGDIOBJ obj, int cb, void* out) {
    const BitmapObject* bitmap = gdi::FindBitmap(obj);
    if (bitmap == nullptr || out == nullptr || cb < static_cast<int>(sizeof(BITMAP))) return 0;
    BITMAP record{};
    record.bmWidth = bitmap->width;
    record.bmHeight = bitmap->height;
    // A one-bit row is whole 64-bit words: 70 pixels take 2 words, so 16 bytes; in colour they
    // take 280.
    record.bmWidthBytes = static_cast<std::int32_t>(
        bitmap->mono ? bitmap->monoPitch * 8 : std::int64_t{bitmap->width} * 4);
    record.bmPlanes = 1;
    record.bmBitsPixel = bitmap->mono ? 1 : 32;
    std::memcpy(out, &record, sizeof record);
    return static_cast<int>(sizeof record);
}

COLORREF SetBkColor(HDC hdc, COLORREF c) { return SwapColour(hdc, &DcObject::bk, c); }
COLORREF GetBkColor(HDC hdc) { return ColourOf(hdc, &DcObject::bk); }
COLORREF SetTextColor(HDC hdc, COLORREF c) { return SwapColour(hdc, &DcObject::text, c); }
COLORREF GetTextColor(HDC hdc) { return ColourOf(hdc, &DcObject::text); }

Handle GetDesktopWindow() { return gdi::DesktopWindow(); }

// Callers share the one desktop DC, so ReleaseDC has nothing to free and only checks its
// arguments.
HDC GetDC(Handle hwnd) {
    return hwnd == 0 || hwnd == gdi::DesktopWindow() ? gdi::DesktopDc() : 0;
}

int ReleaseDC(Handle hwnd, HDC hdc) {
    const bool desktop = hwnd == 0 || hwnd == gdi::DesktopWindow();
    return desktop && hdc == gdi::DesktopDc() ? 1 : 0;
}

Handle LoadImageA(Handle, const char* name, std::uint32_t type, std::int32_t cx, std::int32_t cy,
                  std::uint32_t flags) {
    if (name == nullptr || type != IMAGE_BITMAP || (flags & LR_LOADFROMFILE) == 0 || cx != 0 ||
        cy != 0) {
        return 0;
    }
    const std::string what = std::string("the bitmap of ") + name;
    // Taking drops the kept picture, so loading the same path again reads the file.
    std::optional<bmp::Image> image = TakeDecodedPicture(name);
    if (!image) image = bmp::ReadFile(name);
    // Records the unreadable file as a failed creation; the arguments refused above are not
    // recorded.
    if (!image) return AddBitmap(std::nullopt, what);
    std::optional<BitmapObject> bitmap = gdi::MakeBitmap(image->width, image->height, image->mono);
    if (bitmap) CopyImage(*image, *bitmap);
    return AddBitmap(std::move(bitmap), what);
}

}  // namespace platform
