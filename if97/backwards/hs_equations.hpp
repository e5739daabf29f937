// Backward pressure and temperature from enthalpy and entropy in Regions 1 to 4: p(h,s) of
// [SR2-01] (Region 1, subregions 2a, 2b, 2c) and [SR4-04] (subregions 3a, 3b), the boundary
// equations in (h,s) and Tsat(h,s) of [SR4-04], with the choice of region in the (h,s) plane.
// h in J/kg, s in J/(kg K), p in Pa, T in K.
#pragma once

#include <cstdint>

#include "if97/backwards/backward_equation.hpp"
#include "if97/errors.hpp"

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

// A region of the (h,s) plane, in the order of the p(h,s) equations.
enum class HSRegion : std::uint8_t { region1, region2a, region2b, region2c, region3a, region3b, two_phase };

// What the (h,s) functions answer.
enum class HSOutput : std::uint8_t { pressure, temperature };

// Enthalpy of the boundary between subregions 2a and 2b at entropy s, [SR2-01].
double h2ab_s(double s);
// Enthalpy of the saturated state bounding the two-phase region from above at s: the liquid up
// to the critical entropy, the vapour above it. "Entropy out of range" outside
// [0, 9155.492076509681].
Result<double> hsat_s(double s);
// Upper enthalpy limit of the (h,s) domain: 100 MPa, then the 1073.15 K isotherm.
Result<double> hmax_s(double s);
// Lower enthalpy limit of the (h,s) domain: the triple-point pressure, then 611.213 Pa.
Result<double> hmin_s(double s);

// The region of (h, s). "Entropy out of range" outside [0, 11921.054825051102] and "Enthalpy out
// of range" outside [hmin_s(s), hmax_s(s)].
Result<HSRegion> region_hs(double h, double s);

// Pressure or temperature from h and s: the errors of region_hs, "Entropy out of range" for a
// two-phase state below 5210.887825000001, and for the temperature the errors of backward_T_pX at
// the pressure found.
Result<double> backward_hs(HSOutput output, double h, double s);

}  // namespace IF97::Backwards
