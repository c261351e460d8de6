#pragma once

#include <string>

#include "platform/host.h"

namespace platform {

// What the form and the host's runtime (form_runtime.cpp) tell each other.
struct FormRuntimeAccess {
    // The form's window is about to open: the host's check before showing runs.
    static void Showing();
    // The form's window has opened: it is the one the event pump serves.
    static void Shown(Form& form);
    // The form's window is about to close: its last pixels are kept.
    static void Unloading(Form& form);
    // One line on standard error, and the process ends with status 1.
    [[noreturn]] static void Fail(const std::string& line);

    struct Pump;  // the event pump's own reach into the form
};

}  // namespace platform
