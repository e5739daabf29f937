#include "if97/industrial/regions/helmholtz.hpp"

#include <cmath>
#include <cstddef>
#include <utility>

#include "if97/common/constants.hpp"
#include "if97/elementary/elementary.hpp"
#include "if97/numeric/processor.hpp"
#include "if97/power/power.hpp"
#include "if97/common/types.hpp"

namespace IF97 {

namespace {

#include "if97/industrial/regions/helmholtz_table.inc"

constexpr double R = R_specific;
constexpr std::size_t term_count = sizeof region3_helmholtz / sizeof region3_helmholtz[0];

// The exponents of delta and tau in the terms 1 to 39 (the first row is the logarithm's).
constexpr auto delta_exponents =
    plan_exponents_of<term_count - 1, order_zero_only>(region3_helmholtz + 1, [](const DoubleTerm& t) { return t.I; });
constexpr auto tau_exponents =
    plan_exponents_of<term_count - 1, order_zero_only>(region3_helmholtz + 1, [](const DoubleTerm& t) { return t.J; });

constexpr Exponents delta_plan = delta_exponents, tau_plan = tau_exponents;

// The powers of delta = rho/rho_c and tau = T_c/T at one state, shared by the sums of one
// property, and the sums computed so far.
struct State {
    State(double T_, double rho_)
        : T(T_),
          rho(rho_),
          delta_base(rho_ / rho_critical),
          own_tau(PlannedPowers::Unfilled{}),
          delta(delta_plan, delta_base, 1, own_tau, tau_plan, T_critical / T_, 1),
          tau(own_tau.value) {}
    // With the powers of tau of an isotherm: only delta's are computed.
    State(double T_, double rho_, const PlannedPowers& tau_powers)
        : T(T_),
          rho(rho_),
          delta_base(rho_ / rho_critical),
          own_tau(PlannedPowers::Unfilled{}),
          delta(delta_plan, delta_base, 1),
          tau(tau_powers.value) {}
    double T, rho, delta_base;
    PlannedPowers own_tau, delta;  // own_tau first: delta's constructor fills both
    const double* tau;             // the powers of tau: own_tau's, or an isotherm's
    // The sums two by two in the lanes of a vector: (phi_t, phi_dt), (phi_d, phi_dd) and
    // (phi_tt, phi); bit k of `computed` for pair k, and whether phi's lane is valid (its start
    // takes a logarithm, computed only where phi is asked for).
    mutable double pairs[3][2] = {};
    mutable unsigned computed = 0;
    mutable bool with_phi = false;
};

enum Pair : unsigned { pair_t_dt = 1, pair_d_dd = 2, pair_tt_phi = 4 };

typedef double v2d __attribute__((vector_size(16)));

constexpr double n0 = region3_helmholtz[0].n;  // the coefficient of ln(delta)

// Term I + 1 (the first is the logarithm's) of the sums of `Pairs`: each lane (n factor(I, J))
// delta^I tau^J, as alone.
template <unsigned Pairs, std::size_t I>
__attribute__((always_inline)) inline void add_term(const State& s, v2d* sum) {
    constexpr DoubleTerm t = region3_helmholtz[I + 1];
    constexpr double n_I = t.n * t.I, n_J = t.n * t.J;
    const double d = s.delta.value[delta_exponents.slot[0][I]], x = s.tau[tau_exponents.slot[0][I]];
    const v2d D{d, d}, X{x, x};
    if constexpr ((Pairs & pair_t_dt) != 0) sum[0] += v2d{n_J, n_I * t.J} * D * X;
    if constexpr ((Pairs & pair_d_dd) != 0) sum[1] += v2d{n_I, n_I * (t.I - 1)} * D * X;
    if constexpr ((Pairs & pair_tt_phi) != 0) sum[2] += v2d{n_J * (t.J - 1), t.n} * D * X;
}

// The sums of `Pairs` in one pass over the terms 1 to 39 in table order, each lane from its own
// start: phi_d from n0, phi_dd from -n0, phi from n0 ln(delta) (or from 0, not to be read, without
// `Phi`), the others from 0.
template <unsigned Pairs, bool Phi, std::size_t... I>
void sums_together(const State& s, std::index_sequence<I...>) {
    v2d sum[3] = {{0.0, 0.0}, {n0, -n0}, {0.0, Phi ? n0 * elementary::log(s.delta_base) : 0.0}};
    (add_term<Pairs, I>(s, sum), ...);
    for (unsigned k = 0; k < 3; ++k) {
        if (!(Pairs & (1u << k))) continue;
        s.pairs[k][0] = sum[k][0];
        s.pairs[k][1] = sum[k][1];
    }
    s.computed |= Pairs;
    if (Pairs & pair_tt_phi) s.with_phi = Phi;
}

template <unsigned Pairs, bool Phi = false>
void prepare(const State& s) {
    sums_together<Pairs, Phi>(s, std::make_index_sequence<term_count - 1>{});
}

// Lane `lane` of pair `P`, computed the first time a formula asks for it.
template <unsigned P, unsigned lane>
double pair_sum(const State& s) {
    constexpr unsigned k = P == pair_t_dt ? 0 : P == pair_d_dd ? 1 : 2;
    if (!(s.computed & P)) prepare<P>(s);
    return s.pairs[k][lane];
}

double phi(const State& s) {
    if (!(s.computed & pair_tt_phi) || !s.with_phi) prepare<pair_tt_phi, true>(s);
    return s.pairs[2][1];
}
double phi_d(const State& s) { return pair_sum<pair_d_dd, 0>(s); }
double phi_dd(const State& s) { return pair_sum<pair_d_dd, 1>(s); }
double phi_dt(const State& s) { return pair_sum<pair_t_dt, 1>(s); }
double phi_t(const State& s) { return pair_sum<pair_t_dt, 0>(s); }
double phi_tt(const State& s) { return pair_sum<pair_tt_phi, 0>(s); }

double isochoric_heat(const State& s) { return -R * phi_tt(s); }

double isobaric_heat(const State& s) {
    const double d = phi_d(s);
    const double x = d - phi_dt(s);
    return R * ((x * x) / (2 * d + phi_dd(s)) - phi_tt(s));
}

double speed_of_sound(const State& s) {
    const double d = phi_d(s);
    const double x = d - phi_dt(s);
    return std::sqrt(R * s.T * (2 * d + phi_dd(s) - (x * x) / phi_tt(s)));
}

double density_slope(const State& s) {
    const double pressure = s.rho * R * s.T * phi_d(s);
    return s.rho / pressure / (phi_dd(s) / phi_d(s) + 2);
}

}  // namespace

double helmholtz(Property property, double T, double rho) {
    if (property == Property::density) return rho;  // neither a sum nor a power of the bases
    const State s(T, rho);
    // The sums each formula takes, computed together.
    constexpr unsigned all = pair_t_dt | pair_d_dd | pair_tt_phi;
    switch (property) {
        case Property::enthalpy: prepare<pair_t_dt | pair_d_dd>(s); break;
        case Property::entropy: prepare<pair_t_dt | pair_tt_phi, true>(s); break;
        case Property::cp:
        case Property::speed_of_sound: prepare<all>(s); break;
        default: break;
    }
    switch (property) {
        case Property::enthalpy: return R * T * (phi_t(s) + phi_d(s));
        case Property::entropy: return R * (phi_t(s) - phi(s));
        case Property::internal_energy: return R * T * phi_t(s);
        case Property::cp: return isobaric_heat(s);
        case Property::cv: return isochoric_heat(s);
        case Property::speed_of_sound: return speed_of_sound(s);
        case Property::drhodp: return density_slope(s);
        default: return 0;  // transport is the driver's, from the state (conductivity inputs)
    }
}

double helmholtz_pressure(double T, double rho) {
    const State s(T, rho);
    return rho * R * T * phi_d(s);
}

HelmholtzInputs helmholtz_conductivity_inputs(double T, double rho) {
    const State s(T, rho);
    prepare<pair_t_dt | pair_d_dd | pair_tt_phi>(s);
    return {isobaric_heat(s), isochoric_heat(s), density_slope(s)};
}

HelmholtzState helmholtz_state_double(double T, double rho) {
    const State s(T, rho);
    prepare<pair_t_dt | pair_d_dd | pair_tt_phi, true>(s);
    HelmholtzState r{};
    const double RT = R * T;
    const double d = phi_d(s), dd = phi_dd(s), dt = phi_dt(s), t = phi_t(s), tt = phi_tt(s), f = phi(s);
    const double x = d - dt, den = 2 * d + dd;
    r.p = rho * RT * d;
    r.p_hi = r.p;
    r.p_lo = 0;
    r.g_hi = RT * (f + d);
    r.g_lo = 0;
    r.h = RT * (t + d);
    r.s = R * (t - f);
    r.u = RT * t;
    r.cv = isochoric_heat(s);
    r.f_T = R * (f - t);
    r.h_T = R * (x - tt);
    r.h_rho = RT * (d + dd + dt) / rho;
    r.pv_rho = RT * (d + dd) / rho;
    compensated::from_sums(R, RT, T, rho, d, dd, dt, tt, x, den, r);
    return r;
}

HelmholtzState helmholtz_state(compensated::Temperature T, double rho) { return HelmholtzIsotherm(T).state(rho); }

HelmholtzState helmholtz_state(double T, double rho) { return HelmholtzIsotherm(T).state(rho); }

namespace {

// The compensated kernel of this processor, chosen at its first use (a static initialiser
// elsewhere may already evaluate).
struct Kernel {
    void (*isotherm)(compensated::Temperature, compensated::IsothermSums&);
    double (*excess_pressure)(const compensated::IsothermSums&, double, double, double, double*);
    void (*evaluate)(const compensated::IsothermSums&, double, compensated::Evaluation&);
    void (*density_derivatives)(const compensated::IsothermSums&, double, double*, double*);
    void (*saturation_pressure)(double, double*, double*);
};
#define IF97_KERNEL_OF(ns)                                                                      \
    Kernel {                                                                                    \
        compensated::ns::isotherm, compensated::ns::excess_pressure, compensated::ns::evaluate, \
            compensated::ns::density_derivatives, compensated::ns::saturation_pressure          \
    }
const Kernel& kernel() {
    static const Kernel chosen = fma_path() ? IF97_KERNEL_OF(fma_kernel) : IF97_KERNEL_OF(plain_kernel);
    return chosen;
}
#undef IF97_KERNEL_OF

}  // namespace

HelmholtzIsotherm::HelmholtzIsotherm(double T_) : T(T_), T_low(0) {}

HelmholtzIsotherm::HelmholtzIsotherm(compensated::Temperature T_) : T(T_.hi + T_.lo), T_low(T_.lo - (T - T_.hi)) {}

const compensated::IsothermSums& HelmholtzIsotherm::sums() const {
    if (!with_sums) {
        kernel().isotherm({T, T_low}, sums_);
        with_sums = true;
    }
    return sums_;
}

const PlannedPowers& HelmholtzIsotherm::tau_powers() const {
    if (!with_tau) {
        tau.fill(tau_plan, T_critical / T, 1);
        with_tau = true;
    }
    return tau;
}

HelmholtzState HelmholtzIsotherm::state(double rho) const {
    HelmholtzState r;
    kernel().evaluate(sums(), rho, r);
    return r;
}

HelmholtzIsotherm::Pressure HelmholtzIsotherm::excess(double rho, double p, double p_low) const {
    Pressure r;
    r.p = kernel().excess_pressure(sums(), rho, p, p_low, &r.slope);
    return r;
}

PreciseSaturation saturation_pressure_precise(double T) {
    PreciseSaturation r;
    kernel().saturation_pressure(T, &r.hi, &r.lo);
    return r;
}

DensityDerivatives HelmholtzIsotherm::density_derivatives(double rho) const {
    DensityDerivatives r;
    kernel().density_derivatives(sums(), rho, &r.first, &r.second);
    return r;
}

HelmholtzIsotherm::Pressure HelmholtzIsotherm::pressure(double rho) const {
    const State s(T, rho, tau_powers());
    prepare<pair_d_dd>(s);
    // p = rho R T phi_d; (d p/d rho)_T = R T (2 phi_d + phi_dd).
    return {rho * R * T * phi_d(s), R * T * (2 * phi_d(s) + phi_dd(s))};
}

HelmholtzIsotherm::Enthalpy HelmholtzIsotherm::enthalpy(double rho) const {
    const State s(T, rho, tau_powers());
    prepare<pair_t_dt | pair_d_dd>(s);
    const double RT = R * T;
    const double d = phi_d(s), dd = phi_dd(s), dt = phi_dt(s), t = phi_t(s);
    return {RT * (t + d), RT * (d + dd + dt) / rho};
}

}  // namespace IF97
