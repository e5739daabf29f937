// Region 4, the saturation line: [R7-97] Section 8, Eqs. 30 and 31 with Table 34, and the
// surface tension of [R1-76]. T in K, p in Pa, surface tension in N/m.
#pragma once

#include "if97/common/constants.hpp"
#include "if97/common/errors.hpp"

namespace IF97 {

// psat97 at a temperature in its range.
double psat97_in_range(double T);

// [R7-97] Eq. 30: saturation pressure; Temperature out of range outside [273.15, 647.096] K.
inline Result<double> psat97(double T) {
    // Written so that a temperature that is not a number fails the range test too.
    if (!(T >= T_minimum && T <= T_critical)) return Error::temperature_out_of_range;
    return psat97_in_range(T);
}
// The derivative of psat97 by T (Pa/K), of the same equation; Temperature out of range as psat97.
Result<double> dpsat97_dT(double T);
// psat97 at the four temperatures T[0..3] into p[0..3] at once, on processors with AVX2 and fma
// (the lanes of a vector): each the bits psat97 gives. False, and p not written, elsewhere, or
// where a temperature lies outside the range or a fourth power needs its exact decision (rare):
// then psat97 one by one.
bool psat97_four(const double* T, double* p);
// Tsat97 likewise at the four pressures p[0..3] into T[0..3].
bool Tsat97_four(const double* p, double* T);
// [R7-97] Eq. 31: saturation temperature; Pressure out of range outside [611.213, 22064000] Pa.
Result<double> Tsat97(double p);
// [R1-76] Eq. 1: surface tension; Temperature out of range outside [248.16, 647.096] K.
Result<double> sigma97(double T);

}  // namespace IF97
