/*
 * Joins the two saturated states at one temperature into a wet state and goes back again. mixture
 * interpolates v, u, h and s linearly in the quality Q, and quality_of inverts that rule, so a Q
 * found from a given value reproduces it. Both take the liquid first and the vapour second, at the
 * same T and p, as saturated_both delivers them.
 */
#include "if97/states/pair_support.hpp"

#include <initializer_list>

#include "if97/industrial/saturation/saturation.hpp"
#include "if97/states/states.hpp"

namespace IF97::States {

Error out_of_range(Quantity q) {
    switch (q) {
        case Quantity::h: return Error::enthalpy_out_of_range;
        case Quantity::s: return Error::entropy_out_of_range;
        case Quantity::v: return Error::volume_out_of_range;
        case Quantity::rho: return Error::density_out_of_range;
        case Quantity::u: return Error::internal_energy_out_of_range;
        case Quantity::T: return Error::temperature_out_of_range;
        case Quantity::p: return Error::pressure_out_of_range;
    }
    return Error::no_finite_result;
}

// The chain rule with p tied to T: the change at constant p, plus the change at constant T times
// the line's dp/dT.
double along_line(const State& st, Quantity q, double dp_dT) {
    return partial(st, q, Quantity::T, Quantity::p) + partial(st, q, Quantity::p, Quantity::T) * dp_dT;
}

Result<SaturatedPair> saturated_both(double T) {
    SaturatedPair both;
    const Error e = saturated_T_both(T, both.liquid, both.vapour);
    if (e != Error::none) return e;
    return both;
}

double quality_of(Quantity q, double x, const State& l, const State& v) {
    // Volume, not density, is linear in Q. With l.v = 0.001, v.v = 0.201 and rho = 10, Q is (0.1 -
    // 0.001) / 0.2 = 0.495.
    if (q == Quantity::rho) return (1 / x - l.v) / (v.v - l.v);
    const double xl = value_of(l, q), xv = value_of(v, q);
    // Not clamped: an x beyond the saturated values gives a Q below 0 or above 1.
    return (x - xl) / (xv - xl);
}

bool off_the_line(double p, double T, double T_saturation) {
    // Negated so that a NaN pressure also returns true.
    if (!(p >= p_minimum && p < p_critical)) return true;
    if (!std::isnan(T_saturation)) return std::fabs(T - T_saturation) > off_the_line_margin;
    const Result<double> T_s = Tsat97(p);
    // When Tsat97 fails the answer is false, so a single phase is not taken as certain.
    return T_s.ok() && std::fabs(T - T_s.value()) > off_the_line_margin;
}

State mixture(const State& liquid, const State& vapour, double Q) {
    // Only an exact 0 or 1 keeps the phase's own cp, cv and w; any other Q gets NaN there.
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
    m.Q = Q;
    // The mixture's variables are T and Q: x = x' + Q (x'' - x') for x = v, u, h, s, each saturated
    // state moving along the line (saturated_rate), the pressure the line's, psat97(T).
    m.line_slope = liquid.line_slope;
    m.line_T_rate = 1;
    m.line_y_rate = 0;
    const auto set = [&](Quantity q, double by_T, double by_Q) {
        m.d_dT[static_cast<int>(q)] = by_T;
        m.d_dy[static_cast<int>(q)] = by_Q;
    };
    set(Quantity::T, 1, 0);
    set(Quantity::p, liquid.line_slope, 0);
    for (Quantity q : {Quantity::v, Quantity::u, Quantity::h, Quantity::s}) {
        const double rate_l = saturated_rate(liquid, q), rate_v = saturated_rate(vapour, q);
        set(q, rate_l + Q * (rate_v - rate_l), value_of(vapour, q) - value_of(liquid, q));
    }
    // Since rho = 1/v, d rho = -rho^2 dv; this reads the v rates, so it must follow the loop.
    const int v = static_cast<int>(Quantity::v);
    set(Quantity::rho, -(m.rho * m.rho) * m.d_dT[v], -(m.rho * m.rho) * m.d_dy[v]);
    // Product rule for p v; p does not depend on Q, so pv_dy has one term.
    m.pv_dT = liquid.line_slope * m.v + m.p * m.d_dT[v];
    m.pv_dy = m.p * m.d_dy[v];
    return m;
}

}  // namespace IF97::States
