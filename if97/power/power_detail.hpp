// The parts of the power kernel shared by its two builds: the double-double chains with fma
// (power_fma.cpp, compiled for processors that have it) and with Dekker's splitting
// (power_dekker.cpp), and the exact integer arithmetic both fall back on (if97/numeric/exact_rounding.hpp).
#pragma once

#include "if97/numeric/exact_rounding.hpp"
#include "if97/power/power.hpp"

namespace IF97::detail {

// pow's value for x zero, infinite or NaN (and true), else false.
bool special_power(double x, int k, double& result);

// whole_power for finite nonzero x and 3 <= |k| <= 64.
double whole_power_fma(double x, int k, bool* used_exact);
double whole_power_dekker(double x, int k, bool* used_exact);

// x^3 and x^4 with fma, for 2^-230 <= |x| <= 2^255.
double small_power_fma(double x, int k, bool* used_exact);

// fill_powers.
void fill_powers_fma(const Exponents& plan, double x, unsigned orders, double* value);
void fill_powers_dekker(const Exponents& plan, double x, unsigned orders, double* value);
// The same four at a time, for processors with AVX2 and fma (power_simd.cpp).
void fill_powers_simd(const Exponents& plan, double x, unsigned orders, double* value);
void fill_powers_simd_pair(const Exponents& plan_a, double x_a, unsigned orders_a, double* value_a,
                           const Exponents& plan_b, double x_b, unsigned orders_b, double* value_b);

}  // namespace IF97::detail
