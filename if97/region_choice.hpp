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
