#pragma once

#include <cstddef>
#include <new>

#include "platform/gdi/large_blocks.h"

namespace platform::gdi {

inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

// The memory a block of `bytes` pixel bytes takes: from 2 MiB up, whole huge pages, a multiple of
// every system's alignment, each of which the kernel may make resident whole once one of its
// bytes is touched.
constexpr std::size_t PixelBlockBytes(std::size_t bytes) {
    return bytes < kHugePage ? bytes : (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

// The allocator of bitmap pixels. A block of 2 MiB or more comes from the system as a large block,
// on POSIX aligned to 2 MiB and offered to the kernel for huge pages: the rows of a screen-sized
// bitmap lie thousands of bytes apart, and a small sprite's transfer would otherwise touch one
// page, and one TLB entry, per row.
template <typename T>
struct PixelAllocator {
    using value_type = T;

    PixelAllocator() = default;
    template <typename U>
    PixelAllocator(const PixelAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (n > (std::size_t(-1) - kHugePage) / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kHugePage) return static_cast<T*>(::operator new(bytes));
        void* block = AllocateLargeBlock(PixelBlockBytes(bytes));
        if (block == nullptr) throw std::bad_alloc();
        return static_cast<T*>(block);
    }

    void deallocate(T* block, std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kHugePage) {
            ::operator delete(block);
        } else {
            FreeLargeBlock(block, PixelBlockBytes(bytes));
        }
    }

    friend bool operator==(const PixelAllocator&, const PixelAllocator&) { return true; }
};

}  // namespace platform::gdi
