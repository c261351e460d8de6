/*
 * Builds a sprite sheet with its mask and draws single cells with transparency. A create call
 * loads the image, loads or derives the mask, computes the cell size and last makes a one-cell
 * build surface. TransparentDraw then finds the cell and combines mask and image by raster
 * operations. This works only if the image is white, and the mask black, wherever the sprite is
 * transparent.
 */
#include "sprites/cSpriteBitmaps.h"

#include "platform/numeric.h"
#include "surfaces/mGDI.h"

using namespace platform;

// Follow one pixel over a background of 0x204060. Where opaque, the white mask gives 0xFFFFFF and
// the AND leaves the image's colour; where transparent, the black mask keeps 0x204060 and the AND
// with white keeps it again.
void cSpriteBitmaps::TransparentDraw(HDC hDCDest, std::int32_t lX, std::int32_t lY,
                                     std::int32_t lCell, bool bUseBuildDC) {
    std::int32_t lSrcX = 0;
    std::int32_t lSrcY = 0;
    GetCellPosition(lCell, lSrcX, lSrcY);
    HDC hTarget = hDCDest;
    std::int32_t lTargetX = lX;
    std::int32_t lTargetY = lY;
    // With the build surface, both steps run on a copy of the background and the result reaches
    // the destination in one copy, so the whitened in-between state is never visible there.
    if (bUseBuildDC) {
        BitBlt(m_hBuildDC, 0, 0, m_lCellWidth, m_lCellHeight, hDCDest, lX, lY, SRCCOPY);
        hTarget = m_hBuildDC;
        lTargetX = 0;
        lTargetY = 0;
    }
    // The mask is white over opaque pixels: ORed in, it whitens them and keeps the rest.
    BitBlt(hTarget, lTargetX, lTargetY, m_lCellWidth, m_lCellHeight, m_hMaskDC, lSrcX, lSrcY,
           SRCPAINT);
    // The image is white over transparent pixels: ANDed in, it shows only where it is opaque.
    BitBlt(hTarget, lTargetX, lTargetY, m_lCellWidth, m_lCellHeight, m_hSpriteDC, lSrcX, lSrcY,
           SRCAND);
    if (bUseBuildDC)
        BitBlt(hDCDest, lX, lY, m_lCellWidth, m_lCellHeight, m_hBuildDC, 0, 0, SRCCOPY);
}

bool cSpriteBitmaps::CreateFromPicture(const std::shared_ptr<Picture>& oPic,
                                       std::int32_t lXImageCount, std::int32_t lYImageCount,
                                       const std::shared_ptr<Picture>& oMaskPic,
                                       COLORREF lTransColor) {
    // The old surfaces go first, so a failed create leaves no earlier sheet to draw from. Whatever
    // was made before the failure stays until the next create or the destructor.
    ClearUp();
    if (!mGDI::CopyPictureDC(false, oPic, m_hSpriteDC, m_hSpriteBitmap, m_hSpriteOldBitmap))
        return false;
    BITMAP bm{};
    GetObjectA(m_hSpriteBitmap, sizeof(BITMAP), &bm);
    // A supplied mask is used as it is and lTransColor is ignored, so the image must already be
    // white in its transparent parts.
    const bool bMaskMade =
        oMaskPic ? mGDI::CopyPictureDC(true, oMaskPic, m_hMaskDC, m_hMaskBitmap, m_hMaskOldBitmap)
                 : CreateMask(bm.bmWidth, bm.bmHeight, lTransColor);
    if (!bMaskMade) return false;
    SetCellSize(bm, lXImageCount, lYImageCount);
    // Made last because its size is the cell size, which is known only after SetCellSize.
    return mGDI::CreateBitmapDC(false, m_hBuildDC, m_hBuildBitmap, m_hBuildOldBitmap,
                                m_lCellWidth, m_lCellHeight);
}

bool cSpriteBitmaps::CreateFromFile(std::string sSpriteBitmap, std::int32_t lXImageCount,
                                    std::int32_t lYImageCount, std::string sMaskBitmap,
                                    COLORREF lTransColor) {
    ClearUp();
    if (!mGDI::LoadBitmapDC(false, sSpriteBitmap, m_hSpriteDC, m_hSpriteBitmap,
                            m_hSpriteOldBitmap))
        return false;
    BITMAP bm{};
    GetObjectA(m_hSpriteBitmap, sizeof(BITMAP), &bm);
    // An empty mask name means the mask is derived from lTransColor; otherwise the steps match
    // CreateFromPicture.
    const bool bMaskMade =
        sMaskBitmap.empty()
            ? CreateMask(bm.bmWidth, bm.bmHeight, lTransColor)
            : mGDI::LoadBitmapDC(true, sMaskBitmap, m_hMaskDC, m_hMaskBitmap, m_hMaskOldBitmap);
    if (!bMaskMade) return false;
    SetCellSize(bm, lXImageCount, lYImageCount);
    return mGDI::CreateBitmapDC(false, m_hBuildDC, m_hBuildBitmap, m_hBuildOldBitmap,
                                m_lCellWidth, m_lCellHeight);
}

