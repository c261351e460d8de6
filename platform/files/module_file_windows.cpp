// The program's own executable file. Declared in platform/files/windows_calls.h, which this file
// does not include: <windows.h> meets none of our headers.
#include <windows.h>

#include <string>

namespace platform::files::windows {

std::wstring ModuleFileName() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const auto size = static_cast<DWORD>(path.size());
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
        // A path that fills the buffer may have been cut short.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace platform::files::windows
