// The pairs (u,v) and (u,rho) ((u,rho) as (u,v)), along the isochore (u rises with T at constant
// v: (d u/d T)_v = cv > 0, for a mixture its own).
//
// Because u rises along every isochore, through every region and the dome, a state found is the
// pair's only one. In the order tried: a dense state (a liquid-like one above about 600 K, a
// vapour-like one denser than Region 2's vapours at its boundary with Region 3) straight on Region
// 3's equation, whose variable is the density (Newton's method in T alone, accepted where it is a
// stable Region 3 state outside the dome); a state the series place clearly inside the dome by the
// wet root along the saturation line; Newton's method over the (T,p) states from a rough start (an
// ideal gas's u above the critical volume, a liquid's at 20 MPa below it), its trials held on the
// side of the line the volume's phase lies on; where they are held at the line three times running,
// the wet root from there; a second start in the critical region for the dense vapours the rough
// one misses; the wet root. Whatever these do not prove, the isochore's search: each of its states
// a solve of (T,v).
#include <cmath>

#include "if97/elementary/elementary.hpp"
#include "if97/industrial/saturation/saturation.hpp"
#include "if97/states/pair_attempts.hpp"
#include "if97/states/pair_policies.hpp"
#include "if97/states/path_search.hpp"
#include "if97/states/region3_direct.hpp"
#include "if97/states/states.hpp"
#include "if97/states/wet_line.hpp"

