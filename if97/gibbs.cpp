#include "if97/gibbs.hpp"

#include <cmath>
#include <iterator>
#include <utility>

#include "if97/power.hpp"
#include "if97/transport.hpp"

namespace IF97 {

namespace {

// [R7-97] Table 2, with every n multiplied by (-1)^I: stored for the base p/p* - 7.1 instead of
// the published 7.1 - p/p*, so the sum has the published value.
constexpr DoubleTerm region1_residual[] = {
    {0, -2, 0.14632971213167},
    {0, -1, -0.84548187169114},
    {0, 0, -3.756360367204},
    {0, 1, 3.3855169168385},
    {0, 2, -0.95791963387872},
    {0, 3, 0.15772038513228},
    {0, 4, -0.016616417199501},
    {0, 5, 0.00081214629983568},
    {1, -9, -0.00028319080123804},
    {1, -7, 0.00060706301565874},
    {1, -1, 0.018990068218419},
    {1, 0, 0.032529748770505},
    {1, 1, 0.021841717175414},
    {1, 3, 5.283835796993e-05},
    {2, -3, -0.00047184321073267},
    {2, 0, -0.00030001780793026},
    {2, 1, 4.7661393906987e-05},
    {2, 3, -4.4141845330846e-06},
    {2, 17, -7.2694996297594e-16},
    {3, -4, 3.1679644845054e-05},
    {3, 0, 2.8270797985312e-06},
    {3, 6, 8.5205128120103e-10},
    {4, -5, -2.2425281908e-06},
    {4, -2, -6.5171222895601e-07},
    {4, 10, -1.4341729937924e-13},
    {5, -8, 4.0516996860117e-07},
    {8, -11, -1.2734301741641e-09},
    {8, -6, -1.7424871230634e-10},
    {21, -29, 6.8762131295531e-19},
    {23, -31, -1.4478307828521e-20},
    {29, -38, -2.6335781662795e-23},
    {30, -39, -1.1947622640071e-23},
    {31, -40, -1.8228094581404e-24},
    {32, -41, -9.3537087292458e-26},
};

// [R7-97] Table 10: ideal-gas part of Region 2, exponents J and coefficients n.
constexpr SingleTerm region2_ideal[] = {
    {0, -9.6927686500217},
    {1, 10.086655968018},
    {-5, -0.005608791128302},
    {-4, 0.071452738081455},
    {-3, -0.40710498223928},
    {-2, 1.4240819171444},
    {-1, -4.383951131945},
    {2, -0.28408632460772},
    {3, 0.021268463753307},
};

// [R7-97] Table 11: residual part of Region 2.
constexpr DoubleTerm region2_residual[] = {
    {1, 0, -0.0017731742473213},
    {1, 1, -0.017834862292358},
    {1, 2, -0.045996013696365},
    {1, 3, -0.057581259083432},
    {1, 6, -0.05032527872793},
    {2, 1, -3.3032641670203e-05},
    {2, 2, -0.00018948987516315},
    {2, 4, -0.0039392777243355},
    {2, 7, -0.043797295650573},
    {2, 36, -2.6674547914087e-05},
    {3, 0, 2.0481737692309e-08},
    {3, 1, 4.3870667284435e-07},
    {3, 3, -3.227767723857e-05},
    {3, 6, -0.0015033924542148},
    {3, 35, -0.040668253562649},
    {4, 1, -7.8847309559367e-10},
    {4, 2, 1.2790717852285e-08},
    {4, 3, 4.8225372718507e-07},
    {5, 7, 2.2922076337661e-06},
    {6, 3, -1.6714766451061e-11},
    {6, 16, -0.0021171472321355},
    {6, 35, -23.895741934104},
    {7, 0, -5.905956432427e-18},
    {7, 11, -1.2621808899101e-06},
    {7, 25, -0.038946842435739},
    {8, 8, 1.1256211360459e-11},
    {8, 36, -8.2311340897998},
    {9, 13, 1.9809712802088e-08},
    {10, 4, 1.0406965210174e-19},
    {10, 10, -1.0234747095929e-13},
    {10, 14, -1.0018179379511e-09},
    {16, 29, -8.0882908646985e-11},
    {16, 50, 0.10693031879409},
    {18, 57, -0.33662250574171},
    {20, 20, 8.9185845355421e-25},
    {20, 35, 3.0629316876232e-13},
    {20, 48, -4.2002467698208e-06},
    {21, 21, -5.9056029685639e-26},
    {22, 53, 3.7826947613457e-06},
    {23, 39, -1.2768608934681e-15},
    {24, 26, 7.3087610595061e-29},
    {24, 40, 5.5414715350778e-17},
    {24, 58, -9.436970724121e-07},
};

// [R7-97] Table 37: ideal-gas part of Region 5.
constexpr SingleTerm region5_ideal[] = {
    {0, -13.179983674201},
    {1, 6.8540841634434},
    {-3, -0.024805148933466},
    {-2, 0.36901534980333},
    {-1, -3.1161318213925},
    {2, -0.32961626538917},
};

// [R7-97] Table 38: residual part of Region 5 (six terms, as revised in 2007).
constexpr DoubleTerm region5_residual[] = {
    {1, 1, 0.0015736404855259},
    {1, 2, 0.00090153761673944},
    {1, 3, -0.0050270077677648},
    {2, 3, 2.2440037409485e-06},
    {2, 9, -4.1163275453471e-06},
    {3, 7, 3.7919454822955e-08},
};

// The factors of each term, multiplied at compile time in the order the formulas multiply them
// (the same double operations, so the same values).
template <std::size_t N>
struct ResidualFactorTable {
    ResidualFactors row[N];
};

template <std::size_t N>
constexpr ResidualFactorTable<N> residual_factors_of(const DoubleTerm (&terms)[N]) {
    ResidualFactorTable<N> table{};
    for (std::size_t i = 0; i < N; ++i) {
        const DoubleTerm& t = terms[i];
        const double n_I = t.n * t.I, n_J = t.n * t.J;
        table.row[i] = {t.n, n_I, n_I * (t.I - 1), n_J, n_I * t.J, n_J * (t.J - 1)};
    }
    return table;
}

template <std::size_t N>
struct IdealFactorTable {
    IdealFactors row[N];
};

template <std::size_t N>
constexpr IdealFactorTable<N> ideal_factors_of(const SingleTerm (&terms)[N]) {
    IdealFactorTable<N> table{};
    for (std::size_t i = 0; i < N; ++i) {
        const double n_J = terms[i].n * terms[i].J;
        table.row[i] = {terms[i].n, n_J, n_J * (terms[i].J - 1)};
    }
    return table;
}

constexpr auto region1_factors = residual_factors_of(region1_residual);
constexpr auto region2_factors = residual_factors_of(region2_residual);
constexpr auto region2_ideal_factors = ideal_factors_of(region2_ideal);
constexpr auto region5_factors = residual_factors_of(region5_residual);
constexpr auto region5_ideal_factors = ideal_factors_of(region5_ideal);

constexpr auto I_of = [](const DoubleTerm& t) { return t.I; };
constexpr auto J_of = [](const DoubleTerm& t) { return t.J; };
constexpr auto ideal_J_of = [](const SingleTerm& t) { return t.J; };

constexpr auto region1_pi = plan_exponents(region1_residual, I_of);
constexpr auto region1_tau = plan_exponents(region1_residual, J_of);
constexpr auto region2_pi = plan_exponents(region2_residual, I_of);
constexpr auto region2_tau = plan_exponents(region2_residual, J_of);
constexpr auto region2_tau_ideal = plan_exponents(region2_ideal, ideal_J_of);
constexpr auto region5_pi = plan_exponents(region5_residual, I_of);
constexpr auto region5_tau = plan_exponents(region5_residual, J_of);
constexpr auto region5_tau_ideal = plan_exponents(region5_ideal, ideal_J_of);

}  // namespace

// T* = 1386 K, p* = 16.53 MPa (the double product, 16530000.000000002 Pa); the table is stored
// for the base p/p* - 7.1.
const GibbsRegion region1{region1_residual, {}, region1_factors.row, nullptr, region1_pi, region1_tau, {}, 1386, 16.53 * 1e6, 7.1, 1.222, 0, true, 1};
// T* = 540 K, p* = 1 MPa; tau - 0.5 in the residual part.
const GibbsRegion region2{region2_residual, region2_ideal, region2_factors.row, region2_ideal_factors.row, region2_pi, region2_tau, region2_tau_ideal,
                          540, 1e6, 0, 0.5, 0, false, 2};
// T* = 1000 K, p* = 1 MPa.
const GibbsRegion region5{region5_residual, region5_ideal, region5_factors.row, region5_ideal_factors.row, region5_pi, region5_tau, region5_tau_ideal,
                          1000, 1e6, 0, 0, 0, false, 5};

namespace {

constexpr double R = R_specific;

// The derivative orders of each base that one property's sums use: bit d stands for the
// exponents lowered by d (k - d).
struct Orders {
    unsigned pi, tau, ideal;
};

// One state (T, p) with the powers of its three bases that one property needs, each computed
// once and shared by all of its sums.
struct State {
    State(const GibbsRegion& g, double T_, double p_, Orders orders)
        : region(g),
          T(T_),
          p(p_),
          pi(p_ / g.p_star),
          tau(g.T_star / T_),
          Theta(PlannedPowers::Unfilled{}),
          P(g.pi_exponents, p_ / g.p_star - g.pi_offset, orders.pi, Theta, g.tau_exponents,
            g.T_star / T_ - g.tau_offset, orders.tau),
          Theta_ideal(g.ideal_exponents, g.ideal.empty() ? 0.0 : g.T_star / T_ - g.tau_ideal_offset, orders.ideal),
          theta(Theta.value),
          theta_ideal(Theta_ideal.value) {}

