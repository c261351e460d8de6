// Borderless fullscreen and back. Declared in platform/win32/windows_calls.h; <windows.h> meets
// none of our other headers.
#include "platform/win32/window_state_windows.h"

namespace platform::win32::windows {

namespace {

constexpr LONG kFramed = WS_OVERLAPPEDWINDOW;

void Enter(Window& window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window.hwnd, MONITOR_DEFAULTTONEAREST), &monitor);
    window.windowedStyle = GetWindowLongW(window.hwnd, GWL_STYLE);
    window.windowedPlace.length = sizeof window.windowedPlace;
    GetWindowPlacement(window.hwnd, &window.windowedPlace);
    window.fullscreen = true;
    SetWindowLongW(window.hwnd, GWL_STYLE, (window.windowedStyle & ~kFramed) | WS_POPUP);
    const RECT& screen = monitor.rcMonitor;
    SetWindowPos(window.hwnd, HWND_TOP, screen.left, screen.top, screen.right - screen.left,
                 screen.bottom - screen.top, SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    // At once, not at the pointer's next move (WM_SETCURSOR keeps it hidden then).
    SetCursor(nullptr);
}

void Leave(Window& window) {
    window.fullscreen = false;
    SetWindowLongW(window.hwnd, GWL_STYLE, window.windowedStyle);
    SetWindowPlacement(window.hwnd, &window.windowedPlace);
    SetWindowPos(window.hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

}  // namespace

void ToggleFullscreen(Window* window) {
    if (window->fullscreen)
        Leave(*window);
    else
        Enter(*window);
}

}  // namespace platform::win32::windows
