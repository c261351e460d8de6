/*
 * Serves DCs of kind Window, which draw onto pixels that someone else owns. The owner creates the
 * DC, attaches its pixels, attaches again whenever they move or change size, reads and clears the
 * list of drawn rectangles, and deletes the DC last. The calls that take a handle look it up and
 * check its kind, so another kind of DC is left untouched.
 */
#include "platform/gdi/window_dc.h"

#include "platform/gdi/objects.h"

namespace platform {

using gdi::DcKind;
using gdi::DcObject;

namespace {

constexpr std::size_t kDrawnRectsReserve = 256;

DcObject* FindWindowDc(HDC hdc) {
    DcObject* dc = gdi::FindDc(hdc);
    return dc != nullptr && dc->kind == DcKind::Window ? dc : nullptr;
}

}  // namespace

HDC CreateWindowDC() {
    DcObject dc;
    dc.kind = DcKind::Window;
    dc.drawn.reserve(kDrawnRectsReserve);
    return gdi::AddObject(std::move(dc));
}

void AttachWindowPixels(HDC hdc, const PixelBuffer& window) {
    DcObject* dc = FindWindowDc(hdc);
    if (dc == nullptr) return;
    const bool usable = window.pixels != nullptr && window.width > 0 && window.height > 0 &&
                        window.pitch >= window.width;
    // Detached before the check, so that unusable pixels leave the DC with none instead of a
    // pointer to the old ones.
    dc->pixels = {};
    if (!usable) return;
    dc->pixels.format = gdi::DcPixels::Format::Colour;
    dc->pixels.width = window.width;
    dc->pixels.height = window.height;
    dc->pixels.colour = {window.pixels, window.pitch};
}

const std::vector<Rect>& DrawnRects(HDC hdc) {
    // Static, because the caller gets a reference that must outlive the call.
    static const std::vector<Rect> none;
    const DcObject* dc = FindWindowDc(hdc);
    return dc != nullptr ? dc->drawn : none;
}

void ClearDrawnRects(HDC hdc) {
    if (DcObject* dc = FindWindowDc(hdc)) dc->drawn.clear();
}

bool DeleteWindowDC(HDC hdc) {
    if (FindWindowDc(hdc) == nullptr) return false;
    gdi::RemoveObject(hdc);
    return true;
}

}  // namespace platform
