// The primary display. Declared in platform/win32/windows_calls.h; <windows.h> meets none of our
// other headers.
#include <windows.h>

#include "platform/win32/windows_calls.h"

namespace platform::win32::windows {

namespace {

Area AreaOf(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

Display PrimaryDisplay() {
    Display display;
    display.screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT work{};
    display.usable =
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0) ? AreaOf(work) : display.screen;
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    // 0 and 1 stand for the hardware's default rate.
    if (EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) && mode.dmDisplayFrequency > 1)
        display.refreshRate = static_cast<std::int32_t>(mode.dmDisplayFrequency);
    return display;
}

}  // namespace platform::win32::windows
