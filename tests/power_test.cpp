// The whole-number power kernel: its fast double-double path against the exact integer path over
// millions of bases and every exponent (tests/check_power_kernel.py checks both against exact
// rational arithmetic), ties, special values, and the planned powers of a table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "if97/power/power.hpp"
#include "if97/power/power_detail.hpp"

namespace {

std::uint64_t bits(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// The ways of filling a plan's powers that this processor can run: the chains with Dekker's
// splitting (any processor), with fma, and four at a time with AVX2 and fma.
using Fill = void (*)(const IF97::Exponents&, double, unsigned, double*);
std::vector<std::pair<const char*, Fill>> fills() {
    std::vector<std::pair<const char*, Fill>> all = {{"dekker", IF97::detail::fill_powers_dekker}};
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("fma")) all.emplace_back("fma", IF97::detail::fill_powers_fma);
    if (__builtin_cpu_supports("fma") && __builtin_cpu_supports("avx2"))
        all.emplace_back("simd", IF97::detail::fill_powers_simd);
#endif
    return all;
}

TEST(WholePower, FastPathAgreesWithExactArithmeticOverMillionsOfBases) {
    std::mt19937_64 engine(64);
    std::uniform_real_distribution<double> log_magnitude(std::log(1e-3), std::log(1e3));
    std::uniform_int_distribution<int> exponent(-64, 64);
    long checked = 0, wrong = 0;
    for (int i = 0; i < 2000000; ++i) {
        double x = std::exp(log_magnitude(engine));
        if (i % 3 == 0) x = -x;
        const int k = exponent(engine);
        const double fast = IF97::whole_power(x, k);
        const double exact = IF97::whole_power_by_exact_arithmetic(x, k);
        ++checked;
        if (bits(fast) != bits(exact) && ++wrong <= 10)
            ADD_FAILURE() << "x " << x << " k " << k << ": " << fast << " against " << exact;
    }
    EXPECT_EQ(wrong, 0) << "of " << checked;
}

TEST(WholePower, TiesGoToEven) {
    // 208065^3 has 54 bits and is odd: exactly halfway between two doubles.
    const std::uint64_t cube = std::uint64_t{208065} * 208065 * 208065;
    ASSERT_EQ(cube >> 53, 1u);
    const double m = 208065;
    bool used_exact = false;
    const double r = IF97::whole_power_traced(m, 3, &used_exact);
    EXPECT_TRUE(used_exact);
    const double below = static_cast<double>(cube - 1), above = static_cast<double>(cube + 1);  // both exact
    const double even = (bits(below) & 1) == 0 ? below : above;
    EXPECT_EQ(r, even);
    EXPECT_EQ(IF97::whole_power(-m, 3), -even);
    // And so in every way of filling a plan, where the tie leaves the fast test to exact arithmetic.
    static constexpr int cube_only[] = {3};
    static constexpr auto plan = IF97::plan_exponents(cube_only, [](int k) { return k; });
    // The same tie scaled by 2^-30 lies in the range of the four-at-a-time blocks (|x| < 2^13).
    for (const double scale : {1.0, 0x1p-10}) {
        for (const auto& [name, fill] : fills()) {
            double value[IF97::power_places];
            fill(plan, -m * scale, 1, value);
            EXPECT_EQ(value[plan.slot[0][0]], -even * (scale * scale * scale)) << name << " scale " << scale;
        }
    }
}

TEST(WholePower, SpecialValuesAsPow) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int k : {-7, -4, -3, -2, -1, 0, 1, 2, 3, 4, 7, 64}) {
        for (double x : {0.0, -0.0, inf, -inf, 1.0, -1.0, 5e-324}) {
            SCOPED_TRACE(testing::Message() << "x " << x << " k " << k);
            const double expected = std::pow(x, static_cast<double>(k));
            EXPECT_EQ(bits(IF97::whole_power(x, k)), bits(expected));
        }
        EXPECT_TRUE(k == 0 ? IF97::whole_power(nan, k) == 1.0 : std::isnan(IF97::whole_power(nan, k)));
    }
    EXPECT_EQ(IF97::whole_power(1e200, 3), inf);
    EXPECT_EQ(IF97::whole_power(-1e200, 3), -inf);
    EXPECT_EQ(IF97::whole_power(1e-200, 3), 0.0);
    EXPECT_EQ(IF97::whole_power(3, 2), 9.0);
    EXPECT_EQ(IF97::whole_power(2, -16), 1.0 / 65536);
    EXPECT_EQ(IF97::whole_power(0.5, 64), 0x1p-64);
}

