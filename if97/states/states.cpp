#include "if97/states/states.hpp"

#include <atomic>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <thread>

#include "if97/common/constants.hpp"
#include "if97/industrial/regions/gibbs.hpp"
#include "if97/industrial/regions/helmholtz.hpp"
#include "if97/industrial/region3_backwards/subregion_choice.hpp"
#include "if97/industrial/region3_backwards/subregions.hpp"
#include "if97/industrial/saturation/saturation.hpp"
#include "if97/states/region3.hpp"
#include "if97/catalogue/tp_driver.hpp"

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
                                double p_low = 0, double guess_p = 0) {
    // The backward volume at guess_p (the pressure reported, where the state's own is relabelled).
    if (guess_p == 0) guess_p = p;
    IF97_TRY(guess, backward_density(guess_T, guess_p, side_of(branch, guess_T)));
    Result<double> rho = branch_density(iso, p, guess, branch, p_low);
    unsigned notes = 0;
    Branch found = branch;
    if (!rho.ok()) {
        found = branch == Branch::liquid ? Branch::vapour : Branch::liquid;
        IF97_TRY(other_guess, backward_density(guess_T, guess_p, side_of(found, guess_T)));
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

bool within_band(double T) { return T > T_critical - band_width && T < T_critical; }

// T_cH - Tc and p_cH - pc, as doubles.
constexpr double T_lift = (T_critical_helmholtz - T_critical) + T_critical_helmholtz_low;
constexpr double p_lift = p_critical_helmholtz - p_critical;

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

// Where a temperature T within the band lies. Its weight w runs from 0 at the band's lower end to
// 1 at Tc. The states carry the saturation pressure p_line = psat(T) - w (psat(Tc) - pc) and are
// evaluated at p_e = p_line + w (p_cH - pc), as hi + lo, each with its rate. T_H = T + offset is
// the isotherm of the Helmholtz equation where its equilibrium has the pressure p_e, with dT_H/dT;
// the equilibrium itself is given where it was solved.
struct BandPoint {
    double w, p_line, p_line_rate, p_e, p_e_low, p_e_rate, offset, T_rate;
    bool root_law;
    BandEquilibrium eq;
};

// psat(Tc) - pc, 3.2e-4 Pa.
double excess_at_Tc() {
    static const double excess = [] {
        const PreciseSaturation at_Tc = saturation_pressure_precise(T_critical);
        return (at_Tc.hi - p_critical) + at_Tc.lo;
    }();
    return excess;
}

Result<BandPoint> band_point_of(double T) {
    BandPoint bp{};
    bp.w = (T - (T_critical - band_width)) / band_width;
    const PreciseSaturation line = saturation_pressure_precise(T);
    const double excess = excess_at_Tc();
    IF97_TRY(slope, dpsat97_dT(T));
    bp.p_line = line.hi + (line.lo - bp.w * excess);
    bp.p_line_rate = slope - excess / band_width;
    bp.p_e = line.hi;
    bp.p_e_low = line.lo + bp.w * (p_lift - excess);
    bp.p_e_rate = bp.p_line_rate + p_lift / band_width;
    // p_cH - p_e without the rounding of p_e (p_cH - p_e.hi is exact).
    const double below_cH = (p_critical_helmholtz - bp.p_e) - bp.p_e_low;
    if (below_cH <= p_critical_helmholtz - p_root_law) {
        // Within root_law_width of T_cH: T_cH - T_H in proportion to p_cH - p_e.
        const double scale = root_law_width / (p_critical_helmholtz - p_root_law);
        bp.root_law = true;
        bp.offset = ((T_critical_helmholtz - T) + T_critical_helmholtz_low) - below_cH * scale;
        bp.T_rate = bp.p_e_rate * scale;
        return bp;
    }
    IF97_TRY(eq, band_equilibrium(T, bp.p_e, bp.p_e_low));
    bp.eq = eq;
    if (bp.w >= 0.5) {
        bp.offset = eq.y;
        bp.T_rate = bp.p_e_rate / eq.clapeyron;
    } else {
        // The blend: T + 2 w y.
        const double share = 2 * bp.w;
        bp.offset = share * eq.y;
        bp.T_rate = 1 + 2 * eq.y / band_width + share * (bp.p_e_rate / eq.clapeyron - 1);
    }
    return bp;
}

// The relabelling of the band at a point of it.
Relabelling relabelling_of(const BandPoint& bp, double T) {
    return Relabelling{{T, bp.offset}, bp.T_rate, bp.w * p_lift, p_lift / band_width};
}

// The last band point computed, kept for every thread (the searches of a pair ask for the same
// temperature many times), behind a lock that is only ever held for a copy. It is not
// thread-local: the plug-in's thread-local storage stays a few words, which the C library can
// give a loaded library from its static reserve (the last error's pointer then costs no call).
class BandPointCache {
public:
    bool find(double T, Result<BandPoint>& out) {
        lock();
        const bool found = T == last_T_;
        if (found) out = last_;
        unlock();
        return found;
    }
    void keep(double T, const Result<BandPoint>& value) {
        lock();
        last_T_ = T;
        last_ = value;
        unlock();
    }

private:
    void lock() {
        while (busy_.exchange(true, std::memory_order_acquire)) std::this_thread::yield();
    }
    void unlock() { busy_.store(false, std::memory_order_release); }

    std::atomic<bool> busy_{false};
    double last_T_ = std::numeric_limits<double>::quiet_NaN();
    Result<BandPoint> last_ = Error::no_convergence;
};

Result<BandPoint> band_point(double T) {
    static BandPointCache cache;
    Result<BandPoint> point = Error::no_convergence;
    if (cache.find(T, point)) return point;
    point = band_point_of(T);
    cache.keep(T, point);
    return point;
}

}  // namespace

Result<Relabelling> relabelling(double T) {
    if (T == T_critical) return Relabelling{{T_critical_helmholtz, T_critical_helmholtz_low}, 1, p_lift, 0};
    if (within_band(T)) {
        IF97_TRY(bp, band_point(T));
        return relabelling_of(bp, T);
    }
    if (T > T_critical && T < T_critical + band_width) {
        const double u = (T - T_critical) / band_width;
        return Relabelling{{T, T_lift * (1 - u)}, 1 - T_lift / band_width, p_lift * (1 - u), -p_lift / band_width};
    }
    return Relabelling{{T, 0}, 1, 0, 0};
}

namespace {

// A state of the Helmholtz equation at (T_H, rho) as the state at the reported T: its pressure
// less b, its derivatives by T those of the relabelled surface (by T_rate, and p's by b_rate), and
// cp, cv and w its own derivatives' (within the band they differ from the equation's at (T_H,
// rho) by up to 8e-4 where the band blends, by T_rate).
void relabel(State& st, const Relabelling& r) {
    if (r.T_rate == 1 && r.b == 0 && r.b_rate == 0) return;
    const int p = static_cast<int>(Quantity::p);
    for (int i = 0; i < quantity_count; ++i)
        if (i != static_cast<int>(Quantity::T)) st.d_dT[i] *= r.T_rate;
    st.d_dT[p] -= r.b_rate;
    st.p -= r.b;
    // (u = h - p_H v, the equation's own: pv's derivatives are p_H v's.)
    st.pv_dT *= r.T_rate;
    st.cp = partial(st, Quantity::h, Quantity::T, Quantity::p);
    st.cv = partial(st, Quantity::u, Quantity::T, Quantity::v);
    const double w2 = partial(st, Quantity::p, Quantity::rho, Quantity::s);
    st.w = w2 >= 0 ? std::sqrt(w2) : std::numeric_limits<double>::quiet_NaN();
}

// The rate of the density of a saturated Helmholtz state along the line, the state a root of its
// isotherm at its pressure, which moves at p_rate (its derivatives the reported ones).
double density_rate(const State& st, double p_rate) {
    return partial(st, Quantity::rho, Quantity::T, Quantity::p) +
           partial(st, Quantity::rho, Quantity::p, Quantity::T) * p_rate;
}

// The saturated state of `branch` at T within the band (the rule of states.hpp), reported at
// (T, p_line).
Result<State> band_saturated(double T, Branch branch) {
    IF97_TRY(bp, band_point(T));
    const Relabelling r = relabelling_of(bp, T);
    const bool liquid = branch == Branch::liquid;
    State st;
    double rho_rate = 0;
    if (bp.root_law) {
        // The densities by the square-root law from the equilibrium at the zone's edge.
        const double below =
            root_law_width * (((p_critical_helmholtz - bp.p_e) - bp.p_e_low) / (p_critical_helmholtz - p_root_law));
        const double rho_edge = liquid ? rho_liquid_root_law : rho_vapour_root_law;
        const double rho =
            rho_critical_helmholtz + (rho_edge - rho_critical_helmholtz) * std::sqrt(below / root_law_width);
        st = helmholtz_state_of(HelmholtzIsotherm(r.T_H).state(rho), T, rho);
        relabel(st, r);
        rho_rate = (rho - rho_critical_helmholtz) / (2 * below) * bp.T_rate;
    } else {
        if (bp.w >= 0.5) {
            st = helmholtz_state_of(liquid ? bp.eq.states.liquid : bp.eq.states.vapour, T,
                                    liquid ? bp.eq.states.rho_liquid : bp.eq.states.rho_vapour);
        } else {
            // The blend: the roots of the isotherm T_H at p_e.
            const HelmholtzIsotherm iso(r.T_H);
            IF97_TRY(rho, branch_density(iso, bp.p_e, liquid ? bp.eq.states.rho_liquid : bp.eq.states.rho_vapour,
                                         branch, bp.p_e_low));
            st = helmholtz_state_of(iso.state(rho), T, rho);
        }
        relabel(st, r);
        rho_rate = density_rate(st, bp.p_line_rate);
    }
    st.T = T;
    st.p = bp.p_line;
    st.phase = liquid ? Phase::liquid : Phase::vapour;
    st.line_slope = bp.p_line_rate;
    st.line_T_rate = 1;
    st.line_y_rate = rho_rate;
    return st;
}

// The critical point: the Helmholtz equation's, relabelled to Tc and pc.
State critical_state() {
    const HelmholtzIsotherm iso(compensated::Temperature{T_critical_helmholtz, T_critical_helmholtz_low});
    State st = helmholtz_state_of(iso.state(rho_critical_helmholtz), T_critical, rho_critical_helmholtz);
    relabel(st, relabelling(T_critical).value());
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
    st.line_y_rate = st.helmholtz ? density_rate(st, st.line_slope) : st.line_slope;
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

// The saturated state of `branch` on the isotherm below the band at p + p_low (its root there),
// reported at p.
Result<State> region3_saturated(const HelmholtzIsotherm& iso, double p, double p_low, Branch branch) {
    const double T = iso.temperature();
    IF97_TRY(st, region3_on_branch(iso, T, p, branch, T, p_low));
    State out = st;
    out.p = p;  // the state's own pressure is its root's, within an ulp or two
    along_psat97(out);
    return out;
}

// The saturated state above 623.15 K at (T, p + p_low): the Helmholtz isotherm's roots there, and
// within the band its rule; reported at (T, p).
Result<State> saturated_above_623(double T, double p, double p_low, Side side) {
    const Branch branch = branch_of(side);
    if (T == T_critical) return critical_state();
    if (within_band(T)) {
        IF97_TRY(st, band_saturated(T, branch));
        State out = st;
        out.p = p;  // the band's line pressure by T, the pressure given by p
        return out;
    }
    return region3_saturated(HelmholtzIsotherm(T), p, p_low, branch);
}

}  // namespace

Result<double> saturation_pressure(double T) {
    if (!(T >= T_minimum && T <= T_critical)) return Error::temperature_out_of_range;
    if (T == T_critical) return p_critical;
    if (within_band(T)) {
        IF97_TRY(bp, band_point(T));
        return bp.p_line;
    }
    if (T > T_623) return saturation_pressure_precise(T).hi;
    return psat97(T);
}

State helmholtz_state_at(double T, double rho) {
    const Result<Relabelling> r = relabelling(T);
    if (!r.ok() || r.value().T_H.lo == 0) return helmholtz_state_of(helmholtz_state(T, rho), T, rho);
    State st = helmholtz_state_of(HelmholtzIsotherm(r.value().T_H).state(rho), T, rho);
    relabel(st, r.value());
    return st;
}

State helmholtz_trial_at(double T, double rho) {
    // Compensated near the critical point and where the states are relabelled.
    if (near_critical(T, rho) || std::fabs(T - T_critical) < band_width) return helmholtz_state_at(T, rho);
    return helmholtz_state_of(helmholtz_state_double(T, rho), T, rho);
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
    if (T == T_critical) return critical_state();
    if (within_band(T)) return band_saturated(T, branch_of(side));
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
            IF97_TRY(st, region3_saturated(iso, line.hi, line.lo, branch));
            (branch == Branch::liquid ? liquid : vapour) = st;
        }
        return Error::none;
    }
    double p = 0;
    if (T <= T_623) {
        IF97_TRY(ps, psat97(T));
        p = ps;
    }
    IF97_TRY(l, saturated_T(T, p, Side::liquid));
    IF97_TRY(v, saturated_T(T, p, Side::vapour));
    liquid = l;
    vapour = v;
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
    // Within the band the temperature where its line pressure is p (Tsat97 inverts psat97, which
    // the band's line leaves by up to 3.2e-4 Pa, so that it ends at pc at Tc).
    for (int i = 0; i < 4 && within_band(T); ++i) {
        IF97_TRY(bp, band_point(T));
        double next = T - (bp.p_line - p) / bp.p_line_rate;
        if (!(next < T_critical)) next = std::nextafter(T_critical, 0);
        if (next == T) break;
        T = next;
    }
    return saturated_above_623(T, p, 0, side);  // at (T, p), the pressure given
}