void cSpriteBitmaps::DirectBltSprite(HDC lHDC, std::int32_t lX, std::int32_t lY,
                                     std::int32_t lCell) {
    std::int32_t lSrcX = 0;
    std::int32_t lSrcY = 0;
    GetCellPosition(lCell, lSrcX, lSrcY);
    // Copies the cell without the mask, so transparent pixels overwrite the target with the
    // sheet's own colour there.
    BitBlt(lHDC, lX, lY, m_lCellWidth, m_lCellHeight, m_hSpriteDC, lSrcX, lSrcY, SRCCOPY);
}

// Derives the mask from the image: black where a pixel has the transparent colour, white
// elsewhere. For a colour other than white it also changes the image, whitening those pixels as
// TransparentDraw requires.
bool cSpriteBitmaps::CreateMask(std::int32_t lWidth, std::int32_t lHeight, COLORREF lTransColor) {
    if (!mGDI::CreateBitmapDC(true, m_hMaskDC, m_hMaskBitmap, m_hMaskOldBitmap, lWidth, lHeight))
        return false;
    if (lTransColor == 0x00FFFFFF) {
        // White pixels convert to 1 against the sprite DC's white background; XORed into all
        // ones they leave the mask black under white and white under everything else.
        BitBlt(m_hMaskDC, 0, 0, lWidth, lHeight, m_hSpriteDC, 0, 0, WHITENESS);
        // The mask holds 1 everywhere at this point. A white image pixel gives 1 XOR 1 = 0, and a
        // red one gives 0 XOR 1 = 1.
        BitBlt(m_hMaskDC, 0, 0, lWidth, lHeight, m_hSpriteDC, 0, 0, SRCINVERT);
        return true;
    }
    HDC hTempDC = 0;
    HBITMAP hTempBitmap = 0;
    HGDIOBJ hTempOldBitmap = 0;
    if (!mGDI::CreateBitmapDC(true, hTempDC, hTempBitmap, hTempOldBitmap, lWidth, lHeight)) {
        mGDI::DestroyBitmapDC(hTempDC, hTempBitmap, hTempOldBitmap);  // a DC made without bitmap
        return false;
    }
    // The temporary surface is white exactly where the image has the transparent colour.
    const COLORREF lOldBkColor = SetBkColor(m_hSpriteDC, lTransColor);
    // In a copy from colour to one bit, GDI turns pixels equal to the source's background colour
    // into 1 and the others into 0, hence the colour set just before.
    BitBlt(hTempDC, 0, 0, lWidth, lHeight, m_hSpriteDC, 0, 0, SRCCOPY);
    // Put back because later one-bit copies from this DC compare against its background colour.
    SetBkColor(m_hSpriteDC, lOldBkColor);
    // ORed into the image it whitens the transparent pixels for good.
    BitBlt(m_hSpriteDC, 0, 0, lWidth, lHeight, hTempDC, 0, 0, SRCPAINT);
    // WHITENESS ignores the source and sets all bits, so the XOR that follows stores the inverse
    // of the temporary surface.
    BitBlt(m_hMaskDC, 0, 0, lWidth, lHeight, m_hSpriteDC, 0, 0, WHITENESS);
    BitBlt(m_hMaskDC, 0, 0, lWidth, lHeight, hTempDC, 0, 0, SRCINVERT);
    mGDI::DestroyBitmapDC(hTempDC, hTempBitmap, hTempOldBitmap);
    return true;
}

void cSpriteBitmaps::GetCellPosition(std::int32_t lCell, std::int32_t& lX, std::int32_t& lY) const {
    // Cells count from 1, left to right and then down. With 4 columns of 32 by 48 cells, cell 6
    // gives n = 5, column 1 and row 1, so the corner is (32, 48).
    const std::int32_t n = CheckedSub(lCell, 1);
    lX = CheckedMul(CheckedMod(n, m_lXImageCount), m_lCellWidth);
    lY = CheckedMul(CheckedDiv(n, m_lXImageCount), m_lCellHeight);
}

void cSpriteBitmaps::SetCellSize(const BITMAP& bm, std::int32_t lXImageCount,
                                 std::int32_t lYImageCount) {
    // The division drops any remainder: a sheet 130 wide with 4 columns has cells 32 wide, and the
    // last 2 pixel columns belong to no cell.
    const std::int32_t lCellWidth = CheckedDiv(bm.bmWidth, lXImageCount);
    m_lXImageCount = lXImageCount;
    m_lYImageCount = lYImageCount;
    // Divided after the counts are stored; if this traps, the counts are new while the cell size
    // is still the old one.
    const std::int32_t lCellHeight = CheckedDiv(bm.bmHeight, lYImageCount);
    m_lCellWidth = lCellWidth;
    m_lCellHeight = lCellHeight;
}

// Runs before each create and on destruction, so it must cope with surfaces that were never made.
void cSpriteBitmaps::ClearUp() {
    mGDI::DestroyBitmapDC(m_hSpriteDC, m_hSpriteBitmap, m_hSpriteOldBitmap);
    mGDI::DestroyBitmapDC(m_hMaskDC, m_hMaskBitmap, m_hMaskOldBitmap);
    mGDI::DestroyBitmapDC(m_hBuildDC, m_hBuildBitmap, m_hBuildOldBitmap);
}

cSpriteBitmaps::~cSpriteBitmaps() { ClearUp(); }
