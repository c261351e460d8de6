/*
 * Derives averages from the last run's totals and prints them to standard output, one to a line.
 */
#include "game/stats.h"

#include <cstdio>

#include "platform/host/form_runtime.h"

void PrintRunStats() {
    const platform::RunStats stats = platform::LastRunStats();
    // A run without measured time or frames prints 0 instead of dividing by zero.
    const double perSecond = stats.seconds > 0.0 ? stats.frames / stats.seconds : 0.0;
    const double pixels =
        stats.frames > 0 ? static_cast<double>(stats.presentedPixels) / stats.frames : 0.0;
    std::printf("frames: %lld\nframes per second: %.1f\npixels presented per frame: %.0f\n",
                static_cast<long long>(stats.frames), perSecond, pixels);
}
