// The attempts of every pair and the searches they fall back on (an internal header of
// if97/states/; the table of pairs.cpp orders them, the tests run each against its search). An
// attempt proves the pair's states (all of them on the side asked for) or says it is not its case
// and writes nothing; each file's comment says what proves its states the only ones.
#pragma once

#include "if97/states/pair_support.hpp"

namespace IF97::States {

// ---- Isobars: (p,h), (p,s), (p,u), (p,v), (p,rho) (isobars.cpp) ----

// The ranges of an isobar pair: p above 0 up to 100 MPa, the value finite (a density or volume
// above 0).
Error isobar_check(double p, double x, Quantity q);
// (p,h), (p,s) near the dome below 623.15 K: the mixture, from the exact saturated states at
// Tsat97(p), where the value lies strictly between theirs.
Result<Verdict> px_wet_at_once(Given& given, PairStates& out);
// (p,h), (p,s) from the backward equations' T and region: a wet state (above 623.15 K) from the
// saturated states at the choice's Tsat97(p); a single phase on the side asked for, clearly off
// the line, by Newton's method from the backward temperature.
Result<Verdict> px_from_backward(Given& given, PairStates& out);
// (p,v), (p,rho) below 16.53 MPa, where the saturated states at p decide which states there are.
Result<Verdict> pv_by_newton(Given& given, PairStates& out);
// (p,v), (p,rho) in Region 3 straight on its equation.
Result<Verdict> pv_region3(Given& given, PairStates& out);
// The search along the isobar (from the backward temperature where the attempts computed it).
Error isobar_search(Given& given, PairStates& out);

// ---- Isotherms: (T,h), (T,s), (T,v), (T,rho) (isotherms.cpp) ----

// The ranges of an isotherm pair: T from 273.15 K to 2273.15 K, the value finite.
Error isotherm_check(double T, double x, Quantity q);
// (T,rho) in Region 3 straight on its equation (every state of its side, perhaps none).
Result<Verdict> Trho_region3(Given& given, PairStates& out);
// (T,rho) by Newton's method along the isotherm where no Region 3 state has it.
Result<Verdict> Trho_by_newton(Given& given, PairStates& out);
// (T,h), (T,s) up to 623.15 K, where the saturated states at T decide which states there are.
Result<Verdict> Tx_by_newton(Given& given, PairStates& out);
// (T,s) in Region 3 straight on its equation.
Result<Verdict> Ts_region3(Given& given, PairStates& out);
Result<Verdict> Th_region3(Given& given, PairStates& out);
Error isotherm_search(Given& given, PairStates& out);

// ---- The saturation line: (h,Q), (s,Q) (saturation_line.cpp, wet_line.hpp) ----

Error line_check(double x, double Q, Quantity q);
// Below 623.15 K from the series of the line: the turning points and the mixture's x at them tell
// the states there are, each refined on the exact saturated states; where x lies beyond the
// mixture's range above 623.15 K (so that no state lies there), and nowhere within the series'
// margin of a turning point's or an end's x.
Result<Verdict> line_by_series(Given& given, PairStates& out);
Error line_search(Given& given, PairStates& out);

// ---- (h,s) along the isentrope (hs_pair.cpp) ----

Error hs_check(double h, double s);
// A single phase by Newton's method from the backward p(h,s) and T(p,h).
Result<Verdict> hs_from_backward(Given& given, PairStates& out);
// A wet state straight along the saturation line.
Result<Verdict> hs_wet(Given& given, PairStates& out);
Error hs_search(Given& given, PairStates& out);

// ---- (u,v), (u,rho) along the isochore (uv_pair.cpp) ----

Error uv_check(double u, double v, Error volume_error);
// A dense state (most likely one of Region 3) straight on Region 3's equation.
Result<Verdict> uv_dense(Given& given, PairStates& out);
// A state the series place clearly inside the dome: the wet root first.
Result<Verdict> uv_clearly_wet(Given& given, PairStates& out);
// Newton's method over the (T,p) states from a rough start; where its trials are held at the line,
// the wet root from there.
Result<Verdict> uv_by_newton(Given& given, PairStates& out);
Result<Verdict> uv_wet_at_line(Given& given, PairStates& out);
// Newton's method from a start in the critical region, for the dense vapours the rough start misses.
Result<Verdict> uv_dense_vapour(Given& given, PairStates& out);
// The wet root, where not tried yet.
Result<Verdict> uv_wet(Given& given, PairStates& out);
Error uv_search(Given& given, PairStates& out);

// ---- The table (pairs.cpp) ----

// A pair's row: the ranges checked first (and the pair as its attempts take it into `given`), its
// attempts in the order tried (the rest null), the search where none proves the states (null: an
// attempt always answers).
inline constexpr int most_attempts = 6;
struct PairRow {
    Pair pair;
    Error (*setup)(double a, double b, Side side, Given& given);
    Attempt attempts[most_attempts];
    Search search;
};
const PairRow& pair_row(Pair pair);

}  // namespace IF97::States
