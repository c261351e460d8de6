// The game's window and its messages. Declared in platform/win32/windows_calls.h; <windows.h>
// meets none of our other headers.
#include "platform/win32/window_state_windows.h"

namespace platform::win32::windows {

namespace {

constexpr wchar_t kClassName[] = L"AsteroidsWindow";

DWORD StyleOf(bool resizable) {
    return resizable ? WS_OVERLAPPEDWINDOW
                     : WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
}

// Null until WM_NCCREATE has stored the pointer.
Window* WindowOf(HWND hwnd) {
    return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

void Paint(Window& window) {
    PAINTSTRUCT paint;
    // BeginPaint also marks the area as painted; without it the system would keep sending
    // WM_PAINT.
    HDC dc = BeginPaint(window.hwnd, &paint);
    const RECT& dirty = paint.rcPaint;
    CopyArea(dc, window.shown,
             {dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top});
    EndPaint(window.hwnd, &paint);
}

void Resize(Window& window, LPARAM size) {
    // The new pixels must replace `shown` at once, since resizing may have moved the buffer it
    // pointed to. The whole area is then repainted, because the picture's scale may have changed
    // everywhere.
    window.shown = window.events->Resized(LOWORD(size), HIWORD(size));
    InvalidateRect(window.hwnd, nullptr, FALSE);
}

void KeepMinimumSize(const Window& window, MINMAXINFO& limits) {
    if (window.fullscreen) return;
    // The minimum is kept as a client size, while the system wants the outer size, so the frame of
    // the window's present style is added.
    RECT frame{0, 0, window.minWidth, window.minHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window.hwnd, GWL_STYLE)), FALSE,
                       0);
    limits.ptMinTrackSize = {frame.right - frame.left, frame.bottom - frame.top};
}

void Key(Window& window, WPARAM vKey, LPARAM flags, bool down) {
    // Bit 30 says the key was down before the message. It is set on every key-up too, so without
    // the `down` test each release would count as a repeat and be ignored, leaving the key held.
    const bool repeat = down && (flags & (1 << 30)) != 0;
    const bool alt = (flags & (1 << 29)) != 0;
    window.events->Key(static_cast<std::uint8_t>(vKey), down, repeat, alt);
}

// Messages the game answers itself; false for those left to the system.
bool Answer(Window& window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    switch (message) {
    case WM_KEYDOWN: Key(window, wParam, lParam, true); return true;
    case WM_KEYUP: Key(window, wParam, lParam, false); return true;
    // Alt+F4 and Alt+Space are the system's: its keys go on to it.
    case WM_SYSKEYDOWN: Key(window, wParam, lParam, true); return wParam == VK_RETURN;
    // The backend hears the release, and the system still gets the message.
    case WM_SYSKEYUP: Key(window, wParam, lParam, false); return false;
    case WM_SYSCHAR:
        return wParam == VK_RETURN;  // Alt+Enter has no menu to beep for
    // Alt or F10 alone would hold the game in the window menu's loop until the next key.
    case WM_SYSCOMMAND: return (wParam & 0xFFF0) == SC_KEYMENU && lParam == 0;
    case WM_KILLFOCUS: window.events->KeyboardLost(); return true;
    // Answering keeps the system from destroying the window, its default here; it stays open until
    // CloseWindow.
    case WM_CLOSE: window.events->CloseAsked(); return true;
    case WM_QUERYENDSESSION:
        window.events->CloseAsked();
        result = TRUE;
        return true;
    case WM_ENDSESSION:
        // A zero wParam means that the session is not ending after all.
        if (wParam) window.events->CloseAsked();
        return true;
    case WM_SIZE:
        // A minimized window reports an empty client area; skipping it keeps the last pixels.
        if (wParam != SIZE_MINIMIZED) Resize(window, lParam);
        return true;
    case WM_PAINT: Paint(window); return true;
    case WM_ERASEBKGND: result = 1; return true;  // every pixel is painted, black margins too
    case WM_GETMINMAXINFO:
        KeepMinimumSize(window, *reinterpret_cast<MINMAXINFO*>(lParam));
        return true;
    case WM_SETCURSOR:
        // Elsewhere the system picks the pointer. TRUE below stops it from setting one over the
        // client area.
        if (!window.fullscreen || LOWORD(lParam) != HTCLIENT) return false;
        SetCursor(nullptr);
        result = TRUE;
        return true;
    default: return false;
    }
}

LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // CreateWindowExW's last argument arrives here. The handle is stored now because further
    // messages come before that call returns. Messages earlier than this one find no Window and go
    // to the system.
    if (message == WM_NCCREATE) {
        auto* window =
            static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        window->hwnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    Window* window = WindowOf(hwnd);
    LRESULT result = 0;
    if (window != nullptr && Answer(*window, message, wParam, lParam, result)) return result;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool RegisterOnce() {
    // Runs at the first call; a failure is remembered too, so later calls do not try again.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered;
}

}  // namespace

Area FrameAround(std::int32_t width, std::int32_t height, bool resizable) {
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, StyleOf(resizable), FALSE, 0);
    // The frame reaches left of and above the client area, so left and top are usually negative.
    // With 8-pixel side borders, a width of 640 gives left -8, right 648 and an outer width of
    // 656.
    return {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top};
}

Window* OpenWindow(const WindowPlan& plan, WindowEvents& events) {
    if (!RegisterOnce()) return nullptr;
    auto* window = new Window{};
    // Filled in before CreateWindowExW, whose messages already use these fields.
    window->events = &events;
    window->minWidth = plan.minWidth;
    window->minHeight = plan.minHeight;
    const Area& frame = plan.frame;
    if (CreateWindowExW(0, kClassName, plan.title.c_str(), StyleOf(plan.resizable), frame.x,
                        frame.y, frame.width, frame.height, nullptr, nullptr,
                        GetModuleHandleW(nullptr), window) == nullptr) {
        delete window;
        return nullptr;
    }
    // The window may not have got the size it asked for, so the real client size is read. Its
    // origin is 0, 0, which makes right and bottom the width and height.
    RECT client{};
    GetClientRect(window->hwnd, &client);
    window->shown = events.Resized(client.right, client.bottom);
    // Done before ShowWindow, so the windowed frame does not appear first.
    if (plan.fullscreen) ToggleFullscreen(window);
    ShowWindow(window->hwnd, SW_SHOW);
    SetForegroundWindow(window->hwnd);
    UpdateWindow(window->hwnd);
    return window;
}

void CloseWindow(Window* window) {
    // DestroyWindow sends messages that still reach Procedure and use `window`, so the icons and
    // the struct must outlive it.
    DestroyWindow(window->hwnd);
    if (window->bigIcon != nullptr) DestroyIcon(window->bigIcon);
    if (window->smallIcon != nullptr) DestroyIcon(window->smallIcon);
    delete window;
}

void ShowErrorBox(Window* window, const std::wstring& title, const std::wstring& text) {
    MessageBoxW(window != nullptr ? window->hwnd : nullptr, text.c_str(), title.c_str(),
                MB_OK | MB_ICONERROR);
}

}  // namespace platform::win32::windows
