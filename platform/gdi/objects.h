#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/blit/kernels.h"
#include "platform/gdi.h"
#include "platform/gdi/handle_table.h"
#include "platform/gdi/pixel_buffer.h"
#include "platform/gdi/pixel_memory.h"

// The objects behind the graphics handles, shared by the files that make up gdi.h.
namespace platform::gdi {

inline constexpr COLORREF kWhite = 0x00FFFFFF;
inline constexpr COLORREF kBlack = 0x00000000;


struct BitmapObject {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool mono = true;
    // 32-bit bitmaps: width * height, rows width apart
    std::vector<std::uint32_t, PixelAllocator<std::uint32_t>> colour;
    std::vector<std::uint64_t> bits;    // one-bit bitmaps: monoPitch words a row
    std::ptrdiff_t monoPitch = 0;
    HDC selectedIn = 0;  // the DC holding it; stock bitmaps are never marked
    bool stock = false;
};

enum class DcKind { Memory, Window, Screen };

// What a DC draws on: none (a window DC without pixels, the screen DC), colour or one-bit.
struct DcPixels {
    enum class Format { None, Colour, Mono };
    Format format = Format::None;
    std::int32_t width = 0;
    std::int32_t height = 0;
    blit::ColourRows colour{nullptr, 0};
    blit::MonoRows mono{nullptr, 0};
};

struct DcObject {
    DcKind kind = DcKind::Memory;
    HBITMAP bitmap = 0;       // memory DCs: always a bitmap, the stock one at first
    // The selected bitmap's pixels, or the window's attached ones; kept here so that a transfer
    // need not look the bitmap up. A bitmap's pixels never move, and a selected one stays.
    DcPixels pixels;
    std::vector<Rect> drawn;  // window DCs: rectangles drawn since the window last took them
    COLORREF bk = kWhite;
    COLORREF text = kBlack;
    bool stock = false;
};

struct WindowObject {};

using GdiObject = std::variant<BitmapObject, DcObject, WindowObject>;

// The table. Add counts the object as live unless it is a stock object. The look-ups are inline:
// every transfer makes them.
inline HandleTable<GdiObject>& Table() {
    static HandleTable<GdiObject> table;
    return table;
}
Handle AddObject(GdiObject object);
void RemoveObject(Handle handle);
inline BitmapObject* FindBitmap(Handle handle) {
    GdiObject* object = Table().Find(handle);
    return object ? std::get_if<BitmapObject>(object) : nullptr;
}
inline DcObject* FindDc(Handle handle) {
    GdiObject* object = Table().Find(handle);
    return object ? std::get_if<DcObject>(object) : nullptr;
}
std::size_t LiveObjectCount();

DcPixels PixelsOf(BitmapObject& bitmap);

HBITMAP StockBitmap();
Handle DesktopWindow();
HDC DesktopDc();

// A zeroed bitmap, or nothing when it would take more than kMaxBitmapBytes or memory runs out.
std::optional<BitmapObject> MakeBitmap(std::int64_t width, std::int64_t height, bool mono);

// True unless FailNextCreation has picked this creating call to fail; counts it either way.
bool CreationAllowed();
// Records a creating call that failed, with what it was to make.
void NoteFailedCreation(const std::string& what);
void SetCreationFailure(bool pending, int skip);

}  // namespace platform::gdi
