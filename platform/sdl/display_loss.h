#pragma once

namespace platform::sdl {

// When the connection to the X display breaks, Xlib ends the process through exit(), whose
// static destructors would then close the window over the dead connection and wait forever.
// After this call the process ends at once instead, with one line and status 1. Call it only
// while SDL's video runs on the X11 driver.
void EndAtOnceOnDisplayLoss();

}  // namespace platform::sdl
