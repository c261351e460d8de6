/*
 * Keeps an image, the name of its file and the object to draw on; Initialise supplies that object,
 * and FileName refuses to load without it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi.h"
#include "platform/host.h"
#include "surfaces/cBitmap.h"

// Repeats one image over a DC, row by row from the origin. Shared by counted reference.
class cTile {
public:
    cTile();
    ~cTile();
    cTile(const cTile&) = delete;
    cTile& operator=(const cTile&) = delete;

    void TileObject();
    void TileDC(platform::HDC lHDC, std::int32_t lWidth, std::int32_t lHeight);
    void FileName(const std::string& sFileName);
    void Picture(const std::shared_ptr<platform::Picture>& oPic);
    void Initialise(std::shared_ptr<const platform::Object> objRender);

private:
    bool CheckInitialised();
    void ReportError(std::int32_t lNumber, const std::string& sText);
    void ClearUp();

    // Empty while the image comes from Picture, so FileName does not take that image for a file
    // already loaded.
    std::string m_sFileName;
    std::shared_ptr<cBitmap> m_cBitmap;
    std::shared_ptr<const platform::Object> m_objRender;
};
