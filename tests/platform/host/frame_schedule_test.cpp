#include <gtest/gtest.h>

#include <string>

#include "platform/host/frame_schedule.h"

namespace platform {
namespace {

using std::chrono::milliseconds;

struct ScheduleCase {
    std::string name;
    milliseconds previous;  // the last frame's start
    milliseconds now;       // when it ended
    milliseconds expected;  // the next frame's start
};

class NextFrameStartTest : public testing::TestWithParam<ScheduleCase> {};

// A period of 10 ms.
TEST_P(NextFrameStartTest, KeepsTheScheduleAndCatchesUpAtMostOnePeriod) {
    const FrameClock::time_point origin{};
    const ScheduleCase& c = GetParam();
    EXPECT_EQ(NextFrameStart(origin + c.previous, milliseconds(10), origin + c.now) - origin,
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, NextFrameStartTest,
    testing::Values(ScheduleCase{"OnTime", milliseconds(100), milliseconds(103), milliseconds(110)},
                    // The wait woke late: the next start keeps the schedule, not the lateness.
                    ScheduleCase{"WokeLate", milliseconds(100), milliseconds(101), milliseconds(110)},
                    // Late by less than a period: the next frame starts at once, to catch up.
                    ScheduleCase{"LateLessThanAPeriod", milliseconds(100), milliseconds(115),
                                 milliseconds(110)},
                    ScheduleCase{"LateByAPeriod", milliseconds(100), milliseconds(120),
                                 milliseconds(110)},
                    // Further behind: start now, and count the schedule from here.
                    ScheduleCase{"FarBehind", milliseconds(100), milliseconds(145),
                                 milliseconds(145)}),
    [](const testing::TestParamInfo<ScheduleCase>& info) { return info.param.name; });

TEST(FramePeriod, IsTheInverseOfTheRateAndZeroForUnpaced) {
    EXPECT_EQ(FramePeriod(50.0), milliseconds(20));
    EXPECT_EQ(FramePeriod(0.01), std::chrono::seconds(100));
    EXPECT_EQ(FramePeriod(0.0), FrameClock::duration::zero());
}

}  // namespace
}  // namespace platform
