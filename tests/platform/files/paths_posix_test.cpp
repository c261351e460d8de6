#include <gtest/gtest.h>

#include "platform/files/paths.h"

namespace {

using platform::files::FolderOf;

// A backslash is part of a name on POSIX systems.
TEST(FolderOf, TakesABackslashAsPartOfAName) {
    EXPECT_EQ(FolderOf("a\\b"), ".");
    EXPECT_EQ(FolderOf("a/b\\c"), "a");
}

}  // namespace
