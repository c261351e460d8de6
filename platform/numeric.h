#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/errors.h"

namespace platform {

// 32-bit signed arithmetic that traps on overflow, as the host does.
inline std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r)) RaiseOverflow();
    return r;
}

inline std::int32_t CheckedSub(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) RaiseOverflow();
    return r;
}

inline std::int32_t CheckedMul(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) RaiseOverflow();
    return r;
}

inline std::int32_t CheckedAbs(std::int32_t a) {
    if (a == std::numeric_limits<std::int32_t>::min()) RaiseOverflow();
    return a < 0 ? -a : a;
}

// Integer division truncating toward zero (the host's "\").
inline std::int32_t CheckedDiv(std::int32_t a, std::int32_t b) {
    if (b == 0) RaiseDivisionByZero();
    if (b == -1 && a == std::numeric_limits<std::int32_t>::min()) RaiseOverflow();
    return a / b;
}

// The remainder that goes with CheckedDiv; it takes the sign of the dividend.
inline std::int32_t CheckedMod(std::int32_t a, std::int32_t b) {
    if (b == 0) RaiseDivisionByZero();
    if (b == -1) return 0;
    return a % b;
}

// Nearest integer, halves to the even neighbour; traps when it does not fit.
inline std::int32_t RoundToLong(double value) {
    if (std::isnan(value)) RaiseOverflow();
    const double r = std::nearbyint(value);  // default rounding mode: ties to even
    if (r < -2147483648.0 || r > 2147483647.0) RaiseOverflow();
    return static_cast<std::int32_t>(r);
}

// Twips become pixels by rounding both operands, then dividing with truncation. The host's
// single-precision sizes widen to double exactly; sizes read by name come as doubles.
inline std::int32_t TwipsToPixels(double twips, double twipsPerPixel) {
    return CheckedDiv(RoundToLong(twips), RoundToLong(twipsPerPixel));
}

}  // namespace platform
