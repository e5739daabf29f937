// The saturation pressure and temperature four at a time, in the lanes of a vector
// (saturation_simd.cpp, compiled for processors with AVX2 and fma; called only on them), and the
// saturation pressure alone with fma (saturation_fma.cpp).
#pragma once

namespace IF97::saturation_lanes {

// psat97 at T[0..3] into p[0..3], with n the coefficients n1 to n10 of [R7-97] Table 34: each lane
// the bits of psat97. False, and p not written, where a temperature lies outside psat97's range or
// a fourth power's rounding needs the exact decision.
bool psat97_four_simd(const double* T, const double* n, double* p);
// psat97 at one temperature T in its range, with fma (saturation_fma.cpp, compiled for processors
// with fma; called only on them): its bits, by psat97_by_kernel where the fourth power's rounding
// needs the exact decision.
double psat97_fma(double T, const double* n);
// psat97 at T in its range through the power kernel (saturation.cpp), on any processor.
double psat97_by_kernel(double T);

// Tsat97 likewise at p[0..3] into T[0..3]; false where a pressure lies outside Tsat97's range.
bool Tsat97_four_simd(const double* p, const double* n, double* T);

}  // namespace IF97::saturation_lanes
