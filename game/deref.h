#pragma once

#include <memory>

#include "platform/errors.h"

// An object member used while it is empty raises the host's object-not-set error.
template <class T>
T& Deref(const std::shared_ptr<T>& object) {
    if (!object) platform::RaiseObjectNotSet();
    return *object;
}
