#pragma once

#include <cstddef>

// Blocks of pixels large enough to take from the system directly, one source file per system
// (large_blocks_posix.cpp, large_blocks_windows.cpp). The Windows file sees only <windows.h>, so
// these declarations and its definitions are kept in step by hand.
namespace platform::gdi {

// What a large block's address is a multiple of.
std::size_t LargeBlockAlignment();

// A block of `bytes` (a multiple of the alignment), or nullptr when there is no memory for it.
void* AllocateLargeBlock(std::size_t bytes);
void FreeLargeBlock(void* block, std::size_t bytes);

}  // namespace platform::gdi