// Powers far below the least subnormal round to 0, far above the largest double to infinity,
// without exact arithmetic; near both ends of the doubles (gradual underflow, the overflow
// threshold) exact arithmetic still decides. Each against the value exact arithmetic gives.
TEST(WholePower, FarOutsideTheDoublesWithoutExactArithmetic) {
    struct Case {
        double x;
        int k;
        bool exact;  // whether the exact path has to decide
    };
    const Case cases[] = {
        {1.0885964149524834e-51, 7, false},
        {1.0885964149524834e-51, 11, false},
        {-1e-60, 19, false},
        {1e-20, -64, false},
        {1e150, 7, false},
        {-3e100, 11, false},
        {1e-300, 3, false},
        {1e-62, 5, true},
        {1e-108, 3, true},
        {5.6e102, 3, true},
    };
    for (const Case& c : cases) {
        bool used_exact = false;
        const double fast = IF97::whole_power_traced(c.x, c.k, &used_exact);
        EXPECT_EQ(bits(fast), bits(IF97::whole_power_by_exact_arithmetic(c.x, c.k))) << c.x << " ^ " << c.k;
        if (!c.exact) {
            EXPECT_FALSE(used_exact) << c.x << " ^ " << c.k;
        }
    }
}

// The planned powers of a table are the kernel's, exponent by exponent, for every subset of the
// derivative orders (each subset has its own chain), by every way of filling them.
template <std::size_t N>
void check_plan(const int (&exponents)[N]) {
    const auto plan = IF97::plan_exponents(exponents, [](int k) { return k; });
    // Inside and just outside the blocks' range 2^-13 <= |x| < 2^13 as well.
    for (double x : {-7.1, -1.05, 0.003, 1.0000001, 1.48, 3.85, 100.0, 0.0, 5e-324, -1e300, 1e-300, 0x1p-13, -0x1p-13,
                     std::nextafter(0x1p-13, 0.0), std::nextafter(0x1p13, 0.0), -0x1p13, 0x1.8p13}) {
        for (unsigned orders = 1; orders < 8; ++orders) {
            for (const auto& [name, fill] : fills()) {
                double value[IF97::power_places];
                fill(plan, x, orders, value);
                for (std::size_t d = 0; d < 3; ++d) {
                    if (!(orders & (1u << d))) continue;
                    for (std::size_t i = 0; i < N; ++i) {
                        const int k = exponents[i] - static_cast<int>(d);
                        EXPECT_EQ(bits(value[plan.slot[d][i]]), bits(IF97::whole_power(x, k)))
                            << name << ": x " << x << " k " << k << " orders " << orders;
                    }
                }
            }
            const IF97::PlannedPowers powers(plan, x, orders);
            for (std::size_t i = 0; i < N; ++i)
                if (orders & 1) {
                    EXPECT_EQ(bits(powers(plan, 0, i)), bits(IF97::whole_power(x, exponents[i])));
                }
        }
    }
}

