#include "if97/states/pairs.hpp"

#include <cmath>
#include <limits>

#include "if97/backwards/hs_equations.hpp"
#include "if97/backwards/region_px.hpp"
#include "if97/constants.hpp"
#include "if97/saturation.hpp"
#include "if97/states/states.hpp"

namespace IF97::States {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Steps of the search along an isobar: Newton converges in a handful, and bisection of the widest
// bracket (273.15 K to 1073.15 K) reaches one ulp of T in about 60.
constexpr int isobar_steps = 200;

double given_of(const State& st, InputKind kind) { return kind == InputKind::enthalpy ? st.h : st.s; }
// (d x/d T)_p: cp, or cp / T for the entropy.
double slope_of(const State& st, InputKind kind) { return kind == InputKind::enthalpy ? st.cp : st.cp / st.T; }

// The single-phase state on `side` of the saturation line (none above the critical pressure) at
// pressure p whose x is the given one, its temperature within [low, high], started at `guess`.
// x rises with T along an isobar (cp > 0), so the residual's sign says which end of the bracket a
// trial temperature replaces.
Result<State> on_isobar(double p, double x, InputKind kind, Side side, double low, double high, double guess) {
    double T = guess < low ? low : guess > high ? high : guess;
    bool have_best = false;
    State best;
    double best_residual = 0;
    for (int step = 0; step < isobar_steps; ++step) {
        IF97_TRY(st, state_Tp_held(T, p, side));
        const double residual = given_of(st, kind) - x;
        if (!have_best || std::fabs(residual) < std::fabs(best_residual)) {
            best = st;
            best_residual = residual;
            have_best = true;
        }
        // Reproduced within a few ulps: done.
        if (std::fabs(residual) <= 4 * std::numeric_limits<double>::epsilon() * std::fabs(x)) return best;
        if (residual < 0) low = T;
        if (residual > 0) high = T;
        if (residual == 0 || !(high - low > 2 * std::numeric_limits<double>::epsilon() * high)) return best;
        double next = T - residual / slope_of(st, kind);
        if (!(next > low && next < high)) next = low + (high - low) / 2;
        // A step below one ulp of T: no nearer temperature to try.
        if (std::fabs(next - T) <= std::numeric_limits<double>::epsilon() * T) return best;
        T = next;
    }
    return Error::no_convergence;
}

}  // namespace

State mixture(const State& liquid, const State& vapour, double Q) {
    if (Q == 0 || Q == 1) {
        State saturated = Q == 0 ? liquid : vapour;
        saturated.Q = Q;
        return saturated;
    }
    State m;
    m.region = Region::two_phase;
    m.phase = Phase::two_phase;
    m.T = liquid.T;
    m.p = liquid.p;
    m.v = liquid.v + Q * (vapour.v - liquid.v);
    m.rho = 1 / m.v;
    m.u = liquid.u + Q * (vapour.u - liquid.u);
    m.h = liquid.h + Q * (vapour.h - liquid.h);
    m.s = liquid.s + Q * (vapour.s - liquid.s);
    m.cp = m.cv = m.w = m.drhodp_T = nan;
    for (double& f : m.fundamental) f = nan;
    for (int i = 0; i < quantity_count; ++i) m.d_dT[i] = m.d_dy[i] = nan;
    m.Q = Q;
    return m;
}

Result<State> state_pX(double p, double x, InputKind kind) {
    IF97_TRY(backward, Backwards::backward_T_and_region(p, x, kind));
    const double T_guess = backward.T;
    if (p >= p_critical) return on_isobar(p, x, kind, Side::none, T_minimum, T_maximum, T_guess);
    IF97_TRY(T_s, Tsat97(p));
    IF97_TRY(liquid, saturated_p(p, Side::liquid));
    IF97_TRY(vapour, saturated_p(p, Side::vapour));
    const double x_liquid = given_of(liquid, kind), x_vapour = given_of(vapour, kind);
    if (x < x_liquid) return on_isobar(p, x, kind, Side::liquid, T_minimum, T_s, T_guess);
    if (x > x_vapour) return on_isobar(p, x, kind, Side::vapour, T_s, T_maximum, T_guess);
    if (x == x_liquid) return mixture(liquid, vapour, 0);
    if (x == x_vapour) return mixture(liquid, vapour, 1);
    return mixture(liquid, vapour, (x - x_liquid) / (x_vapour - x_liquid));
}

Result<State> state_hs(double h, double s) {
    IF97_TRY(p, Backwards::backward_hs(Backwards::HSOutput::pressure, h, s));
    return state_pX(p, h, InputKind::enthalpy);
}

Result<State> state_pQ(double p, double Q) {
    if (!(p >= p_minimum && p <= p_critical)) return Error::pressure_out_of_range;
    if (!(Q >= 0 && Q <= 1)) return Error::quality_out_of_range;
    IF97_TRY(liquid, saturated_p(p, Side::liquid));
    IF97_TRY(vapour, saturated_p(p, Side::vapour));
    return mixture(liquid, vapour, Q);
}

Result<State> state_TQ(double T, double Q) {
    if (!(T >= T_minimum && T <= T_critical)) return Error::temperature_out_of_range;
    if (!(Q >= 0 && Q <= 1)) return Error::quality_out_of_range;
    IF97_TRY(liquid, saturated_T(T, Side::liquid));
    IF97_TRY(vapour, saturated_T(T, Side::vapour));
    return mixture(liquid, vapour, Q);
}

}  // namespace IF97::States
