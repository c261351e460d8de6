#include "program/stats.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/run_control.h"

namespace program {

bool PrintRunStats() {
    const platform::RunStats stats = platform::LastRunStats();
    const double perSecond = stats.seconds > 0.0 ? stats.frames / stats.seconds : 0.0;
    const double pixels =
        stats.frames > 0 ? static_cast<double>(stats.presentedPixels) / stats.frames : 0.0;
    errno = 0;
    // Flushed here, so that a failed write is seen rather than lost at exit.
    if (std::printf("frames: %lld\nframes per second: %.1f\npixels presented per frame: %.0f\n",
                    static_cast<long long>(stats.frames), perSecond, pixels) >= 0 &&
        std::fflush(stdout) == 0)
        return true;
    std::fprintf(stderr, "asteroids: the stats cannot be written (%s)\n", std::strerror(errno));
    return false;
}

}  // namespace program
