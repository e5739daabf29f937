// Density from pressure and enthalpy or entropy in Regions 1 to 4: the backward temperature, then
// the forward equations; a two-phase state mixed linearly in specific volume.
#pragma once

#include "if97/common/errors.hpp"
#include "if97/common/types.hpp"

namespace IF97::Backwards {

// Density (kg/m3) from p (Pa) and x, an enthalpy (J/kg) or entropy (J/(kg K)). Fails as
// backward_T_pX does, and with the errors of the forward evaluation.
Result<double> density_pX(double p, double x, InputKind kind);

}  // namespace IF97::Backwards
