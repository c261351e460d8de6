#include "surfaces/mGDI.h"

namespace mGDI {

using namespace platform;

namespace {

// The DC a surface is made compatible with: the desktop window's for colour (taken here and
// released on leaving the routine, errors included), none for one-bit.
class ReferenceDC {
public:
    explicit ReferenceDC(bool bMono)
        : m_bMono(bMono),
          m_hWnd(bMono ? 0 : GetDesktopWindow()),
          m_hDC(bMono ? 0 : GetDC(m_hWnd)) {}
    ~ReferenceDC() {
        if (!m_bMono) ReleaseDC(m_hWnd, m_hDC);
    }
    ReferenceDC(const ReferenceDC&) = delete;
    ReferenceDC& operator=(const ReferenceDC&) = delete;

    HDC hDC() const { return m_hDC; }

private:
    bool m_bMono;
    Handle m_hWnd;
    HDC m_hDC;
};

// A temporary DC holding a picture's bitmap for one copy: on leaving, the displaced object is
// selected back and the DC deleted, so the picture is never left selected.
class SourceDC {
public:
    explicit SourceDC(HDC hReference) : m_hDC(CreateCompatibleDC(hReference)) {}
    ~SourceDC() {
        if (m_hDC == 0) return;
        SelectObject(m_hDC, m_hDisplaced);
        DeleteObject(m_hDC);
    }
    SourceDC(const SourceDC&) = delete;
    SourceDC& operator=(const SourceDC&) = delete;

    HDC hDC() const { return m_hDC; }
    void Select(HBITMAP hBitmap) { m_hDisplaced = SelectObject(m_hDC, hBitmap); }

private:
    HDC m_hDC;
    HGDIOBJ m_hDisplaced = 0;
};

BITMAP BitmapSize(HBITMAP hBitmap) {
    BITMAP bm{};
    GetObjectA(hBitmap, sizeof(BITMAP), &bm);
    return bm;
}

}  // namespace

bool CreateBitmapDC(bool bMono, HDC& hDC, HBITMAP& hBitmap, HGDIOBJ& hOldBitmap,
                    std::int32_t lWidth, std::int32_t lHeight) {
    hDC = 0;
    hBitmap = 0;
    hOldBitmap = 0;
    const ReferenceDC screen(bMono);
    hDC = CreateCompatibleDC(screen.hDC());
    // A new memory DC holds a one-bit bitmap, so a bitmap compatible with it is one-bit too.
    const HDC hReference = bMono ? hDC : screen.hDC();
    if (hDC != 0) hBitmap = CreateCompatibleBitmap(hReference, lWidth, lHeight);
    if (hBitmap == 0) return false;
    hOldBitmap = SelectObject(hDC, hBitmap);
    return true;
}

bool LoadBitmapDC(bool bMono, std::string sFileName, HDC& hDC, HBITMAP& hBitmap,
                  HGDIOBJ& hOldBitmap) {
    hDC = 0;
    hBitmap = 0;
    hOldBitmap = 0;
    hBitmap = LoadImageA(App::hInstance(), sFileName.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    if (hBitmap == 0) return false;
    const ReferenceDC screen(bMono);
    hDC = CreateCompatibleDC(screen.hDC());
    if (hDC == 0) {
        // With no DC the caller could never release the bitmap, so it goes here.
        DeleteObject(hBitmap);
        hBitmap = 0;
        return false;
    }
    hOldBitmap = SelectObject(hDC, hBitmap);
    return true;
}

bool CopyPictureDC(bool bMono, const std::shared_ptr<Picture>& oPic, HDC& hDC, HBITMAP& hBitmap,
                   HGDIOBJ& hOldBitmap) {
    hDC = 0;
    hBitmap = 0;
    hOldBitmap = 0;
    const ReferenceDC screen(bMono);
    SourceDC source(screen.hDC());
    if (source.hDC() == 0) return false;
    // One-bit copies take the picture's own format from the DC that holds it.
    const HDC hReference = bMono ? source.hDC() : screen.hDC();
    source.Select(PictureHandle(oPic));
    hDC = CreateCompatibleDC(hReference);
    if (hDC == 0) return false;
    const BITMAP bm = BitmapSize(PictureHandle(oPic));
    hBitmap = CreateCompatibleBitmap(hReference, bm.bmWidth, bm.bmHeight);
    if (hBitmap == 0) return false;
    hOldBitmap = SelectObject(hDC, hBitmap);
    BitBlt(hDC, 0, 0, bm.bmWidth, bm.bmHeight, source.hDC(), 0, 0, SRCCOPY);
    return true;
}

void DestroyBitmapDC(HDC& hDC, HBITMAP& hBitmap, HGDIOBJ hOldBitmap) {
    if (hDC == 0) return;
    if (hBitmap != 0) {
        SelectObject(hDC, hOldBitmap);
        DeleteObject(hBitmap);
        hBitmap = 0;
    }
    DeleteObject(hDC);
    hDC = 0;
}

}  // namespace mGDI
