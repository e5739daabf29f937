// States from pairs of properties other than (T, p), by the basic equations: the single-phase
// state whose (T, p) reproduces the given pair, and the two-phase mixture of the exact saturated
// states. Units: K, Pa, J/kg, J/(kg K); Q the vapour quality, 0 to 1.
#pragma once

#include "if97/errors.hpp"
#include "if97/states/state.hpp"
#include "if97/types.hpp"

namespace IF97::States {

// The mixture at quality Q of the saturated liquid and vapour (v, u, h, s, rho; the properties of
// one phase, cp, cv, w and the derivatives, are NaN): region two_phase, phase two_phase (the
// saturated liquid's or vapour's own state at Q = 0 or 1, with its Q).
State mixture(const State& liquid, const State& vapour, double Q);

// The state at pressure p and enthalpy (or entropy) x. The ranges and texts of the catalogue's
// (p,h) and (p,s) functions (611.213 Pa to 100 MPa, x between Region 1 at 273.15 K and Region 2 at
// 1073.15 K). Below the critical pressure the phase is decided by the exact saturated states at p:
// between them a mixture, outside them the one phase whose temperature on the isobar reproduces
// x, found by Newton's method in a bracket (bisection where a step leaves it) from the backward
// equation's temperature, until x is reproduced within a few ulps or the step is below one ulp
// of T. "No convergence for these inputs" if the bounded number of steps is not enough.
Result<State> state_pX(double p, double x, InputKind kind);

// The state at enthalpy h and entropy s: the pressure of the backward equation p(h,s) (its
// ranges and texts), then the state at (p, h).
Result<State> state_hs(double h, double s);

// The mixture at pressure p (611.213 Pa to pc) or temperature T (273.15 K to Tc) and quality Q.
// "Pressure out of range" / "Temperature out of range", then "Quality out of range".
Result<State> state_pQ(double p, double Q);
Result<State> state_TQ(double T, double Q);

}  // namespace IF97::States
