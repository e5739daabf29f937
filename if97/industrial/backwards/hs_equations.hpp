// Backward pressure and temperature from enthalpy and entropy in Regions 1 to 4: p(h,s) of
// [SR2-01] (Region 1, subregions 2a, 2b, 2c) and [SR4-04] (subregions 3a, 3b), the boundary
// equations in (h,s) and Tsat(h,s) of [SR4-04]. The choice of region in the (h,s) plane, which
// needs forward evaluations, is region_hs.hpp's.
// h in J/kg, s in J/(kg K), p in Pa, T in K.
#pragma once

#include <cstdint>

#include "if97/industrial/backwards/backward_equation.hpp"
#include "if97/common/errors.hpp"

namespace IF97::Backwards {

namespace equations {

// [SR2-01]: p(h,s) in Region 1 and subregions 2a, 2b, 2c.
extern const HSEquation Region1HS, Region2aHS, Region2bHS, Region2cHS;
// [SR4-04]: p(h,s) in subregions 3a and 3b (the 1/pi form; p* the double product 16.6e6).
extern const HSEquation Region3aHS, Region3bHS;
// [SR4-04]: Tsat(h,s) in the two-phase region, and T_B23(h,s) on the Region 2/3 boundary.
extern const HSEquation Region4HS, Boundary23HS;
// [SR4-04]: h'_1(s) and h'_3a(s), the saturated liquid bounding Region 1 and subregion 3a;
// h''_2ab(s) and h''_2c3b(s), the saturated vapour bounding subregions 2a/2b and 2c/3b;
// h_B13(s), the boundary between Regions 1 and 3.
extern const BoundaryEquation Boundary14HS, Boundary3a4HS, Boundary2ab4HS, Boundary2c3b4HS, Boundary13HS;

}  // namespace equations

// Entropy bounds of the (h,s) plane, J/(kg K): the published kJ values times 1000 in double
// arithmetic.
constexpr double s_liquid_623 = 3778.28134;       // saturated liquid at 623.15 K
constexpr double s_B13_low = 3397.7829549999997;  // lowest entropy of the Region 1/3 boundary
constexpr double s_B23_low = 5048.096828000001;   // box holding the Region 2/3 boundary
constexpr double s_B23_high = 5260.578707;
constexpr double h_B23_low = 2563592.004;
constexpr double h_B23_high = 2812942.061;
constexpr double s_vapour_623 = 5210.887825000001;     // saturated vapour at 623.15 K
constexpr double s_vapour_triple = 9155.492076509681;  // saturated vapour at the triple point
constexpr double s_2_100MPa = 6040.48367171238;        // Region 2 at 1073.15 K and 100 MPa
constexpr double s_2_lowest = 11921.054825051102;      // Region 2 at 1073.15 K and 611.213 Pa

// Enthalpy of the boundary between subregions 2a and 2b at entropy s, [SR2-01].
double h2ab_s(double s);
// Enthalpy of the saturated state bounding the two-phase region from above at s: the liquid up
// to the critical entropy, the vapour above it. "Entropy out of range" outside
// [0, 9155.492076509681].
Result<double> hsat_s(double s);

}  // namespace IF97::Backwards
