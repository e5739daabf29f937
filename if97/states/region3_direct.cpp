#include "if97/states/region3_direct.hpp"

#include <cmath>

#include "if97/industrial/boundaries/boundary23.hpp"
#include "if97/industrial/regions/gibbs.hpp"
#include "if97/industrial/regions/helmholtz.hpp"
#include "if97/industrial/region3_backwards/subregion_choice.hpp"
#include "if97/industrial/region3_backwards/subregions.hpp"
#include "if97/states/pair_policies.hpp"
#include "if97/states/region3.hpp"
#include "if97/states/states.hpp"
#include "if97/catalogue/tp_driver.hpp"

namespace IF97::States {

namespace {

// region3_at's tests on the state st of the Helmholtz equation at (T, rho).
Result<bool> region3_state(double T, double rho, const State& st, State& out) {
    // Below Tc a state must be mechanically stable, (d p/d rho)_T > 0; at and above Tc every state
    // is one phase, though the Helmholtz equation's isotherms keep a loop up to its own critical
    // temperature, 1.03e-9 K above Tc.
    if (!(st.p > 0 && st.p <= p_maximum && (st.d_dy[static_cast<int>(Quantity::p)] > 0 || T >= T_critical)))
        return false;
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

bool region3_range(double T, double rho) {
    return T > T_623 && T <= b23_temperature(p_maximum) && rho >= rho_region3_lowest;
}

}  // namespace

Result<bool> region3_at(double T, double rho, State& out) {
    if (!region3_range(T, rho)) return false;
    return region3_state(T, rho, helmholtz_state_at(T, rho), out);
}

namespace {

// The root on the Helmholtz equation by the policy, in T at the density `fixed` or in ln rho at
// the temperature `fixed` (q's slope of the sign the pair's monotone path gives it), from `start`
// between `low` and `high`; the trial nearest x where region3_at accepts it.
Result<bool> region3_root(bool in_T, double fixed, Quantity q, double x, double start, double low, double high,
                          State& out, const NewtonPolicy& in_log_rho = region3_in_log_rho) {
    const int at_q = static_cast<int>(q);
    const auto trial = [&](double t, bool) -> Result<NewtonTrial> {
        const State st = in_T ? helmholtz_trial_at(t, fixed) : helmholtz_trial_at(fixed, t);
        const double slope = in_T ? st.d_dT[at_q] : st.d_dy[at_q];  // by T, or by rho
        return NewtonTrial{in_T ? slope > 0 : slope < 0, value_of(st, q), slope};
    };
    IF97_TRY(root, newton_in_range(in_T ? region3_in_T : in_log_rho, trial, x, start, low, high));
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

namespace {

// The density of Region 3 at (T, p) by the backward equations (within 1e-6 or so of the
// equation's own); false where no subregion takes (T, p).
Result<double> backward_density(double T, double p) {
    using namespace Region3Backwards;
    IF97_TRY(subregion, choose_subregion(T, p));
    return 1 / subregion_volume(subregion, T, p);
}

// h and (d h/d rho)_T on the isotherm by the double evaluation, as helmholtz_trial_at takes them:
// compensated near the critical point.
HelmholtzIsotherm::Enthalpy enthalpy_trial(const HelmholtzIsotherm& iso, double rho) {
    const double T = iso.temperature();
    if (!near_critical(T, rho)) return iso.enthalpy(rho);
    const State st = helmholtz_trial_at(T, rho);
    return {st.h, st.d_dy[static_cast<int>(Quantity::h)]};
}

// h at the critical point: below Tc the saturated liquid's h lies below it and the vapour's above.
double critical_enthalpy() {
    static const double h = saturated_T(T_critical, Side::liquid).value().h;
    return h;
}

// An end of a branch of the isotherm: its density, h and (d h/d rho)_T.
struct BranchEnd {
    double rho, h, slope;
};

// Where h lies on the branch between its ends: the density at h of the cubic through both ends
// with their slopes (in the density as a function of h), where that lies between them; else the
// straight line's.
double branch_start(const BranchEnd& low, const BranchEnd& high, double h) {
    const double dh = high.h - low.h;
    const double u = (h - low.h) / dh;
    const double linear = low.rho + u * (high.rho - low.rho);
    const double u2 = u * u, u3 = u2 * u;
    const double cubic = (2 * u3 - 3 * u2 + 1) * low.rho + (u3 - 2 * u2 + u) * dh / low.slope +
                         (-2 * u3 + 3 * u2) * high.rho + (u3 - u2) * dh / high.slope;
    return cubic > low.rho && cubic < high.rho ? cubic : linear;
}

// The root's trials are the double evaluation's, whose h is some ulps from the state's own: Newton
// steps on the state itself (quadratic from the trials' 1e-9) until h lies within 2 eps of its
// value (the tolerance of the other Region 3 roots), each kept while it brings h nearer and the
// state stays where region3_at found it, within Region 3's pressures and stable (its phase the
// one found).
void polish_enthalpy(const HelmholtzIsotherm& iso, double h, State& st) {
    const double T = iso.temperature();
    const int at_h = static_cast<int>(Quantity::h), at_p = static_cast<int>(Quantity::p);
    const double p_low = b23_pressure(T);
    for (int step = 0; step < 4 && !(std::fabs(st.h - h) <= 2 * eps * std::fabs(h)); ++step) {
        double rho = st.rho - (st.h - h) / st.d_dy[at_h];
        if (!(rho != st.rho)) return;
        State next = helmholtz_state_of(iso.state(rho), T, rho);
        // A root at an end of Region 3 (100 MPa, or p23) within the step: half of it, once.
        if (!(next.p > p_low && next.p <= p_maximum)) {
            rho = st.rho + (rho - st.rho) / 2;
            next = helmholtz_state_of(iso.state(rho), T, rho);
        }
        if (!(std::fabs(next.h - h) < std::fabs(st.h - h) && next.p > p_low && next.p <= p_maximum &&
              next.d_dy[at_p] > 0))
            return;
        next.phase = st.phase;
        st = next;
    }
}

// The density of h on the isotherm T by Newton's method in ln rho, held in [low, high] (h falling
// with rho all along it), from `start`: the trials the double evaluation's, to a step of 1e-9;
// then one step from the best trial's value and slope, where the state's own evaluation is made
// and region3_at's tests decide; then polish_enthalpy. (Outside the relabelled band the state's own
// evaluation on the isotherm, its sums made once, is helmholtz_state_at's.)
Result<bool> enthalpy_root(const HelmholtzIsotherm& iso, double h, double start, double low, double high, State& out) {
    const double T = iso.temperature();
    struct Kept {
        double rho, h, slope;
    };
    Kept kept[region3_steps];
    int count = 0;
    const auto trial = [&](double rho, bool) -> Result<NewtonTrial> {
        const HelmholtzIsotherm::Enthalpy at = enthalpy_trial(iso, rho);
        if (count < region3_steps) kept[count++] = {rho, at.h, at.slope};
        return NewtonTrial{at.slope < 0, at.h, at.slope};
    };
    IF97_TRY(root, newton_in_range(region3_h_in_log_rho, trial, h, start, low, high));
    if (!root.found) return false;
    int at = count - 1;
    while (at > 0 && kept[at].rho != root.t) --at;
    const double rho = kept[at].rho - (kept[at].h - h) / kept[at].slope;
    if (!(rho >= low && rho <= high) || !region3_range(T, rho)) return false;
    IF97_TRY(found, region3_state(T, rho, helmholtz_state_of(iso.state(rho), T, rho), out));
    if (found) polish_enthalpy(iso, h, out);
    return found;
}

}  // namespace

// Along the isotherm the states of Region 2 lie below the boundary pressure p23 and their h falls
// with p, so none has an h below h2(T, p23). Region 3's part runs from p23 to 100 MPa (above Tc one
// branch; below it the vapour's up to the saturated vapour and the liquid's from the saturated
// liquid, the mixtures' h between h' and h'', and h' < h(critical point) < h'', so that one of the
// saturated states tells which branch can hold h). Each branch's h falls with the density all along it
// where it falls at both ends (a turn at most in between, on the liquid's side): the ends taken a
// little beyond the branch (the backward density at p23 and at 100 MPa, 1e-4 outside it, the
// saturated states' own slopes), so that the branch lies within. Then h below h2(p23) has at most
// one state on the isotherm, on the branch whose values span it; Newton's method in ln rho finds
// it from the linear interpolation of h between the ends, and region3_at confirms that it lies in
// Region 3 (else the search decides). Within 1 mK of Tc (the relabelled band) and for mixtures,
// the search.
Result<bool> region3_isotherm_enthalpy(double T, double h, State& out) {
    if (!(T > T_623 && T <= b23_temperature(p_maximum)) || std::fabs(T - T_critical) <= band_width) return false;
    const double p23 = b23_pressure(T);
    const HelmholtzIsotherm iso(T);
    const auto end_at = [&](double rho) {
        const HelmholtzIsotherm::Enthalpy at = enthalpy_trial(iso, rho);
        return BranchEnd{rho, at.h, at.slope};
    };
    // The ends of Region 3's part: at p23 (the vapour's, or above Tc the only branch; Region 3's
    // density at p23 within 2e-4 of Region 2's) and at 100 MPa.
    const auto boundary_end = [&]() { return end_at(gibbs(region2, Property::density, T, p23) * (1 - 1e-3)); };
    const auto top_end = [&]() -> Result<BranchEnd> {
        IF97_TRY(rho_top, backward_density(T, p_maximum));
        return end_at(rho_top * (1 + 1e-4));
    };
    const int at_h = static_cast<int>(Quantity::h);
    // A state of Region 2 first (the vapour's h at p23 or above it, the search's): the cheapest test.
    const bool below_critical_h = T < T_critical && h < critical_enthalpy();
    if (!below_critical_h && !(h < gibbs(region2, Property::enthalpy, T, p23))) return false;
    BranchEnd low, high;
    if (T > T_critical) {
        IF97_TRY(top, top_end());
        low = boundary_end();
        high = top;
    } else if (below_critical_h) {
        // Below h' or a mixture's (h'' lies above): the liquid's branch, from the saturated liquid.
        IF97_TRY(l, saturated_T(T, Side::liquid));
        if (!(h < l.h)) return false;  // a mixture: the search's
        IF97_TRY(top, top_end());
        low = {l.rho, l.h, l.d_dy[at_h]};
        high = top;
    } else {
        // Above h'' or a mixture's: the vapour's, up to the saturated vapour.
        IF97_TRY(v, saturated_T(T, Side::vapour));
        if (!(h > v.h)) return false;
        low = boundary_end();
        high = {v.rho, v.h, v.d_dy[at_h]};
    }
    if (!(low.slope < 0 && high.slope < 0 && h < low.h && h > high.h)) return false;
    return enthalpy_root(iso, h, branch_start(low, high, h), low.rho, high.rho, out);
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
