// The saturation pressure and temperature four at a time, in the lanes of a vector
// (saturation_simd.cpp, compiled for processors with AVX2 and fma; called only on them).
#pragma once

#include <cstddef>

namespace IF97::saturation_lanes {

// psat97 at four temperatures (T_stride bytes apart) into four pressures (p_stride bytes apart),
// with n the coefficients n1 to n10 of [R7-97] Table 34: each lane the bits of psat97. False, and
// p not written, where a temperature lies outside psat97's range or a fourth power's rounding
// needs the exact decision.
bool psat97_four_simd(const double* T, std::ptrdiff_t T_stride, const double* n, double* p, std::ptrdiff_t p_stride);
// Tsat97 likewise at four pressures; false where one lies outside Tsat97's range.
bool Tsat97_four_simd(const double* p, std::ptrdiff_t p_stride, const double* n, double* T, std::ptrdiff_t T_stride);

}  // namespace IF97::saturation_lanes
