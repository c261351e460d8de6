#pragma once

#include <cstdint>

namespace frame_bench {

// Heap allocations made through operator new so far in this program.
std::int64_t AllocationCount();

}  // namespace frame_bench
