// The thread's message queue and the wait for it. Declared in platform/win32/windows_calls.h;
// <windows.h> meets none of our other headers.
#include <windows.h>

#include "platform/win32/windows_calls.h"

// Windows 10 1803 and later; mingw-w64's headers do not name it yet.
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace platform::win32::windows {

void DispatchMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// An older system's timer wakes at the scheduler's tick, 15.6 ms unless the tick is raised.
MessageWait::MessageWait()
    : timer_(CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                    TIMER_ALL_ACCESS)) {
    if (timer_ != nullptr) return;
    timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    raisedResolution_ = timeBeginPeriod(1) == TIMERR_NOERROR;
}

MessageWait::~MessageWait() {
    if (raisedResolution_) timeEndPeriod(1);
    if (timer_ != nullptr) CloseHandle(timer_);
}

// Sent messages (another thread's SendMessage) count as messages too: QS_ALLINPUT has them.
bool MessageWait::Wait(std::int64_t hundredNanoseconds) {
    LARGE_INTEGER due;
    due.QuadPart = -hundredNanoseconds;  // negative: relative to now
    HANDLE timer = static_cast<HANDLE>(timer_);
    if (timer == nullptr || !SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
        const auto milliseconds = static_cast<DWORD>((hundredNanoseconds + 9'999) / 10'000);
        return MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds, QS_ALLINPUT,
                                           MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0;
    }
    return MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
           WAIT_OBJECT_0 + 1;
}

}  // namespace platform::win32::windows
