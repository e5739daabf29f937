// Backward pressure and temperature from enthalpy and entropy in Regions 1 to 4: p(h,s) of
// [SR2-01] (Region 1, subregions 2a, 2b, 2c) and [SR4-04] (subregions 3a, 3b), the boundary
// equations in (h,s) and Tsat(h,s) of [SR4-04], with the choice of region in the (h,s) plane.
#pragma once

#include <cstdint>

#include "if97/backwards/backwards_region.hpp"

namespace IF97::Backwards {

namespace equations {

extern const BackwardsConstants Region1HS;
extern const BackwardsConstants Region2aHS;
extern const BackwardsConstants Region2bHS;
extern const BackwardsConstants Region2cHS;
extern const BackwardsConstants Region3aHS;
extern const BackwardsConstants Region3bHS;
extern const BackwardsConstants Region4HS;
extern const BackwardsConstants Boundary23HS;
extern const BackwardsConstants Boundary14HS;
extern const BackwardsConstants Boundary3a4HS;
extern const BackwardsConstants Boundary2ab4HS;
extern const BackwardsConstants Boundary2c3b4HS;
extern const BackwardsConstants Boundary13HS;

}  // namespace equations

// [SR2-01]: p(h,s) in Region 1.
using Region1HS = BackwardsEquation<equations::Region1HS>;
// [SR2-01]: p(h,s) in subregion 2a.
using Region2aHS = BackwardsEquation<equations::Region2aHS>;
// [SR2-01]: p(h,s) in subregion 2b.
using Region2bHS = BackwardsEquation<equations::Region2bHS>;
// [SR2-01]: p(h,s) in subregion 2c.
using Region2cHS = BackwardsEquation<equations::Region2cHS>;
// [SR4-04]: p(h,s) in subregion 3a.
using Region3aHS = BackwardsEquation<equations::Region3aHS>;
// [SR4-04]: p(h,s) in subregion 3b, the 1/pi form; p* the double product 16.6e6.
using Region3bHS = BackwardsEquation<equations::Region3bHS>;
// [SR4-04]: Tsat(h,s) in the two-phase region.
using Region4HS = BackwardsEquation<equations::Region4HS>;
// [SR4-04]: T_B23(h,s) on the boundary between Regions 2 and 3.
using Boundary23HS = BackwardsEquation<equations::Boundary23HS>;
// [SR4-04]: h'_1(s), the saturated liquid bounding Region 1.
using Boundary14HS = BackwardsEquation<equations::Boundary14HS>;
// [SR4-04]: h'_3a(s), the saturated liquid bounding subregion 3a.
using Boundary3a4HS = BackwardsEquation<equations::Boundary3a4HS>;
// [SR4-04]: h''_2ab(s), the saturated vapour bounding subregions 2a and 2b.
using Boundary2ab4HS = BackwardsEquation<equations::Boundary2ab4HS>;
// [SR4-04]: h''_2c3b(s), the saturated vapour bounding subregions 2c and 3b.
using Boundary2c3b4HS = BackwardsEquation<equations::Boundary2c3b4HS>;
// [SR4-04]: h_B13(s), the boundary between Regions 1 and 3.
using Boundary13HS = BackwardsEquation<equations::Boundary13HS>;

// A region of the (h,s) plane.
enum HSRegionCode : std::int32_t {
    hs_region_1 = 0,
    hs_region_2a = 1,
    hs_region_2b = 2,
    hs_region_2c = 3,
    hs_region_3a = 4,
    hs_region_3b = 5,
    hs_region_4 = 6,  // two-phase
};

// Enthalpy (J/kg) of the boundary between subregions 2a and 2b at entropy s, [SR2-01].
double h2ab_s(double s);
// Enthalpy of the saturated state bounding the two-phase region from above at s: the liquid up
// to the critical entropy, the vapour above it. Throws out_of_range "Entropy out of range"
// outside [0, 9155.492076509681].
double hsat_s(double s);
// Upper enthalpy limit of the (h,s) domain: 100 MPa, then the 1073.15 K isotherm.
double hmax_s(double s);
// Lower enthalpy limit of the (h,s) domain: the triple-point pressure, then 611.213 Pa.
double hmin_s(double s);

// The HSRegionCode of (h, s). Throws out_of_range "Entropy out of range" outside
// [0, 11921.054825051102] and "Enthalpy out of range" outside [hmin_s(s), hmax_s(s)].
std::int32_t region_hs(double h, double s);

// Pressure (key_p) or temperature (key_T) from h and s. Throws invalid_argument
// "Backward HS Formulas output Temperature or Pressure only." for any other key, the errors of
// region_hs, "Entropy out of range" for a two-phase state below 5210.887825000001, and for the
// temperature the errors of backward_T_pX at the pressure found.
double backward_hs(std::int32_t key, double h, double s);

}  // namespace IF97::Backwards
