#if defined(__wasm_simd128__)

#include <wasm_simd128.h>

#include <cstdint>

#include "platform/blit/byte_masks.h"
#include "platform/blit/ops.h"
#include "platform/blit/sets.h"

// The WebAssembly SIMD set: four pixels to a 128-bit vector. A WebAssembly module either has these
// instructions throughout or does not load at all, so the set is built only where the compiler
// targets them (-msimd128), and there it is always there. Its row loops replace a memory.copy per
// row, which costs a call into the engine each time, and expand one-bit rows eight pixels a byte.
namespace platform::blit::wasm_simd {

namespace {

v128_t Load4(const std::uint32_t* p) { return wasm_v128_load(p); }
void Store4(std::uint32_t* p, v128_t v) { wasm_v128_store(p, v); }

// Four pixels from their masks (all ones for a set bit): a set bit gives text ^ flip (the
// background colour), a clear one text.
v128_t ExpandFour(const std::uint32_t* masks, v128_t text, v128_t flip) {
    return wasm_v128_xor(text, wasm_v128_and(Load4(masks), flip));
}

struct Rows {
    // One row of w pixels. The last four are computed before the loop and stored after it, so
    // that the loop's last step may overlap them: both write the same values.
    template <typename Op>
    static void ColourRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s,
                          std::int32_t w) {
        if (w < 4) {
            for (std::int32_t x = 0; x < w; ++x) d[x] = Op::Apply(d[x], s[x]);
            return;
        }
        const v128_t tail = Op::Apply(Load4(d + w - 4), Load4(s + w - 4));
        std::int32_t x = 0;
        for (; x + 8 < w; x += 8) {  // two vectors a step: half the loop's own work
            const v128_t a = Op::Apply(Load4(d + x), Load4(s + x));
            const v128_t b = Op::Apply(Load4(d + x + 4), Load4(s + x + 4));
            Store4(d + x, a);
            Store4(d + x + 4, b);
        }
        if (x + 4 < w) Store4(d + x, Op::Apply(Load4(d + x), Load4(s + x)));
        Store4(d + w - 4, tail);
    }

    struct MonoColours {
        v128_t text, flip;
    };
    static MonoColours Colours(std::uint32_t bk, std::uint32_t text) {
        return {wasm_i32x4_splat(static_cast<std::int32_t>(text)),
                wasm_i32x4_splat(static_cast<std::int32_t>(bk ^ text))};
    }

    // Eight pixels a byte of the row's bits, their masks looked up (a load costs less than
    // selecting the bits in the lanes), then the last pixels four and one at a time.
    template <typename Op>
    static void MonoRow(std::uint32_t* d, const std::uint64_t* row, std::int64_t words,
                        std::int64_t sx, std::int32_t w, v128_t text, v128_t flip) {
        const std::int32_t eights = w & ~7;
        std::int32_t x = 0;
        while (x < eights) {
            std::uint64_t bits = FetchBits(row, words, sx + x);
            const std::int32_t end = eights - x < 64 ? eights : x + 64;
            for (; x < end; x += 8, bits >>= 8) {
                const std::uint32_t* masks = kByteMasks[bits & 0xFFu].data();
                Store4(d + x, Op::Apply(Load4(d + x), ExpandFour(masks, text, flip)));
                Store4(d + x + 4, Op::Apply(Load4(d + x + 4), ExpandFour(masks + 4, text, flip)));
            }
        }
        if (x == w) return;
        const std::uint32_t* masks = kByteMasks[FetchBits(row, words, sx + x) & 0xFFu].data();
        std::int32_t j = 0;
        if (w - x >= 4) {
            Store4(d + x, Op::Apply(Load4(d + x), ExpandFour(masks, text, flip)));
            j = 4;
        }
        const auto textOne = static_cast<std::uint32_t>(wasm_i32x4_extract_lane(text, 0));
        const auto flipOne = static_cast<std::uint32_t>(wasm_i32x4_extract_lane(flip, 0));
        for (; x + j < w; ++j) d[x + j] = Op::Apply(d[x + j], textOne ^ (masks[j] & flipOne));
    }
};

void Overrides(KernelTable& table) { SetFrameKernels<Rows>(table); }

}  // namespace

}  // namespace platform::blit::wasm_simd

namespace platform::blit {

const KernelSet kWasmSimdSet{"WasmSimd", [] { return true; }, &wasm_simd::Overrides};

}  // namespace platform::blit

#endif
