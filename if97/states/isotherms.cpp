// The pairs along an isotherm: (T,h), (T,s), (T,v), (T,rho) ((T,v) as (T,rho): a vapour's density
// rises almost linearly with p along an isotherm, while Newton's method on v ~ 1/p would crawl).
//
// (T,rho) first in Region 3 straight on its equation: a stable state there is the isotherm's only
// state of its density (p rises with rho along each branch). Elsewhere by Newton's method along
// the isotherm where one equation holds on each side of the line (Region 1 or 2 at or below
// 623.15 K, 2 or 5 at or above 863.15 K; between them the vapour of Region 2 below the boundary
// with Region 3) and the density rises with the pressure, so that the state is the only one;
// below 623.15 K the saturated states decide the side (or give the mixture). (T,h) and (T,s) up to
// 623.15 K: along an isotherm a vapour's h and s fall as p rises; so does a liquid's s above 280 K
// (below it, near the density maximum, it can rise), while a liquid's h rises where T alpha_v < 1
// and falls where it exceeds 1, turning at most once along the side (its slopes at psat and at
// 100 MPa tell whether it does): so the states and their order (the liquid, the mixture, the
// vapour) follow from the saturated states, each root by Newton's method on its side from its
// saturated state, in p for a liquid, in ln p for a vapour. (T,s) in Region 3 straight on its
// equation (s falls with p along an isotherm through every region), and (T,h) there where the
// slopes at the ends of its branch prove the state the only one (region3_direct.cpp). Whatever
// these do not prove, the isotherm's search.
#include <cmath>

#include "if97/industrial/boundaries/boundary23.hpp"
#include "if97/industrial/regions/gibbs.hpp"
#include "if97/industrial/saturation/saturation.hpp"
#include "if97/states/pair_attempts.hpp"
#include "if97/states/pair_policies.hpp"
#include "if97/states/path_search.hpp"
#include "if97/states/region3_direct.hpp"
#include "if97/states/states.hpp"
#include "if97/catalogue/tp_driver.hpp"

