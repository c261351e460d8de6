#pragma once

#include <string>

namespace platform::files {

// The folder of the running program's executable, in UTF-8 with no separator at its end;
// `argv0` is where it was started from, for a system that cannot say (program_folder_posix.cpp,
// program_folder_windows.cpp).
std::string ProgramFolder(const char* argv0);

}  // namespace platform::files
