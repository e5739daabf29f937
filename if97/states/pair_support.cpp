#include "if97/states/pair_support.hpp"

#include "if97/saturation.hpp"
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

double along_line(const State& st, Quantity q, double dp_dT) {
    return partial(st, q, Quantity::T, Quantity::p) + partial(st, q, Quantity::p, Quantity::T) * dp_dT;
}

Result<SaturatedPair> saturated_both(double T) {
    if (!(T >= T_minimum && T <= T_critical)) return Error::temperature_out_of_range;
    IF97_TRY(p, psat97(T));
    IF97_TRY(l, saturated_T(T, p, Side::liquid));
    IF97_TRY(v, saturated_T(T, p, Side::vapour));
    return SaturatedPair{l, v};
}

double quality_of(Quantity q, double x, const State& l, const State& v) {
    if (q == Quantity::rho) return (1 / x - l.v) / (v.v - l.v);
    const double xl = value_of(l, q), xv = value_of(v, q);
    return (x - xl) / (xv - xl);
}

bool off_the_line(double p, double T, double T_saturation) {
    if (!(p >= p_minimum && p < p_critical)) return true;
    if (!std::isnan(T_saturation)) return std::fabs(T - T_saturation) > off_the_line_margin;
    const Result<double> T_s = Tsat97(p);
    return T_s.ok() && std::fabs(T - T_s.value()) > off_the_line_margin;
}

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
    // At constant h the mixture follows the saturated states along the line, its quality moving:
    // (d v/d p)_h = v'_p + Q (v''_p - v'_p) - (v'' - v') (h'_p + Q (h''_p - h'_p)) / (h'' - h'),
    // and (d v/d h)_p = (v'' - v') / (h'' - h'), each X_p the derivative along the line. dT/dp of
    // the line is the saturation equation's, whose Tsat(p) the saturated states are at (by
    // Clapeyron from the regions' own equations it differs by up to 1e-4 near 0.2 bar).
    const double p = liquid.p, dp = p * 1e-6;
    const Result<double> up = Tsat97(p + dp), down = Tsat97(p - dp);
    const double dT_dp = up.ok() && down.ok() ? (up.value() - down.value()) / (2 * dp)
                                              : (vapour.v - liquid.v) / (vapour.s - liquid.s);
    const auto along = [&](const State& st, Quantity q) {
        return partial(st, q, Quantity::p, Quantity::T) + partial(st, q, Quantity::T, Quantity::p) * dT_dp;
    };
    const double vl_p = along(liquid, Quantity::v), vv_p = along(vapour, Quantity::v);
    const double hl_p = along(liquid, Quantity::h), hv_p = along(vapour, Quantity::h);
    const double dv = vapour.v - liquid.v, dh = vapour.h - liquid.h;
    const double dv_dp_h = vl_p + Q * (vv_p - vl_p) - dv * (hl_p + Q * (hv_p - hl_p)) / dh;
    m.mixture_drhodp_h = -(m.rho * m.rho) * dv_dp_h;
    m.mixture_drhodh_p = -(m.rho * m.rho) * (dv / dh);
    return m;
}

}  // namespace IF97::States
