/*
 * Cuts the file name off the executable's own path, leaving argv0 unused.
 */
#include "platform/files/program_folder.h"

#include "platform/files/paths.h"
#include "platform/files/windows_calls.h"

namespace platform::files {

std::string ProgramFolder(const char*) {
    return FolderOf(windows::Utf8FromUtf16(windows::ModuleFileName()));
}

}  // namespace platform::files
