/*
 * Carries each run-time error as one exception type holding a numeric kind beside its text. The
 * Raise functions fix the kind for each case and never return, so a check such as the one in Deref
 * can call one and carry on with the valid case.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

// The host's run-time errors. The numbers are the host's own error numbers.
enum class HostErrorKind : int {
    Overflow = 6,
    DivisionByZero = 11,
    ObjectNotSet = 91,
    PropertyNotFound = 438,
};

class HostError : public std::runtime_error {
public:
    HostError(HostErrorKind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}

    HostErrorKind kind() const { return kind_; }
    int number() const { return static_cast<int>(kind_); }
    const char* name() const { return KindName(kind_); }

    static const char* KindName(HostErrorKind kind) {
        switch (kind) {
        case HostErrorKind::Overflow: return "Overflow";
        case HostErrorKind::DivisionByZero: return "Division by zero";
        case HostErrorKind::ObjectNotSet: return "Object variable not set";
        case HostErrorKind::PropertyNotFound: return "Property not found";
        }
        // Reached only by a value outside the enumerators, which a cast from int can produce.
        return "Host error";
    }

private:
    HostErrorKind kind_;
};

[[noreturn]] inline void RaiseOverflow() {
    throw HostError(HostErrorKind::Overflow, "Overflow: a 32-bit result does not fit");
}
[[noreturn]] inline void RaiseDivisionByZero() {
    throw HostError(HostErrorKind::DivisionByZero, "Division by zero");
}
[[noreturn]] inline void RaiseObjectNotSet() {
    throw HostError(HostErrorKind::ObjectNotSet, "Object variable not set");
}
[[noreturn]] inline void RaisePropertyNotFound(const std::string& name) {
    throw HostError(HostErrorKind::PropertyNotFound, "Property not found: " + name);
}

// An object member used while it is empty raises the host's object-not-set error.
template <class T>
T& Deref(const std::shared_ptr<T>& object) {
    // An empty pointer becomes a catchable error 91 instead of undefined behaviour. The returned
    // reference does not keep the object alive; the caller's shared_ptr must.
    if (!object) RaiseObjectNotSet();
    return *object;
}

}  // namespace platform
