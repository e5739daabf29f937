// States from pairs of properties other than (T, p), by the basic equations: the single-phase
// states whose (T, p) reproduce the given pair, and the two-phase mixtures of the exact saturated
// states. Units: K, Pa, J/kg, J/(kg K), m3/kg, kg/m3; Q the vapour quality, 0 to 1.
//
// Each pair is solved along a path of states on which one of its values is fixed: an isobar
// (pairs with p: T runs from 273.15 K to 1073.15 K, or to 2273.15 K up to 50 MPa), an isotherm
// (pairs with T: p runs from 1 mPa to 100 MPa, or to 50 MPa above 1073.15 K), the saturation line
// (pairs with Q). Below the critical point a path has a liquid and a vapour side, which meet at
// the exact saturated states, and between them the mixtures. On each side the other value is
// followed to the states where it takes the given value: where it rises or falls all along, one;
// where it turns (the density of the liquid near 4 °C along an isobar, the entropy where the
// expansion coefficient changes sign and the enthalpy where T alpha_v crosses 1 along an isotherm,
// the saturated mixtures' enthalpy and entropy along the line: each at most once along one side,
// as the slopes at the side's ends show), the turning point is found and each part searched. A root is refined by Newton's method in its bracket (bisection where a step would
// leave it) until the value is reproduced within a few ulps or the bracket is one ulp wide; every
// loop is bounded ("No convergence for these inputs"). (h,s) is solved along its isentrope (h rises
// with p at constant s), (u,v) along its isochore (u rises with T at constant v), each step a
// solve of (p,s) or (T,v).
#pragma once

#include <cstdint>

#include "if97/errors.hpp"
#include "if97/states/state.hpp"
#include "if97/types.hpp"

namespace IF97::States {

// The pairs, in the order of the C interface's codes (IF97_PAIR_TP = 1, ...): the two values in
// the order of the name.
enum class Pair : std::uint8_t {
    Tp = 1, ph, ps, hs, pQ, TQ, Th, Ts, pv, prho, Tv, Trho, uv, urho, pu, hQ, sQ
};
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
