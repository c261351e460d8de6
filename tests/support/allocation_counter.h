#pragma once

#include <cstdint>

// Linking allocation_counter.cpp into a program replaces its global operator new and delete,
// so that every heap allocation it makes is counted.
namespace test_support {

// Heap allocations made through operator new so far in this program.
std::int64_t AllocationCount();

}  // namespace test_support
