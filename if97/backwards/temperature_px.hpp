// Backward temperature from pressure and enthalpy or entropy in Regions 1 to 4: T(p,h) and T(p,s)
// of [R7-97] Sections 5.2.3 and 6.3 (Region 1, subregions 2a, 2b and 2c) and of [SR3-03]
// (subregions 3a and 3b), with the choice of region in the (p,h) and (p,s) planes. p in Pa, h in
// J/kg, s in J/(kg K), T in K.
#pragma once

#include "if97/backwards/backward_equation.hpp"
#include "if97/errors.hpp"
#include "if97/types.hpp"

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
// 4.5257578905948 MPa up.
double h2bc_p(double p);
// Enthalpy of the boundary between subregions 3a and 3b at p, [SR3-03].
double h3ab_p(double p);

// The region (never Region 5) of pressure p and enthalpy or entropy x. "Pressure out of range"
// outside 611.213 Pa to 100 MPa; "Enthalpy out of range" or "Entropy out of range" outside the
// values of Region 1 at 273.15 K and Region 2 at 1073.15 K (+1e-10). The two-phase band is
// bounded by the property driver's saturated states at Tsat97(p).
Result<Region> region_pX(double p, double x, InputKind kind);

// The temperature from p and x (the saturation temperature for a two-phase state) together with
// the region it was computed in; the errors of region_pX.
struct BackwardTemperature {
    double T;
    Region region;
};
Result<BackwardTemperature> backward_T_and_region(double p, double x, InputKind kind);

// The temperature alone.
Result<double> backward_T_pX(double p, double x, InputKind kind);

}  // namespace IF97::Backwards
