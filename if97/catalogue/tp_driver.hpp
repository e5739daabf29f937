// The choice of an IF97 region for a state given by temperature and pressure, and the property
// driver built on it, [R7-97] Section 4 and Figure 1.
#pragma once

#include "if97/common/errors.hpp"
#include "if97/common/types.hpp"

namespace IF97 {

// The region of (T, p). "Temperature out of range" above 2273.15 K, below 273.15 K or not a
// number; "Pressure out of range" above the pressure limit of the temperature band and for a
// negative pressure or one that is not a number (-0 counts as 0). Region::two_phase means p is
// exactly the saturation pressure of T.
Result<Region> region_Tp(double T, double p);

// The catalogue's (T,p) path: `property` at (T, p), evaluated in the region that holds the state,
// Region 3 by the backward volume of its subregion (as the host's contract fixes), and `side`
// picks the liquid or vapour equation on and next to the saturation line. (The exact path, Region 3
// by its Helmholtz equation solved for the density, is States::state_Tp; docs/numerics.md has the
// table of which entry point takes which.) "Cannot use Region 4 with T and p as
// inputs" for a state on the saturation line with Side::none, and the errors of region_Tp and
// of the Region 3 subregion choice.
Result<double> evaluate_Tp(Property property, double T, double p, Side side);
// The region of (T, p) as a class of points that go four at a time: 1 for Region 1, 2 for
// Region 2, 0 for any other (or a failure).
int lane_region_Tp(double T, double p);
// evaluate_Tp (side none) of a thermodynamic property at four points T[0..3], p[0..3] of the
// region lane_region_Tp gives them (1 or 2) into out[0..3], at once on processors with AVX2 and fma
// (gibbs_four): each the bits of evaluate_Tp, a finite value. False, and out not written,
// elsewhere: then evaluate_Tp one by one.
bool evaluate_Tp_four(Property property, int region, const double* T, const double* p, double* out);

// Region 3 from (T, p): the density from the backward volume of the subregion of (T, p), adjusted
// for `side`, and `property` from the Helmholtz equation at it.
Result<double> region3_Tp(Property property, double T, double p, Side side);

}  // namespace IF97
