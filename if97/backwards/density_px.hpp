// Density from pressure and enthalpy or entropy in Regions 1 to 4: the backward temperature, then
// the forward equations; a two-phase state mixed linearly in specific volume.
#pragma once

#include <cstdint>

namespace IF97::Backwards {

// Density (kg/m3) from p (Pa) and x, an enthalpy (key_hmass) or entropy (key_smass). Fails as
// backward_T_pX does, and with the errors of the forward evaluation.
double density_pX(double p, double x, std::int32_t key);

}  // namespace IF97::Backwards
