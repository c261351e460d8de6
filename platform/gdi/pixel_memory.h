#pragma once

#include <cstddef>
#include <new>

#include "platform/gdi/large_blocks.h"

namespace platform::gdi {

// The allocator of bitmap pixels. A block of 2 MiB or more comes from the system as a large block,
// on POSIX aligned to 2 MiB and offered to the kernel for huge pages: the rows of a screen-sized
// bitmap lie thousands of bytes apart, and a small sprite's transfer would otherwise touch one
// page, and one TLB entry, per row.
template <typename T>
struct PixelAllocator {
    using value_type = T;
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;

    PixelAllocator() = default;
    template <typename U>
    PixelAllocator(const PixelAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (n > (std::size_t(-1) - kHugePage) / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kHugePage) return static_cast<T*>(::operator new(bytes));
        void* block = AllocateLargeBlock(Rounded(bytes));
        if (block == nullptr) throw std::bad_alloc();
        return static_cast<T*>(block);
    }

    void deallocate(T* block, std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kHugePage) {
            ::operator delete(block);
        } else {
            FreeLargeBlock(block, Rounded(bytes));
        }
    }

    // `bytes` rounded up to whole huge pages, which is a multiple of every system's alignment.
    static std::size_t Rounded(std::size_t bytes) {
        return (bytes + kHugePage - 1) / kHugePage * kHugePage;
    }

    friend bool operator==(const PixelAllocator&, const PixelAllocator&) { return true; }
};

}  // namespace platform::gdi
