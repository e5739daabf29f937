// The choice of region in the (h,s) plane of [SR4-04] and the backward p(h,s) and T(h,s) built
// on it: the bounds of the domain (the 100 MPa isobar and the 1073.15 K isotherm above, the
// triple-point pressure and 611.213 Pa below) by forward evaluations at the backward temperature.
// h in J/kg, s in J/(kg K), p in Pa, T in K.
#pragma once

#include <cstdint>

#include "if97/industrial/backwards/hs_equations.hpp"
#include "if97/common/errors.hpp"

namespace IF97::Backwards {

// A region of the (h,s) plane, in the order of the p(h,s) equations.
enum class HSRegion : std::uint8_t { region1, region2a, region2b, region2c, region3a, region3b, two_phase };

// What the (h,s) functions answer.
enum class HSOutput : std::uint8_t { pressure, temperature };

// Upper enthalpy limit of the (h,s) domain: 100 MPa, then the 1073.15 K isotherm.
Result<double> hmax_s(double s);
// Lower enthalpy limit of the (h,s) domain: the triple-point pressure, then 611.213 Pa.
Result<double> hmin_s(double s);

// The region of (h, s). "Entropy out of range" outside [0, 11921.054825051102] and "Enthalpy out
// of range" outside [hmin_s(s), hmax_s(s)].
Result<HSRegion> region_hs(double h, double s);

// Pressure or temperature from h and s: the errors of region_hs, "Entropy out of range" for a
// two-phase state below 5210.887825000001, and for the temperature the errors of backward_T_pX at
// the pressure found.
Result<double> backward_hs(HSOutput output, double h, double s);

}  // namespace IF97::Backwards
