/*
 * Plays short scripts of key presses, releases and queries against the keyboard state and compares
 * each query's result. Bit 0x8000 says the key is down now, and bit 0x0001 that it went down since
 * the last query, which clears that bit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace {

// D: the key goes down, U: it goes up, Q: a query, whose result is checked in order.
struct KeyCase {
    const char* name;
    const char* steps;
    // Holds one value for each Q in steps, in the same order.
    std::vector<std::uint16_t> results;
};

// GoogleTest finds this by its name and prints the case's name in messages instead of the bytes of
// the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// In DUQQ the first query still reports the press after the release, and the second gives 0. In
// DQDQ the second D finds the key already down, so no new press is recorded.
const KeyCase kKeyCases[] = {
    {"untouched", "Q", {0x0000}},
    {"held_over_two_queries", "DQQ", {0x8001, 0x8000}},
    {"tap_between_queries_counts_once", "DUQQ", {0x0001, 0x0000}},
    {"released_after_being_seen", "DQUQ", {0x8001, 0x0000}},
    {"down_again_without_up_is_no_new_press", "DQDQ", {0x8001, 0x8000}},
    {"pressed_twice_between_queries", "DUDQ", {0x8001}},
};

class KeyStateTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyStateTest, QueriesGiveDownAndPressedSinceLastQuery) {
    // The state is shared by the whole program, so each case starts from a cleared one.
    platform::ResetKeyboard();
    std::vector<std::uint16_t> results;
    for (const char step : std::string(GetParam().steps)) {
        if (step == 'D') platform::KeyWentDown(platform::VK_SPACE);
        if (step == 'U') platform::KeyWentUp(platform::VK_SPACE);
        if (step == 'Q')
            results.push_back(static_cast<std::uint16_t>(platform::GetAsyncKeyState(platform::VK_SPACE)));
    }
    EXPECT_EQ(results, GetParam().results);
    EXPECT_EQ(platform::GetAsyncKeyState(platform::VK_LEFT), 0) << "other keys are untouched";
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyStateTest, testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Codes below and above the table must be ignored when set as well as when queried, so neither
// call may index the table with them.
TEST(KeyState, CodesOutsideTheTableAreNeverDown) {
    platform::ResetKeyboard();
    platform::KeyWentDown(-1);
    platform::KeyWentDown(4096);
    EXPECT_EQ(platform::GetAsyncKeyState(-1), 0);
    EXPECT_EQ(platform::GetAsyncKeyState(4096), 0);
}

}  // namespace
