/*
 * Installs an Xlib I/O error handler that writes one line and ends the process without returning
 * to Xlib.
 */
#include "platform/sdl/display_loss.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace platform::sdl {

namespace {

int OnDisplayLost(Display*) {
    std::fputs("the connection to the display was lost\n", stderr);
    std::_Exit(1);
}

}  // namespace

void EndAtOnceOnDisplayLoss() { XSetIOErrorHandler(OnDisplayLost); }

}  // namespace platform::sdl
