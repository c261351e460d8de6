#include "platform/gdi/large_blocks.h"

#include <sys/mman.h>

#include <cstdlib>

namespace platform::gdi {

// A huge page: the block is offered to the kernel for them.
std::size_t LargeBlockAlignment() { return std::size_t{2} << 20; }

void* AllocateLargeBlock(std::size_t bytes) {
    void* block = std::aligned_alloc(LargeBlockAlignment(), bytes);
    // A hint: without it the block still works.
    if (block != nullptr) madvise(block, bytes, MADV_HUGEPAGE);
    return block;
}

void FreeLargeBlock(void* block, std::size_t) { std::free(block); }

}  // namespace platform::gdi
