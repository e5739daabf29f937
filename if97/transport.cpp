#include "if97/transport.hpp"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>

#include "if97/constants.hpp"
#include "if97/power.hpp"
#include "if97/types.hpp"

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

// [R15-11] Table 1: coefficients L_k of the dilute-gas thermal conductivity.
constexpr SingleTerm tcond_dilute_table[] = {
    {0, 0.002443221},
    {1, 0.01323095},
    {2, 0.006770357},
    {3, -0.003454586},
    {4, 0.0004096266},
};

// [R15-11] Table 2: coefficients L_ij of the residual thermal conductivity, ordered by J, then I.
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
    {3, 4, 0.0},
    {4, 4, -0.19268305},
    {0, 5, 0.00609859258},
    {1, 5, -0.00719201245},
    {2, 5, -0.0205938816},
    {3, 5, 0.0},
    {4, 5, 0.012913842},
};

// [R15-11] Table 6: coefficients A_ij of the reference susceptibility; row i the power of the
// reduced density, column j its range (upper limits in zeta_ref_limits).
constexpr double zeta_ref_table[6][5] = {
    {6.53786807199516, 6.52717759281799, 5.35500529896124, 1.55225959906681, 1.11999926419994},
    {-5.61149954923348, -6.30816983387575, -3.96415689925446, 0.464621290821181, 0.595748562571649},
    {3.39624167361325, 8.08379285492595, 8.91990208918795, 8.93237374861479, 9.8895256507892},
    {-2.27492629730878, -9.82240510197603, -12.033872950579, -11.0321960061126, -10.325505114704},
    {10.2631854662709, 12.1358413791395, 9.19494865194302, 6.1678099993336, 4.66861294457414},
    {1.97815050331519, -5.54349664571295, -2.16866274479712, -0.965458722086812, -0.503243546373828},
};

constexpr double zeta_ref_limits[] = {0.310559006, 0.776397516, 1.242236025, 1.863354037};

constexpr auto single_J_of = [](const SingleTerm& t) { return t.J; };
constexpr auto visc_dilute_exponents = plan_exponents(visc_dilute_table, single_J_of);
constexpr auto tcond_dilute_exponents = plan_exponents(tcond_dilute_table, single_J_of);

// sum n_k / Tbar^J_k, the denominator of both dilute-gas terms, written out term by term.
// (Each plan is passed on as the Exponents of its own, made once at compile time.)
template <const auto& Plan>
inline constexpr Exponents exponents_of = Plan;

template <const auto& Table, const auto& Plan, std::size_t... K>
double dilute_sum(double T_bar, std::index_sequence<K...>) {
    const PlannedPowers powers(exponents_of<Plan>, T_bar, 1);
    double sum = 0;
    ((sum += Table[K].n / powers.value[Plan.slot[0][K]]), ...);
    return sum;
}

template <const auto& Table, const auto& Plan>
double dilute_sum(double T_bar) {
    return dilute_sum<Table, Plan>(T_bar, std::make_index_sequence<std::size(Table)>{});
}

// The powers 0 to 5 of the reduced density in the reference susceptibility.
constexpr int zeta_ref_powers[] = {0, 1, 2, 3, 4, 5};
constexpr auto zeta_ref_exponents = plan_exponents(zeta_ref_powers, [](int i) { return i; });

constexpr auto I_of = [](const DoubleTerm& t) { return t.I; };
constexpr auto J_of = [](const DoubleTerm& t) { return t.J; };

constexpr auto visc_theta = plan_exponents(visc_residual_table, I_of);
constexpr auto visc_delta = plan_exponents(visc_residual_table, J_of);
constexpr auto tcond_theta = plan_exponents(tcond_residual_table, I_of);
constexpr auto tcond_delta = plan_exponents(tcond_residual_table, J_of);

