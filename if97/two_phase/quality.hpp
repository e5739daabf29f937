// Liquid-vapour mixtures at a pressure: a mixture property from the vapour quality Q (mass
// fraction of vapour), and the quality from a mixture property. Both take the two saturated
// states from the property driver at Tsat97(p).
#pragma once

#include <cstdint>

namespace IF97 {

// The mixture value of key (key_rhomass, key_hmass, key_smass or key_umass) at p (Pa) and Q.
// Throws out_of_range "Pressure out of range" outside the triple-point to critical pressure,
// "Quality out of range" outside [0, 1], then invalid_argument "Mixture property undefined" for
// any other key.
double property_pQ(std::int32_t key, double p, double Q);

// The quality (0 to 1) of the state given by p (Pa) and x of kind key. Below the triple-point
// pressure 0; above the critical pressure, for enthalpy and entropy only, 0 for a liquid (the
// backward temperature below the critical temperature) and an error for a supercritical state.
double quality_pX(double p, double x, std::int32_t key);

}  // namespace IF97
