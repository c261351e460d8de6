/*
 * Declares a sheet that holds three surfaces: the image, the mask and a scratch surface of one
 * cell. Either create method fills them and the grid figures; the drawing methods then only read
 * the image and mask. Cell numbers start at 1.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi.h"
#include "platform/host.h"

// A sprite sheet: an image cut into a grid of cells, its one-bit mask, and a one-cell build
// surface. Shared by counted reference (std::shared_ptr).
class cSpriteBitmaps {
public:
    cSpriteBitmaps() = default;
    ~cSpriteBitmaps();
    // Copying is barred because each object frees its own GDI handles.
    cSpriteBitmaps(const cSpriteBitmaps&) = delete;
    cSpriteBitmaps& operator=(const cSpriteBitmaps&) = delete;

    // Passing false for bUseBuildDC draws straight onto the destination in two steps, with no
    // scratch copy.
    void TransparentDraw(platform::HDC hDCDest, std::int32_t lX, std::int32_t lY,
                         std::int32_t lCell, bool bUseBuildDC = true);
    // Returns false as soon as a surface cannot be made. oMaskPic, when given, takes precedence
    // over lTransColor.
    bool CreateFromPicture(const std::shared_ptr<platform::Picture>& oPic,
                           std::int32_t lXImageCount, std::int32_t lYImageCount,
                           const std::shared_ptr<platform::Picture>& oMaskPic = nullptr,
                           platform::COLORREF lTransColor = 0x00FFFFFF);
    bool CreateFromFile(std::string sSpriteBitmap, std::int32_t lXImageCount,
                        std::int32_t lYImageCount, std::string sMaskBitmap = "",
                        platform::COLORREF lTransColor = 0x00FFFFFF);
    // Zero until a create has succeeded in reaching the cell size; cSprite takes its own size from
    // here.
    std::int32_t CellWidth() const { return m_lCellWidth; }
    std::int32_t CellHeight() const { return m_lCellHeight; }
    void DirectBltSprite(platform::HDC lHDC, std::int32_t lX, std::int32_t lY, std::int32_t lCell);

private:
    friend struct cSpriteBitmapsProbe;  // tests read the surfaces a create leaves behind

    bool CreateMask(std::int32_t lWidth, std::int32_t lHeight, platform::COLORREF lTransColor);
    void GetCellPosition(std::int32_t lCell, std::int32_t& lX, std::int32_t& lY) const;
    void SetCellSize(const platform::BITMAP& bm, std::int32_t lXImageCount,
                     std::int32_t lYImageCount);
    void ClearUp();

    // Each surface is a trio: the DC, the bitmap selected into it, and the object that was
    // selected before, which GDI needs back before the bitmap is deleted.
    platform::HDC m_hSpriteDC = 0;
    platform::HBITMAP m_hSpriteBitmap = 0;
    platform::HGDIOBJ m_hSpriteOldBitmap = 0;
    // One bit per pixel, as large as the image when derived from it, and addressed with the same
    // cell corner.
    platform::HDC m_hMaskDC = 0;
    platform::HBITMAP m_hMaskBitmap = 0;
    platform::HGDIOBJ m_hMaskOldBitmap = 0;
    // Overwritten by each buffered TransparentDraw, so nothing in it lasts between draws.
    platform::HDC m_hBuildDC = 0;
    platform::HBITMAP m_hBuildBitmap = 0;
    platform::HGDIOBJ m_hBuildOldBitmap = 0;
    std::int32_t m_lCellWidth = 0;
    std::int32_t m_lCellHeight = 0;
    // Number of columns, which turns a cell number into a column and a row.
    std::int32_t m_lXImageCount = 0;
    std::int32_t m_lYImageCount = 0;
};
