/*
 * Moves a sprite, draws it on a stage and copies the changed area to a target. The logical
 * position changes through IncrementPosition or the setters, while TransparentDraw records where
 * the picture was really drawn and where it was before. StageToScreen covers both of those places.
 * SpriteData must be set before Create, which sizes the background surface, and StoreBackground
 * must precede a draw that RestoreBackground is to undo.
 */
#include "sprites/cSprite.h"

#include <utility>

#include "platform/errors.h"
#include "platform/host.h"
#include "platform/numeric.h"
#include "surfaces/mGDI.h"

using platform::CheckedAbs;
using platform::CheckedAdd;
using platform::CheckedSub;
using platform::Deref;

cSprite::cSprite() {
    // The first flush sees a jump from wholly above and to the left of the stage.
    m_lPreviousX = platform::TwipsToPixels(-platform::Screen::Width(),
                                           platform::Screen::TwipsPerPixelX());
    // Equal to the previous position, so the first TransparentDraw carries this off-stage point
    // into Previous.
    m_lDrawnX = m_lPreviousX;
    m_lPreviousY = platform::TwipsToPixels(-platform::Screen::Height(),
                                           platform::Screen::TwipsPerPixelY());
    m_lDrawnY = m_lPreviousY;
}

cSprite::~cSprite() {
    ClearUp();
    m_cSpriteData = nullptr;
}

void cSprite::IncrementPosition() {
    const std::int32_t lNewX = CheckedAdd(m_lX, m_lXDir);
    m_lX = lNewX;  // stored before the vertical sum can trap
    m_lY = CheckedAdd(m_lY, m_lYDir);
}

// Copies the old place as well as the new, so the erased picture vanishes from the target too. For
// 32 by 32 cells moved from (100, 48) to (105, 50), one copy starts at (100, 48) and is 37 wide
// and 34 high.
void cSprite::StageToScreen(platform::HDC lHDC, platform::HDC lStageHDC) {
    if (BltInTwo()) {
        platform::BitBlt(lHDC, m_lPreviousX, m_lPreviousY, m_lWidth, m_lHeight, lStageHDC,
                         m_lPreviousX, m_lPreviousY, platform::SRCCOPY);
        platform::BitBlt(lHDC, m_lDrawnX, m_lDrawnY, m_lWidth, m_lHeight, lStageHDC, m_lDrawnX,
                         m_lDrawnY, platform::SRCCOPY);
        return;
    }
    const std::int32_t dX = CheckedSub(m_lDrawnX, m_lPreviousX);
    const std::int32_t dY = CheckedSub(m_lDrawnY, m_lPreviousY);
    const std::int32_t lLeft = m_lDrawnX < m_lPreviousX ? m_lDrawnX : m_lPreviousX;
    const std::int32_t lTop = m_lDrawnY < m_lPreviousY ? m_lDrawnY : m_lPreviousY;
    const std::int32_t lHeight = CheckedAdd(CheckedAbs(dY), m_lHeight);
    const std::int32_t lWidth = CheckedAdd(CheckedAbs(dX), m_lWidth);
    platform::BitBlt(lHDC, lLeft, lTop, lWidth, lHeight, lStageHDC, lLeft, lTop,
                     platform::SRCCOPY);
}

// Adds the horizontal and vertical distances: 24 pixels still go in one copy, 25 take two. One
// rectangle around a long jump would mostly cover ground that neither picture touched.
bool cSprite::BltInTwo() const {
    const std::int32_t a = CheckedAbs(CheckedSub(m_lPreviousY, m_lDrawnY));
    const std::int32_t b = CheckedAbs(CheckedSub(m_lPreviousX, m_lDrawnX));
    return CheckedAdd(a, b) > 24;
}

// The position is not remembered. RestoreBackground uses the drawn position, so lX and lY must
// match the TransparentDraw that follows.
void cSprite::StoreBackground(platform::HDC hDC, std::int32_t lX, std::int32_t lY) {
    platform::BitBlt(m_hBackgroundDC, 0, 0, m_lWidth, m_lHeight, hDC, lX, lY, platform::SRCCOPY);
    m_bBackgroundStored = true;
}

void cSprite::TransparentDraw(platform::HDC hDC, std::int32_t lX, std::int32_t lY,
                              std::int32_t lCell, bool bUseBuildDC) {
    // The old drawn position must be saved before it is overwritten, or StageToScreen would miss
    // the place the sprite left.
    m_lPreviousX = m_lDrawnX;
    m_lPreviousY = m_lDrawnY;
    m_lDrawnX = lX;
    m_lCell = lCell;
    m_lDrawnY = lY;
    Deref(m_cSpriteData).TransparentDraw(hDC, lX, lY, lCell, bUseBuildDC);
}

void cSprite::Create(platform::HDC /*hDC*/) {
    // Also clears the stored flag, so nothing is restored from the new surface until a background
    // is saved in it.
    ClearUp();
    m_lWidth = Deref(m_cSpriteData).CellWidth();
    m_lHeight = Deref(m_cSpriteData).CellHeight();
    mGDI::CreateBitmapDC(false, m_hBackgroundDC, m_hBackgroundBitmap, m_hBackgroundOldBitmap,
                         m_lWidth, m_lHeight);
}

void cSprite::RestoreBackground(platform::HDC hDC) {
    // The flag stays set afterwards, so the same background can be restored again. Call this
    // before the next TransparentDraw changes the drawn position.
    if (!m_bBackgroundStored) return;
    platform::BitBlt(hDC, m_lDrawnX, m_lDrawnY, m_lWidth, m_lHeight, m_hBackgroundDC, 0, 0,
                     platform::SRCCOPY);
}

void cSprite::SpriteData(std::shared_ptr<cSpriteBitmaps> cSpriteData) {
    m_cSpriteData = std::move(cSpriteData);
    // The size follows the new sheet at once, but the background surface keeps its old size until
    // Create runs.
    m_lWidth = Deref(m_cSpriteData).CellWidth();
    m_lHeight = Deref(m_cSpriteData).CellHeight();
}

void cSprite::ClearUp() {
    mGDI::DestroyBitmapDC(m_hBackgroundDC, m_hBackgroundBitmap, m_hBackgroundOldBitmap);
    m_bBackgroundStored = false;
}
