// Region 3 of IAPWS-IF97, the near-critical states: the Helmholtz energy f/(RT) = phi(delta, tau),
// delta = rho/322 kg/m3, tau = 647.096 K/T, [R7-97] Section 7, Eq. 28 with Table 30.
#pragma once

#include "if97/types.hpp"

namespace IF97 {

// `property` of Region 3 at temperature T (K) and density rho (kg/m3), [R7-97] Table 31, in the
// units of Property (the density is rho itself). Computes for any state.
double helmholtz(Property property, double T, double rho);

// [R7-97] Table 31: the pressure (Pa) at (T, rho).
double helmholtz_pressure(double T, double rho);

}  // namespace IF97
