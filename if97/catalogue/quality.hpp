// Liquid-vapour mixtures at a pressure: a mixture property from the vapour quality Q (mass
// fraction of vapour), and the quality from a mixture property. Both take the two saturated
// states from the property driver at Tsat97(p). p in Pa.
#pragma once

#include <cstdint>

#include "if97/common/errors.hpp"

namespace IF97 {

// The mixture properties.
enum class Mixture : std::uint8_t { density, enthalpy, entropy, internal_energy };

// The mixture value of `property` at p and Q. "Pressure out of range" outside the triple-point
// to critical pressure, "Quality out of range" outside [0, 1] (both for NaN too).
Result<double> property_pQ(Mixture property, double p, double Q);

// The quality (0 to 1, clamped) of the state given by p and x of kind `property`. Below the
// triple-point pressure 0; above the critical pressure, for enthalpy and entropy only, 0 for a
// liquid (the backward temperature below the critical temperature) and "Quality not defined in
// supercritical region." otherwise. A NaN enthalpy or entropy is out of range; a NaN internal
// energy, and a density that is not a positive finite number, have no quality.
Result<double> quality_pX(double p, double x, Mixture property);

}  // namespace IF97
