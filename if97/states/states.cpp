#include "if97/states/states.hpp"

#include <cmath>
#include <initializer_list>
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
Result<State> region3_on_branch(const HelmholtzIsotherm& iso, double T_state, double p, Branch branch, double guess_T,
                                double p_low = 0) {
    IF97_TRY(guess, backward_density(guess_T, p, side_of(branch, guess_T)));
    Result<double> rho = branch_density(iso, p, guess, branch, p_low);
    unsigned notes = 0;
    Branch found = branch;
    if (!rho.ok()) {
        found = branch == Branch::liquid ? Branch::vapour : Branch::liquid;
        IF97_TRY(other_guess, backward_density(guess_T, p, side_of(found, guess_T)));
        rho = branch_density(iso, p, other_guess, found, p_low);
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

double ulp(double x) { return std::nextafter(std::fabs(x), HUGE_VAL) - std::fabs(x); }

// Where T lies in the band: its weight w from 0 at the band's lower end to 1 at Tc, the pressure
// the states are evaluated at, p_e = p_line + w (p_cH - psat(Tc)) as hi + lo, and its rate along
// the line. (psat(Tc) = pc + 3.2e-4 Pa, 9.2e-5 Pa above p_cH.)
struct InBand {
    double w, p_e, p_e_low, p_e_rate;
};

InBand in_band(double T, double p_line, double p_line_low) {
    const double w = (T - (T_critical - band_width)) / band_width;
    const PreciseSaturation at_Tc = saturation_pressure_precise(T_critical);
    const double lift = (p_critical_helmholtz - at_Tc.hi) - at_Tc.lo;
    return {w, p_line, p_line_low + w * lift, dpsat97_dT(T).value() + lift / band_width};
}

bool within_band(double T) { return T > T_critical - band_width && T < T_critical; }

constexpr int equilibrium_steps = 60, band_steps = 30;

// The Helmholtz equation's own phase equilibrium on the isotherm T_H (equal pressure and
// specific Gibbs energy of a liquid and a vapour density), by Newton's method in both densities
// from `liquid` and `vapour`, the residuals compensated, until the steps are at most an ulp.
struct Equilibrium {
    HelmholtzState liquid, vapour;
    double rho_liquid, rho_vapour;
};

Result<Equilibrium> equilibrium(const HelmholtzIsotherm& iso, double liquid, double vapour) {
    Equilibrium e{};
    double last_step = HUGE_VAL;
    for (int i = 0; i < equilibrium_steps; ++i) {
        e.liquid = iso.state(liquid);
        e.vapour = iso.state(vapour);
        e.rho_liquid = liquid;
        e.rho_vapour = vapour;
        const HelmholtzState &l = e.liquid, &v = e.vapour;
        if (!(l.p_rho > 0 && v.p_rho > 0 && liquid > vapour)) return Error::no_convergence;
        const double dp = (l.p_hi - v.p_hi) + (l.p_lo - v.p_lo);
        const double dg = (l.g_hi - v.g_hi) + (l.g_lo - v.g_lo);
        // d(dp) = p'_rho d rho' - p''_rho d rho'', d(dg) = (p'_rho/rho') d rho' - (p''_rho/rho'') d rho''.
        const double a = l.p_rho, b = -v.p_rho, c = l.p_rho / liquid, d = -v.p_rho / vapour;
        const double det = a * d - b * c;
        const double step_l = (dp * d - b * dg) / det, step_v = (a * dg - c * dp) / det;
        // Done where the steps are at most an ulp or two, or where they no longer shrink (near the
        // critical point the compensated residuals' rounding leaves the densities that far).
        const double step = std::fmax(std::fabs(step_l) / ulp(liquid), std::fabs(step_v) / ulp(vapour));
        if (step <= 2 || (i >= 3 && !(step < last_step / 2))) return e;
        last_step = step;
        liquid -= step_l;
        vapour -= step_v;
        if (!(liquid > vapour)) return Error::no_convergence;
    }
    return Error::no_convergence;
}

// The band's equilibrium at T: the isotherm T_H = T + y (a temperature between doubles) whose
// equilibrium pressure is p_e, by Newton's method in y with the Clapeyron slope of the
// equilibrium, (s'' - s')/(v'' - v'); the densities started from the square-root law about the
// Helmholtz critical point.
struct BandEquilibrium {
    double y, clapeyron;
    Equilibrium states;
};

Result<BandEquilibrium> band_equilibrium(double T, double p_e, double p_e_low) {
    // rho - rho_cH = +-93.4 (T_cH - T_H)^(1/2) - 4 (T_cH - T_H) kg/m3 fit the equilibrium within
    // 1e-3 of its width over the band.
    const double T_cH_above = (T_critical_helmholtz - T) + T_critical_helmholtz_low;
    IF97_TRY(slope, dpsat97_dT(T));
    double below = ((p_critical_helmholtz - p_e) - p_e_low) / slope;  // T_cH - T_H
    if (!(below > 0)) below = T_cH_above * 1e-9;
    double y = T_cH_above - below;
    double liquid = rho_critical_helmholtz + 93.4 * std::sqrt(below) - 4 * below;
    double vapour = rho_critical_helmholtz - 93.4 * std::sqrt(below) - 4 * below;
    for (int i = 0; i < band_steps; ++i) {
        const HelmholtzIsotherm iso(compensated::Temperature{T, y});
        IF97_TRY(e, equilibrium(iso, liquid, vapour));
        const double clapeyron = (e.vapour.s - e.liquid.s) / (1 / e.rho_vapour - 1 / e.rho_liquid);
        const double dy = ((p_e - e.liquid.p_hi) + (p_e_low - e.liquid.p_lo)) / clapeyron;
        if (std::fabs(dy) <= 1e-20 * T) return BandEquilibrium{y, clapeyron, e};
        y += dy;
        if (!(y < T_cH_above)) y = T_cH_above - (T_cH_above - (y - dy)) / 2;
        // The densities move with T_H by the square-root law.
        const double ratio = std::sqrt((T_cH_above - y) / (T_cH_above - (y - dy)));
        liquid = rho_critical_helmholtz + (e.rho_liquid - rho_critical_helmholtz) * ratio;
        vapour = rho_critical_helmholtz + (e.rho_vapour - rho_critical_helmholtz) * ratio;
    }
    return Error::no_convergence;
}

// Within root_law_width of T_cH (the pressure at least p_root_law): T_cH - T_H in proportion to
// p_cH - p_e, the densities by the square-root law from the equilibrium at the zone's edge.
State root_law_saturated(double T, double p_e, double p_e_rate, bool liquid) {
    const double below = root_law_width * ((p_critical_helmholtz - p_e) / (p_critical_helmholtz - p_root_law));
    const double T_H_low = ((T_critical_helmholtz - T) + T_critical_helmholtz_low) - below;
    const double rho_edge = liquid ? rho_liquid_root_law : rho_vapour_root_law;
    const double rho = rho_critical_helmholtz + (rho_edge - rho_critical_helmholtz) * std::sqrt(below / root_law_width);
    const HelmholtzIsotherm iso(compensated::Temperature{T, T_H_low});
    State st = helmholtz_state_of(iso.state(rho), T, rho);
    // T_H moves by (T_cH - T_H) = root_law_width (p_cH - p_e)/(p_cH - p_root_law), the density
    // with the square root of T_cH - T_H.
    st.line_T_rate = p_e_rate * root_law_width / (p_critical_helmholtz - p_root_law);
    st.line_y_rate = (rho - rho_critical_helmholtz) / (2 * below) * st.line_T_rate;
    return st;
}

// The rate of the density of a saturated Helmholtz state along the line, the state a root of its
// isotherm at its pressure, the temperature moving at T_rate and the pressure at p_rate.
double density_rate(const State& st, double T_rate, double p_rate) {
    return partial(st, Quantity::rho, Quantity::T, Quantity::p) * T_rate +
           partial(st, Quantity::rho, Quantity::p, Quantity::T) * p_rate;
}

// The saturated state of `branch` at T within the band (the rule of states.hpp), reported at
// (T, p_line), p_line + p_line_low the line's pressure between doubles.
Result<State> band_saturated(double T, double p_line, double p_line_low, Branch branch) {
    const InBand b = in_band(T, p_line, p_line_low);
    const bool liquid = branch == Branch::liquid;
    State st;
    double T_rate = 0;
    double rho_rate = 0;
    if (b.p_e + b.p_e_low >= p_root_law) {
        st = root_law_saturated(T, b.p_e + b.p_e_low, b.p_e_rate, liquid);
        T_rate = st.line_T_rate;
        rho_rate = st.line_y_rate;
    } else {
        IF97_TRY(eq, band_equilibrium(T, b.p_e, b.p_e_low));
        if (b.w >= 0.5) {
            st = helmholtz_state_of(liquid ? eq.states.liquid : eq.states.vapour, T,
                                    liquid ? eq.states.rho_liquid : eq.states.rho_vapour);
            T_rate = b.p_e_rate / eq.clapeyron;
        } else {
            // The blend: at T + 2 w y, the roots of that isotherm at p_e.
            const double share = 2 * b.w;
            const HelmholtzIsotherm iso(compensated::Temperature{T, share * eq.y});
            IF97_TRY(rho, branch_density(iso, b.p_e, liquid ? eq.states.rho_liquid : eq.states.rho_vapour, branch,
                                         b.p_e_low));
            st = helmholtz_state_of(iso.state(rho), T, rho);
            T_rate = 1 + 2 * eq.y / band_width + share * (b.p_e_rate / eq.clapeyron - 1);
        }
        rho_rate = density_rate(st, T_rate, b.p_e_rate);
    }
    st.T = T;
    st.p = p_line;
    st.phase = liquid ? Phase::liquid : Phase::vapour;
    st.line_slope = dpsat97_dT(T).value();
    st.line_T_rate = T_rate;
    st.line_y_rate = rho_rate;
    return st;
}

// The critical point: the Helmholtz equation's, at Tc and pc (its own pressure there lies 2.3e-4
// Pa above pc).
State critical_state() {
    const HelmholtzIsotherm iso(compensated::Temperature{T_critical_helmholtz, T_critical_helmholtz_low});
    State st = helmholtz_state_of(iso.state(rho_critical_helmholtz), T_critical, rho_critical_helmholtz);
    st.T = T_critical;
    st.p = p_critical;
    st.phase = Phase::critical;
    return st;
}

// The line's rates of a saturated state below the band: it lies at (T, psat(T)).
void along_psat97(State& st) {
    const Result<double> slope = dpsat97_dT(st.T);
    st.line_slope = slope.ok() ? slope.value() : std::numeric_limits<double>::quiet_NaN();
    st.line_T_rate = 1;
    st.line_y_rate = st.helmholtz ? density_rate(st, 1, st.line_slope) : st.line_slope;
}

// The saturated Gibbs-region state at (T, p).
State gibbs_saturated(double T, double p, Branch branch) {
    State st = gibbs_region_state(branch == Branch::liquid ? region1 : region2, T, p);
    st.phase = branch == Branch::liquid ? Phase::liquid : Phase::vapour;
    along_psat97(st);
    return st;
}

Branch branch_of(Side side) { return side == Side::vapour ? Branch::vapour : Branch::liquid; }

}  // namespace

namespace {

// The saturated state above 623.15 K at (T, p + p_low): the Helmholtz isotherm's roots there, and
// within the band its rule; reported at (T, p).
Result<State> saturated_above_623(double T, double p, double p_low, Side side) {
    const Branch branch = branch_of(side);
    if (T == T_critical) {
        State st = critical_state();
        st.p = p;  // psat(Tc) by T, pc by p
        return st;
    }
    if (within_band(T)) return band_saturated(T, p, p_low, branch);
    IF97_TRY(st, region3_on_branch(HelmholtzIsotherm(T), T, p, branch, T, p_low));
    State out = st;
    out.p = p;  // the state's own pressure is its root's, within an ulp or two
    along_psat97(out);
    return out;
}

}  // namespace

Result<double> saturation_pressure(double T) {
    if (!(T >= T_minimum && T <= T_critical)) return Error::temperature_out_of_range;
    if (T > T_623) return saturation_pressure_precise(T).hi;
    return psat97(T);
}

Result<State> saturated_T(double T, Side side) {
    if (!(T >= T_minimum && T <= T_critical)) return Error::temperature_out_of_range;
    if (T > T_623) return saturated_T(T, 0.0, side);  // (the precise pressure there)
    IF97_TRY(p, psat97(T));
    return saturated_T(T, p, side);
}

Result<State> saturated_T(double T, double p, Side side) {
    if (!(T >= T_minimum && T <= T_critical)) return Error::temperature_out_of_range;
    if (T <= T_623) return gibbs_saturated(T, p, branch_of(side));
    const PreciseSaturation line = saturation_pressure_precise(T);
    return saturated_above_623(T, line.hi, line.lo, side);
}

Error saturated_T_both(double T, State& liquid, State& vapour) {
    if (!(T >= T_minimum && T <= T_critical)) return Error::temperature_out_of_range;
    if (T > T_623 && T < T_critical - band_width) {
        // One isotherm and one saturation pressure for both.
        const PreciseSaturation line = saturation_pressure_precise(T);
        const HelmholtzIsotherm iso(T);
        for (const Branch branch : {Branch::liquid, Branch::vapour}) {
            const Result<State> st = region3_on_branch(iso, T, line.hi, branch, T, line.lo);
            if (!st.ok()) return st.error();
            State& out = branch == Branch::liquid ? liquid : vapour;
            out = st.value();
            out.p = line.hi;
            along_psat97(out);
        }
        return Error::none;
    }
    double p = 0;
    if (T <= T_623) {
        const Result<double> ps = psat97(T);
        if (!ps.ok()) return ps.error();
        p = ps.value();
    }
    const Result<State> l = saturated_T(T, p, Side::liquid);
    if (!l.ok()) return l.error();
    const Result<State> v = saturated_T(T, p, Side::vapour);
    if (!v.ok()) return v.error();
    liquid = l.value();
    vapour = v.value();
    return Error::none;
}

double saturated_rate(const State& st, Quantity q) {
    const int i = static_cast<int>(q);
    return st.d_dT[i] * st.line_T_rate + st.d_dy[i] * st.line_y_rate;
}

Result<State> saturated_p(double p, Side side) {
    IF97_TRY(T, Tsat97(p));
    return saturated_p(p, T, side);
}

Result<State> saturated_p(double p, double T, Side side) {
    const Branch branch = branch_of(side);
    if (p <= p_623) return gibbs_saturated(T, p, branch);
    if (p == p_critical || T >= T_critical) return critical_state();  // at (Tc, pc)
    return saturated_above_623(T, p, 0, side);  // at (Tsat97(p), p), the pressure given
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
    // Region 3: the branch by the saturation pressure the saturated states are evaluated at (the
    // precise one); at and above Tc the liquid's (the greatest root) at and above pc.
    const Result<Region3Backwards::Subregion> check = Region3Backwards::choose_subregion(T, p);  // the catalogue's range and texts
    if (!check.ok()) return check.error();
    if (T == T_critical && p == p_critical) {
        out = critical_state();
        return Error::none;
    }
    Branch branch = p >= p_critical ? Branch::liquid : Branch::vapour;
    if (T < T_critical) {
        if (forced != Side::none) {
            branch = branch_of(forced);
        } else {
            // p against the line's pressure between doubles, hi + lo: psat97 decides where p lies
            // clearly off it (psat97 is within some 20 ulps of it).
            const Result<double> ps = psat97(T);
            if (!ps.ok()) return ps.error();
            double above = p - ps.value();
            if (std::fabs(above) <= 1e-13 * p) {
                const PreciseSaturation line = saturation_pressure_precise(T);
                above = (p - line.hi) - line.lo;
            }
            branch = above > 0 ? Branch::liquid : above < 0 ? Branch::vapour : branch_of(side);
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
