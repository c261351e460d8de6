#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The Windows calls that this library's Windows files make, each concern in a file of its own,
// named above its declarations. Those files include <windows.h> and none of our headers, so that
// its macros meet none of our names: their definitions and these declarations are kept in step
// by hand. Paths here are the system's own, UTF-16.
namespace platform::files::windows {

// wide_text_windows.cpp: `utf8` as UTF-16; false when it is not UTF-8.
bool Utf16FromUtf8(std::string_view utf8, std::wstring& wide);
// `wide` as UTF-8, an unpaired surrogate written as U+FFFD.
std::string Utf8FromUtf16(std::wstring_view wide);
// The system's words for the error `code`, in UTF-8.
std::string SystemMessage(unsigned long code);

// file_identity_windows.cpp: what tells one file from another, its volume's serial number and
// its index on the volume, from a handle to the file at `path` (links followed) or to the open
// file `fd`. False when the system cannot tell.
bool IdentityOfPath(const wchar_t* path, std::uint64_t& volume, std::uint64_t& index);
bool IdentityOfDescriptor(int fd, std::uint64_t& volume, std::uint64_t& index);

// module_file_windows.cpp: the path of the program's executable file.
std::wstring ModuleFileName();

// command_line_windows.cpp: the words of the program's command line, its name first, split as
// the system splits them; none when it cannot.
std::vector<std::wstring> CommandLineWords();

// move_over_windows.cpp: moves the file `from` to `to`, replacing what is there, once it is on
// the disk: 0, or the system's error code.
unsigned long MoveOver(const wchar_t* from, const wchar_t* to);

}  // namespace platform::files::windows
