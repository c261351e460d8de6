/*
 * Declares a sprite that keeps three positions: the logical one that game code moves, the last
 * drawn one, and the one drawn before that. Keeping them apart lets the logical position change
 * without losing track of what must be erased and copied. The picture comes from a shared sheet,
 * while the saved background belongs to this object alone.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gdi.h"
#include "sprites/cSpriteBitmaps.h"

// One moving picture on the stage: it saves and restores the background under itself and
// copies what changed from the stage to a target.
class cSprite {
public:
    cSprite();
    ~cSprite();
    // The destructor frees the background handles, so a copy would free them a second time.
    cSprite(const cSprite&) = delete;
    cSprite& operator=(const cSprite&) = delete;

    std::int32_t XDir() const { return m_lXDir; }
    void XDir(std::int32_t lXDir) { m_lXDir = lXDir; }
    std::int32_t YDir() const { return m_lYDir; }
    void YDir(std::int32_t lYDir) { m_lYDir = lYDir; }
    void IncrementPosition();
    bool Active() const { return m_bActive; }
    void Active(bool bActive) { m_bActive = bActive; }
    std::int32_t X() const { return m_lX; }
    void X(std::int32_t lX) { m_lX = lX; }
    std::int32_t Y() const { return m_lY; }
    void Y(std::int32_t lY) { m_lY = lY; }
    void StageToScreen(platform::HDC lHDC, platform::HDC lStageHDC);
    std::int32_t Cell() const { return m_lCell; }
    void Cell(std::int32_t iCell) { m_lCell = iCell; }
    std::int32_t PreviousX() const { return m_lPreviousX; }
    std::int32_t PreviousY() const { return m_lPreviousY; }
    bool BltInTwo() const;
    std::int32_t Width() const { return m_lWidth; }
    std::int32_t Height() const { return m_lHeight; }
    void StoreBackground(platform::HDC hDC, std::int32_t lX, std::int32_t lY);
    void TransparentDraw(platform::HDC hDC, std::int32_t lX, std::int32_t lY, std::int32_t lCell,
                         bool bUseBuildDC);
    void Create(platform::HDC hDC);
    void RestoreBackground(platform::HDC hDC);
    void SpriteData(std::shared_ptr<cSpriteBitmaps> cSpriteData);

private:
    void ClearUp();

    // Owned by this object: the surface that holds what lay under the sprite, one cell in size.
    platform::HDC m_hBackgroundDC = 0;
    platform::HBITMAP m_hBackgroundBitmap = 0;
    platform::HGDIOBJ m_hBackgroundOldBitmap = 0;
    // Shared, so several sprites can draw from one sheet; it must be set before Create or
    // TransparentDraw.
    std::shared_ptr<cSpriteBitmaps> m_cSpriteData;
    std::int32_t m_lCell = 0;
    // Where the sprite should be next. Setting it draws nothing.
    std::int32_t m_lX = 0;
    std::int32_t m_lY = 0;
    // Where TransparentDraw last put the picture, and where RestoreBackground puts the background
    // back.
    std::int32_t m_lDrawnX = 0;
    std::int32_t m_lDrawnY = 0;
    std::int32_t m_lPreviousX = 0;
    std::int32_t m_lPreviousY = 0;
    std::int32_t m_lWidth = 0;
    std::int32_t m_lHeight = 0;
    // Guards RestoreBackground against copying from a surface that has no background yet.
    bool m_bBackgroundStored = false;
    bool m_bActive = false;
    // Pixels added to the logical position by each IncrementPosition; negative values move left or
    // up.
    std::int32_t m_lXDir = 0;
    std::int32_t m_lYDir = 0;
};
