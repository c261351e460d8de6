#pragma once

#include "platform/window/backend_entry.h"

namespace platform::win32 {

// "win32": a window through user32 and gdi32, on every Windows that runs the program.
extern const window::BackendEntry kWin32Backend;

}  // namespace platform::win32