namespace IF97::States {

namespace {

bool liquid_like(double v) { return v < 1 / rho_critical; }

// The rough first temperature of (u, v).
double rough_T(double u, double v) {
    return liquid_like(v) ? T_triple + u / uv_liquid_cp : T_triple + (u - uv_vapour_u0) / uv_vapour_cv;
}

// The series' start along the saturation line, computed once.
double series_T(Given& given) {
    if (!given.memo.series_tried) {
        given.memo.series_T = wet_start(Quantity::u, given.a, given.b);
        given.memo.series_tried = true;
    }
    return given.memo.series_T;
}

Result<Verdict> wet_from(Given& given, double first_T, PairStates& out) {
    return proven_by([&](State& st) { return wet_root(Quantity::u, given.a, Quantity::v, given.b, first_T, st); }, out);
}

// Newton's method over the (T,p) states from (T, p) (uv_over_Tp). A volume above the critical one
// steps in (T, ln p) on (u, ln v), one below it in (T, ln(p + B)) on (u, v). Each trial stays on
// the side of the saturation line where the volume's phase lies: a liquid's above the saturation
// pressure, a vapour's below it. A trial in Region 3 hands over to Region 3's own steps once; where
// those find no Region 3 state, the steps go on. False where that does not converge. `held_at` is
// then the temperature where the trials were held at the saturation line three times running: most
// likely a wet state, since no single phase has its u and v.
Result<bool> uv_newton(double u, double v, double T, double p, State& out, double& held_at) {
    const bool liquid = liquid_like(v);
    T = std::fmin(std::fmax(T, T_minimum), T_region5_maximum);
    bool tried_region3 = false;
    int on_line = 0;
    held_at = nan;
    State st;
    const auto trial = [&](double at_T, double& at_p) -> Result<Newton2Trial> {
        Newton2Trial at{};
        at.kind = Newton2Trial::Kind::off;
        double low = p_lowest, high = p_top(at_T);
        if (at_T < T_critical) {
            const Result<double> ps = psat97(at_T);
            if (ps.ok()) {
                if (liquid)
                    low = ps.value() * (1 + p_line_margin);
                else
                    high = ps.value() * (1 - p_line_margin);
            }
        }
        const double wanted = at_p;
        at_p = std::fmin(std::fmax(at_p, low), high);
        // Held at the saturation line three times running: most likely a wet state.
        const bool held = at_p != wanted && (liquid ? at_p == low : at_p == high) && at_T < T_critical;
        on_line = held ? on_line + 1 : 0;
        if (on_line == 3) {
            held_at = at_T;
            return at;
        }
        if (state_Tp(at_T, at_p, Side::none, st) != Error::none) return at;
        if (st.helmholtz && !tried_region3) {
            tried_region3 = true;
            IF97_TRY(found, region3_isochore(u, 1 / v, at_T, out));
            if (found) {
                at.kind = Newton2Trial::Kind::found;
                return at;
            }
        }
        // J (dT, dy) = -(u - u_given, v - v_given), y = ln(p + B) for a liquid, else y = ln p
        // with ln(v / v_given); the derivatives in (T, p) of the trial's equation, Gibbs or Helmholtz.
        const double u_T = partial(st, Quantity::u, Quantity::T, Quantity::p);
        const double u_p = partial(st, Quantity::u, Quantity::p, Quantity::T);
        const double v_T = partial(st, Quantity::v, Quantity::T, Quantity::p);
        const double v_p = partial(st, Quantity::v, Quantity::p, Quantity::T);
        const double fu = st.u - u, fv = liquid ? st.v - v : elementary::log(st.v / v);
        const double dp_dy = liquid ? at_p + tait_B : at_p;
        at.kind = Newton2Trial::Kind::trial;
        at.f[0] = at.e[0] = fu;
        at.f[1] = fv;
        at.e[1] = liquid ? fv / v : fv;
        at.j[0][0] = u_T;
        at.j[0][1] = dp_dy * u_p;
        at.j[1][0] = liquid ? v_T : v_T / st.v;
        at.j[1][1] = liquid ? dp_dy * v_p : at_p * v_p / st.v;
        at.scale[0] = std::fabs(u) + uv_u_offset;
        at.scale[1] = 1;
        at.score = 0;
        // The state's own equation: Region 3's is accepted by its own steps only.
        at.acceptable = !st.helmholtz;
        at.policy = nullptr;
        at.second = liquid ? Scale::log_offset : Scale::log;
        at.offset = tait_B;
        return at;
    };
    IF97_TRY(end, newton_2d(uv_over_Tp, trial, T, p, T_minimum, T_region5_maximum));
    if (end.how == Newton2End::How::found) return true;
    if (end.how == Newton2End::How::none) return false;
    out = st;
    return out.p >= p_lowest;
}

// The state on the isochore v at temperature T (the first of (T,v)). Where none: a volume below
// that at 100 MPa needs a lower temperature, one above that at the lowest pressure a higher one.
Along on_isochore(double T, double v) {
    State direct;
    const Result<bool> r3 = region3_at(T, 1 / v, direct);
    if (r3.ok() && r3.value()) return {direct, 0};
    PairStates states;
    const Error e = path_states({PathKind::isotherm, T, Quantity::v, v}, Side::none, nan, states);
    if (e != Error::none) return {e, -1};
    if (states.count > 0) return {states.state[0], 0};
    const Result<State> densest = state_Tp_held(T, p_top(T), Side::none);
    return {Error::volume_out_of_range, densest.ok() && v < densest.value().v ? -1 : +1};
}

}  // namespace

Error uv_check(double u, double v, Error volume_error) {
    if (!std::isfinite(u)) return Error::internal_energy_out_of_range;
    if (!(v > 0 && std::isfinite(v))) return volume_error;
    return Error::none;
}

Result<Verdict> uv_dense(Given& given, PairStates& out) {
    const double u = given.a, v = given.b;
    const bool liquid = liquid_like(v);
    const double T = rough_T(u, v);
    if (!(liquid ? T > T_623 - uv_region3_liquid_margin : v < 1 / uv_region3_vapour_rho)) return Verdict::not_mine;
    const double start =
        std::fmin(std::fmax(liquid ? T : uv_region3_vapour_T, T_623 + uv_region3_T_low_margin), uv_region3_T_high);
    return proven_by([&](State& st) { return region3_isochore(u, 1 / v, start, st); }, out);
}

Result<Verdict> uv_clearly_wet(Given& given, PairStates& out) {
    const double u = given.a, v = given.b;
    // Only where a mixture can be at all.
    if (!(v > uv_wet_v_lowest && u < uv_wet_u_highest && clearly_wet(series_T(given), v))) return Verdict::not_mine;
    return wet_from(given, given.memo.series_T, out);
}

Result<Verdict> uv_by_newton(Given& given, PairStates& out) {
    const double u = given.a, v = given.b;
    const double T = rough_T(u, v);
    const double p = liquid_like(v) ? uv_liquid_p : R_specific * std::fmax(T, T_minimum) / v;
    return proven_by([&](State& st) { return uv_newton(u, v, T, p, st, given.memo.held_at_line_T); }, out);
}

Result<Verdict> uv_wet_at_line(Given& given, PairStates& out) {
    if (std::isnan(given.memo.held_at_line_T)) return Verdict::not_mine;
    given.memo.wet_tried = true;
    const double start = series_T(given);
    return wet_from(given, std::isnan(start) ? given.memo.held_at_line_T : start, out);
}

Result<Verdict> uv_dense_vapour(Given& given, PairStates& out) {
    const double u = given.a, v = given.b;
    if (!(v < uv_second_v_highest)) return Verdict::not_mine;
    double held = nan;
    const double p = std::fmin(uv_second_p_factor * R_specific * uv_second_T / v, p_maximum);
    return proven_by([&](State& st) { return uv_newton(u, v, uv_second_T, p, st, held); }, out);
}

Result<Verdict> uv_wet(Given& given, PairStates& out) {
    if (given.memo.wet_tried) return Verdict::not_mine;
    return wet_from(given, series_T(given), out);
}

Error uv_search(Given& given, PairStates& out) {
    const double u = given.a, v = given.b;
    // (d u/d T)_v = cv, for the mixture its own: the slope of the mixture's u at constant v.
    const auto slope = [](const State& x) { return std::isfinite(x.cv) ? x.cv : nan; };
    IF97_TRY(st, rising_search([&](double T) { return on_isochore(T, v); }, slope, Quantity::u, u, T_minimum,
                               T_region5_maximum, nan, false, given.beyond));
    append(out, st);
    return Error::none;
}

}  // namespace IF97::States
