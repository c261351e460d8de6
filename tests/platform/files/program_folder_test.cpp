/*
 * Checks that ProgramFolder finds where the running program really is.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/paths.h"
#include "platform/files/program_folder.h"
#include "tests/support/text.h"

namespace {

// The tests run from their program's own folder.
TEST(ProgramFolder, IsTheFolderOfTheRunningProgram) {
    // The argument names a folder other than the real one, so a result taken from it would fail
    // the comparison with the current folder below.
    const std::string folder = platform::files::ProgramFolder("elsewhere/tests_platform_files");
    ASSERT_FALSE(folder.empty());
    EXPECT_FALSE(platform::files::IsSeparator(folder.back())) << folder;
    EXPECT_TRUE(std::filesystem::equivalent(test_support::PathOfUtf8(folder),
                                            std::filesystem::current_path()))
        << folder;
}

}  // namespace
