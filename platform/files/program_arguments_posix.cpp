/*
 * Copies the words after argv[0], so argc must be at least 1.
 */
#include "platform/files/program_arguments.h"

namespace platform::files {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace platform::files
