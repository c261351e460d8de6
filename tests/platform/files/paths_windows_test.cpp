/*
 * Checks how FolderOf splits Windows paths, again as text alone.
 */
#include <gtest/gtest.h>

#include "platform/files/paths.h"

namespace {

using platform::files::FolderOf;

// Either separator, a drive and its top folder, and a server's share.
TEST(FolderOf, SplitsOnEitherSeparatorAndKeepsTheRoot) {
    struct Case {
        const char* path;
        const char* folder;
    };
    // The separator after a drive stays, because "C:" alone means the current folder on that drive
    // and "C:\" its top folder. For that reason "C:asteroids.exe" gives "C:".
    const Case cases[] = {
        {"a\\b", "a"},
        {"C:\\Games\\asteroids.exe", "C:\\Games"},
        {"C:\\Games/Asteroids\\m_sh.bmp", "C:\\Games/Asteroids"},
        {"C:\\asteroids.exe", "C:\\"},
        {"C:/asteroids.exe", "C:/"},
        {"C:asteroids.exe", "C:"},
        {"\\asteroids.exe", "\\"},
        {"\\\\server\\share\\asteroids.exe", "\\\\server\\share"},
    };
    for (const Case& c : cases) EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
}

}  // namespace
