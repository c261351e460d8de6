/*
 * Wraps one memory DC and its bitmap behind raw handles that start at 0, together with the image's
 * size. Copying is deleted, so two objects cannot come to hold the same handles that way; cTile
 * shares one object through shared_ptr instead.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi.h"
#include "platform/host.h"

// One image in a memory surface, transferred whole onto any DC. Shared by counted reference.
class cBitmap {
public:
    cBitmap() = default;
    ~cBitmap();
    cBitmap(const cBitmap&) = delete;
    cBitmap& operator=(const cBitmap&) = delete;

    bool CreateAtSize(std::int32_t lDX, std::int32_t lDY);
    bool CreateFromFile(std::string sBitmapBitmap);
    bool CreateFromPicture(const std::shared_ptr<platform::Picture>& picThis);
    std::int32_t Width() const { return m_lWidth; }
    std::int32_t Height() const { return m_lHeight; }
    platform::HDC hDC() const { return m_hDC; }
    void RenderBitmap(platform::HDC lHDC, std::int32_t lX, std::int32_t lY,
                      std::uint32_t OpCode = platform::SRCCOPY);

private:
    void ClearUp();

    platform::HDC m_hDC = 0;
    platform::HBITMAP m_hBitmap = 0;
    platform::HGDIOBJ m_hOldBitmap = 0;
    // Both sizes start at 0, and cTile::TileDC draws nothing while either is 0 or less.
    std::int32_t m_lWidth = 0;
    std::int32_t m_lHeight = 0;
};
