#include "if97/industrial/regions/gibbs.hpp"

#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

#include "if97/elementary/elementary.hpp"
#include "if97/industrial/regions/gibbs_tables.hpp"
#include "if97/numeric/processor.hpp"
#include "if97/power/power.hpp"

namespace IF97 {

using namespace gibbs_tables;

// T* = 1386 K, p* = 16.53 MPa (the double product, 16530000.000000002 Pa); the table is stored
// for the base p/p* - 7.1.
const GibbsRegion region1{{}, region1_pi, region1_tau, {}, 1386, 16.53 * 1e6, 7.1, 1.222, 0, true, 1};
// T* = 540 K, p* = 1 MPa; tau - 0.5 in the residual part.
const GibbsRegion region2{region2_ideal, region2_pi, region2_tau, region2_tau_ideal, 540, 1e6, 0, 0.5, 0, false, 2};
// T* = 1000 K, p* = 1 MPa.
const GibbsRegion region5{region5_ideal, region5_pi, region5_tau, region5_tau_ideal, 1000, 1e6, 0, 0, 0, false, 5};
// T* = 540 K, p* = 1 MPa, tau - 0.5 in the residual part, as Region 2.
const GibbsRegion region2_metastable{region2_metastable_ideal,
                                     region2_metastable_pi,
                                     region2_metastable_tau,
                                     region2_metastable_tau_ideal,
                                     540,
                                     1e6,
                                     0,
                                     0.5,
                                     0,
                                     false,
                                     6};

namespace {

constexpr double R = R_specific;

// One state (T, p) with the powers of its three bases that one property needs, each computed
// once and shared by all of its sums.
struct State {
    // The powers of the orders asked for.
    State(const GibbsRegion& g, double T_, double p_, Orders orders) : State(g, T_, p_) { fill(orders); }

    // The powers one property's formula needs: on processors with AVX2 and fma those written out
    // for it at compile time, where its bases allow.
    State(const GibbsRegion& g, double T_, double p_, Property property) : State(g, T_, p_) {
        if (g.number != 6 && four_at_a_time_powers() &&
            fill_powers_simd(g.number, property, pi_base, tau_base, ideal_base, P.value, Theta.value, Theta_ideal.value,
                             sums, computed))
            return;
        fill(orders_of(property, g.liquid_forms));
    }

    // Every power and every residual sum, for a whole state.
    struct Whole {};
    State(const GibbsRegion& g, double T_, double p_, Whole) : State(g, T_, p_) {
        if (g.number != 6 && four_at_a_time_powers() &&
            fill_state_powers_simd(g.number, pi_base, tau_base, ideal_base, P.value, Theta.value, Theta_ideal.value,
                                   sums, computed))
            return;
        fill(state_orders(g.liquid_forms));
    }

    // At a fixed temperature whose powers are known (every order's): only the pressure's are
    // computed.
    State(const GibbsIsotherm& iso, double p_, Orders orders)
        : region(*iso.region),
          T(iso.T),
          p(p_),
          pi(p_ / region.p_star),
          tau(region.T_star / iso.T),
          pi_base(p_ / region.p_star - region.pi_offset),
          tau_base(0),
          ideal_base(0),
          Theta(region.tau_exponents, 0.0, 0),
          P(region.pi_exponents, pi_base, orders.pi),
          Theta_ideal(region.ideal_exponents, 0.0, 0),
          theta(iso.tau_powers),
          theta_ideal(iso.ideal_powers) {}

    const GibbsRegion& region;
    double T, p;
    double pi, tau;                        // p/p*, T*/T
    double pi_base, tau_base, ideal_base;  // the bases of the residual and ideal-gas sums
    PlannedPowers Theta, P, Theta_ideal;   // Theta first: P's constructor fills both
    const double* theta;                   // the powers of the temperature bases: Theta's, or an isotherm's
    const double* theta_ideal;

    // The residual sums of this evaluation computed so far (the conductivity's formulas share
    // four): bit k of `computed` for sums[k].
    mutable double sums[6] = {};
    mutable unsigned computed = 0;
    // And the ideal-gas sums of orders 0, 1, 2: bit k of `ideal_computed` for ideal_sums[k].
    mutable double ideal_sums[3] = {};
    mutable unsigned ideal_computed = 0;

