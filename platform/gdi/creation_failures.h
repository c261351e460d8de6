#pragma once

#include <cstdint>
#include <string>

// Creating calls that failed: for want of memory, above the size limit, or by the failure switch.
// The engine may go on without what it could not make; the program asks here whether it did.
namespace platform {

struct CreationFailures {
    std::int64_t count = 0;  // since the process began or the last ForgetCreationFailures
    std::string first;       // what the first of them was to make, e.g. "a 40 x 40 colour bitmap"
};

CreationFailures FailedCreations();
void ForgetCreationFailures();

}  // namespace platform
