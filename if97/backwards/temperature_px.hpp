// Backward temperature from pressure and enthalpy or entropy in Regions 1 to 4:
// T(p,h) and T(p,s) of [R7-97] Sections 5.2.3 and 6.3 (Region 1, subregions 2a, 2b and 2c) and
// of [SR3-03] (subregions 3a and 3b), with the choice of region in the (p,h) and (p,s) planes.
#pragma once

#include <cstdint>

#include "if97/backwards/backwards_region.hpp"

namespace IF97::Backwards {

namespace equations {

extern const BackwardsConstants Region1H;
extern const BackwardsConstants Region1S;
extern const BackwardsConstants Region2aH;
extern const BackwardsConstants Region2bH;
extern const BackwardsConstants Region2cH;
extern const BackwardsConstants Region2aS;
extern const BackwardsConstants Region2bS;
extern const BackwardsConstants Region2cS;
extern const BackwardsConstants Region3aH;
extern const BackwardsConstants Region3bH;
extern const BackwardsConstants Region3aS;
extern const BackwardsConstants Region3bS;

}  // namespace equations

// [R7-97] Eq. 11, Table 6: T(p,h) in Region 1.
using Region1H = BackwardsEquation<equations::Region1H>;
// [R7-97] Eq. 13, Table 8: T(p,s) in Region 1.
using Region1S = BackwardsEquation<equations::Region1S>;
// [R7-97] Eq. 22, Table 20: T(p,h) in subregion 2a.
using Region2aH = BackwardsEquation<equations::Region2aH>;
// [R7-97] Eq. 23, Table 21: T(p,h) in subregion 2b.
using Region2bH = BackwardsEquation<equations::Region2bH>;
// [R7-97] Eq. 24, Table 22: T(p,h) in subregion 2c.
using Region2cH = BackwardsEquation<equations::Region2cH>;
// [R7-97] Eq. 25, Table 25: T(p,s) in subregion 2a.
using Region2aS = BackwardsEquation<equations::Region2aS>;
// [R7-97] Eq. 26, Table 26: T(p,s) in subregion 2b.
using Region2bS = BackwardsEquation<equations::Region2bS>;
// [R7-97] Eq. 27, Table 27: T(p,s) in subregion 2c.
using Region2cS = BackwardsEquation<equations::Region2cS>;
// [SR3-03]: T(p,h) in subregion 3a.
using Region3aH = BackwardsEquation<equations::Region3aH>;
// [SR3-03]: T(p,h) in subregion 3b.
using Region3bH = BackwardsEquation<equations::Region3bH>;
// [SR3-03]: T(p,s) in subregion 3a.
using Region3aS = BackwardsEquation<equations::Region3aS>;
// [SR3-03]: T(p,s) in subregion 3b.
using Region3bS = BackwardsEquation<equations::Region3bS>;

// Enthalpy (J/kg) of the boundary between subregions 2b and 2c at p (Pa), [R7-97] Eq. 21;
// defined from 4.5257578905948 MPa up.
double h2bc_p(double p);
// Enthalpy (J/kg) of the boundary between subregions 3a and 3b at p (Pa), [SR3-03].
double h3ab_p(double p);

// The RegionCode (0 to 3, never Region 5) of pressure p and enthalpy or entropy x, as `key`
// (key_hmass or key_smass, not checked here) says. Throws out_of_range "Pressure out of range"
// outside 611.213 Pa to 100 MPa and "Enthalpy out of range" or "Entropy out of range" outside
// the values of Region 1 at 273.15 K and Region 2 at 1073.15 K.
std::int32_t region_pX(double p, double x, std::int32_t key);

// Temperature (K) from p and x; the saturation temperature for a two-phase state. Throws
// invalid_argument "Backward Formulas take variable inputs of Enthalpy or Entropy only." for
// any key but key_hmass and key_smass, and the errors of region_pX.
double backward_T_pX(double p, double x, std::int32_t key);

// backward_T_pX together with the region_pX code it was computed in.
struct BackwardTemperature {
    double T;
    std::int32_t code;
};
BackwardTemperature backward_T_and_region(double p, double x, std::int32_t key);

// The IF97 region number 1 to 4 of (p, x): region_pX + 1, with the key check of backward_T_pX.
std::int32_t region_number_pX(double p, double x, std::int32_t key);

}  // namespace IF97::Backwards