namespace IF97::States {

namespace {

// (T, rho) by Newton's method on the isotherm (isotherm_density_liquid or _vapour), each trial on
// its side, from the saturated state or the ideal gas; the steps' trials by their density and
// slope alone, the one to be accepted the whole state (the same values either way, by the (T,p)
// state's choice). False where it does not converge or the density lies beyond the side's end (or
// between 623.15 K and the critical temperature inside the dome): the caller searches.
Result<bool> isotherm_density(double T, double rho, State& out) {
    double low = p_lowest, high = p_top(T), p = rho * R_specific * T;
    bool liquid = false;
    if (T <= T_623) {
        // The saturated state of the side the density suggests first (its density and slope
        // alone): beyond it, the other is not needed.
        const Side first = rho > rho_critical ? Side::liquid : Side::vapour;
        IF97_TRY(p_line, psat97(T));
        const GibbsDensity near = gibbs_density(first == Side::liquid ? region1 : region2, T, p_line);
        const bool beyond = first == Side::liquid ? rho > near.rho : rho < near.rho;
        if (!beyond) {
            IF97_TRY(first_state, saturated_T(T, p_line, first));
            IF97_TRY(other, saturated_T(T, p_line, first == Side::liquid ? Side::vapour : Side::liquid));
            const State& l = first == Side::liquid ? first_state : other;
            const State& g = first == Side::liquid ? other : first_state;
            if (rho <= l.rho && rho >= g.rho) {
                out = mixture(l, g, rho == l.rho ? 0.0 : rho == g.rho ? 1.0 : quality_of(Quantity::rho, rho, l, g));
                return true;
            }
            return false;  // beyond the other saturated state: the search's
        }
        liquid = first == Side::liquid;
        (liquid ? low : high) = p_line;
        if (liquid) p = p_line + (rho - near.rho) / near.drhodp;
    } else if (T < b23_temperature(p_maximum)) {
        high = b23_pressure(T);
        if (T < T_critical) {
            IF97_TRY(ps, psat97(T));
            high = std::fmin(high, ps);
        }
    }
    const Side side = liquid ? Side::liquid : Side::vapour;
    State st;
    const auto trial = [&](double at_p, bool whole) -> Result<NewtonTrial> {
        if (whole) {
            if (state_Tp(T, at_p, side, st) != Error::none || st.helmholtz) return NewtonTrial{false, 0, 0};
        } else {
            const Result<Region> region = region_Tp(T, at_p);
            if (!region.ok() || region.value() == Region::region3) return NewtonTrial{false, 0, 0};
            const Region r =
                region.value() == Region::two_phase ? (liquid ? Region::region1 : Region::region2) : region.value();
            const GibbsDensity d = gibbs_density(r == Region::region1   ? region1
                                                 : r == Region::region2 ? region2
                                                                        : region5,
                                                 T, at_p);
            st.rho = d.rho;
            st.drhodp_T = d.drhodp;
        }
        return NewtonTrial{true, st.rho, st.drhodp_T};
    };
    IF97_TRY(root,
             newton_in_range(liquid ? isotherm_density_liquid : isotherm_density_vapour, trial, rho, p, low, high));
    if (!root.found) return false;
    out = st;
    return true;
}

}  // namespace

Error isotherm_check(double T, double x, Quantity q) {
    if (!(T >= T_minimum && T <= T_region5_maximum)) return Error::temperature_out_of_range;
    if (!std::isfinite(x)) return out_of_range(q);
    if (q == Quantity::rho && !(x > 0)) return Error::density_out_of_range;
    if (q == Quantity::v && !(x > 0)) return Error::volume_out_of_range;
    return Error::none;
}

Result<Verdict> Trho_region3(Given& given, PairStates& out) {
    if (!(given.a > T_623)) return Verdict::not_mine;  // (region3_at's first test, before a state is made)
    State st;
    IF97_TRY(direct, region3_at(given.a, given.b, st));
    if (!direct) return Verdict::not_mine;
    // The isotherm's one state of this density; on the side asked for, or none.
    const bool liquid_side = st.phase == Phase::liquid || st.phase == Phase::supercritical;
    if (given.side == Side::none || (given.side == Side::liquid) == liquid_side) append(out, st);
    return Verdict::proven;
}

Result<Verdict> Trho_by_newton(Given& given, PairStates& out) {
    if (given.side != Side::none) return Verdict::not_mine;
    return proven_by([&](State& st) { return isotherm_density(given.a, given.b, st); }, out);
}

Result<Verdict> Tx_by_newton(Given& given, PairStates& out) {
    const double T = given.a, x = given.b;
    const Quantity q = given.q;
    if (given.side != Side::none || !(T >= T_minimum && T <= T_623) || (q == Quantity::s && T < T_alpha_positive))
        return Verdict::not_mine;
    IF97_TRY(both, saturated_both(T));
    const State& l = both.liquid;
    const State& v = both.vapour;
    const double xl = value_of(l, q), xv = value_of(v, q);
    // A value at a saturated state (or an end of a side) within its rounding is that state: the
    // search's, with its quality.
    const auto at = [&](double end) { return std::fabs(x - end) <= 4 * eps * std::fabs(x); };
    if (at(xl) || at(xv)) return Verdict::not_mine;
    if (x > xv) {
        // A vapour (no liquid's h or s reaches the saturated vapour's below 623.15 K).
        const SideRoot r{PathKind::isotherm, T, q, x, Side::vapour, -1, true, p_lowest, v.p};
        return proven_by([&](State& st) { return side_root(r, v, st); }, out);
    }
    bool liquid_root = false;
    if (q == Quantity::s) {
        liquid_root = x < xl;
    } else {
        // Above 280 K (alpha_v > 0) a liquid's h rises with p by at most v dp, v at most v':
        // above h' + v' (100 MPa - psat) no liquid has it, and a mixture's is the only state.
        const double p_high = p_top(T);
        if (T >= T_alpha_positive && x > xl && x < xv && x > xl + l.v * (p_high - l.p)) {
            append(out, mixture(l, v, quality_of(q, x, l, v)));
            return Verdict::proven;
        }
        // The liquid's h runs from h' at psat to h at 100 MPa, monotone where the slopes there
        // agree; with a minimum between, no liquid reaches above both ends; with a maximum, the
        // search's.
        IF97_TRY(top, state_Tp(T, p_high, Side::liquid));
        const int at_h = static_cast<int>(Quantity::h);
        const double slope_line = l.d_dy[at_h], slope_top = top.d_dy[at_h];
        if (at(top.h)) return Verdict::not_mine;
        if (slope_line * slope_top > 0)
            liquid_root = (x - xl) * (x - top.h) < 0;
        else if (!(slope_line < 0 && slope_top > 0 && x > std::fmax(xl, top.h)))
            return Verdict::not_mine;
    }
    const bool wet = x > xl && x < xv;
    if (!liquid_root && !wet)
        return Verdict::not_mine;  // below every state: the search says which value is out of range
    if (liquid_root) {
        const SideRoot r{PathKind::isotherm, T, q, x, Side::liquid, q == Quantity::s ? -1 : 0, false, l.p, p_top(T)};
        IF97_TRY(verdict, proven_by([&](State& st) { return side_root(r, l, st); }, out));
        if (verdict == Verdict::not_mine) return verdict;
    }
    if (wet) append(out, mixture(l, v, quality_of(q, x, l, v)));
    return Verdict::proven;
}

Result<Verdict> Ts_region3(Given& given, PairStates& out) {
    if (given.side != Side::none) return Verdict::not_mine;
    return proven_by([&](State& st) { return region3_isotherm(given.a, given.b, st); }, out);
}

Result<Verdict> Th_region3(Given& given, PairStates& out) {
    if (given.side != Side::none) return Verdict::not_mine;
    return proven_by([&](State& st) { return region3_isotherm_enthalpy(given.a, given.b, st); }, out);
}

Error isotherm_search(Given& given, PairStates& out) {
    const Error e = path_states({PathKind::isotherm, given.a, given.q, given.b}, given.side, nan, out);
    if (e != Error::none) return e;
    return none_found(out, given.beyond);
}

}  // namespace IF97::States
