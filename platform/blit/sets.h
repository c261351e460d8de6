#pragma once

#include <string_view>

#include "platform/blit/kernels.h"

namespace platform::blit {

// A kernel set: the plain kernels, or a wider one that writes the entries it speeds up over them.
// Each wider set lives in its own file, compiled for its instructions; `overrides` is too, so it
// runs only where `supported` says the processor has them.
struct KernelSet {
    std::string_view name;
    bool (*supported)();
    void (*overrides)(KernelTable& table);
};

// Portable C++, with SSE2 where the compiler targets it: every entry of the table.
const KernelTable& PlainKernels();

extern const KernelSet kPlainSet;
#if defined(__x86_64__)
extern const KernelSet kAvx2Set;
extern const KernelSet kAvx512Set;
#endif
#if defined(__wasm_simd128__)
extern const KernelSet kWasmSimdSet;
#endif

// Every set built for this target, widest first, the plain set last.
inline constexpr const KernelSet* kKernelSets[] = {
#if defined(__x86_64__)
    &kAvx512Set,
    &kAvx2Set,
#endif
#if defined(__wasm_simd128__)
    &kWasmSimdSet,
#endif
    &kPlainSet,
};

}  // namespace platform::blit
