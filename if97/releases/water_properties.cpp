#include "if97/releases/water_properties.hpp"

#include <cmath>
#include <limits>

#include "if97/elementary/elementary.hpp"
#include "if97/power/power.hpp"

namespace IF97::Releases {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// [R8-97]: the constants (the 1986 CODATA values the release uses) and the g factor's terms
// N_h delta^i_h (Tc/T)^j_h; the last term is N_12 delta (T/228 K - 1)^-1.2.
constexpr double N_A = 6.0221367e23, k_B = 1.380658e-23, epsilon0 = 8.854187817e-12;
constexpr double alpha_mean = 1.636e-40, mu_dipole = 6.138e-30, M_water = 0.018015268;
struct GTerm {
    int i;
    double j, N;
};
constexpr GTerm g_terms[] = {
    {1, 0.25, 0.978224486826}, {1, 1, -0.957771379375},     {1, 2.5, 0.237511794148},    {2, 1.5, 0.714692244396},
    {3, 1.5, -0.298217036956}, {3, 2.5, -0.108863472196},   {4, 2, 0.0949327488264},     {5, 2, -0.00980469816509},
    {6, 5, 1.6516763497e-05},  {7, 0.5, 9.37359795772e-05}, {10, 10, -1.2317921872e-10},
};
constexpr double N12 = 0.00196096504426;

// [R9-97]: a0 .. a7, the reduced resonance wavelengths and the reducing constants.
constexpr double a[8] = {0.244257733,  0.00974634476, -0.00373234996, 0.000268678472,
                         0.0015892057, 0.00245934259, 0.90070492,     -0.0166626219};
constexpr double l_UV = 0.229202, l_IR = 5.432937;
constexpr double T_ref = 273.15, rho_ref = 1000, lambda_ref = 0.589e-6;  // K, kg/m3, m

// [R11-07](2019): pKw = -2 n (log10(1 + Q) - Q/(Q + 1) rho (beta0 + beta1/T + beta2 rho)) + pKwG
// + 2 log10(Mw/1000), Q = rho exp(alpha0 + alpha1/T + alpha2/T^2 rho^(2/3)), rho in g/cm3.
constexpr double ion_n = 6, alpha0 = -0.864671, alpha1 = 8659.19, alpha2 = -22786.2;
constexpr double beta0 = 0.642044, beta1 = -56.8534, beta2 = -0.375754;
constexpr double gamma0 = 0.61415, gamma1 = 48251.33, gamma2 = -67707.93, gamma3 = 10102100;
constexpr double Mw = 18.015268;

}  // namespace

double dielectric_constant(double T, double rho) {
    if (!(T >= 238 && T <= 873.15) || !(rho >= 0 && rho <= 1500)) return nan;
    const double delta = rho / 322, tau = 647.096 / T;
    double g = 1;
    for (const GTerm& t : g_terms) g += t.N * whole_power(delta, t.i) * power(tau, t.j);
    g += N12 * delta * elementary::pow(T / 228 - 1, -1.2);
    const double A = N_A * (mu_dipole * mu_dipole) * rho * g / (M_water * epsilon0 * k_B * T);
    const double B = N_A * alpha_mean * rho / (3 * M_water * epsilon0);
    return (1 + A + 5 * B + std::sqrt(9 + 2 * A + 18 * B + A * A + 10 * A * B + 9 * B * B)) / (4 * (1 - B));
}

double refractive_index(double T, double rho, double wavelength) {
    if (!(T >= 261.15 && T <= 773.15) || !(rho >= 0 && rho <= 1060) || !(wavelength >= 0.2e-6 && wavelength <= 1.1e-6))
        return nan;
    const double r = rho / rho_ref, t = T / T_ref, l = wavelength / lambda_ref, l2 = l * l;
    const double L = r * (a[0] + a[1] * r + a[2] * t + a[3] * l2 * t + a[4] / l2 + a[5] / (l2 - l_UV * l_UV) +
                          a[6] / (l2 - l_IR * l_IR) + a[7] * (r * r));
    return std::sqrt((1 + 2 * L) / (1 - L));
}

double ionization_constant(double T, double rho) {
    if (!(T >= 273.15 && T <= 1073.15) || !(rho >= 0 && rho <= 1250)) return nan;
    const double r = rho / 1000;  // g/cm3
    const double Q = r * elementary::exp(alpha0 + alpha1 / T + alpha2 / (T * T) * elementary::pow(r, 2.0 / 3));
    const double pKwG = gamma0 + gamma1 / T + gamma2 / (T * T) + gamma3 / (T * T * T);
    return -2 * ion_n * (elementary::log10(1 + Q) - Q / (Q + 1) * r * (beta0 + beta1 / T + beta2 * r)) + pKwG +
           2 * elementary::log10(Mw / 1000);
}

}  // namespace IF97::Releases
