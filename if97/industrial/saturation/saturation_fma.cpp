// psat97 at one temperature with fma (compiled with -mfma; called only on processors with fma):
// eq. 30 of [R7-97] (saturation_root.hpp, as saturation.cpp), then the fourth power as the power kernel's
// short path makes it (power/power_fma.cpp), all in one function without a call; where that
// power's rounding needs the exact decision, psat97 by the kernel.
#include <cmath>

#include "if97/industrial/saturation/saturation_lanes.hpp"
#include "if97/industrial/saturation/saturation_root.hpp"

namespace IF97::saturation_lanes {

double psat97_fma(double T, const double* n) {
    const double x = saturation_root(T, n).x;
    // x^4 as h + l: x^2 = x2 + e2 exactly, h = x2^2, l = 2 x2 e2 + the error of h; certain where
    // h + l -/+ 2^-76 h round alike (x lies far from underflow and overflow here).
    const double x2 = x * x;
    const double e2 = __builtin_fma(x, x, -x2);
    const double h = x2 * x2;
    const double l = __builtin_fma(2 * x2, e2, __builtin_fma(x2, x2, -h));
    // Where h + l -/+ the margin round alike, so does h + l, which lies between them: the value
    // comes from h + l, and the test runs beside it.
    const double margin = h * 0x1p-76;
    if (h + (l + margin) != h + (l - margin)) return psat97_by_kernel(T);
    return 1000000.0 * (h + l);
}

}  // namespace IF97::saturation_lanes
