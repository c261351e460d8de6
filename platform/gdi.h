#pragma once

#include <cstdint>
#include <string>

namespace platform {

using Handle = std::uint32_t;
using HDC = Handle;
using HBITMAP = Handle;
using HGDIOBJ = Handle;
using COLORREF = std::uint32_t;  // 0x00BBGGRR

// Raster operations.
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;
inline constexpr std::uint32_t SRCPAINT = 0x00EE0086;
inline constexpr std::uint32_t SRCAND = 0x008800C6;
inline constexpr std::uint32_t SRCINVERT = 0x00660046;
inline constexpr std::uint32_t WHITENESS = 0x00FF0062;

inline constexpr std::uint32_t IMAGE_BITMAP = 0;
inline constexpr std::uint32_t LR_LOADFROMFILE = 0x10;
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// The most pixel memory one bitmap may take (256 MiB); a bitmap that would take more is not
// made. Bitmap files keep the decoder's own limits, which stay below it.
inline constexpr std::int64_t kMaxBitmapBytes = std::int64_t{1} << 28;

// The platform's 24-byte bitmap record.
struct BITMAP {
    std::int32_t bmType;
    std::int32_t bmWidth;
    std::int32_t bmHeight;
    std::int32_t bmWidthBytes;
    std::uint16_t bmPlanes;
    std::uint16_t bmBitsPixel;
    std::uint32_t bmBits;  // always 0: bitmap bits are never handed out this way
};
static_assert(sizeof(BITMAP) == 24);

HDC CreateCompatibleDC(HDC hdc);
HBITMAP CreateCompatibleBitmap(HDC hdc, std::int32_t cx, std::int32_t cy);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);
bool DeleteObject(HGDIOBJ obj);
int GetObjectA(HGDIOBJ obj, int cb, void* out);  // fills a BITMAP
COLORREF SetBkColor(HDC hdc, COLORREF c);
COLORREF GetBkColor(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF c);
COLORREF GetTextColor(HDC hdc);
bool BitBlt(HDC dst, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
            HDC src, std::int32_t x1, std::int32_t y1, std::uint32_t rop);
Handle LoadImageA(Handle hInst, const char* name, std::uint32_t type,
                  std::int32_t cx, std::int32_t cy, std::uint32_t flags);
Handle GetDesktopWindow();
HDC GetDC(Handle hwnd);
int ReleaseDC(Handle hwnd, HDC hdc);
COLORREF GetPixel(HDC hdc, std::int32_t x, std::int32_t y);
COLORREF SetPixel(HDC hdc, std::int32_t x, std::int32_t y, COLORREF c);

// Creating calls that failed: for want of memory, above the size limit, or by the failure switch.
// The engine may go on without what it could not make; the program asks here whether it did.
struct CreationFailures {
    std::int64_t count = 0;  // since the process began or the last ForgetCreationFailures
    std::string first;       // what the first of them was to make, e.g. "a 40 x 40 colour bitmap"
};

CreationFailures FailedCreations();
void ForgetCreationFailures();

}  // namespace platform
