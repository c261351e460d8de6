// Game pads through XInput, loaded from the system's folder when first asked, so that the
// program runs where it is missing. Declared in platform/win32/windows_calls.h; <windows.h>
// meets none of our other headers.
#include <windows.h>
#include <xinput.h>

#include "platform/win32/windows_calls.h"

namespace platform::win32::windows {

namespace {

static_assert(kPadUp == XINPUT_GAMEPAD_DPAD_UP && kPadDown == XINPUT_GAMEPAD_DPAD_DOWN &&
              kPadLeft == XINPUT_GAMEPAD_DPAD_LEFT && kPadRight == XINPUT_GAMEPAD_DPAD_RIGHT);
static_assert(kPadA == XINPUT_GAMEPAD_A && kPadB == XINPUT_GAMEPAD_B && kPadX == XINPUT_GAMEPAD_X &&
              kPadY == XINPUT_GAMEPAD_Y);

using GetState = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

GetState LoadXInput() {
    for (const wchar_t* name : {L"xinput1_4.dll", L"xinput9_1_0.dll"}) {
        HMODULE library = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (library == nullptr) continue;
        if (FARPROC found = GetProcAddress(library, "XInputGetState"))
            return reinterpret_cast<GetState>(reinterpret_cast<void*>(found));
        FreeLibrary(library);
    }
    return nullptr;
}

}  // namespace

bool ReadPad(int index, PadState& state) {
    static const GetState getState = LoadXInput();
    XINPUT_STATE read{};
    if (getState == nullptr || getState(static_cast<DWORD>(index), &read) != ERROR_SUCCESS)
        return false;
    state = {read.dwPacketNumber, read.Gamepad.wButtons, read.Gamepad.sThumbLX,
             read.Gamepad.sThumbLY};
    return true;
}

}  // namespace platform::win32::windows
