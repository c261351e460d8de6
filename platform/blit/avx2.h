#pragma once

#include "platform/blit/kernels.h"

// AVX2 forms of the frame kernels, compiled for AVX2 alone in blit_avx2.cpp on x86-64; run them
// only where Supported() says the processor has it.
#if defined(__x86_64__)

namespace platform::blit::avx2 {

bool Supported();
const FrameKernels& Kernels();

}  // namespace platform::blit::avx2

#endif
