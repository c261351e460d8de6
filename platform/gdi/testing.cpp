/*
 * Lets a caller force a later creation to fail, count live objects and reach a colour bitmap's
 * pixels directly.
 */
#include "platform/gdi/testing.h"

#include "platform/gdi/objects.h"

namespace platform {

void FailNextCreation(int skip) { gdi::SetCreationFailure(true, skip < 0 ? 0 : skip); }
void ClearCreationFailure() { gdi::SetCreationFailure(false, 0); }
std::size_t LiveGdiObjects() { return gdi::LiveObjectCount(); }

PixelBuffer BitmapPixels(HBITMAP bitmap) {
    gdi::BitmapObject* object = gdi::FindBitmap(bitmap);
    // One-bit bitmaps have no 32-bit pixels to show.
    if (object == nullptr || object->mono) return {};
    return {object->colour.data(), object->width, object->height, object->width};
}

}  // namespace platform