    // At a fixed temperature whose powers are known (every order's): only the pressure's are
    // computed.
    State(const GibbsIsotherm& iso, double p_, Orders orders)
        : region(*iso.region),
          T(iso.T),
          p(p_),
          pi(p_ / region.p_star),
          tau(region.T_star / iso.T),
          Theta(region.tau_exponents, 0.0, 0),
          P(region.pi_exponents, p_ / region.p_star - region.pi_offset, orders.pi),
          Theta_ideal(region.ideal_exponents, 0.0, 0),
          theta(iso.tau_powers),
          theta_ideal(iso.ideal_powers) {}

    const GibbsRegion& region;
    double T, p;
    double pi, tau;  // p/p*, T*/T
    PlannedPowers Theta, P, Theta_ideal;  // Theta first: P's constructor fills both
    const double* theta;        // the powers of the temperature bases: Theta's, or an isotherm's
    const double* theta_ideal;

    // The residual sums of this evaluation computed so far (the conductivity's formulas share
    // four): bit k of `computed` for sums[k].
    mutable double sums[6] = {};
    mutable unsigned computed = 0;

    // Powers of term i: of the residual bases at derivative orders a and b, of the ideal base at c.
    double Pi(std::size_t i, std::size_t a) const { return P(region.pi_exponents, a, i); }
    double Tau(std::size_t i, std::size_t b) const { return theta[region.tau_exponents.slot[b][i]]; }
    double Ideal(std::size_t i, std::size_t c) const { return theta_ideal[region.ideal_exponents.slot[c][i]]; }
};

// The sum over the ideal-gas terms of term(f, i), started at 0, in table order.
template <typename Term>
double ideal_sum(const State& s, Term term) {
    double sum = 0;
    const std::size_t size = s.region.ideal.size;
    for (std::size_t i = 0; i < size; ++i) sum += term(s.region.ideal_factors[i], i);
    return sum;
}

// The residual sums, numbered: bit k of State::computed says sum k is in State::sums.
enum ResidualSum : unsigned { sum_r, sum_r_pi, sum_r_tau, sum_r_pipi, sum_r_pitau, sum_r_tautau };

// Term I of the residual sums in `Wanted` (bit k for sum k), added to each, with the term's
// factors and the places of its powers known at compile time.
template <const auto& Factors, const auto& PiPlan, const auto& TauPlan, unsigned Wanted, std::size_t I>
__attribute__((always_inline)) inline void add_term(const double* P, const double* Theta, double* sum) {
    constexpr ResidualFactors f = Factors.row[I];
    constexpr std::size_t p0 = PiPlan.slot[0][I], p1 = PiPlan.slot[1][I], p2 = PiPlan.slot[2][I];
    constexpr std::size_t t0 = TauPlan.slot[0][I], t1 = TauPlan.slot[1][I], t2 = TauPlan.slot[2][I];
    if constexpr ((Wanted & (1u << sum_r)) != 0) sum[sum_r] += f.n * P[p0] * Theta[t0];
    if constexpr ((Wanted & (1u << sum_r_pi)) != 0) sum[sum_r_pi] += f.n_I * P[p1] * Theta[t0];
    if constexpr ((Wanted & (1u << sum_r_tau)) != 0) sum[sum_r_tau] += f.n_J * P[p0] * Theta[t1];
    if constexpr ((Wanted & (1u << sum_r_pipi)) != 0) sum[sum_r_pipi] += f.n_I_I1 * P[p2] * Theta[t0];
    if constexpr ((Wanted & (1u << sum_r_pitau)) != 0) sum[sum_r_pitau] += f.n_I_J * P[p1] * Theta[t1];
    if constexpr ((Wanted & (1u << sum_r_tautau)) != 0) sum[sum_r_tautau] += f.n_J_J1 * P[p0] * Theta[t2];
}

// The residual sums in `Wanted` in one pass over the table, term by term in table order, each
// added up from 0 as alone: one sum's terms do not wait for another's additions.
template <const auto& Factors, const auto& PiPlan, const auto& TauPlan, unsigned Wanted, std::size_t... I>
void sums_of_table(const double* P, const double* Theta, double* sum, std::index_sequence<I...>) {
    double s[6] = {};
    (add_term<Factors, PiPlan, TauPlan, Wanted, I>(P, Theta, s), ...);
    for (unsigned k = 0; k < 6; ++k)
        if (Wanted & (1u << k)) sum[k] = s[k];
}

template <unsigned Wanted>
void residual_sums_together(const State& s) {
    const double* const P = s.P.value;
    switch (s.region.number) {
        case 1:
            sums_of_table<region1_factors, region1_pi, region1_tau, Wanted>(
                P, s.theta, s.sums, std::make_index_sequence<std::size(region1_residual)>{});
            break;
        case 2:
            sums_of_table<region2_factors, region2_pi, region2_tau, Wanted>(
                P, s.theta, s.sums, std::make_index_sequence<std::size(region2_residual)>{});
            break;
        default:
            sums_of_table<region5_factors, region5_pi, region5_tau, Wanted>(
                P, s.theta, s.sums, std::make_index_sequence<std::size(region5_residual)>{});
            break;
    }
    s.computed |= Wanted;
}

// Residual sum `Sum`, computed the first time a formula of this evaluation asks for it.
template <unsigned Sum>
double residual(const State& s) {
    if (!(s.computed & (1u << Sum))) residual_sums_together<1u << Sum>(s);
    return s.sums[Sum];
}

double gam_r(const State& s) { return residual<sum_r>(s); }
double gam_r_pi(const State& s) { return residual<sum_r_pi>(s); }
double gam_r_tau(const State& s) { return residual<sum_r_tau>(s); }
double gam_r_pipi(const State& s) { return residual<sum_r_pipi>(s); }
double gam_r_pitau(const State& s) { return residual<sum_r_pitau>(s); }
double gam_r_tautau(const State& s) { return residual<sum_r_tautau>(s); }

double gam_0(const State& s) {
    if (s.region.ideal.empty()) return 0;
    const double sum = ideal_sum(s, [&](const IdealFactors& f, std::size_t i) { return f.n * s.Ideal(i, 0); });
    return std::log(s.p / s.region.p_star) + sum;
}

double gam_0_pi(const State& s) {
    if (s.region.ideal.empty()) return 0;
    return 1 / (s.p / s.region.p_star);
}

double gam_0_tau(const State& s) {
    return ideal_sum(s, [&](const IdealFactors& f, std::size_t i) { return f.n_J * s.Ideal(i, 1); });
}

double gam_0_tautau(const State& s) {
    return ideal_sum(s, [&](const IdealFactors& f, std::size_t i) { return f.n_J_J1 * s.Ideal(i, 2); });
}

double density(const State& s) { return s.region.p_star / (R * s.T) / (gam_0_pi(s) + gam_r_pi(s)); }

double enthalpy(const State& s) { return R * s.region.T_star * (gam_0_tau(s) + gam_r_tau(s)); }

double entropy(const State& s) { return R * (s.tau * (gam_0_tau(s) + gam_r_tau(s)) - (gam_r(s) + gam_0(s))); }

double internal_energy(const State& s) {
    return R * s.T * (s.tau * (gam_0_tau(s) + gam_r_tau(s)) - s.pi * (gam_0_pi(s) + gam_r_pi(s)));
}

double isobaric_heat(const State& s) { return -R * (s.tau * s.tau) * (gam_r_tautau(s) + gam_0_tautau(s)); }

// Regions 2 and 5 write cv, w and (d rho/d p)_T with the ideal-gas part, [R7-97] Table 12;
// Region 1 from its residual sums alone, Table 3.
double isochoric_heat(const State& s) {
    if (s.region.liquid_forms) {
        const double M = gam_r_pi(s) - s.tau * gam_r_pitau(s);
        return R * (-(s.tau * s.tau) * gam_r_tautau(s) + (M * M) / gam_r_pipi(s));
    }
    const double A = 1 + s.pi * gam_r_pi(s) - s.tau * s.pi * gam_r_pitau(s);
    const double B = 1 - (s.pi * s.pi) * gam_r_pipi(s);
    return isobaric_heat(s) - R * (A * A) / B;
}

double sound_velocity(const State& s) {
    if (s.region.liquid_forms) {
        const double g_pi = gam_r_pi(s);
        const double M = g_pi - s.tau * gam_r_pitau(s);
        return std::sqrt(R * s.T * (g_pi * g_pi) / ((M * M) / ((s.tau * s.tau) * gam_r_tautau(s)) - gam_r_pipi(s)));
    }
    const double g_pi = gam_r_pi(s);
    const double A = 1 + s.pi * g_pi - s.tau * s.pi * gam_r_pitau(s);
    const double B = 1 - (s.pi * s.pi) * gam_r_pipi(s);
    return std::sqrt(R * s.T * (1 + 2 * s.pi * g_pi + (s.pi * s.pi) * (g_pi * g_pi)) /
                     (B + (A * A) / ((s.tau * s.tau) * (gam_0_tautau(s) + gam_r_tautau(s)))));
}

double density_slope(const State& s) {
    if (s.region.liquid_forms) {
        const double g_pi = gam_r_pi(s);
        return -gam_r_pipi(s) / ((g_pi * g_pi) * R * s.T);
    }
    const double B = 1 - (s.pi * s.pi) * gam_r_pipi(s);
    return density(s) / s.p * B / (1 + s.pi * gam_r_pi(s));
}

}  // namespace

namespace {

// The orders each property's sums use (see the sums above each property's formula).
Orders orders_of(Property property, bool liquid_forms) {
    constexpr unsigned o0 = 1, o1 = 2, o2 = 4;
    switch (property) {
        case Property::density:
        case Property::viscosity: return {o1, o0, 0};
        case Property::enthalpy: return {o0, o1, o1};
        case Property::entropy: return {o0, o0 | o1, o0 | o1};
        case Property::internal_energy: return {o0 | o1, o0 | o1, o1};
        case Property::cp: return {o0, o2, o2};
        case Property::cv:
        case Property::speed_of_sound: return {o0 | o1 | o2, o0 | o1 | o2, liquid_forms ? 0 : o2};
        case Property::drhodp: return {o1 | o2, o0, 0};
        case Property::conductivity: break;
    }
    return {o0 | o1 | o2, o0 | o1 | o2, o2};
}

}  // namespace

namespace {

// The properties that take more than one residual sum have them computed together first.
void prepare_sums(const State& s, Property property) {
    constexpr unsigned pi = 1u << sum_r_pi, pipi = 1u << sum_r_pipi, pitau = 1u << sum_r_pitau,
                       tautau = 1u << sum_r_tautau;
    switch (property) {
        case Property::entropy: residual_sums_together<(1u << sum_r) | (1u << sum_r_tau)>(s); break;
        case Property::internal_energy: residual_sums_together<pi | (1u << sum_r_tau)>(s); break;
        case Property::cv:
        case Property::speed_of_sound:
        case Property::conductivity: residual_sums_together<pi | pipi | pitau | tautau>(s); break;
        case Property::drhodp: residual_sums_together<pi | pipi>(s); break;
        default: break;
    }
}

double evaluate(const State& s, Property property) {
    prepare_sums(s, property);
    switch (property) {
        case Property::density: return density(s);
        case Property::enthalpy: return enthalpy(s);
        case Property::entropy: return entropy(s);
        case Property::internal_energy: return internal_energy(s);
        case Property::cp: return isobaric_heat(s);
        case Property::cv: return isochoric_heat(s);
        case Property::speed_of_sound: return sound_velocity(s);
        case Property::drhodp: return density_slope(s);
        case Property::viscosity: return viscosity(s.T, density(s));
        case Property::conductivity: {
            const double rho = density(s);
            return conductivity(s.T, rho, isobaric_heat(s), isochoric_heat(s), density_slope(s));
        }
    }
    return 0;
}

}  // namespace

double gibbs(const GibbsRegion& region, Property property, double T, double p) {
    const State s(region, T, p, orders_of(property, region.liquid_forms));
    return evaluate(s, property);
}

double gibbs(const GibbsIsotherm& isotherm, Property property, double p) {
    const State s(isotherm, p, orders_of(property, isotherm.region->liquid_forms));
    return evaluate(s, property);
}

void gibbs_temperature_powers(const GibbsRegion& region, double T, double* tau_powers, double* ideal_powers) {
    const State s(region, T, 1e6, {0, 7, 7});
    const auto copy = [](const Exponents& plan, const PlannedPowers& powers, double* out) {
        if (plan.exponent == nullptr) return;
        for (std::uint64_t mask = plan.needed[7]; mask != 0; mask &= mask - 1) {
            const int place = plan.place[__builtin_ctzll(mask)];
            out[place] = powers.value[place];
        }
    };
    copy(region.tau_exponents, s.Theta, tau_powers);
    copy(region.ideal_exponents, s.Theta_ideal, ideal_powers);
}

GibbsSums gibbs_sums(const GibbsRegion& region, double T, double p) {
    const State s(region, T, p, {7, 7, 7});
    return {gam_0(s),      gam_0_pi(s),    gam_0_tau(s),  gam_0_tautau(s), gam_r(s),
            gam_r_pi(s),   gam_r_tau(s),   gam_r_pipi(s), gam_r_pitau(s),  gam_r_tautau(s)};
}

}  // namespace IF97
