// States of IAPWS-95 from (T, p): the density solved on the stable phase (below Tc the phase
// equilibrium at T decides liquid or vapour), and the range of the release.
#pragma once

#include "if97/common/errors.hpp"
#include "if97/common/types.hpp"
#include "if97/iapws95/helmholtz95.hpp"
#include "if97/states/pairs.hpp"
#include "if97/states/state.hpp"

namespace IF97::IAPWS95 {

// The range of validity of [R6-95] as this library takes it for (T, p): the stable fluid from
// 251.165 K to 1273 K up to 1000 MPa, bounded by the melting curves of ice Ih, III, V, VI and VII
// and, for the vapour below 273.16 K, by the sublimation curve ([R14-08]); beyond 1273 K, to
// 2273.15 K at up to 50 MPa (IF97's Region 5), the release's documented extrapolation. The other
// pairs start at 273.16 K.
inline constexpr double T_lowest = 251.165;                 // K, where the melting curves of ice Ih and III meet
inline constexpr double T_maximum = 1273;                   // K
inline constexpr double p_maximum = 1000e6;                 // Pa
inline constexpr double T_extrapolation_maximum = 2273.15;  // K
inline constexpr double p_extrapolation_maximum = 50e6;     // Pa

struct PhaseState {
    State state;
    bool liquid;        // on the liquid's side of the saturation line (below Tc), or denser than rho_c above
    bool extrapolated;  // beyond 1273 K: the release's extrapolation
};

// The state at (T, p) on its stable phase; `side` picks the liquid or vapour exactly on the
// saturation line (and is otherwise only checked against the phase: "Cannot use Region 4 with T
// and p as inputs" on the line with Side::none, as for IF97). "Temperature out of range",
// "Pressure out of range" outside the range; "No convergence" where the density is not found.
Result<PhaseState> state_Tp(double T, double p, Side side = Side::none);

// The density at (T, p) on one branch: Newton's method in ln rho within the bracket [low, high]
// on which p rises with rho, from `start`; false where it does not converge.
bool density_on_branch(double T, double p, double low, double high, double start, State& out);

// The exact states of IAPWS-95 as the library's states (States::State, a Helmholtz state in T and
// rho with every derivative), so that the partial derivatives, transport and the C struct are the
// same code for both formulations.
//
// The state of (T, rho) of one phase; `liquid` names its side below Tc.
States::State as_state(const State& s, bool liquid);
// The transport properties of a single-phase state of IAPWS-95: the viscosity with its critical
// enhancement and the conductivity's, from IAPWS-95's own reference susceptibility at 1.5 Tc, as
// [R12-08] and [R15-11] give them for general and scientific use.
States::Transport transport95(const States::State& st);
// The metastable state at (T, p) below Tc (the option `metastable`): above the saturation pressure
// the supercooled vapour, below it the superheated liquid, on the branch of the isotherm beyond
// its saturated state up to its spinodal (note metastable or superheated); "Pressure out of range"
// beyond the spinodal's pressure, "Temperature out of range" outside 273.16 K to Tc.
Result<States::State> exact_metastable_Tp(double T, double p);
// The state at (T, p) (state_Tp).
Result<States::State> exact_state_Tp(double T, double p, Side side);
// The saturated liquid or vapour at T or at p, moving along the line with its slope
// dp/dT = (s'' - s') / (v'' - v').
Result<States::State> exact_saturated_T(double T, Side side);
Result<States::State> exact_saturated_p(double p, Side side);
// The state of a pair; below Tc a (T, rho) inside the dome is the mixture of the saturated
// phases, and `side` of a (T,p) on the line its phase. (T,p), (T,Q), (p,Q), (T,v), (T,rho) have one
// state; (p,h), (p,s), (T,s), (p,v), (p,rho) one found from IAPWS-95's own saturated states (with
// `root`, beyond the first, as the others); the others, and every root, from IF97's states of the
// pair (States::pair_states), each moved onto IAPWS-95 (see exact_pair_states), so that their range
// is IF97's.
Result<States::State> exact_pair_state(States::Pair pair, double a, double b, Side side,
                                       States::Root root = States::Root::first);
// Every state of a pair, ordered as IF97's: each of IF97's states moved onto IAPWS-95 (a mixture to
// the IAPWS-95 mixture with the same values, a single phase by Newton's method from it, which
// becomes the mixture where it lands inside IAPWS-95's dome), states that meet counted once.
Error exact_pair_states(States::Pair pair, double a, double b, Side side, States::PairStates& out);

}  // namespace IF97::IAPWS95
