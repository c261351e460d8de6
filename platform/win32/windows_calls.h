#pragma once

#include <cstdint>
#include <span>
#include <string>

// The Windows calls that the Win32 backend makes, each concern in a file of its own, named above
// its declarations. Those files include <windows.h> and no header of ours but this one, which
// includes none, so that its macros (SRCCOPY, VK_LEFT...) meet none of the contract's names:
// their definitions and these declarations are kept in step by hand. Text here is UTF-16.
namespace platform::win32::windows {

// A rectangle in pixels.
struct Area {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// 32-bit pixels, 0x00RRGGBB, row by row, top row first, `pitch` pixels from one row to the next.
struct Pixels {
    const std::uint32_t* data = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t pitch = 0;
};

// display_windows.cpp: the primary display, its part that windows may take (the taskbar left
// out) and its refresh rate in frames per second (0 when it reports none).
struct Display {
    Area screen;
    Area usable;
    std::int32_t refreshRate = 0;
};
Display PrimaryDisplay();

// What the window's messages tell the backend, as the window procedure receives them.
class WindowEvents {
public:
    // A key's message: `vKey` is its virtual-key code, `repeat` an auto-repeat, `alt` whether
    // Alt was held.
    virtual void Key(std::uint8_t vKey, bool down, bool repeat, bool alt) = 0;
    // The close box, Alt+F4, a console's Ctrl+C or the session's end.
    virtual void CloseAsked() = 0;
    // The window lost the keyboard: it will not hear its held keys go up.
    virtual void KeyboardLost() = 0;
    // The client area is now `width` x `height`: the pixels to show there from now on.
    virtual Pixels Resized(std::int32_t width, std::int32_t height) = 0;

protected:
    ~WindowEvents() = default;
};

// window_windows.cpp: the game's one window.
struct Window;
// The window's size, frame and title bar included, around a client area of `width` x `height`.
Area FrameAround(std::int32_t width, std::int32_t height, bool resizable);
struct WindowPlan {
    std::wstring title;
    Area frame;                 // where the window goes on the screen, frame included
    std::int32_t minWidth = 0;  // the smallest client area a resize may leave
    std::int32_t minHeight = 0;
    bool resizable = false;
    bool fullscreen = false;  // shown fullscreen at once; leaving it gives it `frame`
};
// Opens it on screen, sending `events` its messages from then on; nullptr when it cannot.
Window* OpenWindow(const WindowPlan& plan, WindowEvents& events);
void CloseWindow(Window* window);
// Shows these areas of `pixels` (the client area's size) at the same places of the window.
void ShowAreas(Window* window, const Pixels& pixels, std::span<const Area> areas);
// Gives the window the icon: 0xAARRGGBB pixels, `width` x `height`, top row first; a big copy
// and a small one, for the title bar and the taskbar.
void SetWindowIcon(Window* window, std::span<const std::uint32_t> argb, std::int32_t width,
                   std::int32_t height);
// A modal message box with an error's icon.
void ShowErrorBox(Window* window, const std::wstring& title, const std::wstring& text);

// fullscreen_windows.cpp: borderless over its whole monitor, the pointer hidden over it, and
// back to the size and place it had.
void ToggleFullscreen(Window* window);

// messages_windows.cpp: sends every waiting message to its window.
void DispatchMessages();
// Waits until a message comes or `hundredNanoseconds` have passed: true for a message. A
// waitable timer of high resolution where the system has one, otherwise one at a millisecond.
class MessageWait {
public:
    MessageWait();
    ~MessageWait();
    MessageWait(const MessageWait&) = delete;
    MessageWait& operator=(const MessageWait&) = delete;
    bool Wait(std::int64_t hundredNanoseconds);

private:
    void* timer_ = nullptr;
    bool raisedResolution_ = false;
};

// console_close_windows.cpp: from now on a console's Ctrl+C or Ctrl+Break closes `window` as
// its close box does; nullptr: back to the system's default, which ends the process.
void CloseOnConsoleBreak(Window* window);

// pads_windows.cpp: the state of game pad `index` (0 to 3) through XInput, loaded when first
// asked; false when none is connected there or XInput is missing.
inline constexpr int kPads = 4;
// The buttons' bits, as XInput numbers them.
inline constexpr std::uint16_t kPadUp = 0x0001;
inline constexpr std::uint16_t kPadDown = 0x0002;
inline constexpr std::uint16_t kPadLeft = 0x0004;
inline constexpr std::uint16_t kPadRight = 0x0008;
inline constexpr std::uint16_t kPadA = 0x1000;
inline constexpr std::uint16_t kPadB = 0x2000;
inline constexpr std::uint16_t kPadX = 0x4000;
inline constexpr std::uint16_t kPadY = 0x8000;
struct PadState {
    std::uint32_t packet = 0;  // changes whenever the state does
    std::uint16_t buttons = 0;
    std::int16_t leftX = 0;  // right is positive
    std::int16_t leftY = 0;  // up is positive
};
bool ReadPad(int index, PadState& state);

}  // namespace platform::win32::windows
