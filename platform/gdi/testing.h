#pragma once

#include <cstddef>

#include "platform/gdi.h"
#include "platform/gdi/pixel_buffer.h"

// For tests and benchmarks only: what the program itself never calls.
namespace platform {

// Live bitmaps and DCs (stock objects excluded), so that leaks show.
std::size_t LiveGdiObjects();

// Makes a creating call (CreateCompatibleDC, CreateCompatibleBitmap, LoadImageA) fail once:
// the one that comes after `skip` successful creating calls.
void FailNextCreation(int skip = 0);
// Cancels a pending FailNextCreation.
void ClearCreationFailure();

// The pixels of a 32-bit bitmap; an empty buffer otherwise.
PixelBuffer BitmapPixels(HBITMAP bitmap);

}  // namespace platform
