/*
 * Checks that WriteReplacing either puts a whole new file in place or leaves things as they were.
 * Each test passes it a writer callback, made by Writer, that succeeds or reports a reason, then
 * looks at the file's text or the folder's names. Paths that cannot be written must get the same
 * reason from WhyNotWritable as from WriteReplacing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/output_file.h"
#include "tests/support/pixels.h"
#include "tests/support/text.h"

namespace {

namespace fs = std::filesystem;
using platform::files::WhyNotWritable;
using platform::files::WriteReplacing;
using test_support::PathOfUtf8;
using test_support::ReadText;
using test_support::Utf8;

// A writer that puts `text` in the file, or fails with `whyNot` once it has written part of it.
std::function<bool(std::FILE*, std::string&)> Writer(const std::string& text,
                                                     const char* whyNot = nullptr) {
    // Captured by copy because the parameter whyNot is gone once Writer returns, and a reference
    // to it would dangle. The text is written even when the writer is to fail, so a failure leaves
    // bytes behind that must not reach the old file.
    return [=](std::FILE* file, std::string& reason) {
        std::fputs(text.c_str(), file);
        if (whyNot != nullptr) reason = whyNot;
        return whyNot == nullptr;
    };
}

// The order of a directory listing is unspecified, so compare the result directly only where a
// single name is expected.
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(Utf8(entry.path().filename()));
    return names;
}

// Written whole in its place, with nothing else left beside it, in folders of any name.
TEST(WriteReplacing, PutsTheWholeNewFileInPlaceOfTheOld) {
    const test_support::TempDir dir;
    const fs::path folder = dir.path() / PathOfUtf8("Bilder \u00e9t\u00e9 \u5c0f");
    fs::create_directory(folder);
    const std::string path = Utf8(folder / PathOfUtf8("\u00dfhot.png"));
    std::string whyNot;
    // The first call creates the file and the second replaces it, so both ways are covered. A
    // leftover working file would appear as a second name in the listing below.
    ASSERT_TRUE(WriteReplacing(path, Writer("first"), whyNot)) << whyNot;
    ASSERT_TRUE(WriteReplacing(path, Writer("second"), whyNot)) << whyNot;
    EXPECT_EQ(ReadText(PathOfUtf8(path)), "second");
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"\u00dfhot.png"});
}

TEST(WriteReplacing, LeavesTheOldFileAndNothingElseWhenTheWriteFails) {
    const test_support::TempDir dir;
    const std::string path = dir.WriteFile("shot.png", {'o', 'l', 'd'});
    std::string whyNot;
    EXPECT_FALSE(WriteReplacing(path, Writer("new", "the disk is full"), whyNot));
    EXPECT_EQ(whyNot, "the disk is full");
    EXPECT_EQ(ReadText(PathOfUtf8(path)), "old");
    EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"shot.png"});
}

// Refused alike before writing and when asked to write, with nothing written.
TEST(WriteReplacing, RefusesWhatCannotBeReplacedWithTheReason) {
    const test_support::TempDir dir;
    fs::create_directory(dir.path() / "folder");
    const std::string readOnly = dir.WriteFile("read-only.png", {'o', 'l', 'd'});
    // Takes away every write permission. On POSIX systems renaming over a file needs permission on
    // its folder alone, so this case shows whether the file's own permission is respected.
    fs::permissions(PathOfUtf8(readOnly), fs::perms::owner_write | fs::perms::group_write |
                                              fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string file = dir.WriteFile("file", {'x'});
    struct Case {
        const char* name;
        std::string path;
        const char* whyNot;
    };
    const Case cases[] = {
        {"a folder", Utf8(dir.path() / "folder"), "is a folder"},
        {"a read-only file", readOnly, "is read-only"},
        {"in a missing folder", Utf8(dir.path() / "missing" / "shot.png"),
         "its folder cannot be used (No such file or directory)"},
        {"in a file", Utf8(PathOfUtf8(file) / "shot.png"), "its folder is not a folder"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WhyNotWritable(c.path), std::optional<std::string>(c.whyNot)) << c.name;
        // Fresh for each case, so that a reason left from the case before cannot pass for this
        // one.
        std::string whyNot;
        EXPECT_FALSE(WriteReplacing(c.path, Writer("new"), whyNot)) << c.name;
        EXPECT_EQ(whyNot, c.whyNot) << c.name;
    }
    EXPECT_EQ(ReadText(PathOfUtf8(readOnly)), "old");
    // Gives the owner's write permission back, since Windows refuses to delete a file marked
    // read-only and the temporary folder has to be cleared.
    fs::permissions(PathOfUtf8(readOnly), fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
