#include "if97/industrial/transport/transport.hpp"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>

#include "if97/common/constants.hpp"
#include "if97/elementary/elementary.hpp"
#include "if97/power/power.hpp"
#include "if97/common/types.hpp"

namespace IF97 {

namespace {

// [R12-08] Table 1: coefficients H_i of the dilute-gas viscosity.
constexpr SingleTerm visc_dilute_table[] = {
    {0, 1.67752},
    {1, 2.20462},
    {2, 0.6366564},
    {3, -0.241605},
};

// [R12-08] Table 2: the nonzero coefficients H_ij of the residual viscosity; I the power of
// (Tc/T - 1), J the power of (rho/rhoc - 1), ordered by J, then I.
// clang-format off
constexpr DoubleTerm visc_residual_table[] = {
    {0, 0, 0.520094},
    {1, 0, 0.0850895},
    {2, 0, -1.08374},
    {3, 0, -0.289555},
    {0, 1, 0.222531},
    {1, 1, 0.999115},
    {2, 1, 1.88797},
    {3, 1, 1.26613},
    {5, 1, 0.120573},
    {0, 2, -0.281378},
    {1, 2, -0.906851},
    {2, 2, -0.772479},
    {3, 2, -0.489837},
    {4, 2, -0.25704},
    {0, 3, 0.161913},
    {1, 3, 0.257399},
    {0, 4, -0.0325372},
    {3, 4, 0.0698452},
    {4, 5, 0.00872102},
    {3, 6, -0.00435673},
    {5, 6, -0.000593264},
};
// clang-format on

// [R15-11] Table 1: coefficients L_k of the dilute-gas thermal conductivity.
// clang-format off
constexpr SingleTerm tcond_dilute_table[] = {
    {0, 0.002443221},
    {1, 0.01323095},
    {2, 0.006770357},
    {3, -0.003454586},
    {4, 0.0004096266},
};
// clang-format on

// [R15-11] Table 2: coefficients L_ij of the residual thermal conductivity, ordered by J, then I
// (the two the release leaves blank, i = 3 at j = 4 and 5, are no terms).
// clang-format off
constexpr DoubleTerm tcond_residual_table[] = {
    {0, 0, 1.60397357},
    {1, 0, 2.33771842},
    {2, 0, 2.19650529},
    {3, 0, -1.21051378},
    {4, 0, -2.720337},
    {0, 1, -0.646013523},
    {1, 1, -2.78843778},
    {2, 1, -4.54580785},
    {3, 1, 1.60812989},
    {4, 1, 4.57586331},
    {0, 2, 0.111443906},
    {1, 2, 1.53616167},
    {2, 2, 3.55777244},
    {3, 2, -0.621178141},
    {4, 2, -3.18369245},
    {0, 3, 0.102997357},
    {1, 3, -0.463045512},
    {2, 3, -1.40944978},
    {3, 3, 0.0716373224},
    {4, 3, 1.1168348},
    {0, 4, -0.0504123634},
    {1, 4, 0.0832827019},
    {2, 4, 0.275418278},
    {4, 4, -0.19268305},
    {0, 5, 0.00609859258},
    {1, 5, -0.00719201245},
    {2, 5, -0.0205938816},
    {4, 5, 0.012913842},
};
// clang-format on

// [R15-11] Table 6: coefficients A_ij of the reference susceptibility; row i the power of the
// reduced density, column j its range (upper limits in zeta_ref_limits).
// clang-format off
constexpr double zeta_ref_table[6][5] = {
    {6.53786807199516, 6.52717759281799, 5.35500529896124, 1.55225959906681, 1.11999926419994},
    {-5.61149954923348, -6.30816983387575, -3.96415689925446, 0.464621290821181, 0.595748562571649},
    {3.39624167361325, 8.08379285492595, 8.91990208918795, 8.93237374861479, 9.8895256507892},
    {-2.27492629730878, -9.82240510197603, -12.033872950579, -11.0321960061126, -10.325505114704},
    {10.2631854662709, 12.1358413791395, 9.19494865194302, 6.1678099993336, 4.66861294457414},
    {1.97815050331519, -5.54349664571295, -2.16866274479712, -0.965458722086812, -0.503243546373828},
};
// clang-format on

constexpr double zeta_ref_limits[] = {0.310559006, 0.776397516, 1.242236025, 1.863354037};

// The powers 0 to 6 of a base, which every dilute-gas and residual sum takes, and the reference
// susceptibility its powers 0 to 5 of the reduced density (x^k at place k).
constexpr int first_exponents[] = {0, 1, 2, 3, 4, 5, 6};
constexpr auto first_plan = plan_exponents<order_zero_only>(first_exponents, [](int k) { return k; });
constexpr Exponents first_powers = first_plan;

// The three bases of the transport equations at one state and their powers 0 to 6, computed once
// for viscosity and conductivity alike: T/Tc (dilute gas), Tc/T - 1 and rho/rhoc - 1 (residual).
struct Bases {
    Bases(double T_, double rho_, bool residual)
        : T(T_),
          rho(rho_),
          T_bar(T_ / T_critical),
          reduced_T(first_powers, T_bar, 1),
          theta(PlannedPowers::Unfilled{}),
          delta(PlannedPowers::Unfilled{}) {
        if (residual)
            theta.fill_together(first_powers, T_critical / T_ - 1, 1, delta, first_powers, rho_ / rho_critical - 1, 1);
    }
    double T, rho, T_bar;
    PlannedPowers reduced_T, theta, delta;
};

// sum n_k / Tbar^J_k, the denominator of both dilute-gas terms, written out term by term.
template <const auto& Table, std::size_t... K>
double dilute_sum(const Bases& b, std::index_sequence<K...>) {
    double sum = 0;
    ((sum += Table[K].n / b.reduced_T.value[Table[K].J]), ...);
    return sum;
}

template <const auto& Table>
double dilute_sum(const Bases& b) {
    return dilute_sum<Table>(b, std::make_index_sequence<std::size(Table)>{});
}

// exp(sum rhobar (Tc/T - 1)^I n (rho/rhoc - 1)^J), the form of both residual terms, written out
// term by term.
template <const auto& Table, std::size_t... K>
double residual_factor(const Bases& b, std::index_sequence<K...>) {
    const double rho_bar = b.rho / rho_critical;
    double sum = 0;
    ((sum += rho_bar * b.theta.value[Table[K].I] * Table[K].n * b.delta.value[Table[K].J]), ...);
    return elementary::exp(sum);
}

template <const auto& Table>
double residual_factor(const Bases& b) {
    return residual_factor<Table>(b, std::make_index_sequence<std::size(Table)>{});
}

double visc_dilute_of(const Bases& b) { return 100 * std::sqrt(b.T_bar) / dilute_sum<visc_dilute_table>(b); }
double visc_residual_of(const Bases& b) { return residual_factor<visc_residual_table>(b); }
double viscosity_of(const Bases& b) { return visc_dilute_of(b) * 1e-6 * visc_residual_of(b); }
double tcond_dilute_of(const Bases& b) { return std::sqrt(b.T_bar) / dilute_sum<tcond_dilute_table>(b); }
double tcond_residual_of(const Bases& b) { return residual_factor<tcond_residual_table>(b); }

}  // namespace

double visc_dilute(double T) { return visc_dilute_of(Bases(T, 0, false)); }

double viscosity(double T, double rho) { return viscosity_of(Bases(T, rho, true)); }

double tcond_dilute(double T) { return tcond_dilute_of(Bases(T, 0, false)); }

double tcond_residual(double T, double rho) { return tcond_residual_of(Bases(T, rho, true)); }

namespace {

// The column of Table 6 for a reduced density.
std::size_t zeta_ref_column(double rho_bar) {
    std::size_t j = 0;
    while (j < 4 && rho_bar > zeta_ref_limits[j]) ++j;
    return j;
}

}  // namespace

double zeta_ref(double rho) {
    const double rho_bar = rho / rho_critical;
    const std::size_t j = zeta_ref_column(rho_bar);
    const PlannedPowers powers(first_powers, rho_bar, 1);
    double sum = 0;
    for (int i = 0; i < 6; ++i) sum += zeta_ref_table[i][j] * powers.value[i];
    return 1 / sum;
}

namespace {

// The constants of the critical enhancement, [R15-11] Section 3.3 and Table 6.
constexpr double pi = 3.141592653589793;
constexpr double cp_bar_limit = 1e13;                      // cp / R and zeta held at or below it
constexpr double p_over_rho_critical = 68521.73913043478;  // 22.064e6 / 322, Pa m3/kg
constexpr double T_reference = 970.644;                    // K, 1.5 Tc
constexpr double xi0_over_qD_inverse = 0.325;              // qD xi0 = 0.13 nm / 0.40 nm
constexpr double Gamma0 = 0.06;
constexpr double nu_over_gamma = 0.5084745762711864;  // 0.63 / 1.239
constexpr double y_smallest = 1.2e-7;                 // Z is 0 below it
constexpr double Lambda = 177.8514;                   // Lambda of Eq. 3.2

// Whether Delta chi = rho_bar (zeta - zeta_ref T_R / T) of Eq. 21 is certainly at most 0, decided
// from zeta_ref's sum by Horner's rule in plain double instead of its correctly rounded powers: a
// sum within 16 eps of the sum of the magnitudes M of both (the exact route's rounding included),
// so zeta_ref within 16 eps M / |sum| + 2 eps relative; a margin of four times that and 2^-40
// besides. Where the margin is not passed (or the sum is not clearly positive), false: the exact
// route decides.
bool susceptibility_certainly_not_above(double zeta, double rho_bar, double T) {
    if (!(rho_bar > 0 && T > 0)) return false;
    const std::size_t j = zeta_ref_column(rho_bar);
    double sum = zeta_ref_table[5][j], magnitude = std::fabs(zeta_ref_table[5][j]);
    for (int i = 4; i >= 0; --i) {
        sum = sum * rho_bar + zeta_ref_table[i][j];
        magnitude = magnitude * rho_bar + std::fabs(zeta_ref_table[i][j]);
    }
    if (!(sum > 0)) return false;
    constexpr double eps = 0x1p-53;
    const double relative = 4 * (16 * eps * magnitude / sum + 2 * eps) + 0x1p-40;
    if (!(relative < 0x1p-20)) return false;
    const double threshold = T_reference / (sum * T);
    return zeta < threshold * (1 - relative);
}

// The critical enhancement mu2 of the viscosity, [R12-08] Eqs. 32 to 36 (the release's Table 3:
// x_mu = 0.068, 1/qC = 1.9 nm, 1/qD = 1.1 nm), of the correlation length xi (nm). The angle
// psi_D = arccos((1 + qD^2 xi^2)^(-1/2)) is atan(qD xi), so that its sines and the tangent of its
// half come from x = qD xi and sqrt(1 + x^2) alone.
double visc_critical_of(double xi) {
    constexpr double x_mu = 0.068, qC = 1 / 1.9, qD = 1 / 1.1;
    if (!(xi > 0)) return 1;
    const double c = qC * xi, x = qD * xi;
    double Y;
    if (xi <= 0.3817016416) {
        Y = 0.2 * c * power(x, 5) * (((1 - c) + c * c) - 765.0 / 504 * (x * x));
    } else {
        const double root = std::sqrt(1 + x * x);
        const double psi = elementary::atan(x);
        const double sin1 = x / root, sin2 = 2 * x / (1 + x * x), sin3 = sin1 * (3 - 4 * (sin1 * sin1));
        const double w = std::sqrt(std::fabs((c - 1) / (c + 1))) * (x / (root + 1));
        const double L = c > 1 ? elementary::log((1 + w) / (1 - w)) : 2 * elementary::atan(std::fabs(w));
        const double d = std::fabs(c * c - 1);
        Y = sin3 / 12 - sin2 / (4 * c) + (1 - 1.25 * (c * c)) * sin1 / (c * c) -
            ((1 - 1.5 * (c * c)) * psi - d * std::sqrt(d) * L) / (c * c * c);
    }
    return elementary::exp(x_mu * Y);
}

// The reduced susceptibility zeta = (d rho_bar/d p_bar)_T of (d rho/d p)_T, held within
// [0, cp_bar_limit]; and cp_bar = cp / R, held likewise.
double zeta_of(double drhodp) {
    const double zeta = drhodp * p_over_rho_critical;
    return zeta < 0 || zeta > cp_bar_limit ? cp_bar_limit : zeta;
}
double cp_bar_of(double cp) {
    const double cp_bar = cp / R_transport;
    return cp_bar < 0 || cp_bar > cp_bar_limit ? cp_bar_limit : cp_bar;
}

// lambda2 = Lambda rho_bar cp_bar T / (Tc mu_bar) Z of [R15-11] Eqs. 18 to 20, for y = qD xi at
// least y_smallest and the viscosity mu_bar in uPa s.
double lambda2_of(double T, double rho_bar, double cp, double cv, double y, double mu_bar) {
    const double kappa = cp / cv;
    const double Z = 2 / (pi * y) *
                     ((1 - 1 / kappa) * elementary::atan(y) + y / kappa -
                      (1 - elementary::exp(-1 / (1 / y + y * y / (3 * (rho_bar * rho_bar))))));
    return Lambda * rho_bar * cp_bar_of(cp) * T / (T_critical * mu_bar) * Z;
}

// lambda2 of the state of `b`, with its viscosity mu (Pa s) from mu_of(), asked for only where the
// enhancement is not zero. Zero (where the correlation length vanishes, Delta chi <= 0, or Z does,
// y < 1.2e-7) is the value Lambda rho_bar cp_bar T / (Tc mu_bar) Z is there: 0 times a finite
// positive factor, NaN where cp_bar, rho_bar or T is not a number.
template <typename Viscosity>
double tcond_critical_of(const Bases& b, double cp, double cv, double drhodp, Viscosity mu_of) {
    const double T = b.T, rho = b.rho;
    const double rho_bar = rho / rho_critical;
    const double zeta = zeta_of(drhodp);
    const double zero = 0.0 * (rho_bar * cp_bar_of(cp) * T);
    if (susceptibility_certainly_not_above(zeta, rho_bar, T)) return zero;
    const double delta_chi = rho_bar * (zeta - zeta_ref(rho) * T_reference / T);
    if (!(delta_chi > 0)) return zero;
    const double y = xi0_over_qD_inverse * power(delta_chi / Gamma0, nu_over_gamma);
    if (y < y_smallest) return zero;
    return lambda2_of(T, rho_bar, cp, cv, y, mu_of() / 1e-6);
}

// The conductivity (W/(m K)), lambda0 lambda1 + lambda2, with the critical enhancement lambda2 given.
double conductivity_of(const Bases& b, double critical) {
    return 0.001 * (tcond_dilute_of(b) * tcond_residual_of(b) + critical);
}

}  // namespace

double tcond_critical(double T, double rho, double cp, double cv, double drhodp) {
    const Bases b(T, rho, true);
    return tcond_critical_of(b, cp, cv, drhodp, [&] { return viscosity_of(b); });
}

double conductivity(double T, double rho, double cp, double cv, double drhodp) {
    const Bases b(T, rho, true);
    return conductivity_of(b, tcond_critical_of(b, cp, cv, drhodp, [&] { return viscosity_of(b); }));
}

double visc_critical(double xi) { return visc_critical_of(xi); }

ViscosityAndConductivity viscosity_and_conductivity_scientific(double T, double rho, double cp, double cv,
                                                               double drhodp, double zeta_reference) {
    const Bases b(T, rho, true);
    const double rho_bar = rho / rho_critical;
    const double delta_chi = rho_bar * (zeta_of(drhodp) - zeta_reference * T_reference / T);
    // xi = xi0 (Delta chi / Gamma0)^(nu/gamma), xi0 = 0.13 nm; zero where Delta chi is not positive.
    const double xi = delta_chi > 0 ? 0.13 * power(delta_chi / Gamma0, nu_over_gamma) : 0.0;
    const double mu = viscosity_of(b) * visc_critical_of(xi);
    const double y = xi / 0.4;  // qD xi of the conductivity (1/qD = 0.40 nm)
    const double critical = y >= y_smallest ? lambda2_of(T, rho_bar, cp, cv, y, mu / 1e-6) : 0.0 * (rho * cp * T);
    return {mu, conductivity_of(b, critical)};
}

ViscosityAndConductivity viscosity_and_conductivity(double T, double rho, double cp, double cv, double drhodp) {
    const Bases b(T, rho, true);
    const double mu = viscosity_of(b);
    return {mu, conductivity_of(b, tcond_critical_of(b, cp, cv, drhodp, [mu] { return mu; }))};
}

}  // namespace IF97