namespace {

// The state at (T, p) into `out`; `side` decides on the saturation line, and with `held` also
// wherever the region's own choice and the side disagree (a temperature held on its side of the
// line by a caller that knows it, within the rounding of psat97 and Tsat97): the side's equation
// in Regions 1 and 2, the side's branch in Region 3.
Error state_on(double T, double p, Side side, bool held, State& out) {
    IF97_TRY(region, region_Tp(T, p));
    const auto gibbs_state_of = [&](const GibbsRegion& g, bool liquid) {
        gibbs_region_state(g, T, p, out);
        out.phase = phase_of(T, p, liquid);
        return Error::none;
    };
    const Side forced = held ? side : Side::none;
    switch (region) {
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
    IF97_TRY(check, Region3Backwards::choose_subregion(T, p));  // the catalogue's range and texts
    (void)check;
    if (T == T_critical && p == p_critical) {
        out = critical_state();
        return Error::none;
    }
    Branch branch = p >= p_critical ? Branch::liquid : Branch::vapour;
    if (T < T_critical) {
        if (forced != Side::none) {
            branch = branch_of(forced);
        } else if (within_band(T)) {
            // p against the band's line pressure (hi + lo).
            IF97_TRY(bp, band_point(T));
            const double above = (p - bp.p_e) - (bp.p_e_low - bp.w * p_lift);
            branch = above > 0 ? Branch::liquid : above < 0 ? Branch::vapour : branch_of(side);
        } else {
            // p against the line's pressure between doubles, hi + lo: psat97 decides where p lies
            // clearly off it (psat97 is within some 20 ulps of it).
            IF97_TRY(ps, psat97(T));
            double above = p - ps;
            if (std::fabs(above) <= 1e-13 * p) {
                const PreciseSaturation line = saturation_pressure_precise(T);
                above = (p - line.hi) - line.lo;
            }
            branch = above > 0 ? Branch::liquid : above < 0 ? Branch::vapour : branch_of(side);
        }
    }
    // Near the critical point the state is the Helmholtz equation's at the relabelled (T_H, p + b).
    IF97_TRY(r, relabelling(T));
    const double p_H = p + r.b, p_H_low = r.b - (p_H - p);
    IF97_TRY(st, region3_on_branch(HelmholtzIsotherm(r.T_H), T, p_H, branch, T, p_H_low, p));
    out = st;
    relabel(out, r);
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