// exp(sum rhobar (Tc/T - 1)^I n (rho/rhoc - 1)^J), the form of both residual terms, written out
// term by term.
template <const auto& Table, const auto& Theta, const auto& Delta, std::size_t... K>
double residual_factor(double T, double rho, std::index_sequence<K...>) {
    const double rho_bar = rho / rho_critical;
    PlannedPowers delta(PlannedPowers::Unfilled{});
    const PlannedPowers theta(exponents_of<Theta>, T_critical / T - 1, 1, delta, exponents_of<Delta>,
                              rho / rho_critical - 1, 1);
    double sum = 0;
    ((sum += rho_bar * theta.value[Theta.slot[0][K]] * Table[K].n * delta.value[Delta.slot[0][K]]), ...);
    return std::exp(sum);
}

template <const auto& Table, const auto& Theta, const auto& Delta>
double residual_factor(double T, double rho) {
    return residual_factor<Table, Theta, Delta>(T, rho, std::make_index_sequence<std::size(Table)>{});
}

}  // namespace

double visc_dilute(double T) {
    const double T_bar = T / T_critical;
    return 100 * std::sqrt(T_bar) / dilute_sum<visc_dilute_table, visc_dilute_exponents>(T_bar);
}

double visc_residual(double T, double rho) { return residual_factor<visc_residual_table, visc_theta, visc_delta>(T, rho); }

double viscosity(double T, double rho) { return visc_dilute(T) * 1e-6 * visc_residual(T, rho); }

double tcond_dilute(double T) {
    const double T_bar = T / T_critical;
    return std::sqrt(T_bar) / dilute_sum<tcond_dilute_table, tcond_dilute_exponents>(T_bar);
}

double tcond_residual(double T, double rho) { return residual_factor<tcond_residual_table, tcond_theta, tcond_delta>(T, rho); }

double zeta_ref(double rho) {
    const double rho_bar = rho / rho_critical;
    std::size_t j = 0;
    while (j < 4 && rho_bar > zeta_ref_limits[j]) ++j;
    const PlannedPowers powers(exponents_of<zeta_ref_exponents>, rho_bar, 1);
    double sum = 0;
    for (int i = 0; i < 6; ++i) sum += zeta_ref_table[i][j] * powers.value[zeta_ref_exponents.slot[0][i]];
    return 1 / sum;
}

double tcond_critical(double T, double rho, double cp, double cv, double drhodp) {
    constexpr double pi = 3.141592653589793;
    const double rho_bar = rho / rho_critical;
    double cp_bar = cp / R_transport;
    if (cp_bar < 0 || cp_bar > 1e13) cp_bar = 1e13;
    const double kappa = cp / cv;
    const double mu_bar = viscosity(T, rho) / 1e-6;
    double zeta = drhodp * 68521.73913043478;  // 22.064e6 / 322
    if (zeta < 0 || zeta > 1e13) zeta = 1e13;
    // 970.644 K = 1.5 Tc; Gamma0 = 0.06, nu/gamma = 0.63/1.239, xi0 qD = 0.13/0.40.
    const double delta_chi = rho_bar * (zeta - zeta_ref(rho) * 970.644 / T);
    const double y = delta_chi > 0 ? 0.325 * power(delta_chi / 0.06, 0.5084745762711864) : 0.0;
    const double Z = y < 1.2e-7 ? 0.0
                                : 2 / (pi * y) *
                                      ((1 - 1 / kappa) * std::atan(y) + y / kappa -
                                       (1 - std::exp(-1 / (1 / y + y * y / (3 * (rho_bar * rho_bar))))));
    return 177.8514 * rho_bar * cp_bar * T / (T_critical * mu_bar) * Z;
}

double conductivity(double T, double rho, double cp, double cv, double drhodp) {
    const double critical = tcond_critical(T, rho, cp, cv, drhodp);
    return 0.001 * (tcond_dilute(T) * tcond_residual(T, rho) + critical);
}

}  // namespace IF97
