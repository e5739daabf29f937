// The saturation pressure at four temperatures at once, and the saturation temperature at four
// pressures, in the lanes of a vector: each lane the operations of psat97 or Tsat97
// (saturation.cpp) in the same order, IEEE's division and square root, and psat97's fourth power
// by the short path of the power kernel (power_fma.cpp) with its rounding test.
// Compiled with -mavx2 -mfma; called only where the processor has both.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "if97/constants.hpp"
#include "if97/saturation_lanes.hpp"

namespace IF97::saturation_lanes {

namespace {

typedef double v4d __attribute__((vector_size(32)));

v4d all(double x) { return v4d{x, x, x, x}; }

// Whether every lane is finite (a success carries a finite value; psat97's and Tsat97's always are
// over their ranges, and this keeps it so).
bool all_finite(v4d x) {
    const v4d magnitude = _mm256_andnot_pd(all(-0.0), x);
    return _mm256_movemask_pd(_mm256_cmp_pd(magnitude, all(__builtin_inf()), _CMP_LT_OQ)) == 0xf;
}

// Element i of an array with `stride` bytes between elements.
const double* at(const double* base, int i, std::ptrdiff_t stride) {
    return reinterpret_cast<const double*>(reinterpret_cast<std::uintptr_t>(base) +
                                           static_cast<std::uintptr_t>(i * stride));
}

}  // namespace

bool psat97_four_simd(const double* T_in, std::ptrdiff_t T_stride, const double* n, double* p_out,
                      std::ptrdiff_t p_stride) {
    const v4d T = v4d{*at(T_in, 0, T_stride), *at(T_in, 1, T_stride), *at(T_in, 2, T_stride), *at(T_in, 3, T_stride)};
    // The range of psat97, NaN failing it too.
    const v4d in_range = _mm256_and_pd(_mm256_cmp_pd(T, all(T_minimum), _CMP_GE_OQ), _mm256_cmp_pd(T, all(T_critical), _CMP_LE_OQ));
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
    for (int i = 0; i < 4; ++i) *const_cast<double*>(at(p_out, i, p_stride)) = p[i];
    return true;
}

bool Tsat97_four_simd(const double* p_in, std::ptrdiff_t p_stride, const double* n, double* T_out,
                      std::ptrdiff_t T_stride) {
    const v4d p = v4d{*at(p_in, 0, p_stride), *at(p_in, 1, p_stride), *at(p_in, 2, p_stride), *at(p_in, 3, p_stride)};
    // The range of Tsat97, NaN failing it too.
    const v4d in_range = _mm256_and_pd(_mm256_cmp_pd(p, all(p_minimum), _CMP_GE_OQ), _mm256_cmp_pd(p, all(p_critical), _CMP_LE_OQ));
    if (_mm256_movemask_pd(in_range) != 0xf) return false;
    const v4d beta = _mm256_sqrt_pd(_mm256_sqrt_pd(p / all(1000000.0)));
    const v4d e = (beta + all(n[2])) * beta + all(n[5]);
    const v4d f = (all(n[0]) * beta + all(n[3])) * beta + all(n[6]);
    const v4d g = (all(n[1]) * beta + all(n[4])) * beta + all(n[7]);
    const v4d d = all(2.0) * g / (-f - _mm256_sqrt_pd(f * f - all(4.0) * e * g));
    const v4d y = all(n[9]) + d;
    const v4d T = all(1.0) * all(0.5) * (y - _mm256_sqrt_pd(y * y - all(4.0) * (all(n[9]) * d + all(n[8]))));
    if (!all_finite(T)) return false;
    for (int i = 0; i < 4; ++i) *const_cast<double*>(at(T_out, i, T_stride)) = T[i];
    return true;
}

}  // namespace IF97::saturation_lanes