    // The bases, the powers still to be filled.
    State(const GibbsRegion& g, double T_, double p_)
        : region(g),
          T(T_),
          p(p_),
          pi(p_ / g.p_star),
          tau(g.T_star / T_),
          pi_base(p_ / g.p_star - g.pi_offset),
          tau_base(g.T_star / T_ - g.tau_offset),
          ideal_base(g.ideal.empty() ? 0.0 : g.T_star / T_ - g.tau_ideal_offset),
          Theta(PlannedPowers::Unfilled{}),
          P(PlannedPowers::Unfilled{}),
          Theta_ideal(PlannedPowers::Unfilled{}),
          theta(Theta.value),
          theta_ideal(Theta_ideal.value) {}

    void fill(Orders orders) {
        P.fill_together(region.pi_exponents, pi_base, orders.pi, Theta, region.tau_exponents, tau_base, orders.tau);
        Theta_ideal.fill(region.ideal_exponents, ideal_base, orders.ideal);
    }
};

// The ideal-gas sum of derivative order K (factors n, n J, (n J)(J - 1)) of one table, started at
// 0, written out in table order.
template <const auto& Factors, const auto& Plan, unsigned K, std::size_t... I>
double ideal_sum_of(const double* theta, std::index_sequence<I...>) {
    double sum = 0;
    ((sum += (K == 0   ? Factors.row[I].n
              : K == 1 ? Factors.row[I].n_J
                       : Factors.row[I].n_J_J1) *
             theta[Plan.slot[K][I]]),
     ...);
    return sum;
}

// That sum of this evaluation's region, computed the first time a formula asks for it (0 for
// Region 1, which has none).
template <unsigned K>
double ideal_sum(const State& s) {
    if (s.ideal_computed & (1u << K)) return s.ideal_sums[K];
    double sum = 0;
    if (s.region.number == 2)
        sum = ideal_sum_of<region2_ideal_factors, region2_tau_ideal, K>(
            s.theta_ideal, std::make_index_sequence<std::size(region2_ideal)>{});
    else if (s.region.number == 5)
        sum = ideal_sum_of<region5_ideal_factors, region5_tau_ideal, K>(
            s.theta_ideal, std::make_index_sequence<std::size(region5_ideal)>{});
    else if (s.region.number == 6)
        sum = ideal_sum_of<region2_metastable_ideal_factors, region2_metastable_tau_ideal, K>(
            s.theta_ideal, std::make_index_sequence<std::size(region2_metastable_ideal)>{});
    s.ideal_sums[K] = sum;
    s.ideal_computed |= 1u << K;
    return sum;
}

template <unsigned Wanted>
void residual_sums_together(const State& s) {
    if ((s.computed & Wanted) == Wanted) return;  // computed with the powers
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
        case 6:
            sums_of_table<region2_metastable_factors, region2_metastable_pi, region2_metastable_tau, Wanted>(
                P, s.theta, s.sums, std::make_index_sequence<std::size(region2_metastable_residual)>{});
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
    const double sum = ideal_sum<0>(s);
    return elementary::log(s.p / s.region.p_star) + sum;
}

double gam_0_pi(const State& s) {
    if (s.region.ideal.empty()) return 0;
    return 1 / (s.p / s.region.p_star);
}

double gam_0_tau(const State& s) { return ideal_sum<1>(s); }

double gam_0_tautau(const State& s) { return ideal_sum<2>(s); }

// A whole state's sums, each read once (every one is computed before the formulas run), with the
// accessors the formulas below read them by; T, p and their ratios as the State's.
struct WholeSums {
    const GibbsRegion& region;
    double T, p, pi, tau;
    double r, r_pi, r_tau, r_pipi, r_pitau, r_tautau;  // the residual sums
    double o, o_pi, o_tau, o_tautau;                   // the ideal-gas part's (0 for Region 1)
};

WholeSums whole_of(const State& s) {
    return {s.region,        s.T,         s.p,          s.pi,          s.tau,
            gam_r(s),        gam_r_pi(s), gam_r_tau(s), gam_r_pipi(s), gam_r_pitau(s),
            gam_r_tautau(s), gam_0(s),    gam_0_pi(s),  gam_0_tau(s),  gam_0_tautau(s)};
}

double gam_r(const WholeSums& w) { return w.r; }
double gam_r_pi(const WholeSums& w) { return w.r_pi; }
double gam_r_tau(const WholeSums& w) { return w.r_tau; }
double gam_r_pipi(const WholeSums& w) { return w.r_pipi; }
double gam_r_pitau(const WholeSums& w) { return w.r_pitau; }
double gam_r_tautau(const WholeSums& w) { return w.r_tautau; }
double gam_0(const WholeSums& w) { return w.o; }
double gam_0_pi(const WholeSums& w) { return w.o_pi; }
double gam_0_tau(const WholeSums& w) { return w.o_tau; }
double gam_0_tautau(const WholeSums& w) { return w.o_tautau; }

// The formulas of the properties, for one property's State or a whole state's sums.
template <typename S>
double density(const S& s) {
    return s.region.p_star / (R * s.T) / (gam_0_pi(s) + gam_r_pi(s));
}

template <typename S>
double enthalpy(const S& s) {
    return R * s.region.T_star * (gam_0_tau(s) + gam_r_tau(s));
}

template <typename S>
double entropy(const S& s) {
    return R * (s.tau * (gam_0_tau(s) + gam_r_tau(s)) - (gam_r(s) + gam_0(s)));
}

template <typename S>
double internal_energy(const S& s) {
    return R * s.T * (s.tau * (gam_0_tau(s) + gam_r_tau(s)) - s.pi * (gam_0_pi(s) + gam_r_pi(s)));
}

template <typename S>
double isobaric_heat(const S& s) {
    return -R * (s.tau * s.tau) * (gam_r_tautau(s) + gam_0_tautau(s));
}

// Regions 2 and 5 write cv, w and (d rho/d p)_T with the ideal-gas part, [R7-97] Table 12;
// Region 1 from its residual sums alone, Table 3.
template <typename S>
double isochoric_heat(const S& s) {
    if (s.region.liquid_forms) {
        const double M = gam_r_pi(s) - s.tau * gam_r_pitau(s);
        return R * (-(s.tau * s.tau) * gam_r_tautau(s) + (M * M) / gam_r_pipi(s));
    }
    const double A = 1 + s.pi * gam_r_pi(s) - s.tau * s.pi * gam_r_pitau(s);
    const double B = 1 - (s.pi * s.pi) * gam_r_pipi(s);
    return isobaric_heat(s) - R * (A * A) / B;
}

template <typename S>
double sound_velocity(const S& s) {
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

template <typename S>
double density_slope(const S& s) {
    if (s.region.liquid_forms) {
        const double g_pi = gam_r_pi(s);
        return -gam_r_pipi(s) / ((g_pi * g_pi) * R * s.T);
    }
    const double B = 1 - (s.pi * s.pi) * gam_r_pipi(s);
    return density(s) / s.p * B / (1 + s.pi * gam_r_pi(s));
}

// The residual sums of a property's formulas, computed together first.
template <Property What>
void prepare(const State& s) {
    residual_sums_together<sums_of_property(What)>(s);
}

template <std::size_t... What>
constexpr std::array<void (*)(const State&), sizeof...(What)> preparers_of(std::index_sequence<What...>) {
    return {&prepare<static_cast<Property>(What)>...};
}

constexpr auto preparers = preparers_of(std::make_index_sequence<property_count>{});

double evaluate(const State& s, Property property) {
    preparers[static_cast<std::size_t>(property)](s);
    switch (property) {
        case Property::density: return density(s);
        case Property::enthalpy: return enthalpy(s);
        case Property::entropy: return entropy(s);
        case Property::internal_energy: return internal_energy(s);
        case Property::cp: return isobaric_heat(s);
        case Property::cv: return isochoric_heat(s);
        case Property::speed_of_sound: return sound_velocity(s);
        case Property::drhodp: return density_slope(s);
        default: return 0;  // transport is the driver's, from the state (conductivity_inputs)
    }
}

}  // namespace

GibbsState gibbs_state(const GibbsRegion& region, double T, double p) {
    const State state(region, T, p, State::Whole{});
    residual_sums_together<every_sum>(state);
    const WholeSums s = whole_of(state);
    GibbsState r{};
    r.rho = density(s);
    r.h = enthalpy(s);
    r.s = entropy(s);
    r.u = internal_energy(s);
    r.cp = isobaric_heat(s);
    r.cv = isochoric_heat(s);
    r.w = sound_velocity(s);
    r.drhodp = density_slope(s);
    // g = R T gamma(pi, tau), pi = p/p*, tau = T*/T.
    const double gamma_pi = gam_0_pi(s) + gam_r_pi(s);
    const double gamma_pipi = gam_r_pipi(s) - (s.region.ideal.empty() ? 0.0 : 1 / (s.pi * s.pi));
    const double gamma_tau = gam_0_tau(s) + gam_r_tau(s);
    const double gamma_tautau = gam_0_tautau(s) + gam_r_tautau(s);
    const double gamma_pitau = gam_r_pitau(s);
    const double p_star = s.region.p_star;
    r.g_p = R * T * gamma_pi / p_star;
    r.g_pp = R * T * gamma_pipi / (p_star * p_star);
    r.g_T = R * ((gam_0(s) + gam_r(s)) - s.tau * gamma_tau);
    r.g_TT = R * (s.tau * s.tau) * gamma_tautau / T;
    r.g_Tp = R * (gamma_pi - s.tau * gamma_pitau) / p_star;
    if (s.region.ideal.empty()) {
        r.h_p = r.g_p - T * r.g_Tp;
        r.u_p = -T * r.g_Tp - p * r.g_pp;
        r.pv_T = p * r.g_Tp;
        r.pv_p = r.g_p + p * r.g_pp;
    } else {
        const double residual_pv_p = gam_r_pi(s) + s.pi * gam_r_pipi(s);
        r.h_p = R * T * (s.tau * gamma_pitau) / p_star;
        r.u_p = -(R * T * (residual_pv_p - s.tau * gamma_pitau) / p_star);
        r.pv_T = R * (1 + s.pi * (gam_r_pi(s) - s.tau * gamma_pitau));
        r.pv_p = R * T * residual_pv_p / p_star;
    }
    return r;
}

GibbsDensity gibbs_density(const GibbsRegion& region, double T, double p) {
    const State s(region, T, p, Property::drhodp);
    prepare<Property::drhodp>(s);
    return {density(s), density_slope(s)};
}

bool gibbs_four(const GibbsRegion& region, Property property, const double* T, const double* p, double* out) {
    if (!four_at_a_time_powers() || (region.number != 1 && region.number != 2) ||
        static_cast<std::size_t>(property) > static_cast<std::size_t>(Property::drhodp))
        return false;
    // Each lane's state with its bases, its powers left to the lanes.
    const State s[4] = {State(region, T[0], p[0]), State(region, T[1], p[1]), State(region, T[2], p[2]),
                        State(region, T[3], p[3])};
    double pi_base[4], tau_base[4], ideal_base[4];
    for (int k = 0; k < 4; ++k) {
        pi_base[k] = s[k].pi_base;
        tau_base[k] = s[k].tau_base;
        ideal_base[k] = s[k].ideal_base;
    }
    double sums[4][6], ideal[4][3];
    unsigned computed = 0, ideal_computed = 0;
    if (!lane_sums_simd(region.number, property, pi_base, tau_base, ideal_base, sums, ideal, computed, ideal_computed))
        return false;
    double values[4];
    for (int k = 0; k < 4; ++k) {
        for (int j = 0; j < 6; ++j) s[k].sums[j] = sums[k][j];
        for (int j = 0; j < 3; ++j) s[k].ideal_sums[j] = ideal[k][j];
        s[k].computed = computed;
        s[k].ideal_computed = ideal_computed;
        values[k] = evaluate(s[k], property);
        if (!std::isfinite(values[k])) return false;  // the single call's failure, told by it
    }
    for (int k = 0; k < 4; ++k) out[k] = values[k];
    return true;
}

ConductivityInputs gibbs_conductivity_inputs(const GibbsRegion& region, double T, double p) {
    const State s(region, T, p, Property::conductivity);
    residual_sums_together<sums_of_property(Property::conductivity)>(s);
    return {density(s), isobaric_heat(s), isochoric_heat(s), density_slope(s)};
}

double gibbs(const GibbsRegion& region, Property property, double T, double p) {
    const State s(region, T, p, property);
    return evaluate(s, property);
}

double gibbs_by_plans(const GibbsRegion& region, Property property, double T, double p) {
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
    return {gam_0(s),    gam_0_pi(s),  gam_0_tau(s),  gam_0_tautau(s), gam_r(s),
            gam_r_pi(s), gam_r_tau(s), gam_r_pipi(s), gam_r_pitau(s),  gam_r_tautau(s)};
}

}  // namespace IF97
