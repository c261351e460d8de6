#include "platform/win32/pads.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/keyboard.h"

// A pad's controls hold what the map says, and nothing the map leaves out.
namespace platform::win32 {
namespace {

using window::ControllerBinding;
using window::ControllerControl;

constexpr ControllerBinding kMap[] = {
    {ControllerControl::DpadLeft, VK_LEFT},
    {ControllerControl::ButtonSouth, VK_SPACE},
    {ControllerControl::LeftStickRight, VK_RIGHT},
    {ControllerControl::LeftStickUp, VK_UP},
};

struct PadCase {
    std::string name;
    windows::PadState state;
    std::vector<std::uint8_t> held;  // the keys held, in the order of the pad's controls
};

class PadHoldingsTest : public testing::TestWithParam<PadCase> {};

TEST_P(PadHoldingsTest, ThePadsStateHoldsTheMapsKeys) {
    std::vector<std::uint8_t> held;
    for (const PadHolding& holding : HoldingsOf(GetParam().state, kMap))
        if (holding.vKey) held.push_back(*holding.vKey);
    EXPECT_EQ(held, GetParam().held);
}

INSTANTIATE_TEST_SUITE_P(
    States, PadHoldingsTest,
    testing::Values(
        PadCase{"AtRest", {1, 0, 100, -100}, {}},
        PadCase{"DpadLeftAndA", {1, windows::kPadLeft | windows::kPadA, 0, 0}, {VK_LEFT, VK_SPACE}},
        PadCase{
            "UnmappedButtons", {1, windows::kPadRight | windows::kPadB | windows::kPadY, 0, 0}, {}},
        PadCase{"StickHalfWayRightAndUp", {1, 0, 16384, 16384}, {VK_RIGHT, VK_UP}},
        PadCase{"StickJustShortOfHalfWay", {1, 0, 16383, 16383}, {}},
        // Left and down are left out of the map: they hold nothing.
        PadCase{"StickFullyLeftAndDown", {1, 0, -32768, -32768}, {}}),
    [](const testing::TestParamInfo<PadCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform::win32
