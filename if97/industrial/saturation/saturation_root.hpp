// Eq. 30 of [R7-97] at T: theta, the quadratic's coefficients A, B, C in theta, and its root
// x = (p/p*)^(1/4), with n the coefficients n1 to n10 of Table 34 (n[0] is n1). Included by the
// saturation line's plain and fma files: internal linkage, so that neither's code stands in for
// the other's (the operations are the same, in the same order, with contraction off).
#pragma once

#include <cmath>

namespace IF97::saturation_lanes {

namespace {

struct SaturationRoot {
    double t, theta, a, b, c, x;
};

inline SaturationRoot saturation_root(double T, const double* n) {
    const double t = T;  // T / T* with T* = 1 K
    const double theta = t + n[8] / (t - n[9]);
    const double a = theta * theta + n[0] * theta + n[1];
    const double b = n[2] * (theta * theta) + n[3] * theta + n[4];
    const double c = n[5] * (theta * theta) + n[6] * theta + n[7];
    return {t, theta, a, b, c, 2 * c / (-b + std::sqrt(b * b - 4 * a * c))};
}

}  // namespace

}  // namespace IF97::saturation_lanes
