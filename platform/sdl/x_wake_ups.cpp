/*
 * Drops the BadWindow answer to a sent event and passes other X errors to the earlier handler.
 */
#include "platform/sdl/x_wake_ups.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform::sdl {

namespace {

XErrorHandler previous = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return previous != nullptr ? previous(display, error) : 0;
}

}  // namespace

void ForgiveWakeUpsToAClosedWindow() {
    XErrorHandler replaced = XSetErrorHandler(OnXError);
    // On a repeated call the handler replaced may be OnXError, which must not chain to itself.
    if (replaced != OnXError) previous = replaced;
}

}  // namespace platform::sdl
