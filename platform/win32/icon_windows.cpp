// The window's icon from ARGB pixels. Declared in platform/win32/windows_calls.h; <windows.h>
// meets none of our other headers.
#include <vector>

#include "platform/win32/window_state_windows.h"

namespace platform::win32::windows {

namespace {

// Rows follow one another without padding, so pixel (x, y) is argb[y * width + x]; the functions
// below index it that way unchecked.
struct Picture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> argb;
};

// Every pixel of `to`'s size taken from the nearest one of `from`.
Picture Resampled(const Picture& from, std::int32_t width, std::int32_t height) {
    Picture to{width, height, {}};
    to.argb.reserve(static_cast<std::size_t>(width) * height);
    // Integer division rounds down, which keeps each index inside `from`: shrinking 32 columns to
    // 16 takes x = 5 from column 10 and the last, 15, from column 30.
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            to.argb.push_back(
                from.argb[static_cast<std::size_t>(y * from.height / height) * from.width +
                          x * from.width / width]);
    return to;
}

// One bit a pixel, rows padded to 16 bits: set where the picture is transparent.
std::vector<std::uint8_t> MaskOf(const Picture& picture) {
    // 16 pixels take 2 bytes a row, 17 take 4: (17 + 15) / 16 * 2.
    const std::size_t rowBytes = static_cast<std::size_t>((picture.width + 15) / 16) * 2;
    std::vector<std::uint8_t> mask(rowBytes * picture.height, 0);
    // The leftmost pixel is a byte's top bit: x = 10 sets 0x20 in byte 1. Alpha 1 already leaves
    // the bit clear.
    for (std::int32_t y = 0; y < picture.height; ++y)
        for (std::int32_t x = 0; x < picture.width; ++x)
            if ((picture.argb[static_cast<std::size_t>(y) * picture.width + x] >> 24) == 0)
                mask[y * rowBytes + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    return mask;
}

// Icons take their alpha as it is, not multiplied into the colours.
HICON IconOf(const Picture& picture) {
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = picture.width;
    // A negative height makes the rows run top-down, as the picture's do.
    header.bV5Height = -picture.height;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (colour == nullptr) return nullptr;
    std::copy(picture.argb.begin(), picture.argb.end(), static_cast<std::uint32_t*>(bits));
    const std::vector<std::uint8_t> maskBits = MaskOf(picture);
    HBITMAP mask = CreateBitmap(picture.width, picture.height, 1, 1, maskBits.data());
    ICONINFO info{TRUE, 0, 0, mask, colour};
    // CreateIconIndirect copies both bitmaps, so they are deleted below whether or not it made an
    // icon.
    HICON icon = mask != nullptr ? CreateIconIndirect(&info) : nullptr;
    DeleteObject(colour);
    if (mask != nullptr) DeleteObject(mask);
    return icon;
}

void Replace(HWND hwnd, WPARAM which, HICON& kept, HICON icon) {
    // The window takes the new icon before the old one is destroyed, so it is not left holding a
    // dead handle. `kept` then owns the new one until the next Replace or CloseWindow.
    SendMessageW(hwnd, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
    if (kept != nullptr) DestroyIcon(kept);
    kept = icon;
}

}  // namespace

void SetWindowIcon(Window* window, std::span<const std::uint32_t> argb, std::int32_t width,
                   std::int32_t height) {
    // A pixel count that differs from width times height leaves the present icons as they are.
    if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * height)
        return;
    const Picture big{width, height, {argb.begin(), argb.end()}};
    const Picture small =
        Resampled(big, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    Replace(window->hwnd, ICON_BIG, window->bigIcon, IconOf(big));
    Replace(window->hwnd, ICON_SMALL, window->smallIcon, IconOf(small));
}

}  // namespace platform::win32::windows
