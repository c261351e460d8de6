/*
 * Runs a table of calls to the checked arithmetic, rounding and twips conversion, and holds each
 * result against the value or the host error its row names. A row keeps its call as a function, so
 * nothing runs while the table is built. The parameterized test makes the call through ErrorOf,
 * which turns a raised host error into an optional kind, and then judges either the value or the
 * error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "platform/numeric.h"
#include "tests/support/host_errors.h"

namespace {

using namespace platform;

// The 32-bit limits are where the results stop fitting, so many rows sit exactly on them or one
// step past.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// One call and what it gives: a value, or the host error it raises.
struct Case {
    std::string name;
    std::function<std::int32_t()> call;
    // Empty means the call must raise `error`. When a value is set, `error` is not looked at, and
    // a row ending in {} expects Overflow by default.
    std::optional<std::int32_t> value;
    HostErrorKind error = HostErrorKind::Overflow;
};

// The host error the call raised, or nothing with its value in `value`.
std::optional<HostErrorKind> ErrorOf(const std::function<std::int32_t()>& call,
                                     std::int32_t& value) {
    // The assignment happens inside the guarded call, so when the call raises, `value` keeps what
    // the caller put there.
    return test_support::HostErrorOf([&] { value = call(); });
}

// Pairs of rows mark each edge. -46341 * 46340 is -2147441940 and fits, while 46341 * 46341 is
// 2147488281 and does not. Halves round to the even neighbour, so 2147483647.5 would become
// 2147483648 and overflow, but -2147483648.5 becomes kMin. Twips round both operands before
// dividing: 28.5 and 14.5 become 28 and 14 and give 2, where dividing first would give 1.
const Case kCases[] = {
    {"AddFits", [] { return CheckedAdd(kMax - 1, 1); }, kMax},
    {"AddOverflows", [] { return CheckedAdd(kMax, 1); }, {}},
    {"AddUnderflows", [] { return CheckedAdd(kMin, -1); }, {}},
    {"SubFits", [] { return CheckedSub(kMin + 1, 1); }, kMin},
    {"SubOverflows", [] { return CheckedSub(0, kMin); }, {}},
    {"MulFits", [] { return CheckedMul(-46341, 46340); }, -2147441940},
    {"MulOverflows", [] { return CheckedMul(46341, 46341); }, {}},
    {"MulMinByMinusOne", [] { return CheckedMul(kMin, -1); }, {}},
    {"AbsNegative", [] { return CheckedAbs(-kMax); }, kMax},
    {"AbsOfMinOverflows", [] { return CheckedAbs(kMin); }, {}},
    {"DivTruncatesTowardZero", [] { return CheckedDiv(-7, 2); }, -3},
    {"DivNegativeDivisor", [] { return CheckedDiv(7, -2); }, -3},
    {"DivByZero", [] { return CheckedDiv(1, 0); }, {}, HostErrorKind::DivisionByZero},
    {"DivMinByMinusOne", [] { return CheckedDiv(kMin, -1); }, {}},
    {"ModTakesTheDividendsSign", [] { return CheckedMod(-7, 2); }, -1},
    {"ModPositiveDividend", [] { return CheckedMod(7, -2); }, 1},
    {"ModMinByMinusOne", [] { return CheckedMod(kMin, -1); }, 0},
    {"ModByZero", [] { return CheckedMod(5, 0); }, {}, HostErrorKind::DivisionByZero},
    {"RoundHalfDownToEven", [] { return RoundToLong(2.5); }, 2},
    {"RoundHalfUpToEven", [] { return RoundToLong(3.5); }, 4},
    {"RoundNegativeHalf", [] { return RoundToLong(-2.5); }, -2},
    {"RoundNearest", [] { return RoundToLong(-2.51); }, -3},
    {"RoundLargest", [] { return RoundToLong(2147483647.49); }, kMax},
    {"RoundSmallest", [] { return RoundToLong(-2147483648.5); }, kMin},
    {"RoundAboveRange", [] { return RoundToLong(2147483647.5); }, {}},
    {"RoundBelowRange", [] { return RoundToLong(-2147483648.51); }, {}},
    {"RoundNaN", [] { return RoundToLong(std::nan("")); }, {}},
    {"RoundInfinity", [] { return RoundToLong(INFINITY); }, {}},
    {"TwipsToPixels", [] { return TwipsToPixels(15360.0f, 15.0f); }, 1024},
    {"TwipsTruncate", [] { return TwipsToPixels(29.0f, 15.0f); }, 1},
    {"TwipsRoundBothFirst", [] { return TwipsToPixels(28.5f, 14.5f); }, 2},  // 28 \ 14
    {"TwipsNegative", [] { return TwipsToPixels(-29.0f, 15.0f); }, -1},
    {"TwipsPerPixelRoundsToZero", [] { return TwipsToPixels(100.0f, 0.5f); }, {},
     HostErrorKind::DivisionByZero},
    {"TwipsTooLarge", [] { return TwipsToPixels(3e9f, 15.0f); }, {}},
};

class Numeric : public testing::TestWithParam<Case> {};

TEST_P(Numeric, GivesItsValueOrRaisesItsError) {
    const Case& c = GetParam();
    std::int32_t value = 0;
    const std::optional<HostErrorKind> error = ErrorOf(c.call, value);
    if (c.value) {
        EXPECT_FALSE(error) << "raised error " << static_cast<int>(*error);
        EXPECT_EQ(value, *c.value);
    } else {
        // Must be an assertion that ends the test, because the next line dereferences `error`.
        ASSERT_TRUE(error) << "gave " << value;
        EXPECT_EQ(*error, c.error);
    }
}

// The row names become test names, so they must be unique and use just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, Numeric, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
