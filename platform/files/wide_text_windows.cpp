// Text between UTF-8 and the system's UTF-16. Declared in platform/files/windows_calls.h, which
// this file does not include: <windows.h> meets none of our headers.
#include <windows.h>

#include <string>
#include <string_view>

namespace platform::files::windows {

bool Utf16FromUtf8(std::string_view utf8, std::wstring& wide) {
    wide.clear();
    // MultiByteToWideChar fails on a length of zero, so empty text is answered here.
    if (utf8.empty()) return true;
    const int bytes = static_cast<int>(utf8.size());
    // The system takes an int length; a size that the cast changes is refused.
    if (static_cast<std::size_t>(bytes) != utf8.size()) return false;
    // With no buffer this call only counts units: the two bytes C3 A9 give 1. The flag makes
    // malformed UTF-8 fail instead of being replaced.
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), bytes,
                                          nullptr, 0);
    if (units <= 0) return false;
    wide.resize(static_cast<std::size_t>(units));
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), bytes, wide.data(),
                               units) == units;
}

std::string Utf8FromUtf16(std::wstring_view wide) {
    std::string utf8;
    const int units = static_cast<int>(wide.size());
    // Empty text, or text too long for an int, gives an empty string.
    if (units <= 0 || static_cast<std::size_t>(units) != wide.size()) return utf8;
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, nullptr, 0, nullptr,
                                          nullptr);
    if (bytes <= 0) return utf8;
    utf8.resize(static_cast<std::size_t>(bytes));
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

std::string SystemMessage(unsigned long code) {
    wchar_t* text = nullptr;
    // The system allocates the buffer and stores its address in `text`, hence the cast. Inserts
    // such as %1 stay as written, since no arguments are passed.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring_view words(text, length);
    // The system ends its sentences with a full stop and a line break.
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L'.'))
        words.remove_suffix(1);
    // A code with no message leaves `words` empty and gives, for 5000, "error 5000". The
    // conversion must come before LocalFree, because `words` only views the buffer.
    std::string message = words.empty() ? "error " + std::to_string(code) : Utf8FromUtf16(words);
    LocalFree(text);
    return message;
}

}  // namespace platform::files::windows
