/*
 * Owns the objects behind the handles: adds and removes them in the shared table, counts those
 * that are not stock, and allocates bitmap storage. The stock bitmap, desktop window and desktop
 * DC are made together on first use. Two further process-wide states serve creating calls: a
 * one-shot switch that makes a chosen call fail, and a tally of failures with the first one's
 * description.
 */
#include "platform/gdi/objects.h"

#include <climits>
#include <new>

#include "platform/bmp/bmp.h"
#include "platform/gdi.h"

namespace platform::gdi {

namespace {

std::size_t liveObjects = 0;

bool IsStock(const GdiObject& object) {
    if (const auto* bitmap = std::get_if<BitmapObject>(&object)) return bitmap->stock;
    if (const auto* dc = std::get_if<DcObject>(&object)) return dc->stock;
    return true;  // the desktop window is the only window object
}

struct StockObjects {
    HBITMAP bitmap;
    Handle desktopWindow;
    HDC desktopDc;
};

const StockObjects& Stock() {
    // The stock marks are set before AddObject, which reads them to leave these objects out of the
    // live count.
    static const StockObjects stock = [] {
        BitmapObject bitmap = *MakeBitmap(1, 1, true);
        bitmap.stock = true;
        DcObject screen;
        screen.kind = DcKind::Screen;
        screen.stock = true;
        StockObjects made{};
        made.bitmap = AddObject(std::move(bitmap));
        made.desktopWindow = AddObject(WindowObject{});
        made.desktopDc = AddObject(std::move(screen));
        return made;
    }();
    return stock;
}

struct CreationFailure {
    bool pending = false;
    int skip = 0;
};
CreationFailure creationFailure;
CreationFailures failedCreations;

}  // namespace

Handle AddObject(GdiObject object) {
    // Must be read before the object is moved into the table.
    const bool stock = IsStock(object);
    const Handle handle = Table().Add(std::move(object));
    if (handle != 0 && !stock) ++liveObjects;
    return handle;
}

void RemoveObject(Handle handle) {
    GdiObject* object = Table().Find(handle);
    if (object == nullptr) return;
    // Comes before Remove, which destroys the object this looks at.
    if (!IsStock(*object)) --liveObjects;
    Table().Remove(handle);
}

std::size_t LiveObjectCount() { return liveObjects; }

HBITMAP StockBitmap() { return Stock().bitmap; }
Handle DesktopWindow() { return Stock().desktopWindow; }
HDC DesktopDc() { return Stock().desktopDc; }

std::optional<BitmapObject> MakeBitmap(std::int64_t width, std::int64_t height, bool mono) {
    constexpr std::int64_t kMaxCoordinate = INT32_MAX;
    if (width <= 0 || height <= 0 || width > kMaxCoordinate || height > kMaxCoordinate)
        return std::nullopt;
    // Sides below 2^31 keep a row's bytes within 64 bits; dividing keeps the whole size so too.
    const std::int64_t rowBytes = mono ? (width + 63) / 64 * 8 : width * 4;
    // A colour bitmap of 8192 x 8192 takes exactly 2^28 bytes and passes; at height 8193 the
    // quotient is 32764, below the 32768 bytes of a row, so it is refused.
    if (rowBytes > kMaxBitmapBytes / height) return std::nullopt;
    BitmapObject bitmap;
    bitmap.width = static_cast<std::int32_t>(width);
    bitmap.height = static_cast<std::int32_t>(height);
    bitmap.mono = mono;
    try {
        if (mono) {
            bitmap.monoPitch = (width + 63) / 64;
            bitmap.bits.assign(static_cast<std::size_t>(bitmap.monoPitch * height), 0);
        } else {
            bitmap.colour.assign(static_cast<std::size_t>(width * height), 0);
        }
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    return bitmap;
}

// The result only points into the bitmap's storage. Pitch is in elements, not bytes: pixels for
// colour, 64-bit words for one-bit.
DcPixels PixelsOf(BitmapObject& bitmap) {
    DcPixels surface;
    surface.width = bitmap.width;
    surface.height = bitmap.height;
    if (bitmap.mono) {
        surface.format = DcPixels::Format::Mono;
        surface.mono = {bitmap.bits.data(), bitmap.monoPitch};
    } else {
        surface.format = DcPixels::Format::Colour;
        surface.colour = {bitmap.colour.data(), bitmap.width};
    }
    return surface;
}

// With skip at 2, two calls pass, the third fails and clears the switch, and later calls pass
// again.
bool CreationAllowed() {
    if (!creationFailure.pending) return true;
    if (creationFailure.skip > 0) {
        --creationFailure.skip;
        return true;
    }
    creationFailure.pending = false;
    return false;
}

void SetCreationFailure(bool pending, int skip) { creationFailure = {pending, skip}; }

void NoteFailedCreation(const std::string& what) {
    if (failedCreations.count++ == 0) failedCreations.first = what;
}

}  // namespace platform::gdi

namespace platform {

CreationFailures FailedCreations() { return gdi::failedCreations; }
void ForgetCreationFailures() { gdi::failedCreations = {}; }

}  // namespace platform
