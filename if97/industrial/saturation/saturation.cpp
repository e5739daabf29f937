#include "if97/industrial/saturation/saturation.hpp"

#include <cmath>

#include "if97/common/constants.hpp"
#include "if97/numeric/processor.hpp"
#include "if97/power/power.hpp"
#include "if97/industrial/saturation/saturation_lanes.hpp"
#include "if97/industrial/saturation/saturation_root.hpp"

namespace IF97 {

namespace {

// [R7-97] Table 34: n1 to n10 of the saturation-line equations, as published; n(i) is n_i.
// clang-format off
constexpr double saturation_table[] = {
    1167.0521452767,
    -724213.16703206,
    -17.073846940092,
    12020.82470247,
    -3232555.0322333,
    14.91510861353,
    -4823.2657361591,
    405113.40542057,
    -0.23855557567849,
    650.17534844798,
};
// clang-format on

constexpr double n(int i) { return saturation_table[i - 1]; }

constexpr double p_star = 1000000.0;  // Pa
constexpr double T_star = 1.0;        // K

}  // namespace

namespace {

// On processors with fma psat97 takes a function of its own (whose bits are the power kernel's).
// (Read before this file's initialisation, by another's, the flag is false: the kernel, the same
// bits.)
const bool psat97_by_fma = fma_path();

}  // namespace

double saturation_lanes::psat97_by_kernel(double T) {
    return p_star * power(saturation_lanes::saturation_root(T, saturation_table).x, 4.0);
}

double psat97_in_range(double T) {
    return psat97_by_fma ? saturation_lanes::psat97_fma(T, saturation_table) : saturation_lanes::psat97_by_kernel(T);
}

Result<double> dpsat97_dT(double T) {
    if (!(T >= T_minimum && T <= T_critical)) return Error::temperature_out_of_range;
    // Eq. 30 at T (saturation_root.hpp, shared with the fma file).
    const saturation_lanes::SaturationRoot r = saturation_lanes::saturation_root(T, saturation_table);
    // x solves a x^2 + b x + c = 0, each of a, b, c quadratic in theta: implicitly differentiated.
    const double a_theta = 2 * r.theta + n(1), b_theta = 2 * n(3) * r.theta + n(4), c_theta = 2 * n(6) * r.theta + n(7);
    const double x_theta = -(a_theta * (r.x * r.x) + b_theta * r.x + c_theta) / (2 * r.a * r.x + r.b);
    const double theta_t = 1 - n(9) / ((r.t - n(10)) * (r.t - n(10)));
    return 4 * p_star * power(r.x, 3.0) * x_theta * theta_t / T_star;
}

bool psat97_four(const double* T, double* p) {
    return four_at_a_time_powers() && saturation_lanes::psat97_four_simd(T, saturation_table, p);
}

bool Tsat97_four(const double* p, double* T) {
    return four_at_a_time_powers() && saturation_lanes::Tsat97_four_simd(p, saturation_table, T);
}

Result<double> Tsat97(double p) {
    if (!(p >= p_minimum && p <= p_critical)) return Error::pressure_out_of_range;
    const double beta = std::sqrt(std::sqrt(p / p_star));
    const double e = (beta + n(3)) * beta + n(6);
    const double f = (n(1) * beta + n(4)) * beta + n(7);
    const double g = (n(2) * beta + n(5)) * beta + n(8);
    const double d = 2 * g / (-f - std::sqrt(f * f - 4 * e * g));
    const double y = n(10) + d;
    return T_star * 0.5 * (y - std::sqrt(y * y - 4 * (n(10) * d + n(9))));
}

Result<double> sigma97(double T) {
    if (!(T >= T_surface_tension_minimum && T <= T_critical)) return Error::temperature_out_of_range;
    const double tau = 1 - T / T_critical;
    // B = 0.2358 N/m, b = -0.625, mu = 1.256.
    return power(tau, 1.256) * 0.2358 * (1 + (-0.625) * tau);
}

}  // namespace IF97
