// Replacing a file by another. Declared in platform/files/windows_calls.h, which this file does
// not include: <windows.h> meets none of our headers.
#include <windows.h>

namespace platform::files::windows {

unsigned long MoveOver(const wchar_t* from, const wchar_t* to) {
    if (MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    return GetLastError();
}

}  // namespace platform::files::windows
