#include "tests/support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// GCC takes the malloc behind an inlined operator new for a mismatch with operator delete; the
// pair is matched here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<std::int64_t> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace test_support {

std::int64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

}  // namespace test_support
