#pragma once

#include <vector>

#include "platform/gdi.h"
#include "platform/gdi/pixel_buffer.h"

// The DC of a window, for the host that owns the window.
namespace platform {

// A window DC draws onto pixels the window owns. It stays valid while its pixels come and go
// (resize, close): with none attached, drawing into it does nothing. Every rectangle drawn into
// it is recorded, clipped to the pixels, until the window takes them.
HDC CreateWindowDC();
void AttachWindowPixels(HDC hdc, const PixelBuffer& pixels);  // pixels == nullptr detaches
const std::vector<Rect>& DrawnRects(HDC hdc);
void ClearDrawnRects(HDC hdc);
bool DeleteWindowDC(HDC hdc);

}  // namespace platform
