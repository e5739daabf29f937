// The pairs as one table: each row its path, the ranges checked first, its attempts in the order
// tried (each proves the pair's states or says it is not its case), and the search along its path
// where none proves them. The attempts and their proofs: isobars.cpp, isotherms.cpp,
// saturation_line.cpp, hs_pair.cpp, uv_pair.cpp, Region 3 straight on its equation in
// region3_direct.cpp; the searches in path_search.cpp.
#include "if97/states/pairs.hpp"

#include "if97/states/pair_attempts.hpp"
#include "if97/states/states.hpp"
#include "if97/states/wet_line.hpp"

namespace IF97::States {

namespace {

// ---- The pairs with one state, straight from the states' own functions ----

// (T,p): the state of (T,p), on the saturation line (below 623.15 K) both sides' unless one is
// asked for.
Result<Verdict> Tp_state(Given& given, PairStates& out) {
    if (given.side != Side::none) {
        IF97_TRY(st, state_Tp(given.a, given.b, given.side));
        append(out, st);
        return Verdict::proven;
    }
    const Result<State> st = state_Tp(given.a, given.b, Side::none);
    if (st.ok()) {
        append(out, st.value());
        return Verdict::proven;
    }
    if (st.error() != Error::region4_from_Tp) return st.error();
    IF97_TRY(l, state_Tp(given.a, given.b, Side::liquid));
    IF97_TRY(v, state_Tp(given.a, given.b, Side::vapour));
    append(out, l);
    append(out, v);
    return Verdict::proven;
}

Result<Verdict> pQ_state(Given& given, PairStates& out) {
    IF97_TRY(st, state_pQ(given.a, given.b));
    append(out, st);
    return Verdict::proven;
}

Result<Verdict> TQ_state(Given& given, PairStates& out) {
    IF97_TRY(st, state_TQ(given.a, given.b));
    append(out, st);
    return Verdict::proven;
}

// ---- The ranges, and the pair as its attempts take it ----

Given given_as(double a, double b, Side side, Quantity q, Error beyond) { return Given{a, b, side, q, beyond, Memo{}}; }

template <Quantity Q>
Error isobar_setup(double p, double x, Side side, Given& given) {
    given = given_as(p, x, side, Q, out_of_range(Q));
    return isobar_check(p, x, Q);
}

template <Quantity Q>
Error isotherm_setup(double T, double x, Side side, Given& given) {
    given = given_as(T, x, side, Q, out_of_range(Q));
    return isotherm_check(T, x, Q);
}

// (T,v) as (T,rho): no state of the density is no state of the volume.
Error Tv_setup(double T, double v, Side side, Given& given) {
    given = given_as(T, 1 / v, side, Quantity::rho, Error::volume_out_of_range);
    const Error e = isotherm_check(T, v, Quantity::v);
    if (e != Error::none) return e;
    return std::isfinite(given.b) ? Error::none : Error::volume_out_of_range;
}

template <Quantity Q>
Error line_setup(double x, double Q_given, Side side, Given& given) {
    given = given_as(x, Q_given, side, Q, out_of_range(Q));
    return line_check(x, Q_given, Q);
}

Error hs_setup(double h, double s, Side side, Given& given) {
    given = given_as(h, s, side, Quantity::h, Error::enthalpy_out_of_range);
    return hs_check(h, s);
}

Error uv_setup(double u, double v, Side side, Given& given) {
    given = given_as(u, v, side, Quantity::u, Error::volume_out_of_range);
    return uv_check(u, v, Error::volume_out_of_range);
}

// (u,rho) as (u,v).
Error urho_setup(double u, double rho, Side side, Given& given) {
    given = given_as(u, rho > 0 ? 1 / rho : nan, side, Quantity::u, Error::density_out_of_range);
    return uv_check(u, given.b, Error::density_out_of_range);
}

Error no_setup(double a, double b, Side side, Given& given) {
    given = given_as(a, b, side, Quantity::T, Error::no_finite_result);
    return Error::none;
}

// ---- The table ----

// clang-format off
constexpr PairRow rows[] = {
    {Pair::Tp, no_setup, {Tp_state}, nullptr},
    // Isobars: the backward equations first, Newton's method below 16.53 MPa, Region 3 straight.
    {Pair::ph, isobar_setup<Quantity::h>, {px_wet_at_once, px_from_backward}, isobar_search},
    {Pair::ps, isobar_setup<Quantity::s>, {px_wet_at_once, px_from_backward}, isobar_search},
    // The isentrope: from the backward equations, then a wet state along the line.
    {Pair::hs, hs_setup, {hs_from_backward, hs_wet}, hs_search},
    {Pair::pQ, no_setup, {pQ_state}, nullptr},
    {Pair::TQ, no_setup, {TQ_state}, nullptr},
    // Isotherms: the saturated states at T decide up to 623.15 K; Region 3 straight (for (T,h)
    // where its slopes prove the state unique).
    {Pair::Th, isotherm_setup<Quantity::h>, {Tx_by_newton, Th_region3}, isotherm_search},
    {Pair::Ts, isotherm_setup<Quantity::s>, {Tx_by_newton, Ts_region3}, isotherm_search},
    {Pair::pv, isobar_setup<Quantity::v>, {pv_by_newton, pv_region3}, isobar_search},
    {Pair::prho, isobar_setup<Quantity::rho>, {pv_by_newton, pv_region3}, isobar_search},
    {Pair::Tv, Tv_setup, {Trho_region3, Trho_by_newton}, isotherm_search},
    {Pair::Trho, isotherm_setup<Quantity::rho>, {Trho_region3, Trho_by_newton}, isotherm_search},
    // The isochore: Region 3 straight, the dome, Newton's method over (T,p), the line.
    {Pair::uv, uv_setup, {uv_dense, uv_clearly_wet, uv_by_newton, uv_wet_at_line, uv_dense_vapour, uv_wet}, uv_search},
    {Pair::urho, urho_setup, {uv_dense, uv_clearly_wet, uv_by_newton, uv_wet_at_line, uv_dense_vapour, uv_wet}, uv_search},
    {Pair::pu, isobar_setup<Quantity::u>, {}, isobar_search},
    // The saturation line at a quality: below 623.15 K from the series, else the search.
    {Pair::hQ, line_setup<Quantity::h>, {line_by_series}, line_search},
    {Pair::sQ, line_setup<Quantity::s>, {line_by_series}, line_search},
};
// clang-format on

constexpr bool rows_in_order() {
    for (int i = 0; i < pair_count; ++i)
        if (static_cast<int>(rows[i].pair) != i + 1) return false;
    return sizeof rows / sizeof rows[0] == pair_count;
}
static_assert(rows_in_order(), "a row for every pair, in the order of their codes");

}  // namespace

const PairRow& pair_row(Pair pair) { return rows[static_cast<int>(pair) - 1]; }

namespace {

// The pair's states the call wants (all, or the lowest or highest at least) into `out`.
Error states_of(Pair pair, double a, double b, Side side, Wanted wanted, PairStates& out) {
    out.count = 0;
    const int index = static_cast<int>(pair) - 1;
    if (!(index >= 0 && index < pair_count)) return Error::no_finite_result;
    const PairRow& row = rows[index];
    Given given{};
    const Error checked = row.setup(a, b, side, given);
    if (checked != Error::none) return checked;
    given.wanted = wanted;
    for (const Attempt attempt : row.attempts) {
        if (attempt == nullptr) break;
        IF97_TRY(verdict, attempt(given, out));
        if (verdict == Verdict::proven) return none_found(out, given.beyond);
    }
    return row.search(given, out);
}

}  // namespace

Error pair_states(Pair pair, double a, double b, Side side, PairStates& out) {
    return states_of(pair, a, b, side, Wanted::all, out);
}

Result<State> pair_state(Pair pair, double a, double b, Side side, Root root) {
    PairStates states;
    // Along the saturation line the first state is the lowest in T.
    const bool line = pair == Pair::hQ || pair == Pair::sQ;
    const Wanted wanted = !line ? Wanted::all : root == Root::higher ? Wanted::highest : Wanted::lowest;
    const Error error = states_of(pair, a, b, side, wanted, states);
    if (error != Error::none) return error;
    if (states.count == 0) return Error::no_finite_result;
    if (root == Root::first || states.count == 1) return states.state[0];
    // The lower or the higher of the path's variable: T, or p for the pairs with T.
    const bool by_pressure = pair == Pair::Th || pair == Pair::Ts || pair == Pair::Tv || pair == Pair::Trho;
    int chosen = 0;
    for (int i = 1; i < states.count; ++i) {
        const double x = by_pressure ? states.state[i].p : states.state[i].T;
        const double y = by_pressure ? states.state[chosen].p : states.state[chosen].T;
        if (root == Root::lower ? x < y : x > y) chosen = i;
    }
    return states.state[chosen];
}

Result<State> state_pX(double p, double x, InputKind kind) {
    return pair_state(kind == InputKind::enthalpy ? Pair::ph : Pair::ps, p, x);
}

Result<State> state_hs(double h, double s) { return pair_state(Pair::hs, h, s); }

Result<State> state_pQ(double p, double Q) {
    if (!(p >= p_minimum && p <= p_critical)) return Error::pressure_out_of_range;
    if (!(Q >= 0 && Q <= 1)) return Error::quality_out_of_range;
    IF97_TRY(liquid, saturated_p(p, Side::liquid));
    IF97_TRY(vapour, saturated_p(p, Side::vapour));
    return mixture(liquid, vapour, Q);
}

Result<State> state_TQ(double T, double Q) {
    if (!(T >= T_minimum && T <= T_critical)) return Error::temperature_out_of_range;
    if (!(Q >= 0 && Q <= 1)) return Error::quality_out_of_range;
    State liquid, vapour;
    const Error e = saturated_T_both(T, liquid, vapour);
    if (e != Error::none) return e;
    return mixture(liquid, vapour, Q);
}

}  // namespace IF97::States
