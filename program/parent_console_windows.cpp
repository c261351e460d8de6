// Standard output and error onto the parent's console. This file includes <windows.h> and, of
// ours, only program/parent_console.h, which includes nothing.
#include <windows.h>

#include <cstdio>

#include "program/parent_console.h"

namespace program {

namespace {

// A handle that a parent gave, to a file, a pipe or a device, is kept.
bool Redirected(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void UseParentConsole() {
    const bool output = Redirected(STD_OUTPUT_HANDLE);
    const bool error = Redirected(STD_ERROR_HANDLE);
    if ((output && error) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!output) std::freopen("CONOUT$", "w", stdout);
    if (!error) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace program
