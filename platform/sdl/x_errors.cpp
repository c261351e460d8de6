/*
 * Filters X errors before the handler that was set earlier, and drops them all while the window is
 * gone.
 */
#include "platform/sdl/x_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform::sdl {

namespace {

XErrorHandler previous = nullptr;
bool windowGone = false;

int OnXError(Display* display, XErrorEvent* error) {
    if (windowGone) return 0;
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return previous != nullptr ? previous(display, error) : 0;
}

}  // namespace

void ForgiveXErrorsThatEndNothing() {
    XErrorHandler replaced = XSetErrorHandler(OnXError);
    // Storing OnXError as its own predecessor, on a second call, would make it recurse without
    // end.
    if (replaced != OnXError) previous = replaced;
}

void SetWindowGone(bool gone) { windowGone = gone; }

}  // namespace platform::sdl
