#pragma once

namespace platform::sdl {

// Xlib's default handler ends the process with status 1 at any X error. Two kinds must not end
// the game so, and after this call they are forgiven; every other X error goes to the handler set
// before:
// - SDL wakes its own event wait by sending our window a message over a second X connection. When
//   the window is destroyed before the server handles that message, the server answers BadWindow.
// - Once the window is gone, whatever the server still reports changes nothing: the game ended
//   as its window closed.
// Call it before SDL's video starts: SDL sets a handler of its own over this one and, as its video
// stops, puts back the one it found, while a closed window's last errors may still be on their way.
void ForgiveXErrorsThatEndNothing();

// From when the window is gone to when one opens again, every X error is forgiven.
void SetWindowGone(bool gone);

}  // namespace platform::sdl
