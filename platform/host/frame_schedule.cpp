/*
 * Turns a frame rate into a period and picks when the next frame starts.
 */
#include "platform/host/frame_schedule.h"

namespace platform {

FrameClock::duration FramePeriod(double framesPerSecond) {
    // The negated test catches NaN too.
    if (!(framesPerSecond > 0.0)) return FrameClock::duration::zero();
    return std::chrono::duration_cast<FrameClock::duration>(
        std::chrono::duration<double>(1.0 / framesPerSecond));
}

FrameClock::time_point NextFrameStart(FrameClock::time_point previous, FrameClock::duration period,
                                      FrameClock::time_point now) {
    const FrameClock::time_point next = previous + period;
    // With previous 0 and period 10, now 15 gives 10 and now 25 gives 25.
    return next < now - period ? now : next;
}

}  // namespace platform
