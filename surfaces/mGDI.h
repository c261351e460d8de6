#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi.h"
#include "platform/host.h"

// Making and releasing memory surfaces: a memory DC, the bitmap selected into it, and the
// bitmap it held before.
namespace mGDI {

using platform::HBITMAP;
using platform::HDC;
using platform::HGDIOBJ;

bool CreateBitmapDC(bool bMono, HDC& hDC, HBITMAP& hBitmap, HGDIOBJ& hOldBitmap,
                    std::int32_t lWidth, std::int32_t lHeight);
bool LoadBitmapDC(bool bMono, std::string sFileName, HDC& hDC, HBITMAP& hBitmap,
                  HGDIOBJ& hOldBitmap);
bool CopyPictureDC(bool bMono, const std::shared_ptr<platform::Picture>& oPic, HDC& hDC,
                   HBITMAP& hBitmap, HGDIOBJ& hOldBitmap);
void DestroyBitmapDC(HDC& hDC, HBITMAP& hBitmap, HGDIOBJ hOldBitmap);

}  // namespace mGDI
