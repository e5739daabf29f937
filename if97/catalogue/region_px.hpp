// The choice of region in the (p,h) and (p,s) planes and the backward temperature of Regions 1 to
// 4 from pressure and enthalpy or entropy. p in Pa, h in J/kg, s in J/(kg K), T in K.
#pragma once

#include "if97/common/errors.hpp"
#include "if97/common/types.hpp"

namespace IF97::Backwards {

// What the region choice found for a state (p, x): its region (never Region 5); the side of the
// saturation line on which a single-phase state is evaluated (liquid for Region 1 and the liquid
// half of Region 3, vapour for Region 2 and the other half, none above the critical pressure);
// and where the choice computed them, the saturation temperature Tsat97(p) and the saturated
// liquid's and vapour's x (the property driver's, which bound the two-phase band), else NaN.
// A two-phase state always carries all three.
struct PXRegion {
    Region region;
    Side side;
    double T_saturation;
    double x_liquid, x_vapour;
};

// The region of pressure p and enthalpy or entropy x. "Pressure out of range" outside 611.213 Pa
// to 100 MPa; "Enthalpy out of range" or "Entropy out of range" outside the values of Region 1 at
// 273.15 K and Region 2 at 1073.15 K (+1e-10).
Result<PXRegion> region_pX(double p, double x, InputKind kind);

// Whether (p, x) may be a two-phase state below 623.15 K (611.213 Pa to 16.53 MPa): false where
// the bounds region_pX decides by place it surely below the saturated liquid or above the vapour,
// or p lies outside those pressures; true says only that the saturated states decide.
bool may_be_two_phase(double p, double x, InputKind kind);

// The temperature from p and x (the saturation temperature for a two-phase state) with what the
// region choice found; the errors of region_pX.
struct BackwardTemperature {
    double T;
    PXRegion choice;
};
Result<BackwardTemperature> backward_T_and_region(double p, double x, InputKind kind);

// The temperature alone.
Result<double> backward_T_pX(double p, double x, InputKind kind);

}  // namespace IF97::Backwards
