// The program's command line. Declared in platform/files/windows_calls.h, which this file does
// not include: <windows.h> meets none of our headers.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace platform::files::windows {

std::vector<std::wstring> CommandLineWords() {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (words == nullptr) return {};
    std::vector<std::wstring> result(words, words + count);
    LocalFree(words);
    return result;
}

}  // namespace platform::files::windows
