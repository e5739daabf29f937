// Correctly rounded whole-number powers: pow's special values and the choice of route for this
// processor, made once at load; where a route cannot certify a power, the exact integer arithmetic
// of if97/numeric/exact_rounding.hpp decides (and the tests compare every route with it). The routes themselves,
// each with its contract and error bound beside it: the chains (power_chain.inc, built with fma
// in power_fma.cpp and with Dekker's splitting in power_dekker.cpp) and the block route four at a
// time (power_blocks.hpp, power_simd.cpp), on the double-double kit of if97/numeric/double_double.hpp. Every
// route certifies a rounding by one test with the margin 2^-76 of the power, far above the error
// of its double-double value (below 2^-89).
#include "if97/power/power.hpp"

#include <cfloat>

#include "if97/numeric/processor.hpp"
#include "if97/power/power_detail.hpp"

namespace IF97::detail {

// The special cases of pow(x, k) for k of 3 or more in magnitude: zero, infinity, NaN.
bool special_power(double x, int k, double& result) {
    if (x != x) {
        result = x + x;
        return true;
    }
    if (x == 0 || x == HUGE_VAL || x == -HUGE_VAL) {
        const bool odd = (k & 1) != 0;
        const bool negative = odd && std::signbit(x);
        const bool infinite = (x == 0) == (k < 0);
        const double magnitude = infinite ? HUGE_VAL : 0.0;
        result = negative ? -magnitude : magnitude;
        return true;
    }
    return false;
}

}  // namespace IF97::detail

namespace IF97 {

namespace {

// The route for this processor, read once at load (a power asked for during another file's
// initialisation, before these are set, takes the Dekker route: the same bits).
const bool use_fma = fma_path();
const bool use_simd = four_at_a_time_powers();

}  // namespace

double whole_power_traced(double x, int k, bool* used_exact) {
    if (used_exact != nullptr) *used_exact = false;
    switch (k) {
        case 0: return 1.0;
        case 1: return x;
        case 2: return x * x;
        case -1: return 1 / x;
        default: break;
    }
    // Beyond the kernel (no table goes there): the library's own pow, the same bits everywhere.
    if (k > 64 || k < -64) return elementary::pow(x, static_cast<double>(k));
    double result;
    if (detail::special_power(x, k, result)) return result;
    // Cubes and fourth powers (the saturation pressure's) on a short path of their own.
    const double magnitude = x < 0 ? -x : x;
    if ((k == 3 || k == 4) && use_fma && magnitude >= 0x1p-230 && magnitude <= 0x1p255)
        return detail::small_power_fma(x, k, used_exact);
    return use_fma ? detail::whole_power_fma(x, k, used_exact) : detail::whole_power_dekker(x, k, used_exact);
}

double whole_power(double x, int k) { return whole_power_traced(x, k, nullptr); }

double whole_power_by_exact_arithmetic(double x, int k) {
    if ((k >= -2 && k <= 2) || k > 64 || k < -64) return whole_power(x, k);
    double result;
    if (detail::special_power(x, k, result)) return result;
    // The first guess only shortens the walk to the correctly rounded value (the library's own
    // pow, no C library function): of the significand m in [0.5, 1), x = m 2^e, scaled by 2^(e k)
    // exactly, so that a power near the ends of the doubles is guessed as closely as any other.
    int e = 0;
    const double m = std::frexp(x < 0 ? -x : x, &e);
    const double candidate = std::ldexp(elementary::pow(m, static_cast<double>(k)), e * k);
    const double magnitude = exactly_rounded(x, k, candidate == candidate ? candidate : 0.0, 1000000000L);
    return x < 0 && (k & 1) != 0 ? -magnitude : magnitude;
}

void fill_powers_pair(const Exponents& plan_a, double x_a, unsigned orders_a, double* value_a, const Exponents& plan_b,
                      double x_b, unsigned orders_b, double* value_b) {
    if (use_simd) {
        detail::fill_powers_simd_pair(plan_a, x_a, orders_a, value_a, plan_b, x_b, orders_b, value_b);
        return;
    }
    fill_powers(plan_a, x_a, orders_a, value_a);
    fill_powers(plan_b, x_b, orders_b, value_b);
}

void fill_powers(const Exponents& plan, double x, unsigned orders, double* value) {
    if (use_simd)
        detail::fill_powers_simd(plan, x, orders, value);
    else if (use_fma)
        detail::fill_powers_fma(plan, x, orders, value);
    else
        detail::fill_powers_dekker(plan, x, orders, value);
}

}  // namespace IF97
