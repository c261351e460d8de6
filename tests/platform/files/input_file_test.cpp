/*
 * Checks InputFile on regular files: reading in parts, names outside ASCII, and the reasons it
 * gives for refusing a path. Files are written into a temporary folder and opened by the UTF-8
 * path that writing them returned, and the patterned text makes a lost or repeated byte show.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/input_file.h"
#include "tests/platform/files/patterned.h"
#include "tests/support/pixels.h"
#include "tests/support/text.h"

namespace {

using files_test::Patterned;
using platform::files::InputFile;

// Turns the text into the bytes WriteFile takes and hands back the path to open. The name may
// include a folder, which the tests create first.
std::string WriteText(const test_support::TempDir& dir, const std::string& name,
                      const std::string& text) {
    return dir.WriteFile(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

TEST(InputFile, ReadsARegularFileInPartsWithNothingLostOrRepeated) {
    const test_support::TempDir dir;
    const std::string text = Patterned(300'000);
    InputFile file(WriteText(dir, "file", text), InputFile::Kinds::RegularOnly);
    ASSERT_TRUE(file.IsOpen()) << file.WhyNot();
    EXPECT_EQ(file.Size(), text.size());
    std::string bytes;
    ASSERT_TRUE(file.Read(bytes, 2048));
    EXPECT_EQ(bytes, text.substr(0, 2048));
    // Only 297,952 of the 300,000 bytes are left after the first 2048. Reaching the end is no
    // failure: this read succeeds with fewer bytes, and the next one succeeds and adds none.
    ASSERT_TRUE(file.Read(bytes, text.size()));  // asks for more than is left
    EXPECT_EQ(bytes, text);
    ASSERT_TRUE(file.Read(bytes, 1));
    EXPECT_EQ(bytes.size(), text.size()) << "nothing past the end";
}

// The folder's and the file's names reach the system whole, whatever its own encoding.
TEST(InputFile, OpensAFileWhoseFolderHasANonAsciiName) {
    const test_support::TempDir dir;
    const std::string folder = "Bilder \u00e9t\u00e9 \u5c0f";
    // The conversion is needed because a path made straight from a narrow string is taken in the
    // system's own encoding on Windows, which would create a folder of another name.
    std::filesystem::create_directory(dir.path() / test_support::PathOfUtf8(folder));
    InputFile file(WriteText(dir, folder + "/\u00dfhip.bmp", "BM"), InputFile::Kinds::RegularOnly);
    ASSERT_TRUE(file.IsOpen()) << file.WhyNot();
    std::string bytes;
    ASSERT_TRUE(file.Read(bytes, 10));
    EXPECT_EQ(bytes, "BM");
}

TEST(InputFile, RefusesWhatItDoesNotReadWithTheReason) {
    const test_support::TempDir dir;
    const std::string good = WriteText(dir, "good", "x");
    struct Case {
        const char* name;
        std::string path;
        InputFile::Kinds kinds;
        const char* whyNot;
    };
    // The NUL case starts with the path of a file that exists, so it would open if the path were
    // cut at the NUL. The folder is refused even where streams are allowed.
    const Case cases[] = {
        {"missing", test_support::Utf8(dir.path() / "missing"), InputFile::Kinds::StreamsToo,
         "not found"},
        {"empty path", "", InputFile::Kinds::StreamsToo, "not found"},
        {"NUL after a real file", good + std::string(1, '\0') + "x", InputFile::Kinds::RegularOnly,
         "not found"},
        {"folder", test_support::Utf8(dir.path()), InputFile::Kinds::StreamsToo, "is a folder"},
        {"in a missing folder", test_support::Utf8(dir.path() / "missing" / "file"),
         InputFile::Kinds::RegularOnly, "not found"},
    };
    for (const Case& c : cases) {
        const InputFile file(c.path, c.kinds);
        EXPECT_FALSE(file.IsOpen()) << c.name;
        EXPECT_EQ(file.WhyNot(), c.whyNot) << c.name;
        // NotFound must agree with the text of the reason: true for the missing paths, false for
        // the folder, which exists but cannot be read as a file.
        EXPECT_EQ(file.NotFound(), file.WhyNot() == "not found") << c.name;
    }
}

}  // namespace
