// A console's Ctrl+C as a close request. Declared in platform/win32/windows_calls.h;
// <windows.h> meets none of our other headers.
#include <atomic>

#include "platform/win32/window_state_windows.h"

namespace platform::win32::windows {

namespace {

std::atomic<HWND> closed{nullptr};

// Called on a thread of its own: the window's thread hears of it through its queue.
BOOL WINAPI OnConsoleBreak(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    const HWND hwnd = closed.load();
    return hwnd != nullptr && PostMessageW(hwnd, WM_CLOSE, 0, 0);
}

}  // namespace

void CloseOnConsoleBreak(Window* window) {
    static const bool installed = SetConsoleCtrlHandler(OnConsoleBreak, TRUE);
    (void)installed;
    closed.store(window != nullptr ? window->hwnd : nullptr);
}

}  // namespace platform::win32::windows
