#pragma once

#include "platform/blit/kernels.h"

// AVX-512 (F and VL) forms of the frame kernels, compiled for it alone in blit_avx512.cpp on
// x86-64; run them only where Supported() says the processor has it.
#if defined(__x86_64__)

namespace platform::blit::avx512 {

bool Supported();
const FrameKernels& Kernels();

}  // namespace platform::blit::avx512

#endif
