#pragma once

#include <string>
#include <vector>

namespace platform::files {

// The words the program was started with after its name, in UTF-8: `argv` as it is on POSIX;
// on Windows the system's UTF-16 command line, since `argv` there is in the local code page
// (program_arguments_posix.cpp, program_arguments_windows.cpp).
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace platform::files
