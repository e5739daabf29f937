#include "if97/states/region3_direct.hpp"

#include <cmath>

#include "if97/boundary23.hpp"
#include "if97/helmholtz.hpp"
#include "if97/states/pair_policies.hpp"
#include "if97/states/states.hpp"
#include "if97/tp_driver.hpp"

namespace IF97::States {

Result<bool> region3_at(double T, double rho, State& out) {
    if (!(T > T_623 && T <= b23_temperature(p_maximum) && rho >= rho_region3_lowest)) return false;
    const State st = helmholtz_state_at(T, rho);
    // Below Tc a state must be mechanically stable, (d p/d rho)_T > 0; at and above Tc every state
    // is one phase, though the Helmholtz equation's isotherms keep a loop up to its own critical
    // temperature, 1.03e-9 K above Tc.
    if (!(st.p > 0 && st.p <= p_maximum && (st.d_dy[static_cast<int>(Quantity::p)] > 0 || T >= T_critical))) return false;
    IF97_TRY(region, region_Tp(T, st.p));
    if (region != Region::region3) return false;
    Phase phase = st.p >= p_critical ? Phase::supercritical : Phase::vapour;
    if (T < T_critical - band_width && std::fabs(rho - rho_critical_helmholtz) > rho_branch_margin) {
        // Away from the critical point a stable state (d p/d rho > 0) denser than the critical
        // density lies on the liquid branch, a lighter one on the vapour branch, and along each
        // the pressure rises with the density: a liquid clearly above the saturation pressure is
        // denser than the saturated liquid, a vapour clearly below it lighter than the saturated
        // vapour, without the saturated states themselves (the same answer as below).
        IF97_TRY(p_line, saturation_pressure(T));
        const bool liquid_branch = rho > rho_critical_helmholtz;
        if (liquid_branch ? st.p > p_line * (1 + p_line_margin) : st.p < p_line * (1 - p_line_margin)) {
            out = st;
            out.phase = liquid_branch ? Phase::liquid : Phase::vapour;
            return true;
        }
    }
    if (T < T_critical) {
        IF97_TRY(both, saturated_both(T));
        if (rho <= both.liquid.rho && rho >= both.vapour.rho) return false;
        phase = rho > both.liquid.rho ? Phase::liquid : Phase::vapour;
    } else if (st.p < p_critical) {
        phase = Phase::vapour;
    }
    out = st;
    out.phase = phase;
    return true;
}

namespace {

// The root on the Helmholtz equation by the policy, in T at the density `fixed` or in ln rho at
// the temperature `fixed` (q's slope of the sign the pair's monotone path gives it), from `start`
// between `low` and `high`; the trial nearest x where region3_at accepts it.
Result<bool> region3_root(bool in_T, double fixed, Quantity q, double x, double start, double low, double high,
                          State& out) {
    const int at_q = static_cast<int>(q);
    const auto trial = [&](double t, bool) -> Result<NewtonTrial> {
        const State st = in_T ? helmholtz_trial_at(t, fixed) : helmholtz_trial_at(fixed, t);
        const double slope = in_T ? st.d_dT[at_q] : st.d_dy[at_q];  // by T, or by rho
        return NewtonTrial{in_T ? slope > 0 : slope < 0, value_of(st, q), slope};
    };
    IF97_TRY(root, newton_in_range(in_T ? region3_in_T : region3_in_log_rho, trial, x, start, low, high));
    if (!root.found) return false;
    return in_T ? region3_at(root.t, fixed, out) : region3_at(fixed, root.t, out);
}

}  // namespace

Result<bool> region3_isobar(double p, double rho, State& out) {
    if (!(p > p_623 && p <= p_maximum && rho > rho_region3_isobar_low && rho < rho_region3_isobar_high)) return false;
    const double T_low = std::nextafter(T_623, T_maximum), T_high = b23_temperature(p);
    IF97_TRY(found, region3_root(true, rho, Quantity::p, p, T_low + (T_high - T_low) / 2, T_low, T_high, out));
    if (found) out.p = p;  // the pressure given (the state's own reproduces it within its rounding)
    return found;
}

Result<bool> region3_isotherm(double T, double s, State& out) {
    if (!(T > T_623 && T <= b23_temperature(p_maximum))) return false;
    return region3_root(false, T, Quantity::s, s, rho_critical, rho_region3_isotherm_low, rho_region3_isotherm_high,
                        out);
}

Result<bool> region3_isochore(double u, double rho, double T, State& out) {
    const double T_low = std::nextafter(T_623, HUGE_VAL), T_high = b23_temperature(p_maximum);
    if (!(T >= T_low && T <= T_high)) return false;
    const auto trial = [&](double t, bool) -> Result<NewtonTrial> {
        const State st = helmholtz_trial_at(t, rho);
        return NewtonTrial{true, st.u, st.cv};
    };
    IF97_TRY(root, newton_in_range(uv_region3_in_T, trial, u, T, T_low, T_high));
    if (!root.found) return false;
    return region3_at(root.t, rho, out);
}

}  // namespace IF97::States
