// Large pixel blocks from the Windows virtual memory manager. Declared in
// platform/gdi/large_blocks.h, which this file does not include: <windows.h> meets none of our
// headers.
#include <windows.h>

#include <cstddef>

namespace platform::gdi {

// The system's allocation granularity, which every reservation starts on.
std::size_t LargeBlockAlignment() { return std::size_t{64} << 10; }

void* AllocateLargeBlock(std::size_t bytes) {
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void FreeLargeBlock(void* block, std::size_t) { VirtualFree(block, 0, MEM_RELEASE); }

}  // namespace platform::gdi
