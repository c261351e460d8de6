#pragma once

#include <chrono>

namespace platform {

using FrameClock = std::chrono::steady_clock;

// One frame's period at `framesPerSecond`; zero (no pacing) for 0 and below.
FrameClock::duration FramePeriod(double framesPerSecond);

// When the frame after one that started at `previous` starts: one period later, so that the
// rate holds on average however late each wait wakes. A frame more than a period behind that
// schedule starts at `now` and the schedule starts again from there, so late frames are caught
// up by at most one period and never come in a burst.
FrameClock::time_point NextFrameStart(FrameClock::time_point previous, FrameClock::duration period,
                                      FrameClock::time_point now);

}  // namespace platform
