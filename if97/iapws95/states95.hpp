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
// The state at (T, p) (state_Tp).
Result<States::State> exact_state_Tp(double T, double p, Side side);
// The saturated liquid or vapour at T or at p, moving along the line with its slope
// dp/dT = (s'' - s') / (v'' - v').
Result<States::State> exact_saturated_T(double T, Side side);
Result<States::State> exact_saturated_p(double p, Side side);
// Whether IAPWS-95 offers a pair yet: (T,p), (T,rho), (T,v), (T,Q) and (p,Q).
bool offers(States::Pair pair);
// The state of such a pair; below Tc a (T, rho) inside the dome is the mixture of the saturated
// phases, and `side` of a (T,p) on the line its phase.
Result<States::State> exact_pair_state(States::Pair pair, double a, double b, Side side);

}  // namespace IF97::IAPWS95
