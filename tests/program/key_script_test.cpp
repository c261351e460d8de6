/*
 * Feeds short key files to ParseKeyScript and compares either the frames with their key codes or
 * the exact error text. Each case expects one or the other: an empty `error` means the file is
 * accepted, and the test then goes on to compare the keys.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "program/key_script.h"
#include "platform/keyboard.h"

namespace {

using platform::VK_LEFT;
using platform::VK_RIGHT;
using platform::VK_SPACE;

// A key file, and the frames and codes it holds, or the error it gives.
struct ScriptCase {
    const char* name;
    const char* file;
    // Each entry is a frame and the codes held from it on; an empty list releases them all. It
    // stays empty for a refused file, where it is not compared.
    std::vector<std::pair<std::int64_t, std::vector<std::uint8_t>>> keys;
    const char* error;
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

const ScriptCase kScriptCases[] = {
    {"letters_hold_left_right_and_space",
     "# turn, then jump\n\n1 L\n4 RS\n9 -\n",
     {{1, {VK_LEFT}}, {4, {VK_RIGHT, VK_SPACE}}, {9, {}}},
     ""},
    {"lower_case_is_no_key", "1 l\n", {}, R"(line 1: expected "FRAME KEYS" with KEYS "-" or made of L, R, S)"},
    {"an_unknown_letter", "1 LX\n", {}, R"(line 1: expected "FRAME KEYS" with KEYS "-" or made of L, R, S)"},
    {"frames_must_rise", "3 L\n3 R\n", {}, "line 2: frame 3 does not come after the line before"},
    {"frame_zero", "0 L\n", {}, R"(line 1: "0" is not a frame number (1, 2, ...))"},
};

class KeyScriptTest : public testing::TestWithParam<ScriptCase> {};

TEST_P(KeyScriptTest, GivesTheHostsKeyCodesOrTheLineThatIsWrong) {
    std::istringstream in(GetParam().file);
    std::string error;
    const std::optional<std::vector<platform::ScriptedKeys>> script =
        program::ParseKeyScript(in, error);
    EXPECT_EQ(error, GetParam().error);
    // A script must be there exactly when there is no error. This is an assertion because the
    // script is read further down.
    ASSERT_EQ(script.has_value(), error.empty());
    if (!script) return;
    // Copied into plain pairs, which compare with the expected list directly and print readably
    // when they differ.
    std::vector<std::pair<std::int64_t, std::vector<std::uint8_t>>> keys;
    for (const platform::ScriptedKeys& entry : *script) keys.emplace_back(entry.frame, entry.down);
    EXPECT_EQ(keys, GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(Files, KeyScriptTest, testing::ValuesIn(kScriptCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
