// The backward equations of temperature from pressure and enthalpy or entropy: T(p,h) and T(p,s)
// of [R7-97] Sections 5.2.3 and 6.3 (Region 1, subregions 2a, 2b and 2c) and of [SR3-03]
// (subregions 3a and 3b), and the boundaries between their subregions. p in Pa, h in J/kg, s in
// J/(kg K), T in K. The choice of region and equation is region_px.hpp's.
#pragma once

#include "if97/industrial/backwards/backward_equation.hpp"

namespace IF97::Backwards {

namespace equations {

// [R7-97] Eq. 11, Table 6 and Eq. 13, Table 8: T(p,h) and T(p,s) in Region 1.
extern const TemperatureEquation Region1H, Region1S;
// [R7-97] Eqs. 22 to 24, Tables 20 to 22: T(p,h) in subregions 2a, 2b, 2c.
extern const TemperatureEquation Region2aH, Region2bH, Region2cH;
// [R7-97] Eqs. 25 to 27, Tables 25 to 27: T(p,s) in subregions 2a, 2b, 2c.
extern const TemperatureEquation Region2aS, Region2bS, Region2cS;
// [SR3-03]: T(p,h) and T(p,s) in subregions 3a and 3b.
extern const TemperatureEquation Region3aH, Region3bH, Region3aS, Region3bS;

}  // namespace equations

// Enthalpy of the boundary between subregions 2b and 2c at p, [R7-97] Eq. 21; defined from
// 4.5257578905948 MPa up, where h2bc_defined (below, the square root's argument is negative and
// subregion 2c does not reach).
double h2bc_p(double p);
bool h2bc_defined(double p);
// Enthalpy of the boundary between subregions 3a and 3b at p, [SR3-03].
double h3ab_p(double p);

}  // namespace IF97::Backwards
