#pragma once

namespace platform::sdl {

// SDL wakes its own event wait by sending our window a message over a second X connection. When
// the window is destroyed before the server handles that message, the server answers BadWindow,
// and Xlib's default handler ends the process with status 1 as the game closes. After this call
// that one error is ignored; every other X error goes to the handler that was set before.
void ForgiveWakeUpsToAClosedWindow();

}  // namespace platform::sdl
