#include "if97/iapws95/states95.hpp"

#include <cmath>
#include <initializer_list>

#include "if97/catalogue/tp_driver.hpp"
#include "if97/elementary/elementary.hpp"
#include "if97/industrial/saturation/saturation.hpp"
#include "if97/industrial/transport/transport.hpp"
#include "if97/iapws95/saturation95.hpp"
#include "if97/releases/melting_sublimation.hpp"
#include "if97/states/pair_support.hpp"
#include "if97/states/states.hpp"

namespace IF97::IAPWS95 {

namespace {

constexpr double eps = 0x1p-52;
// Beyond every density of the range (some 1250 kg/m3 at 1000 MPa and 273.16 K).
constexpr double rho_ceiling = 1500;

// A start from IF97 where its (T, p) functions reach, else the ideal gas or the ceiling's side.
double start_density(double T, double p, bool liquid, double low, double high) {
    const double T_if97 = T < 273.15 ? 273.15 : T;
    const double p_if97 = p > 100e6 ? 100e6 : p;
    const Result<double> rho = evaluate_Tp(Property::density, T_if97, p_if97, liquid ? Side::liquid : Side::vapour);
    double start = rho.ok() ? rho.value() : (liquid ? high : p / (R_specific * T));
    if (!(start > low && start < high)) start = liquid ? (low + high) / 2 : std::sqrt(low * high);
    return start;
}

// IF97's saturated states as a first sort of a state, so that most states need not solve IAPWS-95's
// phase equilibrium: below 646 K IF97's saturation pressure lies within 0.03 % of IAPWS-95's and
// its saturated densities within 1 % (0.2 % below 640 K), and each branch rises from 3 % inside
// them on (a test holds all three), so a pressure 1 % beyond psat97(T), or a density 3 % beyond
// IF97's saturated ones with its pressure on that side, is on that side. Nearer the line, or above
// 646 K, the equilibrium decides.
constexpr double sort_T_maximum = 646;
constexpr double pressure_margin = 0.01, density_margin = 0.03;
// The pairs of p with h, s, v or rho sort by 1 % of the span of h or s (or of v's ends): to 640 K.
constexpr double sort_T_maximum_of_pairs = 640;

// A value this close (relative) to a saturated one is sorted by the exact saturated states, any
// other by the trials' (which lie within some 1e-12 of them).
constexpr double near_line = 1e-9;

struct Line97 {
    double p, rho_l, rho_v;
};

bool line97(double T, Line97& line) {
    return T >= T_triple && T < sort_T_maximum && if97_saturation(T, line.p, line.rho_l, line.rho_v);
}

}  // namespace

namespace {

// The given state at a density the trials found: the exact evaluation's, moved by one more
// Newton step on its own pressure where that reaches another double nearer to p.
State polished(double T, double p, double rho, double low, double high) {
    State s = state_Trho(T, rho);
    const double next = rho - (s.p - p) / s.dp_drho_T;
    if (next != rho && next > low && next < high) {
        const State t = state_Trho(T, next);
        if (std::fabs(t.p - p) < std::fabs(s.p - p)) s = t;
    }
    return s;
}

}  // namespace

bool density_on_branch(double T, double p, double low, double high, double start, State& out) {
    const TauPowers at_T = tau_powers_at(T);
    double rho = start;
    double last = HUGE_VAL;
    int stalled = 0;
    for (int k = 0; k < 100; ++k) {
        const State s = pressure_Trho(T, rho, &at_T);
        const double f = s.p - p;
        if (std::fabs(f) <= s.p_rounding) {  // p reproduced to what the trials resolve
            out = polished(T, p, rho, low, high);
            return true;
        }
        // The bracket: p rises with rho on the branch.
        if (f < 0)
            low = rho;
        else
            high = rho;
        // Newton in ln rho: d p / d ln rho = rho (d p/d rho)_T.
        double next = s.dp_drho_T > 0 ? rho * elementary::exp(-f / (rho * s.dp_drho_T)) : -1;
        if (!(next > low && next < high)) next = low > 0 ? std::sqrt(low * high) : high / 2;
        const double size = std::fabs(next - rho) / rho;
        stalled = size <= 1e-12 && size >= last / 2 ? stalled + 1 : 0;
        last = size;
        if (size <= 2 * eps || stalled >= 2 || next == rho) {
            out = polished(T, p, next, low, high);
            return true;
        }
        rho = next;
    }
    return false;
}

Result<PhaseState> state_Tp(double T, double p, Side side) {
    if (!(T >= T_lowest && T <= T_extrapolation_maximum)) return Error::temperature_out_of_range;
    if (!(p > 0 && p <= (T > T_maximum ? p_extrapolation_maximum : p_maximum))) return Error::pressure_out_of_range;
    // Where ice is the stable phase, no fluid state: above the melting curve of ice V, VI or VII,
    // and below 273.16 K between the sublimation curve and the melting curve of ice Ih, or above
    // that of ice III or V.
    double p_low = 0, p_high = HUGE_VAL;
    const bool melting = Releases::liquid_pressure_range(T, p_low, p_high);
    if (melting && p > p_high) return Error::pressure_out_of_range;
    PhaseState r{};
    r.extrapolated = T > T_maximum;
    if (T < T_triple) {
        const double p_sublimation = Releases::sublimation_pressure(T).value();
        if (p > p_sublimation && p < p_low) return Error::pressure_out_of_range;
        const bool liquid = p >= p_low;
        // The vapour is near the ideal gas below 612 Pa; the liquid this cold lies above 900 kg/m3.
        const double low = liquid ? 900 : 0, high = liquid ? rho_ceiling : 10 * p / (R_specific * T);
        const double start = start_density(T, p, liquid, low, high);
        if (!density_on_branch(T, p, low, high, start, r.state)) return Error::no_convergence;
        r.liquid = liquid;
        return r;
    }
    if (T == T_critical && p == p_critical) {
        // The critical point: the isotherm is flat there to the rounding of p, which fixes no
        // density; the state is (Tc, rho_c) itself.
        r.state = state_Trho(T_critical, rho_critical);
        r.state.p = p_critical;  // the equation gives 22.063999999995 MPa there
        return r;
    }
    double low = 0, high = rho_ceiling;
    bool liquid = false;
    Line97 sorted{};
    if (T < T_critical && line97(T, sorted) &&
        (p > (1 + pressure_margin) * sorted.p || p < (1 - pressure_margin) * sorted.p)) {
        // Clearly on one side: the branch from IF97's saturated density, widened by the margin
        // (within the branch's stable part, short of its spinodal below 646 K).
        liquid = p > sorted.p;
        if (liquid)
            low = (1 - density_margin) * sorted.rho_l;
        else
            high = (1 + density_margin) * sorted.rho_v;
    } else if (T < T_critical) {
        // The side by the equilibrium's trials, and by its exact states where p lies close to it.
        IF97_TRY(trial_line, saturated_T_trial(T));
        Saturated line = trial_line;
        if (std::fabs(p - line.p) <= near_line * p) {
            line = completed(trial_line);
            if (p == line.p) {
                if (side == Side::none) return Error::region4_from_Tp;
                r.state = side == Side::liquid ? line.liquid : line.vapour;
                r.liquid = side == Side::liquid;
                return r;
            }
        }
        liquid = p > line.p;
        if (liquid)
            low = line.liquid.rho;
        else
            high = line.vapour.rho;
    } else {
        // Above Tc one state: the denser than rho_c where p lies above the critical isochore's.
        liquid = p > pressure_Trho(T, rho_critical).p;
    }
    const double start = start_density(T, p, liquid, low, high);
    if (!density_on_branch(T, p, low, high, start, r.state)) return Error::no_convergence;
    r.liquid = T < T_critical ? liquid : r.state.rho > rho_critical;
    return r;
}

namespace {

namespace S = States;

int at(S::Quantity q) { return static_cast<int>(q); }

// The state with its reduced sums, for the derivatives: what the Helmholtz equation gives, in
// the form every Helmholtz state is made of.
S::State state_with_derivatives(const State& f) {
    const double T = f.T, rho = f.rho;
    const ReducedPhi& o = f.ideal;
    const ReducedPhi& r = f.residual;
    // f = R T (phi0 + phir): f_rho = R T (1 + delta phir_delta) / rho, f_T = -s,
    // f_rhorho = R T (delta^2 phir_deltadelta - 1) / rho^2,
    // f_rhoT = R (1 + delta phir_delta - delta tau phir_deltatau) / rho,
    // f_TT = R (tau^2 phi0_tautau + tau^2 phir_tautau) / T.
    // In T and rho: p_T = rho R across, p_rho = (d p/d rho)_T; s_T = cv / T, s_rho = -R across / rho;
    // u_T = cv, u_rho = R T delta tau phir_deltatau / rho; h = u + p v; p v = R T (1 + delta phir_delta)
    // with (p v)_T = R across and (p v)_rho = R T (delta phir_delta + delta^2 phir_deltadelta) / rho,
    // from the residual sums alone.
    const double R = R_specific, RT = R * T;
    const double across = 1 + r.d - r.dt;
    const double pv_T = R * across, pv_rho = RT * (r.d + r.dd) / rho;
    const double u_rho = RT * r.dt / rho;
    HelmholtzEvaluation e{};
    e.p = f.p;
    e.h = f.h;
    e.s = f.s;
    e.u = f.u;
    e.cp = f.cp;
    e.cv = f.cv;
    e.w = f.w;
    e.drhodp = 1 / f.dp_drho_T;
    e.f_rho = f.p / (rho * rho);  // RT (1 + delta phir_delta) / rho, without its cancellation
    e.f_T = -f.s;
    e.f_rhorho = RT * (r.dd - 1) / (rho * rho);
    e.f_rhoT = R * across / rho;
    e.f_TT = R * (o.tt + r.tt) / T;
    e.p_T = f.dp_dT_rho;
    e.p_rho = f.dp_drho_T;
    e.s_T = f.cv / T;
    e.s_rho = -(R * across) / rho;
    e.u_T = f.cv;
    e.u_rho = u_rho;
    e.h_T = f.cv + pv_T;
    e.h_rho = u_rho + pv_rho;
    e.pv_T = pv_T;
    e.pv_rho = pv_rho;
    e.p_hi = f.p;
    e.g_hi = f.g;
    S::State st = S::helmholtz_state_of(e, T, rho);
    st.iapws95 = true;
    return st;
}

S::Phase phase_of(double T, double p, double rho, bool liquid) {
    if (T == T_critical && rho == rho_critical) return S::Phase::critical;
    if (T >= T_critical) return p >= p_critical ? S::Phase::supercritical : S::Phase::vapour;
    return liquid ? S::Phase::liquid : S::Phase::vapour;
}

// A saturated state on the line at slope dp/dT: the rates of T and rho along it,
// d rho/d T = (dp/dT - p_T) / p_rho.
S::State saturated_state(const State& phase, double p, double slope, bool liquid) {
    S::State st = as_state(phase, liquid);
    st.p = p;
    st.line_slope = slope;
    st.line_T_rate = 1;
    st.line_y_rate = (slope - st.d_dT[at(S::Quantity::p)]) / st.d_dy[at(S::Quantity::p)];
    return st;
}

S::State pick(const Saturated& line, Side side) {
    const double slope = (line.vapour.s - line.liquid.s) / (1 / line.vapour.rho - 1 / line.liquid.rho);
    if (line.T == T_critical) {
        S::State c = as_state(line.liquid, true);
        c.p = line.p;
        c.phase = S::Phase::critical;
        return c;
    }
    return saturated_state(side == Side::vapour ? line.vapour : line.liquid, line.p, slope, side != Side::vapour);
}

S::State mixture_of(const Saturated& line, double Q) {
    S::State m = S::mixture(pick(line, Side::liquid), pick(line, Side::vapour), Q);
    m.iapws95 = true;
    return m;
}

}  // namespace

S::State as_state(const State& s, bool liquid) {
    S::State st = state_with_derivatives(s);
    st.phase = phase_of(s.T, st.p, s.rho, liquid);
    if (s.T > T_maximum) st.notes |= S::Note::extrapolated;
    return st;
}

namespace {

// The spinodal of one branch at T below Tc: from the saturated density `from` (where the isotherm
// rises) stepping by `factor` towards the other branch until (d p/d rho)_T is no longer positive,
// then by bisection to 1e-12; the density and its pressure. False where no such point is found
// before `limit`.
bool spinodal(double T, double from, double factor, double limit, double& rho, double& p) {
    const TauPowers at_T = tau_powers_at(T);
    double inside = from, outside = from;
    for (int k = 0; k < 400; ++k) {
        const double next = outside * factor;
        if (factor > 1 ? next > limit : next < limit) return false;
        if (!(pressure_Trho(T, next, &at_T).dp_drho_T > 0)) {
            inside = next;
            break;
        }
        outside = next;
    }
    if (inside == from) return false;
    for (int k = 0; k < 100 && std::fabs(inside - outside) > 1e-12 * outside; ++k) {
        const double middle = (inside + outside) / 2;
        (pressure_Trho(T, middle, &at_T).dp_drho_T > 0 ? outside : inside) = middle;
    }
    rho = outside;
    p = pressure_Trho(T, rho, &at_T).p;
    return true;
}

}  // namespace

Result<S::State> exact_metastable_Tp(double T, double p) {
    if (!(T >= T_triple && T < T_critical)) return Error::temperature_out_of_range;
    if (!(p > 0 && p <= p_maximum)) return Error::pressure_out_of_range;
    IF97_TRY(line, saturated_T_trial(T));
    const bool vapour = p > line.p;  // supercooled vapour above the line, superheated liquid below
    double rho_s, p_s;
    const bool found = vapour ? spinodal(T, line.vapour.rho, 1.02, line.liquid.rho, rho_s, p_s)
                              : spinodal(T, line.liquid.rho, 0.998, line.vapour.rho, rho_s, p_s);
    // Beyond the spinodal's pressure the branch has no state.
    if (!found || (vapour ? !(p < p_s) : !(p > p_s))) return Error::pressure_out_of_range;
    State st;
    const double low = vapour ? line.vapour.rho : rho_s, high = vapour ? rho_s : line.liquid.rho;
    const double start = vapour ? std::fmin(p / (R_specific * T), (low + high) / 2) : line.liquid.rho;
    if (!density_on_branch(T, p, low, high, start, st)) return Error::no_convergence;
    S::State out = as_state(st, !vapour);
    out.notes |= vapour ? S::Note::metastable : S::Note::superheated;
    return out;
}

S::Transport transport95(const S::State& st) {
    // Where zeta lies below half of Table 6's reference times T_R / T, Delta chi is negative with
    // either reference (Table 6 is IF97's fit of IAPWS-95's to far better than that): Table 6's is
    // given, the same mu2 = 1 and lambda2 = 0. Elsewhere IAPWS-95's own at T_R (a trial: its
    // (d rho/d p)_T within some 1e-12).
    const double zeta = st.drhodp_T * zeta_per_drhodp;
    double zeta_R = zeta_ref(st.rho);
    if (!(zeta < 0.5 * zeta_R * transport_T_reference / st.T))
        zeta_R = zeta_per_drhodp / trial_Trho(transport_T_reference, st.rho).dp_drho_T;
    const ViscosityAndConductivity both =
        viscosity_and_conductivity_scientific(st.T, st.rho, st.cp, st.cv, st.drhodp_T, zeta_R);
    return {both.mu, both.lambda, both.mu * st.cp / both.lambda, both.mu / st.rho, both.lambda / (st.rho * st.cp)};
}

Result<S::State> exact_state_Tp(double T, double p, Side side) {
    IF97_TRY(r, state_Tp(T, p, side));
    return as_state(r.state, r.liquid);
}

Result<S::State> exact_saturated_T(double T, Side side) {
    IF97_TRY(line, saturated_T(T));
    return pick(line, side);
}

Result<S::State> exact_saturated_p(double p, Side side) {
    IF97_TRY(line, saturated_p(p));
    return pick(line, side);
}

namespace {

struct Given {
    S::Quantity q;
    double value;
};

double value_in(const S::State& st, S::Quantity q) { return S::value_of(st, q); }

// The single-phase state where a and b take their values: Newton's method in (T, ln rho) on the
// state's own derivatives in (T, rho), from (T, rho), each step held within 1 < T and rho > 0 and
// halved where it would leave them. Converged where both steps are below 4 eps, or have stopped
// shrinking below 1e-9 (the values at the trials' rounding).
Result<S::State> newton_pair(Given a, Given b, double T, double rho, bool liquid) {
    int stalled = 0;
    // One step of Newton's method from (T, rho) on the state st's values and derivatives.
    const auto step = [&](const S::State& st, double& dT, double& dl) {
        const double fa = value_in(st, a.q) - a.value, fb = value_in(st, b.q) - b.value;
        const int ia = static_cast<int>(a.q), ib = static_cast<int>(b.q);
        // In (T, ln rho): d/d ln rho = rho d/d rho.
        const double a_T = st.d_dT[ia], a_r = rho * st.d_dy[ia], b_T = st.d_dT[ib], b_r = rho * st.d_dy[ib];
        const double det = a_T * b_r - a_r * b_T;
        if (!(det != 0) || !std::isfinite(det)) return false;
        dT = -(fa * b_r - a_r * fb) / det;
        dl = -(a_T * fb - fa * b_T) / det;
        return true;
    };
    const auto misfit = [&](const S::State& st) {
        return std::fabs(value_in(st, a.q) - a.value) / (std::fabs(a.value) + 1e-300) +
               std::fabs(value_in(st, b.q) - b.value) / (std::fabs(b.value) + 1e-300);
    };
    for (int k = 0; k < 60; ++k) {
        const S::State st = as_state(trial_Trho(T, rho), liquid);
        double dT, dl;
        if (!step(st, dT, dl)) return Error::no_convergence;
        // Steps of at most a tenth of T and a factor of two in rho.
        const double scale = std::fmax(std::fabs(dT) / (0.1 * T), std::fabs(dl) / 0.7);
        if (scale > 1) {
            dT /= scale;
            dl /= scale;
        }
        const double size = std::fmax(std::fabs(dT) / T, std::fabs(dl));
        // Close enough for the exact step below: two steps below 1e-9 (Newton's method doubles its
        // digits each step, so the second lands within the trials' rounding; a value nearly
        // independent of rho or T, as h of a dilute gas along its isotherm or p of a liquid in T,
        // is fixed only to some 1e-12 by the trials, and further steps would wander there).
        if (size <= 1e-9) ++stalled;
        if (size <= 4 * eps || stalled >= 2) {
            // Converged on the trials: the exact state there, and one more step on its own
            // values where that lands nearer to them.
            const S::State exact = as_state(state_Trho(T, rho), liquid);
            if (!step(exact, dT, dl)) return exact;
            const double T2 = T + dT, rho2 = rho * elementary::exp(dl);
            if (T2 == T && rho2 == rho) return exact;
            const S::State next = as_state(state_Trho(T2, rho2), liquid);
            return misfit(next) < misfit(exact) ? next : exact;
        }
        T += dT;
        rho *= elementary::exp(dl);
        if (!(T >= 200 && T <= 3000)) return Error::no_convergence;
    }
    return Error::no_convergence;
}

// The two quantities of a pair; for (h,Q) and (s,Q) the first alone (has_second false).
void quantities_of(S::Pair pair, S::Quantity& first, S::Quantity& second, bool& has_second) {
    using Q = S::Quantity;
    first = second = Q::T;
    has_second = true;
    switch (pair) {
        case S::Pair::Tp: first = Q::T, second = Q::p; return;
        case S::Pair::ph: first = Q::p, second = Q::h; return;
        case S::Pair::ps: first = Q::p, second = Q::s; return;
        case S::Pair::hs: first = Q::h, second = Q::s; return;
        case S::Pair::Th: first = Q::T, second = Q::h; return;
        case S::Pair::Ts: first = Q::T, second = Q::s; return;
        case S::Pair::pv: first = Q::p, second = Q::v; return;
        case S::Pair::prho: first = Q::p, second = Q::rho; return;
        case S::Pair::Tv: first = Q::T, second = Q::v; return;
        case S::Pair::Trho: first = Q::T, second = Q::rho; return;
        case S::Pair::uv: first = Q::u, second = Q::v; return;
        case S::Pair::urho: first = Q::u, second = Q::rho; return;
        case S::Pair::pu: first = Q::p, second = Q::u; return;
        case S::Pair::hQ: first = Q::h, second = Q::h, has_second = false; return;
        case S::Pair::sQ: first = Q::s, second = Q::s, has_second = false; return;
        case S::Pair::pQ: first = Q::p, second = Q::p, has_second = false; return;
        case S::Pair::TQ: first = Q::T, second = Q::T, has_second = false; return;
    }
}

// A pair of p with h, s, v or rho, or of T with s: along an isobar each rises (rho falls) with T
// through both phases, along an isotherm s falls with p through both (not so h, whose liquid lies
// above h' as p rises: (T,h) can have several states, found from IF97's, below). Below the critical point IAPWS-95's
// saturated states at p or T decide the mixture (the value between the saturated ones) or the side; the single phase by
// newton_pair from IF97's state of the pair where it has one (else from the saturated state of the side, or the
// critical isochore above).
Result<S::State> line_pair(S::Pair pair, double a, double b) {
    S::Quantity qa = S::Quantity::p, qb = S::Quantity::p;
    bool has_second = true;
    quantities_of(pair, qa, qb, has_second);
    const Given first{qa, a}, second{qb, b};
    const bool by_T = first.q == S::Quantity::T;
    const bool below = by_T ? a < T_critical : a < p_critical;
    double T = 0, rho = 0;
    bool liquid = false, have_start = false;
    // Below 640 K IF97's saturated states sort most values without IAPWS-95's equilibrium: one
    // beyond them by a margin (IF97 lies within some 1e-3 of IAPWS-95 there) is on that side, and
    // IF97's state of the pair on that side is the start.
    bool sorted = false;
    if (below && (by_T ? a < sort_T_maximum_of_pairs : a < psat97(sort_T_maximum_of_pairs).value())) {
        const Result<S::State> l97 = by_T ? S::saturated_T(a, Side::liquid) : S::saturated_p(a, Side::liquid);
        const Result<S::State> v97 = by_T ? S::saturated_T(a, Side::vapour) : S::saturated_p(a, Side::vapour);
        const Result<S::State> if97 = S::pair_state(pair, a, b);
        if (l97.ok() && v97.ok() && if97.ok() && if97.value().phase != S::Phase::two_phase) {
            const double x_l = value_in(l97.value(), second.q), x_v = value_in(v97.value(), second.q);
            // For h and s 1 % of the span; for v and rho (which differ by orders of magnitude
            // between the phases) 1 % of each end's own value.
            const bool volumetric = second.q == S::Quantity::v || second.q == S::Quantity::rho;
            const double margin_l = 0.01 * (volumetric ? std::fabs(x_l) : std::fabs(x_v - x_l));
            const double margin_v = 0.01 * (volumetric ? std::fabs(x_v) : std::fabs(x_v - x_l));
            const bool rising = x_v > x_l;
            const bool below_both = rising ? b < x_l - margin_l : b > x_l + margin_l;
            const bool beyond_both = rising ? b > x_v + margin_v : b < x_v - margin_v;
            if ((below_both && if97.value().phase == S::Phase::liquid) ||
                (beyond_both && if97.value().phase == S::Phase::vapour)) {
                liquid = below_both;
                T = if97.value().T;
                rho = if97.value().rho;
                sorted = have_start = true;
            }
        }
    }
    if (below && !sorted) {
        IF97_TRY(trial_line, by_T ? saturated_T_trial(a) : saturated_p_trial(a));
        Saturated line = trial_line;
        S::State l = pick(line, Side::liquid), v = pick(line, Side::vapour);
        double x_l = value_in(l, second.q), x_v = value_in(v, second.q);
        const auto close = [&](double x) { return std::fabs(b - x) <= near_line * std::fabs(x); };
        if ((b - x_l) * (b - x_v) <= 0 || close(x_l) || close(x_v)) {
            // The mixture, or close to a saturated state: the exact states decide and make it.
            line = completed(trial_line);
            l = pick(line, Side::liquid);
            v = pick(line, Side::vapour);
            x_l = value_in(l, second.q);
            x_v = value_in(v, second.q);
        }
        const bool rising = x_v > x_l;  // h, s and v rise from the liquid to the vapour, rho falls
        if ((b - x_l) * (b - x_v) <= 0) {
            const double Q = second.q == S::Quantity::rho
                                 ? (1 / b - 1 / line.liquid.rho) / (1 / line.vapour.rho - 1 / line.liquid.rho)
                                 : (b - x_l) / (x_v - x_l);
            return mixture_of(line, Q);
        }
        liquid = rising ? b < x_l : b > x_l;
        T = liquid ? l.T : v.T;
        rho = liquid ? l.rho : v.rho;
        have_start = true;
    }
    if (!sorted) {
        const Result<S::State> if97 = S::pair_state(pair, a, b);
        if (if97.ok() && if97.value().phase != S::Phase::two_phase &&
            (!below || (if97.value().phase == S::Phase::liquid) == liquid)) {
            T = if97.value().T;
            rho = if97.value().rho;
            have_start = true;
        }
        if (!have_start) {
            if (!if97.ok()) return if97.error();
            T = by_T ? a : T_critical * 1.1;
            rho = rho_critical;
        }
    }
    IF97_TRY(st, newton_pair(first, second, T, rho, liquid));
    if (!(st.T >= T_triple && st.T <= T_extrapolation_maximum)) return Error::temperature_out_of_range;
    const double p_max = st.T > T_maximum ? p_extrapolation_maximum : p_maximum;
    if (!(st.p > 0 && st.p <= p_max)) return Error::pressure_out_of_range;
    S::State out = st;
    out.phase = phase_of(st.T, st.p, st.rho, liquid);
    return out;
}

// ---------------------------------------------------------------------------------------------
// The other pairs, and every state of a pair: IF97's states of the pair as starts, each moved
// onto IAPWS-95.

// The value of a quantity in a state of the equation.
double raw_value(const State& s, S::Quantity q) {
    switch (q) {
        case S::Quantity::p: return s.p;
        case S::Quantity::T: return s.T;
        case S::Quantity::v: return 1 / s.rho;
        case S::Quantity::u: return s.u;
        case S::Quantity::h: return s.h;
        case S::Quantity::s: return s.s;
        case S::Quantity::rho: return s.rho;
    }
    return HUGE_VAL;
}

// The quality at which the mixture of the saturated states l and v has the value x of q (the
// mixture's volume, u, h and s are the quality's means of the phases'; its density the inverse
// of its volume).
// A value within 4 ulps of a saturated one is that state (quality 0 or 1).
double quality_of(const State& l, const State& v, S::Quantity q, double x) {
    if (q == S::Quantity::rho) {
        q = S::Quantity::v;
        x = 1 / x;
    }
    const double x_l = raw_value(l, q), x_v = raw_value(v, q);
    if (std::fabs(x - x_l) <= 8 * eps * std::fabs(x_l)) return 0;
    if (std::fabs(x - x_v) <= 8 * eps * std::fabs(x_v)) return 1;
    return (x - x_l) / (x_v - x_l);
}

// The two-phase state of IAPWS-95 where the pair takes its values, from IF97's temperature T0:
// at T or p given, the line there and the quality of the other value; otherwise the temperature
// where the first value's quality is the second's (or the quality given), by secant steps on the
// trials' lines, the line there made exact. No state where the quality lies outside [0, 1].
Result<S::State> mixture95(S::Pair pair, double a, double b, double T0) {
    S::Quantity first = S::Quantity::T, second = S::Quantity::T;
    bool has_second = false;
    quantities_of(pair, first, second, has_second);
    if (first == S::Quantity::T || first == S::Quantity::p) {
        IF97_TRY(line, first == S::Quantity::T ? saturated_T(a) : saturated_p(a));
        const double Q = quality_of(line.liquid, line.vapour, second, b);
        if (!(Q >= 0 && Q <= 1)) return Error::no_convergence;
        return mixture_of(line, Q);
    }
    // The critical point itself: the values of its state (the line's end, where both phases are
    // one and no quality is defined).
    {
        static const Saturated critical = saturated_T(T_critical).value();  // a constant state
        if (raw_value(critical.liquid, first) == a && (!has_second || raw_value(critical.liquid, second) == b))
            return mixture_of(critical, has_second ? 0.0 : b);
    }
    const auto misfit = [&](const Saturated& line) {
        const double Q = quality_of(line.liquid, line.vapour, first, a);
        return has_second ? Q - quality_of(line.liquid, line.vapour, second, b) : Q - b;
    };
    // The mixture on the exact line found; none where its quality lies outside [0, 1] or the
    // values are not met.
    const auto mixture_at = [&](const Saturated& line) -> Result<S::State> {
        const double Q = has_second ? quality_of(line.liquid, line.vapour, first, a) : b;
        if (!(Q >= 0 && Q <= 1) || !(std::fabs(misfit(line)) <= 1e-9)) return Error::no_convergence;
        return mixture_of(line, Q);
    };
    const auto misfit_at = [&](double T, double& f) {
        const Result<Saturated> line = saturated_T_trial(T);
        if (!line.ok()) return false;
        f = misfit(line.value());
        return std::isfinite(f);
    };
    // Newton's method first, from IF97's temperature (within some 1e-3 K of the root), each line
    // started from the last one's densities, the slope by a difference over 1e-6 K: within the
    // trials' rounding in three or four steps; then one step on the exact line, with the trials'
    // slope. Near Tc (within 1 K), or where Newton's method does not settle, the bracket below.
    const double T_newton_maximum = T_critical - 1;
    double T_b = 0;
    bool settled = false;
    if (T0 < T_newton_maximum) {
        double T = std::fmax(T0, T_triple), slope = 0;
        Result<Saturated> line = saturated_T_trial(T);
        for (int k = 0; k < 12 && line.ok(); ++k) {
            const double f = misfit(line.value());
            const double h = T + 1e-6 < T_newton_maximum ? 1e-6 : -1e-6;
            const Result<Saturated> beside =
                saturated_T_trial_from(T + h, line.value().liquid.rho, line.value().vapour.rho);
            if (!beside.ok()) break;
            slope = (misfit(beside.value()) - f) / h;
            const double step = -f / slope;
            if (!std::isfinite(step)) break;
            if (std::fabs(step) <= 1e-10 * T) {
                settled = true;
                break;
            }
            const double next =
                std::fmin(std::fmax(T + std::fmax(-2.0, std::fmin(2.0, step)), T_triple), T_newton_maximum);
            if (next == T) break;
            line = saturated_T_trial_from(next, line.value().liquid.rho, line.value().vapour.rho);
            T = next;
        }
        if (settled) {
            IF97_TRY(exact, saturated_T(T));
            const double T2 = T - misfit(exact) / slope;
            Saturated chosen = exact;
            if (T2 != T && T2 >= T_triple && T2 < T_newton_maximum) {
                IF97_TRY(exact2, saturated_T(T2));
                if (std::fabs(misfit(exact2)) < std::fabs(misfit(exact))) chosen = exact2;
            }
            return mixture_at(chosen);
        }
    }
    if (!settled) {
        // The root bracketed (from IF97's temperature, steps doubling towards the smaller misfit),
        // then closed by regula falsi (Illinois), with a bisection wherever a step leaves the bracket
        // wider than half: the misfit grows without bound towards Tc, where a plain secant wanders.
        const double T_high = std::nextafter(T_critical, 0.0);
        double T_a = std::fmin(std::fmax(T0, T_triple), T_high), f_a;
        if (!misfit_at(T_a, f_a)) return Error::no_convergence;
        T_b = T_a;
        double f_b = f_a;
        double step = 0.01;
        // A misfit already at the trials' rounding (the root on an end of the line, 273.16 K): to the
        // exact steps.
        for (int k = 0; k < 60 && (f_a > 0) == (f_b > 0); ++k) {
            if (std::fabs(f_a) <= 1e-12) {
                f_a = 0;
                break;
            }
            double f_up, f_down;
            const double up = std::fmin(T_a + step, T_high), down = std::fmax(T_a - step, T_triple);
            if (!misfit_at(up, f_up) || !misfit_at(down, f_down)) return Error::no_convergence;
            if ((f_up > 0) != (f_a > 0)) {
                T_b = up;
                f_b = f_up;
            } else if ((f_down > 0) != (f_a > 0)) {
                T_b = down;
                f_b = f_down;
            } else if (std::fabs(f_up) < std::fabs(f_a) || std::fabs(f_down) < std::fabs(f_a)) {
                const bool towards_up = std::fabs(f_up) < std::fabs(f_down);
                T_a = towards_up ? up : down;
                f_a = towards_up ? f_up : f_down;
                step *= 2;
            } else {
                step /= 4;  // the least misfit lies within a step: look closer
            }
            if (step < 1e-14 * T_a) return Error::no_convergence;
        }
        if (f_a == 0) {
            T_b = T_a;
        } else {
            if ((f_a > 0) == (f_b > 0)) return Error::no_convergence;
            int same_end = 0;
            for (int k = 0; k < 200 && std::fabs(T_b - T_a) > 1e-10 * T_a; ++k) {
                double next = T_b - f_b * (T_b - T_a) / (f_b - f_a);
                if (!(next > std::fmin(T_a, T_b) && next < std::fmax(T_a, T_b))) next = (T_a + T_b) / 2;
                double f_next;
                if (!misfit_at(next, f_next)) return Error::no_convergence;
                if (f_next == 0) {
                    T_b = next;
                    break;
                }
                if ((f_next > 0) == (f_b > 0)) {
                    // The far end stays: halve its misfit (Illinois), or bisect where that is slow.
                    f_a /= 2;
                    T_b = next;
                    f_b = f_next;
                    if (++same_end >= 2) {
                        const double middle = (T_a + T_b) / 2;
                        double f_middle;
                        if (!misfit_at(middle, f_middle)) return Error::no_convergence;
                        if ((f_middle > 0) == (f_b > 0)) {
                            T_b = middle;
                            f_b = f_middle;
                        } else {
                            T_a = middle;
                            f_a = f_middle;
                        }
                        same_end = 0;
                    }
                } else {
                    T_a = T_b;
                    f_a = f_b;
                    T_b = next;
                    f_b = f_next;
                    same_end = 0;
                }
            }
            if (std::fabs(f_a) < std::fabs(f_b)) T_b = T_a;
        }
        // The last steps by secant on the exact lines (the trials' misfit carries their rounding, near
        // Tc some 1e-8), from the trials' root and a neighbour 1e-10 of it away.
        const auto exact_misfit_at = [&](double T, double& f) {
            const Result<Saturated> line = saturated_T(T);
            if (!line.ok()) return false;
            f = misfit(line.value());
            return std::isfinite(f);
        };
        {
            double T_c = T_b, f_c;
            double T_d = T_c < T_high - 1e-10 * T_c ? T_c + 1e-10 * T_c : T_c - 1e-10 * T_c, f_d;
            if (!exact_misfit_at(T_c, f_c) || !exact_misfit_at(T_d, f_d)) return Error::no_convergence;
            for (int k = 0; k < 8 && f_d != 0 && f_d != f_c; ++k) {
                const double next = std::fmin(std::fmax(T_d - f_d * (T_d - T_c) / (f_d - f_c), T_triple), T_high);
                T_c = T_d;
                f_c = f_d;
                T_d = next;
                if (!exact_misfit_at(T_d, f_d)) return Error::no_convergence;
                if (std::fabs(T_d - T_c) <= 4 * eps * T_d) break;
            }
            T_b = std::fabs(f_d) <= std::fabs(f_c) ? T_d : T_c;
        }
    }
    IF97_TRY(line, saturated_T(T_b));
    return mixture_at(line);
}

// IF97's state s97 of a pair moved onto IAPWS-95: a two-phase one by mixture95 (where IAPWS-95
// has no mixture there, the single phase beside the line, from the saturated state of IF97's
// nearer side); a single-phase one by newton_pair, and where that lands inside IAPWS-95's dome
// (its density between the saturated ones at its T), the mixture instead.
Result<S::State> moved(S::Pair pair, double a, double b, const S::State& s97) {
    S::Quantity first = S::Quantity::T, second = S::Quantity::T;
    bool has_second = false;
    quantities_of(pair, first, second, has_second);
    double T = s97.T, rho = s97.rho;
    bool liquid = s97.phase == S::Phase::liquid;
    if (!has_second) return mixture95(pair, a, b, s97.T);  // (h,Q), (s,Q): on the line, whatever IF97's phase
    if (s97.phase == S::Phase::two_phase) {
        const Result<S::State> m = mixture95(pair, a, b, s97.T);
        if (m.ok()) return m;
        IF97_TRY(line, saturated_T_trial(s97.T));
        liquid = s97.Q < 0.5;
        rho = liquid ? line.liquid.rho : line.vapour.rho;
    }
    IF97_TRY(st, newton_pair({first, a}, {second, b}, T, rho, liquid));
    if (st.T < T_critical && st.T >= T_triple) {
        IF97_TRY(line, saturated_T_trial(st.T));
        // (The trials' saturated densities lie within some 1e-12 of the exact ones: a state that
        // close to one is that side's.)
        if (st.rho < line.liquid.rho * (1 - 1e-9) && st.rho > line.vapour.rho * (1 + 1e-9))
            return mixture95(pair, a, b, st.T);
        liquid = st.rho >= line.liquid.rho;
    }
    if (!(st.T >= T_triple && st.T <= T_extrapolation_maximum)) return Error::temperature_out_of_range;
    if (!(st.p > 0 && st.p <= (st.T > T_maximum ? p_extrapolation_maximum : p_maximum)))
        return Error::pressure_out_of_range;
    S::State out = st;
    out.phase = phase_of(st.T, st.p, st.rho, liquid);
    return out;
}

// A start for a pair where IF97 has none: of the trials on a grid over IAPWS-95's range (T from
// 273.16 K to 2273.15 K, rho from 1e-3 to 1400 kg/m3, single phase), the nearest in the pair's
// values (their relative distances summed).
bool grid_start(S::Pair pair, double a, double b, S::PairStates& out) {
    S::Quantity first = S::Quantity::T, second = S::Quantity::T;
    bool has_second = false;
    quantities_of(pair, first, second, has_second);
    if (!has_second) return false;
    double best = HUGE_VAL;
    State chosen{};
    for (double T = T_triple; T <= T_extrapolation_maximum; T *= 1.15)
        for (double rho = 1e-3; rho <= 1400; rho *= 2.5) {
            const State s = trial_Trho(T, rho);
            if (!(s.dp_drho_T > 0 && s.p > 0)) continue;
            const double d = std::fabs(raw_value(s, first) / a - 1) + std::fabs(raw_value(s, second) / b - 1);
            if (d < best) {
                best = d;
                chosen = s;
            }
        }
    if (!(best < HUGE_VAL)) return false;
    out = S::PairStates{};
    S::State st = as_state(chosen, chosen.rho > rho_critical);
    out.state[out.count++] = st;
    return true;
}

bool same_state(const S::State& x, const S::State& y) {
    return std::fabs(x.T - y.T) <= 1e-9 * x.T && std::fabs(x.rho - y.rho) <= 1e-9 * x.rho;
}

Result<S::State> one_state(S::Pair pair, double a, double b, Side side);

// The pairs of one state each ((T,p) on the saturation line has the side's), which one_state gives.
bool one_state_pair(S::Pair pair) {
    return pair == S::Pair::Tp || pair == S::Pair::TQ || pair == S::Pair::pQ || pair == S::Pair::Tv ||
           pair == S::Pair::Trho;
}
// The pairs one_state also solves from IAPWS-95's own saturated states (line_pair).
bool line_pair_of(S::Pair pair) {
    return pair == S::Pair::ph || pair == S::Pair::ps || pair == S::Pair::Ts || pair == S::Pair::pv ||
           pair == S::Pair::prho;
}

}  // namespace

namespace {

// Every state of the pair from IF97's (exact_pair_states), or (first_only) the first alone: the
// first of IF97's states that moves onto IAPWS-95, the same state as every state's first.
Error states_from_if97(S::Pair pair, double a, double b, Side side, S::PairStates& out, bool first_only) {
    out.count = 0;
    if (one_state_pair(pair)) {
        const Result<S::State> r = one_state(pair, a, b, side);
        if (!r.ok()) return r.error();
        out.state[out.count++] = r.value();
        return Error::none;
    }
    S::PairStates starts;
    const Error e = S::pair_states(pair, a, b, side, starts);
    if (e != Error::none) {
        // IF97 has no state there, but IAPWS-95 may (its values differ by up to some 1e-3 near
        // the ends of IF97's ranges, beside the saturation line): IF97's states of a value
        // nudged by 1e-4, 1e-3 or 1e-2 of itself, either way, as the starts.
        bool nudged = false;
        for (double by : {1e-4, 1e-3, 1e-2}) {
            for (const double f : {1 + by, 1 - by}) {
                for (const bool second : {true, false}) {
                    starts = S::PairStates{};
                    nudged = S::pair_states(pair, second ? a : a * f, second ? b * f : b, side, starts) == Error::none;
                    if (nudged) break;
                }
                if (nudged) break;
            }
            if (nudged) break;
        }
        if (!nudged) {
            // Beyond IF97's ranges (above 1073.15 K at more than 50 MPa, or above 100 MPa): the
            // state of a grid in (T, rho) over IAPWS-95's range whose values lie nearest.
            if (!grid_start(pair, a, b, starts)) return e;
        }
    }
    Error first_error = Error::no_convergence;
    for (int i = 0; i < starts.count; ++i) {
        const Result<S::State> r = moved(pair, a, b, starts.state[i]);
        if (!r.ok()) {
            if (out.count == 0 && first_error == Error::no_convergence) first_error = r.error();
            continue;
        }
        bool seen = false;
        for (int j = 0; j < out.count; ++j) seen = seen || same_state(out.state[j], r.value());
        if (!seen) out.state[out.count++] = r.value();
        if (first_only) break;
    }
    return out.count > 0 ? Error::none : first_error;
}

}  // namespace

Error exact_pair_states(S::Pair pair, double a, double b, Side side, S::PairStates& out) {
    return states_from_if97(pair, a, b, side, out, false);
}

Result<S::State> exact_pair_state(S::Pair pair, double a, double b, Side side, S::Root root) {
    if ((one_state_pair(pair) || line_pair_of(pair)) && root == S::Root::first) {
        const Result<S::State> r = one_state(pair, a, b, side);
        // Where IF97's pair has no state for a start (beyond its range), the general way.
        if (r.ok() || one_state_pair(pair)) return r;
    }
    S::PairStates all;
    const Error e = states_from_if97(pair, a, b, side, all, root == S::Root::first);
    if (e != Error::none) return e;
    if (root == S::Root::first || all.count == 1) return all.state[0];
    // The lower or the higher of the path's variable: T, or p for the pairs with T (as IF97's).
    const bool by_pressure = pair == S::Pair::Th || pair == S::Pair::Ts || pair == S::Pair::Tv || pair == S::Pair::Trho;
    int chosen = 0;
    for (int i = 1; i < all.count; ++i) {
        const double x = by_pressure ? all.state[i].p : all.state[i].T;
        const double y = by_pressure ? all.state[chosen].p : all.state[chosen].T;
        if (root == S::Root::lower ? x < y : x > y) chosen = i;
    }
    return all.state[chosen];
}

namespace {

Result<S::State> one_state(S::Pair pair, double a, double b, Side side) {
    switch (pair) {
        case S::Pair::Tp: return exact_state_Tp(a, b, side);
        case S::Pair::TQ:
        case S::Pair::pQ: {
            if (!(b >= 0 && b <= 1)) return Error::quality_out_of_range;
            IF97_TRY(line, pair == S::Pair::TQ ? saturated_T(a) : saturated_p(a));
            return mixture_of(line, b);
        }
        case S::Pair::Tv:
        case S::Pair::Trho: {
            const double T = a, rho = pair == S::Pair::Tv ? 1 / b : b;
            if (!(T >= T_triple && T <= T_extrapolation_maximum)) return Error::temperature_out_of_range;
            if (!(rho > 0 && rho <= 1500))
                return pair == S::Pair::Tv ? Error::volume_out_of_range : Error::density_out_of_range;
            Line97 sorted{};
            const double p_max = T > T_maximum ? p_extrapolation_maximum : p_maximum;
            if (T < T_critical && line97(T, sorted)) {
                // On a stable or metastable branch (beyond the densities 3 % inside IF97's saturated
                // ones, short of the spinodals) p rises with rho: a pressure 1 % beyond psat97 there
                // lies beyond the saturated state, a single phase.
                const State f = state_Trho(T, rho);
                const bool liquid = rho > (1 - density_margin) * sorted.rho_l && f.p > (1 + pressure_margin) * sorted.p;
                const bool vapour = rho < (1 + density_margin) * sorted.rho_v && f.p < (1 - pressure_margin) * sorted.p;
                if (liquid || vapour) {
                    S::State st = as_state(f, liquid);
                    if (!(st.p > 0 && st.p <= p_max)) return Error::pressure_out_of_range;
                    return st;
                }
            }
            if (T < T_critical) {
                IF97_TRY(trial_line, saturated_T_trial(T));
                if (rho < trial_line.liquid.rho && rho > trial_line.vapour.rho) {
                    // Inside the dome: the mixture of the same volume.
                    const Saturated line = completed(trial_line);
                    const double Q = (1 / rho - 1 / line.liquid.rho) / (1 / line.vapour.rho - 1 / line.liquid.rho);
                    return mixture_of(line, Q);
                }
                S::State st = as_state(state_Trho(T, rho), rho >= trial_line.liquid.rho);
                if (!(st.p > 0 && st.p <= p_max)) return Error::pressure_out_of_range;
                return st;
            }
            S::State st = as_state(state_Trho(T, rho), rho > rho_critical);
            if (!(st.p > 0 && st.p <= p_max)) return Error::pressure_out_of_range;
            return st;
        }
        case S::Pair::ph:
        case S::Pair::ps:
        case S::Pair::Ts:
        case S::Pair::pv:
        case S::Pair::prho: return line_pair(pair, a, b);
        default: break;
    }
    return Error::no_convergence;
}

}  // namespace

}  // namespace IF97::IAPWS95