// Every way of filling the plan's powers of the given orders at x against exact arithmetic, the
// disagreements counted in `wrong` (the first ten reported).
template <std::size_t N>
void every_fill_at(const IF97::Exponents& plan, const int (&exponents)[N], double x, unsigned orders, long& wrong) {
    for (const auto& [name, fill] : fills()) {
        double value[IF97::power_places];
        fill(plan, x, orders, value);
        for (std::size_t i = 0; i < N; ++i) {
            const double exact = IF97::whole_power_by_exact_arithmetic(x, exponents[i]);
            if (bits(value[plan.slot[0][i]]) != bits(exact) && ++wrong <= 10)
                ADD_FAILURE() << name << ": x " << x << " k " << exponents[i];
        }
    }
}

// Every way of filling agrees with exact arithmetic over many bases of a wide table (the fast
// paths against the exact integer path, where near-halfway cases go).
TEST(WholePower, EveryFillAgreesWithExactArithmetic) {
    // At most 64 distinct exponents with those lowered by the derivatives, as a plan holds.
    static constexpr int exponents[] = {-41, -39, -31, -29, -11, -8, -5, -3, -2, 0,  1,
                                        3,   5,   9,   13,  17,  23, 29, 36, 50, 57, 64};
    static constexpr auto plan = IF97::plan_exponents(exponents, [](int k) { return k; });
    std::mt19937_64 engine(97);
    std::uniform_real_distribution<double> log_magnitude(std::log(1e-3), std::log(1e3));
    long wrong = 0;
    for (int n = 0; n < 20000; ++n) {
        double x = std::exp(log_magnitude(engine));
        if (n % 2 == 1) x = -x;
        every_fill_at(plan, exponents, x, 7, wrong);
        // Two bases filled side by side, as an evaluation's two variables are.
        double first[IF97::power_places], second[IF97::power_places];
        const double y = 1 / x + 0.25;
        IF97::fill_powers_pair(plan, x, 1, first, plan, y, 7, second);
        for (std::size_t i = 0; i < sizeof exponents / sizeof exponents[0]; ++i) {
            if (bits(first[plan.slot[0][i]]) != bits(IF97::whole_power_by_exact_arithmetic(x, exponents[i])) &&
                ++wrong <= 10)
                ADD_FAILURE() << "pair, first: x " << x << " k " << exponents[i];
            if (bits(second[plan.slot[0][i]]) != bits(IF97::whole_power_by_exact_arithmetic(y, exponents[i])) &&
                ++wrong <= 10)
                ADD_FAILURE() << "pair, second: y " << y << " k " << exponents[i];
        }
    }
    EXPECT_EQ(wrong, 0);
}

// A plan of the exponents 0 to 7 (the transport equations', most backward equations') over the
// whole range its route takes, 2^-100 to 2^100, where the bases of the general route stop at 2^-13
// and 2^13: a vapour's reduced density reaches 1e-5.
TEST(WholePower, SmallPlansOverTheirWholeRange) {
    static constexpr int exponents[] = {0, 1, 2, 3, 4, 5, 6, 7};
    static constexpr auto plan = IF97::plan_exponents(exponents, [](int k) { return k; });
    std::mt19937_64 engine(7);
    std::uniform_real_distribution<double> log2_magnitude(-101, 101);
    long wrong = 0;
    for (int n = 0; n < 20000; ++n) {
        double x = std::exp2(log2_magnitude(engine));
        if (n % 2 == 1) x = -x;
        every_fill_at(plan, exponents, x, 1, wrong);
    }
    EXPECT_EQ(wrong, 0);
}

TEST(WholePower, PlannedPowersAreTheKernelsValues) {
    constexpr int wide[] = {-41, -29, -3, -2, -1, 0, 1, 2, 3, 5, 17, 32, 58};
    check_plan(wide);
    constexpr int just_minus_two[] = {-2, 1, 3, 12};  // the reciprocal with no chain of its own
    check_plan(just_minus_two);
    constexpr int just_minus_one[] = {0, 2, 5};  // at order 1, -1 the only negative exponent
    check_plan(just_minus_one);
    // The kernel's largest exponents, 64 and -64 (a plan takes no exponent beyond them).
    constexpr int highest[] = {62, 64, -62, -61};
    check_plan(highest);
}

}  // namespace
