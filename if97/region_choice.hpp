// The choice of an IF97 region for a state given by temperature and pressure, the boundary
// between Regions 2 and 3, and the property driver built on them.
#pragma once

#include <cstdint>

namespace IF97 {

// [R7-97] Eq. 5: pressure (Pa) on the boundary between Regions 2 and 3 at T (K).
double b23_pressure(double T);
// [R7-97] Eq. 6: temperature (K) on the boundary at p (Pa).
double b23_temperature(double p);

}  // namespace IF97

namespace IF97 {

// The IF97 region (RegionCode) of the state (T, p), [R7-97] Section 4 and Figure 1. Throws
// out_of_range "Temperature out of range" for T above 2273.15 K, below 273.15 K or not a
// number, and "Pressure out of range" above the pressure limit of the temperature band and for
// a negative pressure or one that is not a number. Region 4 (code 3) means p is exactly the
// saturation pressure of T.
std::int32_t region_Tp(double T, double p);

// The quantity named by OutputKey `key` at (T, p), evaluated in the region that holds the state;
// `side` (SaturatedSide) picks the liquid or vapour equation on and next to the saturation line.
// Throws out_of_range "Cannot use Region 4 with T and p as inputs" for a state on the saturation
// line with side_none, and whatever the region choice and the chosen region raise.
double evaluate_Tp(std::int32_t key, double T, double p, std::int32_t side);

}  // namespace IF97
