/*
 * Covers a DC with copies of one image, taken from a file or a picture. FileName needs the object
 * given to Initialise, and TileObject reads a size and a DC from that object for TileDC, which can
 * also be called directly. Clearing drops the object along with the image, so Initialise must be
 * called again before the next file load.
 */
#include "surfaces/cTile.h"

#include <cmath>

#include "platform/errors.h"
#include "platform/numeric.h"

namespace {

// A handle read by name: the nearest whole number, which must fit a handle.
platform::HDC HandleFromProperty(double value) {
    const double r = std::nearbyint(value);
    // The test is negated so that NaN, which fails both comparisons, is refused too; -0.4 rounds
    // to minus zero and passes as 0.
    if (!(r >= 0.0 && r <= 4294967295.0)) platform::RaiseOverflow();
    return static_cast<platform::HDC>(r);
}

}  // namespace

void cTile::TileObject() {
    const float fTwipsPerPixelX = platform::Screen::TwipsPerPixelX();
    const double dScaleWidth = platform::ReadProperty(m_objRender, "ScaleWidth");
    const std::int32_t lWidth = platform::TwipsToPixels(dScaleWidth, fTwipsPerPixelX);
    const float fTwipsPerPixelY = platform::Screen::TwipsPerPixelY();
    const double dScaleHeight = platform::ReadProperty(m_objRender, "ScaleHeight");
    const std::int32_t lHeight = platform::TwipsToPixels(dScaleHeight, fTwipsPerPixelY);
    const platform::HDC hDC = HandleFromProperty(platform::ReadProperty(m_objRender, "hDC"));
    TileDC(hDC, lWidth, lHeight);
}

void cTile::TileDC(platform::HDC lHDC, std::int32_t lWidth, std::int32_t lHeight) {
    // Without an image, or with an empty one, the steps could not advance: nothing to draw.
    if (!m_cBitmap) return;
    const std::int32_t w = m_cBitmap->Width();
    const std::int32_t h = m_cBitmap->Height();
    if (w <= 0 || h <= 0) return;
    // Both ends are included: with tiles 100 wide and lWidth 200, x takes 0, 100 and 200, so tiles
    // can run past the far edges.
    for (std::int32_t y = 0; y <= lHeight; y = platform::CheckedAdd(y, h)) {
        for (std::int32_t x = 0; x <= lWidth; x = platform::CheckedAdd(x, w)) {
            m_cBitmap->RenderBitmap(lHDC, x, y, platform::SRCCOPY);
        }
    }
}

void cTile::FileName(const std::string& sFileName) {
    // Comes before the empty test, so an empty name changes nothing while no file name is held,
    // even if a picture is set.
    if (sFileName == m_sFileName) return;
    if (sFileName.empty()) {
        ClearUp();
        return;
    }
    if (!CheckInitialised()) return;
    // After a ClearUp the image object is gone; a new load starts a new one.
    if (!m_cBitmap) m_cBitmap = std::make_shared<cBitmap>();
    // The name is kept only after a load that worked, so a file that failed is tried again on the
    // next call.
    if (m_cBitmap->CreateFromFile(sFileName)) m_sFileName = sFileName;
}

void cTile::Picture(const std::shared_ptr<platform::Picture>& oPic) {
    ClearUp();
    m_cBitmap = std::make_shared<cBitmap>();
    m_cBitmap->CreateFromPicture(oPic);
}

void cTile::Initialise(std::shared_ptr<const platform::Object> objRender) {
    m_objRender = std::move(objRender);
}

bool cTile::CheckInitialised() {
    if (m_objRender) return true;
    ReportError(1, "Object not initialised");
    return false;
}

void cTile::ReportError(std::int32_t /*lNumber*/, const std::string& /*sText*/) {}

void cTile::ClearUp() {
    m_cBitmap.reset();
    m_objRender.reset();
    m_sFileName.clear();
}

cTile::cTile() : m_cBitmap(std::make_shared<cBitmap>()) {}

cTile::~cTile() { ClearUp(); }
