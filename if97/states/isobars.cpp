// The pairs along an isobar: (p,h), (p,s), (p,u), (p,v), (p,rho).
//
// (p,h) and (p,s) first: near the dome below 623.15 K the exact saturated states at Tsat97(p)
// decide a wet state at once (a value strictly between theirs is the mixture's, the only state:
// h and s rise with T along an isobar, cp > 0). Then the backward equations: a wet choice above
// 623.15 K from the saturated states at its Tsat97(p); a single phase clearly off the line (0.1 K)
// by Newton's method from the backward temperature, whose root is the only state of its side (h
// and s rise with T on each side), on the side the choice names. (p,v) and (p,rho) below
// 16.53 MPa: a vapour's volume rises with T along an isobar, a liquid's falls from 273.15 K to its
// density maximum near 4 °C and rises from there to the saturated liquid's, so a volume above the
// saturated vapour's is a vapour's alone, one between the saturated states' (and above the
// liquid's at 273.15 K) the mixture's alone, one below the saturated liquid's and above that at
// 273.15 K the one liquid's on the rising part; each by Newton's method in T from its saturated
// state. In Region 3 straight on its equation (v rises with T along an isobar through every region,
// so a stable Region 3 state is the only one). Whatever these do not prove, the isobar's search.
#include <cmath>

#include "if97/catalogue/region_px.hpp"
#include "if97/industrial/saturation/saturation.hpp"
#include "if97/states/from_guess.hpp"
#include "if97/states/pair_attempts.hpp"
#include "if97/states/path_search.hpp"
#include "if97/states/region3_direct.hpp"
#include "if97/states/states.hpp"

namespace IF97::States {

namespace {

InputKind kind_of(Quantity q) { return q == Quantity::h ? InputKind::enthalpy : InputKind::entropy; }

// The mixture at p whose q is x, where x lies strictly between the exact saturated states' values
// at Tsat97(p) = T_s (however close to one of them).
Result<Verdict> wet_at(double p, double x, Quantity q, double T_s, PairStates& out) {
    IF97_TRY(l, saturated_p(p, T_s, Side::liquid));
    IF97_TRY(v, saturated_p(p, T_s, Side::vapour));
    const double xl = value_of(l, q), xv = value_of(v, q);
    if (!(x > xl && x < xv)) return Verdict::not_mine;
    append(out, mixture(l, v, (x - xl) / (xv - xl)));
    return Verdict::proven;
}

// The backward equations' temperature and region choice of (p, x), once per call.
const Result<Backwards::BackwardTemperature>& backward_of(Given& given) {
    if (!given.memo.backward_tried) {
        given.memo.backward = Backwards::backward_T_and_region(given.a, given.b, kind_of(given.q));
        given.memo.backward_tried = true;
    }
    return given.memo.backward;
}

}  // namespace

Error isobar_check(double p, double x, Quantity q) {
    if (!(p > 0 && p <= p_maximum)) return Error::pressure_out_of_range;
    if (!std::isfinite(x)) return out_of_range(q);
    if (q == Quantity::rho && !(x > 0)) return Error::density_out_of_range;
    if (q == Quantity::v && !(x > 0)) return Error::volume_out_of_range;
    return Error::none;
}

Result<Verdict> px_wet_at_once(Given& given, PairStates& out) {
    // Near the dome below 623.15 K the saturated states decide at once (the region choice would
    // compare the value with the same values, from the same sums).
    if (given.side != Side::none || !Backwards::may_be_two_phase(given.a, given.b, kind_of(given.q)))
        return Verdict::not_mine;
    IF97_TRY(T_s, Tsat97(given.a));
    return wet_at(given.a, given.b, given.q, T_s, out);
}

Result<Verdict> px_from_backward(Given& given, PairStates& out) {
    const Result<Backwards::BackwardTemperature>& backward = backward_of(given);
    if (!backward.ok()) return Verdict::not_mine;
    const Backwards::PXRegion& choice = backward.value().choice;
    if (choice.region == Region::two_phase) {
        if (given.side != Side::none) return Verdict::not_mine;
        return wet_at(given.a, given.b, given.q, choice.T_saturation, out);
    }
    if (!(given.side == Side::none || given.side == choice.side) ||
        !off_the_line(given.a, backward.value().T, choice.T_saturation))
        return Verdict::not_mine;
    return proven_by(
        [&](State& st) {
            return from_guess(Quantity::p, given.a, given.q, given.b, backward.value().T, given.a, choice.side, st);
        },
        out);
}

Result<Verdict> pv_by_newton(Given& given, PairStates& out) {
    const double p = given.a, x = given.b;
    const Quantity q = given.q;
    if (given.side != Side::none || !(p >= p_minimum && p < p_623)) return Verdict::not_mine;
    IF97_TRY(T_s, Tsat97(p));
    IF97_TRY(l, saturated_p(p, T_s, Side::liquid));
    IF97_TRY(g, saturated_p(p, T_s, Side::vapour));
    const double volume = q == Quantity::v ? x : 1 / x;
    // A saturated state within its rounding: the search's, with its quality.
    const auto at = [&](double end) { return std::fabs(volume - end) <= 4 * eps * volume; };
    if (at(l.v) || at(g.v)) return Verdict::not_mine;
    const int sign = q == Quantity::v ? +1 : -1;  // of the slope in T, v's or rho's
    if (volume > g.v) {
        const SideRoot r{PathKind::isobar, p, q, x, Side::vapour, sign, false, g.T, T_top(p)};
        return proven_by([&](State& st) { return side_root(r, g, st); }, out);
    }
    IF97_TRY(coldest, state_Tp_held(T_minimum, p, Side::liquid));
    if (!(volume > coldest.v) || at(coldest.v)) return Verdict::not_mine;
    if (volume > l.v) {
        append(out, mixture(l, g, quality_of(q, x, l, g)));
        return Verdict::proven;
    }
    const SideRoot r{PathKind::isobar, p, q, x, Side::liquid, sign, false, T_minimum, l.T};
    return proven_by([&](State& st) { return side_root(r, l, st); }, out);
}

Result<Verdict> pv_region3(Given& given, PairStates& out) {
    if (given.side != Side::none) return Verdict::not_mine;
    const double rho = given.q == Quantity::v ? 1 / given.b : given.b;
    return proven_by([&](State& st) { return region3_isobar(given.a, rho, st); }, out);
}

Error isobar_search(Given& given, PairStates& out) {
    const double guess = given.memo.backward_tried && given.memo.backward.ok() ? given.memo.backward.value().T : nan;
    const Error e = path_states({PathKind::isobar, given.a, given.q, given.b}, given.side, guess, out);
    if (e != Error::none) return e;
    return none_found(out, given.beyond);
}

}  // namespace IF97::States
