/*
 * Holds one off-screen bitmap, made blank, from a file or from a picture, and copies it whole to
 * another DC. Each create frees the earlier surface first, and the size is stored only after the
 * new one exists.
 */
#include "surfaces/cBitmap.h"

#include "surfaces/mGDI.h"

bool cBitmap::CreateAtSize(std::int32_t lDX, std::int32_t lDY) {
    ClearUp();
    if (!mGDI::CreateBitmapDC(false, m_hDC, m_hBitmap, m_hOldBitmap, lDX, lDY)) return false;
    m_lWidth = lDX;
    m_lHeight = lDY;
    return true;
}

bool cBitmap::CreateFromFile(std::string sBitmapBitmap) {
    ClearUp();
    if (!mGDI::LoadBitmapDC(false, std::move(sBitmapBitmap), m_hDC, m_hBitmap, m_hOldBitmap))
        return false;
    platform::BITMAP bm{};
    // The size comes from the loaded bitmap itself, as the caller gives none.
    platform::GetObjectA(m_hBitmap, sizeof(bm), &bm);
    m_lWidth = bm.bmWidth;
    m_lHeight = bm.bmHeight;
    return true;
}

bool cBitmap::CreateFromPicture(const std::shared_ptr<platform::Picture>& picThis) {
    ClearUp();
    if (!mGDI::CopyPictureDC(false, picThis, m_hDC, m_hBitmap, m_hOldBitmap)) return false;
    platform::BITMAP bm{};
    platform::GetObjectA(m_hBitmap, sizeof(bm), &bm);
    m_lWidth = bm.bmWidth;
    m_lHeight = bm.bmHeight;
    return true;
}

void cBitmap::RenderBitmap(platform::HDC lHDC, std::int32_t lX, std::int32_t lY,
                           std::uint32_t OpCode) {
    // OpCode is a GDI raster operation: SRCCOPY replaces the target, while SRCAND and SRCPAINT
    // combine with it.
    platform::BitBlt(lHDC, lX, lY, m_lWidth, m_lHeight, m_hDC, 0, 0, OpCode);
}

void cBitmap::ClearUp() { mGDI::DestroyBitmapDC(m_hDC, m_hBitmap, m_hOldBitmap); }

cBitmap::~cBitmap() { ClearUp(); }
