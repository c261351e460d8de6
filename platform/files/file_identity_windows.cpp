// A file's identity from its handle. Declared in platform/files/windows_calls.h, which this file
// does not include: <windows.h> meets none of our headers.
#include <io.h>
#include <windows.h>

#include <cstdint>

namespace platform::files::windows {
namespace {

bool IdentityOfHandle(HANDLE handle, std::uint64_t& volume, std::uint64_t& index) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) return false;
    volume = info.dwVolumeSerialNumber;
    index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    return true;
}

}  // namespace

bool IdentityOfPath(const wchar_t* path, std::uint64_t& volume, std::uint64_t& index) {
    // Asks for no access, so that it opens whatever the file is, a folder too.
    const HANDLE handle =
        CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool known = IdentityOfHandle(handle, volume, index);
    CloseHandle(handle);
    return known;
}

bool IdentityOfDescriptor(int fd, std::uint64_t& volume, std::uint64_t& index) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return handle != INVALID_HANDLE_VALUE && IdentityOfHandle(handle, volume, index);
}

}  // namespace platform::files::windows
