/*
 * Builds the Win32 backend from the primary display's measurements and offers it as a named entry.
 */
#include "platform/win32/create_backend.h"

#include "platform/win32/win32_backend.h"

namespace platform::win32 {

namespace {

// What a display that reports no refresh rate is taken to show.
constexpr double kUsualRefreshRate = 60.0;

Rect RectOf(const windows::Area& area) { return {area.x, area.y, area.width, area.height}; }

// Without a positive screen size it returns null and puts the reason in `whyNot`, which is
// otherwise left untouched. A refresh rate of 0 becomes 60.
std::unique_ptr<Backend> Create(const window::WindowSettings& settings, std::string& whyNot) {
    const windows::Display display = windows::PrimaryDisplay();
    if (display.screen.width <= 0 || display.screen.height <= 0) {
        whyNot = "the screen's size is unknown";
        return nullptr;
    }
    const DisplayInfo info{{display.screen.width, display.screen.height},
                           RectOf(display.usable),
                           display.refreshRate > 0 ? display.refreshRate : kUsualRefreshRate};
    return std::make_unique<Win32Backend>(info, settings);
}

}  // namespace

// The middle function answers true unconditionally, so failure shows only in Create.
const window::BackendEntry kWin32Backend{"win32", [] { return true; }, Create};

}  // namespace platform::win32
