// The pair (h,s), along its isentrope (h rises with p at constant s: (d h/d p)_s = v > 0).
//
// First from the backward equations: where the backward p(h,s) answers and the backward T(p,h) at
// that pressure lies clearly off the saturation line, Newton's method in (T, p) from there; its
// root is the only state (along the isentrope h rises all along, through every region). Then a wet
// state straight along the saturation line: the mixture of s at T has h rising with T while s lies
// inside the dome, so the line's root (from the series' start, within some 1e-7 K below 623.15 K,
// or the backward T of a wet choice) is the only one. Whatever these do not prove, the isentrope's
// search: each of its states a solve of (p,s).
#include "if97/industrial/backwards/hs_equations.hpp"
#include "if97/catalogue/region_hs.hpp"
#include "if97/catalogue/region_px.hpp"
#include "if97/states/from_guess.hpp"
#include "if97/states/pair_attempts.hpp"
#include "if97/states/path_search.hpp"
#include "if97/states/states.hpp"
#include "if97/states/wet_line.hpp"

namespace IF97::States {

namespace {

// The state on the isentrope s at pressure p (the first of (p,s)). Where none: an entropy below
// that of the isobar's coldest state needs a higher pressure (s falls with p at 273.15 K but in
// the liquid below 4 °C), one above its hottest a lower one.
Along on_isentrope(double p, double s) {
    PairStates states;
    const Error e = path_states({PathKind::isobar, p, Quantity::s, s}, Side::none, nan, states);
    if (e != Error::none) return {e, -1};
    if (states.count > 0) return {states.state[0], 0};
    const Result<State> coldest = state_Tp_held(T_minimum, p, p < p_minimum ? Side::vapour : Side::liquid);
    return {Error::entropy_out_of_range, coldest.ok() && s < coldest.value().s ? +1 : -1};
}

}  // namespace

Error hs_check(double h, double s) {
    if (!std::isfinite(s)) return Error::entropy_out_of_range;
    if (!std::isfinite(h)) return Error::enthalpy_out_of_range;
    return Error::none;
}

Result<Verdict> hs_from_backward(Given& given, PairStates& out) {
    const double h = given.a, s = given.b;
    const Result<double> backward = Backwards::backward_hs(Backwards::HSOutput::pressure, h, s);
    if (!backward.ok()) return Verdict::not_mine;
    const double p = backward.value();
    given.memo.hs_pressure = p;
    const Result<Backwards::BackwardTemperature> T_back = Backwards::backward_T_and_region(p, h, InputKind::enthalpy);
    if (!T_back.ok()) return Verdict::not_mine;
    const Backwards::BackwardTemperature& at = T_back.value();
    if (at.choice.region == Region::two_phase) {
        given.memo.hs_wet_T = at.T;  // a start of the wet root
        return Verdict::not_mine;
    }
    if (!off_the_line(p, at.T, at.choice.T_saturation)) return Verdict::not_mine;
    return proven_by([&](State& st) { return from_guess(Quantity::h, h, Quantity::s, s, at.T, p, at.choice.side, st); },
                     out);
}

Result<Verdict> hs_wet(Given& given, PairStates& out) {
    const double h = given.a, s = given.b;
    const double series_T = wet_start(Quantity::h, h, s);
    const double first_T = std::isnan(series_T) ? given.memo.hs_wet_T : series_T;
    return proven_by([&](State& st) { return wet_root(Quantity::h, h, Quantity::s, s, first_T, st); }, out);
}

Error hs_search(Given& given, PairStates& out) {
    const double h = given.a, s = given.b;
    // (d h/d p)_s = v, for the mixture too.
    IF97_TRY(
        st, rising_search([&](double p) { return on_isentrope(p, s); }, [](const State& x) { return x.v; }, Quantity::h,
                          h, p_lowest, p_maximum, given.memo.hs_pressure, true, Error::entropy_out_of_range));
    append(out, st);
    return Error::none;
}

}  // namespace IF97::States
