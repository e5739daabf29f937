// The saturation pressure at four temperatures at once, and the saturation temperature at four
// pressures, in the lanes of a vector: each lane the operations of psat97 or Tsat97
// (saturation.cpp) in the same order, IEEE's division and square root, and psat97's fourth power
// by the short path of the power kernel (power_fma.cpp) with its rounding test.
// Compiled with -mavx2 -mfma; called only where the processor has both.
#include <cstring>

#include "if97/common/constants.hpp"
#include "if97/power/power_blocks.hpp"
#include "if97/industrial/saturation/saturation_lanes.hpp"

namespace IF97::saturation_lanes {

namespace {

using detail::lanes_of;
using detail::v4d;

v4d all(double x) { return detail::broadcast(x); }

// Whether every lane is finite (a success carries a finite value; psat97's and Tsat97's always are
// over their ranges, and this keeps it so).
bool all_finite(v4d x) {
    const v4d magnitude = _mm256_andnot_pd(all(-0.0), x);
    return _mm256_movemask_pd(_mm256_cmp_pd(magnitude, all(__builtin_inf()), _CMP_LT_OQ)) == 0xf;
}

}  // namespace

bool psat97_four_simd(const double* T_in, const double* n, double* p_out) {
    const v4d T = lanes_of(T_in);
    // The range of psat97, NaN failing it too.
    const v4d in_range =
        _mm256_and_pd(_mm256_cmp_pd(T, all(T_minimum), _CMP_GE_OQ), _mm256_cmp_pd(T, all(T_critical), _CMP_LE_OQ));
    if (_mm256_movemask_pd(in_range) != 0xf) return false;
    const v4d t = T / all(1.0);
    const v4d theta = t + all(n[8]) / (t - all(n[9]));
    const v4d a = theta * theta + all(n[0]) * theta + all(n[1]);
    const v4d b = all(n[2]) * (theta * theta) + all(n[3]) * theta + all(n[4]);
    const v4d c = all(n[5]) * (theta * theta) + all(n[6]) * theta + all(n[7]);
    const v4d x = all(2.0) * c / (-b + _mm256_sqrt_pd(b * b - all(4.0) * a * c));
    // x^4 as h + l: x^2 = x2 + e2 exactly, h = x2^2, l = 2 x2 e2 + the error of h; certain where
    // h + l -/+ 2^-76 h round alike (x lies far from underflow and overflow here).
    const v4d x2 = x * x;
    const v4d e2 = _mm256_fmadd_pd(x, x, -x2);
    const v4d h = x2 * x2;
    const v4d l = _mm256_fmadd_pd(all(2.0) * x2, e2, _mm256_fmadd_pd(x2, x2, -h));
    const v4d margin = h * all(0x1p-76);
    const v4d up = h + (l + margin);
    const v4d down = h + (l - margin);
    if (_mm256_movemask_pd(_mm256_cmp_pd(up, down, _CMP_EQ_OQ)) != 0xf) return false;
    const v4d p = all(1000000.0) * up;
    if (!all_finite(p)) return false;
    std::memcpy(p_out, &p, sizeof p);
    return true;
}

bool Tsat97_four_simd(const double* p_in, const double* n, double* T_out) {
    const v4d p = lanes_of(p_in);
    // The range of Tsat97, NaN failing it too.
    const v4d in_range =
        _mm256_and_pd(_mm256_cmp_pd(p, all(p_minimum), _CMP_GE_OQ), _mm256_cmp_pd(p, all(p_critical), _CMP_LE_OQ));
    if (_mm256_movemask_pd(in_range) != 0xf) return false;
    const v4d beta = _mm256_sqrt_pd(_mm256_sqrt_pd(p / all(1000000.0)));
    const v4d e = (beta + all(n[2])) * beta + all(n[5]);
    const v4d f = (all(n[0]) * beta + all(n[3])) * beta + all(n[6]);
    const v4d g = (all(n[1]) * beta + all(n[4])) * beta + all(n[7]);
    const v4d d = all(2.0) * g / (-f - _mm256_sqrt_pd(f * f - all(4.0) * e * g));
    const v4d y = all(n[9]) + d;
    const v4d T = all(1.0) * all(0.5) * (y - _mm256_sqrt_pd(y * y - all(4.0) * (all(n[9]) * d + all(n[8]))));
    if (!all_finite(T)) return false;
    std::memcpy(T_out, &T, sizeof T);
    return true;
}

}  // namespace IF97::saturation_lanes
