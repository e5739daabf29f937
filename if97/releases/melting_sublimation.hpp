// The pressure along the melting and sublimation curves of ordinary water ([R14-08], IAPWS
// R14-08(2011)): the melting pressure of ice Ih, III, V, VI and VII and the sublimation pressure of
// ice Ih, as functions of T, each within its curve's range. They bound the stable fluid: the liquid
// lies between the melting curves, the vapour below 273.16 K under the sublimation curve.
#pragma once

#include <cstdint>

#include "if97/common/errors.hpp"

namespace IF97::Releases {

enum class Ice : std::uint8_t { Ih = 1, III = 3, V = 5, VI = 6, VII = 7 };

// The ranges of the curves, K.
struct CurveRange {
    double T_min, T_max;
};
CurveRange melting_range(Ice ice);
inline constexpr CurveRange sublimation_range{50, 273.16};

// The melting pressure of `ice` at T (Pa); "Temperature out of range" outside its curve's range.
Result<double> melting_pressure(Ice ice, double T);
// The sublimation pressure of ice Ih at T (Pa), 50 K to 273.16 K.
Result<double> sublimation_pressure(double T);

// The pressures between which the liquid is the stable phase at T, from the melting curves
// (251.165 K to 715 K): below 273.16 K above ice Ih's melting pressure and below ice III's or V's;
// above it below ice V's, VI's or VII's (the lower bound 0: the vapour's side is the saturation
// line's). False outside.
bool liquid_pressure_range(double T, double& p_low, double& p_high);

}  // namespace IF97::Releases
