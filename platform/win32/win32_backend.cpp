/*
 * Joins the window, its scaled picture, the pads and the held keys into one backend. Window
 * messages come back through the private WindowEvents methods while DispatchMessages runs, and pad
 * changes through Pads::Read; both end in pending_, from which PollEvent hands out one event at a
 * time. Present goes the other way, scaling the changed rectangles and copying them to the window.
 */
#include "platform/win32/win32_backend.h"

#include "platform/files/windows_calls.h"
#include "platform/win32/key_messages.h"

namespace platform::win32 {

namespace {

using HundredNanoseconds = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

std::wstring Wide(const std::string& text) {
    std::wstring wide;
    files::windows::Utf16FromUtf8(text, wide);
    return wide;
}

}  // namespace

Win32Backend::~Win32Backend() { CloseWindow(); }

bool Win32Backend::OpenWindow(const std::string& title, Size clientSize, bool resizable) {
    if (window_ != nullptr || clientSize.width <= 0 || clientSize.height <= 0) return false;
    const std::optional<Size> size =
        window::OpeningSize(clientSize, settings_.scale, display_.usable);
    if (!size) return false;
    windows::Area frame = windows::FrameAround(size->width, size->height, resizable);
    const window::WindowPlace place =
        window::PlaceWindow({frame.width, frame.height}, display_.usable);
    frame.x = place.x;
    frame.y = place.y;
    // This must precede windows::OpenWindow, which calls Resized on this object before it returns
    // and needs a picture to scale.
    picture_.Open(clientSize);
    window_ = windows::OpenWindow(
        {Wide(title), frame, clientSize.width, clientSize.height, resizable, settings_.fullscreen},
        *this);
    if (window_ == nullptr) {
        picture_.Close();
        return false;
    }
    // Applies an icon that was set while there was no window.
    SetIcon(icon_);
    windows::CloseOnConsoleBreak(window_);
    return true;
}

void Win32Backend::SetIcon(const WindowIcon& icon) {
    icon_ = icon;
    if (window_ != nullptr)
        windows::SetWindowIcon(window_, icon_.pixels, icon_.size.width, icon_.size.height);
}

void Win32Backend::CloseWindow() {
    if (window_ == nullptr) return;
    // The console handler gives up the window before it is destroyed.
    windows::CloseOnConsoleBreak(nullptr);
    windows::CloseWindow(window_);
    window_ = nullptr;
    picture_.Close();
}

PixelBuffer Win32Backend::ClientPixels() {
    if (window_ == nullptr) return {};
    return picture_.Picture();
}

void Win32Backend::Present(std::span<const Rect> rects) {
    // The two picture_ calls may run in either order: Scale writes into the buffer that Shown
    // points to without reallocating it.
    if (window_ != nullptr) windows::ShowAreas(window_, picture_.Shown(), picture_.Scale(rects));
}

bool Win32Backend::PollEvent(WindowEvent& event) {
    // Queued events go out before new messages are read, which keeps them in order.
    if (pending_.Take(event)) return true;
    windows::DispatchMessages();
    pads_.Read(Clock::now(), heldKeys_, pending_);
    return pending_.Take(event);
}

bool Win32Backend::WaitEvent(WindowEvent& event, std::chrono::steady_clock::time_point deadline) {
    while (!PollEvent(event)) {
        const Clock::time_point now = Clock::now();
        if (now >= deadline) return false;
        const Clock::time_point wake = std::min(deadline, pads_.NextRead(now));
        // Rounding up avoids waking just short of the time: 250 ns becomes 3 units, 300 ns. At
        // least 1 keeps the timer's due time negative, hence relative. Whatever ended the wait,
        // the loop polls again.
        wait_.Wait(
            std::max<std::int64_t>(1, std::chrono::ceil<HundredNanoseconds>(wake - now).count()));
    }
    return true;
}

void Win32Backend::ShowMessage(const std::string& title, const std::string& text) {
    windows::ShowErrorBox(window_, Wide(title), Wide(text));
}

void Win32Backend::Key(std::uint8_t vKey, bool down, bool repeat, bool alt) {
    switch (ActionOf(vKey, down, repeat, alt)) {
    case KeyAction::Ignore: return;
    case KeyAction::Hold: HoldKey(vKey, true); return;
    case KeyAction::Release: HoldKey(vKey, false); return;
    case KeyAction::Close: CloseAsked(); return;
    case KeyAction::ToggleFullscreen:
        if (window_ != nullptr) windows::ToggleFullscreen(window_);
        return;
    }
}

void Win32Backend::CloseAsked() { pending_.Push({WindowEvent::Type::CloseRequest}); }

void Win32Backend::KeyboardLost() {
    // Releases just the keyboard's holds; keys held by pads stay held.
    for (std::size_t vKey = 0; vKey < keyboardHolds_.size(); ++vKey)
        if (keyboardHolds_[vKey]) HoldKey(static_cast<std::uint8_t>(vKey), false);
}

windows::Pixels Win32Backend::Resized(std::int32_t width, std::int32_t height) {
    return picture_.Resize(width, height);
}

void Win32Backend::HoldKey(std::uint8_t vKey, bool down) {
    keyboardHolds_[vKey] = down;
    // The keyboard is an input source of its own, with the key code as control, so a pad holding
    // the same key is tracked apart from it.
    heldKeys_.Hold({window::HeldKeys::kKeyboard, vKey}, down ? std::optional(vKey) : std::nullopt,
                   pending_);
}

}  // namespace platform::win32
