/*
 * Converts the system's own split of the command line, leaving both parameters unused.
 */
#include "platform/files/program_arguments.h"

#include "platform/files/windows_calls.h"

namespace platform::files {

std::vector<std::string> ProgramArguments(int, char**) {
    const std::vector<std::wstring> words = windows::CommandLineWords();
    std::vector<std::string> arguments;
    // Starts past the program's name; an empty list gives no arguments.
    for (std::size_t i = 1; i < words.size(); ++i)
        arguments.push_back(windows::Utf8FromUtf16(words[i]));
    return arguments;
}

}  // namespace platform::files
