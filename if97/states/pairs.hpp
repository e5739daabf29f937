// States from pairs of properties other than (T, p), by the basic equations: the single-phase
// states whose (T, p) reproduce the given pair, and the two-phase mixtures of the exact saturated
// states. Units: K, Pa, J/kg, J/(kg K), m3/kg, kg/m3; Q the vapour quality, 0 to 1.
//
// Each pair is one row of a table (pairs.cpp): its ranges, checked first; its attempts, in the
// order tried, each of which proves the pair's states or says it is not its case; and the search
// along its path where none proves them. What is tried first, and what proves a state the only one:
// - a pair whose path is monotone through every region has one state, found by Newton's method
//   from a start that puts it on its side: (p,h), (p,s), (h,s) from the backward equations (h and
//   s rise with T along an isobar, h with p along an isentrope); (p,v), (p,rho) below 16.53 MPa
//   and (T,h), (T,s) up to 623.15 K from the saturated states, which tell which states there are
//   and on which side (the liquid's density maximum near 4 °C, and a liquid's h along an isotherm,
//   turn at most once, as the slopes at the side's ends show); (T,rho) along an isotherm where one
//   equation holds on each side; (u,v) along its isochore (u rises with T, cv > 0);
// - Region 3 straight on its Helmholtz equation, whose variables are T and rho: (T,rho) at once,
//   (p,rho) in T, (T,s) in rho, (u,rho) in T; a stable Region 3 state outside the dome is the only
//   state of a pair whose path is monotone;
// - a wet state straight from the exact saturated states ((p,h), (p,s) near the dome), or along
//   the saturation line ((h,s), (u,v): the mixture's h or u rises with T there).
// The search takes what the attempts do not prove: along an isobar (pairs with p: T from 273.15 K
// to 1073.15 K, or to 2273.15 K up to 50 MPa), an isotherm (pairs with T: p from 1 mPa to
// 100 MPa, or to 50 MPa above 1073.15 K), the saturation line at a quality ((h,Q), (s,Q): T from
// 273.15 K to Tc), the isentrope of (h,s) or the isochore of (u,v), each side of the line followed
// to every state with the given value and each turning point of it found (path_search.hpp,
// wet_line.hpp). Every iteration is one of the root kit's (roots.hpp) under a named policy
// (pair_policies.hpp); every loop is bounded ("No convergence for these inputs" where a search's
// bound is reached; an attempt that does not converge leaves the state to the search).
#pragma once

#include <cstdint>

#include "if97/common/errors.hpp"
#include "if97/states/state.hpp"
#include "if97/common/types.hpp"

namespace IF97::States {

// The pairs, in the order of the C interface's codes (IF97_PAIR_TP = 1, ...): the two values in
// the order of the name.
enum class Pair : std::uint8_t { Tp = 1, ph, ps, hs, pQ, TQ, Th, Ts, pv, prho, Tv, Trho, uv, urho, pu, hQ, sQ };
constexpr int pair_count = 17;

// Where a pair has more than one state: those on one side of the saturation line only, and of
// two on one side the one with the lower or the higher value of the path's variable (T along an
// isobar or the saturation line, p along an isotherm).
enum class Root : std::uint8_t { first, lower, higher };

// Every state of a pair, at most max_states: the liquid side's first, then the two-phase ones,
// then the vapour side's (a single phase above the critical point counts as liquid side), each
// by the path's variable rising.
constexpr int max_states = 6;
struct PairStates {
    State state[max_states];
    int count = 0;
};

// The mixture at quality Q of the saturated liquid and vapour (v, u, h, s, rho; the properties of
// one phase, cp, cv, w and the derivatives, are NaN): region two_phase, phase two_phase (the
// saturated liquid's or vapour's own state at Q = 0 or 1, with its Q).
State mixture(const State& liquid, const State& vapour, double Q);

// Every state of the pair (a, b) in range, on `side` (Side::none: both), into `out`. The ranges
// and their texts: "Temperature out of range" (273.15 K to 2273.15 K), "Pressure out of range"
// (above 0 up to 100 MPa), "Quality out of range" (0 to 1), and where no state of water in range
// has the other value: "Enthalpy out of range", "Entropy out of range", "Specific volume out of
// range", "Density out of range", "Internal energy out of range". For (T,p) the states of
// state_Tp (on the saturation line the side's, or both).
Error pair_states(Pair pair, double a, double b, Side side, PairStates& out);

// The one state chosen: the first of pair_states (the liquid side's lowest), or of those on
// `side` the lower or the higher.
Result<State> pair_state(Pair pair, double a, double b, Side side = Side::none, Root root = Root::first);

// The pairs the catalogue's backward functions also answer, as before: (p,h) or (p,s) by
// InputKind, (h,s), (p,Q), (T,Q).
Result<State> state_pX(double p, double x, InputKind kind);
Result<State> state_hs(double h, double s);
Result<State> state_pQ(double p, double Q);
Result<State> state_TQ(double T, double Q);

}  // namespace IF97::States
