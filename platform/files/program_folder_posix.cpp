/*
 * Asks Linux's /proc for the executable's path, and failing that makes argv0 absolute against the
 * current folder.
 */
#include "platform/files/program_folder.h"

#include <filesystem>
#include <system_error>

namespace platform::files {

std::string ProgramFolder(const char* argv0) {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) exe = std::filesystem::absolute(argv0, error);
    return exe.parent_path().string();
}

}  // namespace platform::files
