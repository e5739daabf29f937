// The boundary between Regions 2 and 3, [R7-97] Section 4, Eqs. 5 and 6 with Table 1.
#pragma once

namespace IF97 {

// [R7-97] Eq. 5: pressure (Pa) on the boundary at T (K).
double b23_pressure(double T);
// [R7-97] Eq. 6: temperature (K) on the boundary at p (Pa).
double b23_temperature(double p);

}  // namespace IF97
