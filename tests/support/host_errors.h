#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "platform/errors.h"

namespace platform {

// Host error kinds print as their name and number in gtest messages.
inline void PrintTo(HostErrorKind kind, std::ostream* os) {
    *os << HostError::KindName(kind) << " (" << static_cast<int>(kind) << ")";
}

}  // namespace platform

namespace test_support {

// Runs `action` and gives the kind of host error it raised, or nothing when it raised none.
template <typename Action>
std::optional<platform::HostErrorKind> HostErrorOf(Action&& action) {
    try {
        action();
    } catch (const platform::HostError& error) {
        return error.kind();
    }
    return std::nullopt;
}

// Runs `action`, which must raise a host error, and gives its kind; a failure when it raised
// none.
template <typename Action>
std::optional<platform::HostErrorKind> RaisedKind(Action&& action) {
    const std::optional<platform::HostErrorKind> kind = HostErrorOf(action);
    if (!kind) ADD_FAILURE() << "no host error was raised";
    return kind;
}

}  // namespace test_support
