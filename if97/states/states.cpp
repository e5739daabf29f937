#include "if97/states/states.hpp"

#include <cmath>
#include <limits>

#include "if97/constants.hpp"
#include "if97/gibbs.hpp"
#include "if97/helmholtz.hpp"
#include "if97/region3_backwards/subregion_choice.hpp"
#include "if97/region3_backwards/subregions.hpp"
#include "if97/saturation.hpp"
#include "if97/states/region3.hpp"
#include "if97/tp_driver.hpp"

namespace IF97::States {

Result<double> region3_backward_density(double T, double p, Side side) {
    using namespace Region3Backwards;
    IF97_TRY(subregion, choose_subregion(T, p));
    return 1 / subregion_volume(adjust_subregion_for_side(side, p, subregion), T, p);
}

namespace {

// The phase of a single-phase state by where it lies against the critical point.
Phase phase_of(double T, double p, bool liquid) {
    if (T == T_critical && p == p_critical) return Phase::critical;
    if (T >= T_critical && p >= p_critical) return Phase::supercritical;
    if (T >= T_critical) return Phase::vapour;
    return liquid ? Phase::liquid : Phase::vapour;
}

Result<double> backward_density(double T, double p, Side side) { return region3_backward_density(T, p, side); }

// The side of the saturation line whose backward volume starts the search on `branch`: none at
// and above the critical temperature, where the isotherm has one root and the backward equations'
// own subregion holds it (a side's subregion there lies outside its range: its volume is no guess).
Side side_of(Branch branch, double T) {
    if (T >= T_critical) return Side::none;
    return branch == Branch::liquid ? Side::liquid : Side::vapour;
}

// The Region 3 state on `branch` of the isotherm T at pressure p, from the backward volume of that
// side; where the branch has no state at p (near the critical point), the other's, noted.
Result<State> region3_on_branch(const HelmholtzIsotherm& iso, double T_state, double p, Branch branch, double guess_T) {
    IF97_TRY(guess, backward_density(guess_T, p, side_of(branch, guess_T)));
    Result<double> rho = branch_density(iso, p, guess, branch);
    unsigned notes = 0;
    Branch found = branch;
    if (!rho.ok()) {
        found = branch == Branch::liquid ? Branch::vapour : Branch::liquid;
        IF97_TRY(other_guess, backward_density(guess_T, p, side_of(found, guess_T)));
        rho = branch_density(iso, p, other_guess, found);
        if (!rho.ok()) return Error::no_convergence;
        notes = single_root;
    }
    State st = helmholtz_state_of(iso.state(rho.value()), iso.temperature(), rho.value());
    st.T = T_state;
    st.notes |= notes;
    st.phase = phase_of(T_state, st.p, found == Branch::liquid);
    return st;
}

// ---- The band near the critical point ----

// First guesses on the two branches near the critical point, safely on each (the band's saturated
// densities lie within 4 kg/m3 of the critical density): the walk along the branch finds the root.
constexpr double liquid_guess = rho_critical_helmholtz + 20, vapour_guess = rho_critical_helmholtz - 20;

// Where T lies in the band: its weight w from 0 at the band's lower end to 1 at Tc, and T_H.
struct InBand {
    double w, T_H;
};

InBand in_band(double T) {
    const double w = (T - (T_critical - band_width)) / band_width;
    return {w, T + w * (T_critical_helmholtz - T_critical)};
}

bool within_band(double T) { return T > T_critical - band_width && T < T_critical; }

// The saturated density of `branch` at the band's lower end, where the saturation equation's
// pressure lies between the spinodals: the root on that branch of the isotherm there.
Result<double> band_edge_density(Branch branch) {
    const double T_e = T_critical - band_width;
    IF97_TRY(p_e, psat97(T_e));
    return branch_density(HelmholtzIsotherm(T_e), p_e, branch == Branch::liquid ? liquid_guess : vapour_guess, branch);
}

// The saturated state of `branch` at T within the band: the density by the square-root law from
// the band's lower end to the Helmholtz critical point, rho - rho_cH proportional to the square
// root of T_cH - T_H, at T_H.
Result<State> band_saturated(double T, Branch branch) {
    const InBand b = in_band(T);
    IF97_TRY(rho_e, band_edge_density(branch));
    const double d_e = T_critical_helmholtz - (T_critical - band_width);
    const double rho = rho_critical_helmholtz + (rho_e - rho_critical_helmholtz) * std::sqrt((T_critical_helmholtz - b.T_H) / d_e);
    State st = helmholtz_state_at(b.T_H, rho);
    st.T = T;
    st.phase = branch == Branch::liquid ? Phase::liquid : Phase::vapour;
    return st;
}

// The band's saturation pressure at T: the mean of its saturated states' pressures (which agree
// to far below a pascal).
Result<double> band_pressure(double T) {
    IF97_TRY(liquid, band_saturated(T, Branch::liquid));
    IF97_TRY(vapour, band_saturated(T, Branch::vapour));
    return liquid.p + (vapour.p - liquid.p) / 2;
}

// The critical point: the Helmholtz equation's, at Tc and pc (its own pressure there lies 2e-4 Pa
// above pc).
State critical_state() {
    State st = helmholtz_state_at(T_critical_helmholtz, rho_critical_helmholtz);
    st.T = T_critical;
    st.p = p_critical;
    st.phase = Phase::critical;
    return st;
}

// The saturated Gibbs-region state at (T, p).
State gibbs_saturated(double T, double p, Branch branch) {
    State st = gibbs_region_state(branch == Branch::liquid ? region1 : region2, T, p);
    st.phase = branch == Branch::liquid ? Phase::liquid : Phase::vapour;
    return st;
}

Branch branch_of(Side side) { return side == Side::vapour ? Branch::vapour : Branch::liquid; }

}  // namespace

Result<double> saturation_pressure(double T) {
    if (!(T >= T_minimum && T <= T_critical)) return Error::temperature_out_of_range;
    if (T == T_critical) return critical_state().p;
    if (within_band(T)) return band_pressure(T);
    return psat97(T);
}

Result<State> saturated_T(double T, Side side) {
    if (!(T >= T_minimum && T <= T_critical)) return Error::temperature_out_of_range;
    if (T == T_critical || within_band(T)) return saturated_T(T, 0.0, side);  // (no psat97 there)
    IF97_TRY(p, psat97(T));
    return saturated_T(T, p, side);
}

Result<State> saturated_T(double T, double p, Side side) {
    if (!(T >= T_minimum && T <= T_critical)) return Error::temperature_out_of_range;
    const Branch branch = branch_of(side);
    if (T == T_critical) return critical_state();
    if (within_band(T)) return band_saturated(T, branch);
    if (T <= T_623) return gibbs_saturated(T, p, branch);
    return region3_on_branch(HelmholtzIsotherm(T), T, p, branch, T);
}

double saturated_rate(const State& st, Quantity q) {
    const double T = st.T;
    if (!(T >= T_minimum && T < T_critical)) return std::numeric_limits<double>::quiet_NaN();
    const int i = static_cast<int>(q);
    if (within_band(T)) {
        // T_H = T + w (T_cH - Tc), w rising 1/band_width per kelvin; rho - rho_cH proportional to
        // the square root of T_cH - T_H.
        const double TH_T = 1 + (T_critical_helmholtz - T_critical) / band_width;
        const double T_H = in_band(T).T_H;
        const double rho_T = -(st.rho - rho_critical_helmholtz) / (2 * (T_critical_helmholtz - T_H)) * TH_T;
        return st.d_dT[i] * TH_T + st.d_dy[i] * rho_T;
    }
    const Result<double> p_T = dpsat97_dT(T);
    return partial(st, q, Quantity::T, Quantity::p) + partial(st, q, Quantity::p, Quantity::T) * p_T.value();
}

Result<State> saturated_p(double p, Side side) {
    IF97_TRY(T, Tsat97(p));
    return saturated_p(p, T, side);
}

Result<State> saturated_p(double p, double T, Side side) {
    const Branch branch = branch_of(side);
    if (p <= p_623) return gibbs_saturated(T, p, branch);
    if (p == p_critical || T >= T_critical) return critical_state();
    if (within_band(T)) return band_saturated(T, branch);
    IF97_TRY(st, region3_on_branch(HelmholtzIsotherm(T), T, p, branch, T));
    State out = st;
    out.p = p;  // the pressure given (the state's own reproduces it within a few ulps)
    return out;
}

namespace {

// The state at (T, p) into `out`; `side` decides on the saturation line, and with `held` also
// wherever the region's own choice and the side disagree (a temperature held on its side of the
// line by a caller that knows it, within the rounding of psat97 and Tsat97): the side's equation
// in Regions 1 and 2, the side's branch in Region 3.
Error state_on(double T, double p, Side side, bool held, State& out) {
    const Result<Region> region = region_Tp(T, p);
    if (!region.ok()) return region.error();
    const auto gibbs_state_of = [&](const GibbsRegion& g, bool liquid) {
        gibbs_region_state(g, T, p, out);
        out.phase = phase_of(T, p, liquid);
        return Error::none;
    };
    const Side forced = held ? side : Side::none;
    switch (region.value()) {
        case Region::region1:
            return forced == Side::vapour ? gibbs_state_of(region2, false) : gibbs_state_of(region1, true);
        case Region::region2:
            return forced == Side::liquid ? gibbs_state_of(region1, true) : gibbs_state_of(region2, false);
        case Region::two_phase:
            if (side == Side::liquid) return gibbs_state_of(region1, true);
            if (side == Side::vapour) return gibbs_state_of(region2, false);
            return Error::region4_from_Tp;
        case Region::region5: return gibbs_state_of(region5, false);
        case Region::region3: break;
    }
    // Region 3: the branch by the saturation pressure (the band's own within the band).
    const Result<Region3Backwards::Subregion> check = Region3Backwards::choose_subregion(T, p);  // the catalogue's range and texts
    if (!check.ok()) return check.error();
    if (T == T_critical && p == p_critical) {
        out = critical_state();
        return Error::none;
    }
    Branch branch = Branch::liquid;
    if (T < T_critical) {
        if (forced != Side::none) {
            branch = branch_of(forced);
        } else {
            double p_line = 0;
            if (within_band(T)) {
                const Result<double> bp = band_pressure(T);
                if (!bp.ok()) return bp.error();
                p_line = bp.value();
            } else {
                const Result<double> ps = psat97(T);
                if (!ps.ok()) return ps.error();
                p_line = ps.value();
            }
            branch = p > p_line ? Branch::liquid : p < p_line ? Branch::vapour : branch_of(side);
        }
    }
    const Result<State> st = region3_on_branch(HelmholtzIsotherm(T), T, p, branch, T);
    if (!st.ok()) return st.error();
    out = st.value();
    out.p = p;  // the pressure given (the state's own reproduces it within the rounding of its sums)
    return Error::none;
}

Result<State> as_result(Error error, const State& state) {
    if (error != Error::none) return error;
    return state;
}

}  // namespace

Error state_Tp(double T, double p, Side side, State& out) { return state_on(T, p, side, false, out); }

Result<State> state_Tp(double T, double p, Side side) {
    State st;
    const Error error = state_on(T, p, side, false, st);
    return as_result(error, st);
}

Result<State> metastable_state_Tp(double T, double p) {
    IF97_TRY(region, region_Tp(T, p));
    if (region != Region::region1 || T > T_623) return state_Tp(T, p, Side::vapour);
    if (!(p <= 10e6 && p >= p_triple)) return Error::metastable_out_of_range;
    State st = gibbs_region_state(region2_metastable, T, p);
    st.phase = Phase::vapour;
    st.notes |= metastable;
    // Down to the 5 % equilibrium moisture line at p.
    IF97_TRY(liquid, saturated_p(p, Side::liquid));
    IF97_TRY(vapour, saturated_p(p, Side::vapour));
    if (!(st.h >= liquid.h + 0.95 * (vapour.h - liquid.h))) return Error::metastable_out_of_range;
    return st;
}

Result<State> state_Tp_held(double T, double p, Side side) {
    State st;
    const Error error = state_on(T, p, side, true, st);
    return as_result(error, st);
}

}  // namespace IF97::States
