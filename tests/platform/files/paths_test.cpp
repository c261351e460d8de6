/*
 * Checks the splitting and joining of paths as plain text, without touching the disk.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/files/paths.h"

namespace {

using platform::files::FolderOf;
using platform::files::PathIn;
using platform::files::Separator;

// Paths with '/', which every system separates folders by; paths_*_test.cpp has each system's own.
TEST(FolderOf, IsWhatComesBeforeTheLastSeparator) {
    struct Case {
        const char* path;
        const char* folder;
    };
    // A run of separators goes as one, so "a//b" gives "a", while "/a" keeps its root. A path
    // without a separator, even an empty one, gives ".", the current folder.
    const Case cases[] = {
        {"a/b", "a"},       {"a/b/c.bmp", "a/b"}, {"a//b", "a"}, {"/a", "/"},
        {"/a/b", "/a"},     {"b", "."},           {"", "."},     {"a/", "a"},
    };
    for (const Case& c : cases) EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
}

TEST(PathIn, JoinsWithTheSystemsSeparatorAndFolderOfTakesItApart) {
    const std::string path = PathIn("pictures", "m_sh.bmp");
    EXPECT_EQ(path, std::string("pictures") + Separator() + "m_sh.bmp");
    EXPECT_EQ(FolderOf(path), "pictures");
}

}  // namespace
