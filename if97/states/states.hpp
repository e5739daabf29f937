// Exact states from temperature and pressure, and the saturated states, by the basic equations:
// Regions 1, 2 and 5 by their Gibbs equations, Region 3 by its Helmholtz equation solved for the
// density (never the backward volume's density). T in K, p in Pa.
#pragma once

#include "if97/errors.hpp"
#include "if97/states/state.hpp"
#include "if97/types.hpp"

namespace IF97::States {

// The saturation line near the critical point. The saturation equation (psat97) puts the line
// above the vapour branch of the Helmholtz equation's isotherms within about 3.5e-5 K of Tc, and the
// Helmholtz equation has its own critical point 1.03e-9 K above Tc. Within `band_width` of Tc the
// saturated states are therefore the Helmholtz equation's own phase equilibrium (equal pressure
// and Gibbs energy on both branches) at the temperature T_H = T + w (T_cH - Tc), w = (T - (Tc -
// band_width)) / band_width, which meets the Helmholtz critical point at Tc; over the band's
// lower half their pressure is blended linearly from psat97(T) to the equilibrium's, so that it is
// continuous; and within `root_law_width` of the Helmholtz critical point (where the pressure's
// rounding exceeds the spinodal gap) the densities follow the square-root law from there.
inline constexpr double band_width = 1e-3;          // K
inline constexpr double root_law_width = 1e-5;      // K, of T_cH - T_H
inline constexpr double T_critical_helmholtz = 647.0960000010291;  // K, (d p/d rho)_T = (d2 p/d rho2)_T = 0
inline constexpr double rho_critical_helmholtz = 321.99999872092872;  // kg/m3

// The exact state at (T, p), with the range checks and texts of the catalogue's (T,p) functions;
// `side` picks the phase on the saturation line (Side::none there: "Cannot use Region 4 with T
// and p as inputs", below 623.15 K) and nowhere else. Regions 1, 2 and 5 give the catalogue's bits. In Region 3 the
// branch of the isotherm is the one the backward equations choose (liquid above the saturation
// pressure, vapour below), decided within the band by its own saturation pressure; where that
// branch holds no state at p (within the band, close to the line) the state is the one root there
// is, with Note::single_root.
Result<State> state_Tp(double T, double p, Side side);
// The same into `state` (no copy of the state on the way), Error::none on success.
Error state_Tp(double T, double p, Side side, State& state);

// As state_Tp, for a temperature its caller holds on `side` of the saturation line (Side::none:
// state_Tp): where psat97's rounding puts (T, p) a few ulps across the line, the side's equation
// (Region 1 or 2) or branch (Region 3) still answers.
Result<State> state_Tp_held(double T, double p, Side side);

// The (T,p) state with the metastable-vapour option: below the saturation line (where the (T,p)
// choice finds a liquid) the supercooled vapour of IF97's supplementary equation, Note::metastable,
// where it holds: up to 10 MPa, above the triple-point pressure, and with an enthalpy at least that
// of the 5 % equilibrium moisture line at p (h' + 0.95 (h'' - h')); beyond, the metastable-vapour
// error. Elsewhere (the vapour side, Regions 3 and 5) the ordinary state, on the line the vapour.
Result<State> metastable_state_Tp(double T, double p);

// The saturated liquid (Side::liquid, or Side::none) or vapour at temperature T (273.15 K to Tc)
// or at pressure p (611.213 Pa to pc): below 623.15 K (16.53 MPa) Regions 1 and 2 at psat97(T)
// (Tsat97(p)); above it the two branches of the Helmholtz isotherm at that pressure, and within
// the band the rule above (by pressure: at Tsat97(p)). Meet at the critical point at Tc.
Result<State> saturated_T(double T, Side side);
// saturated_T(T, side) where psat97(T) = p_saturation is known already.
Result<State> saturated_T(double T, double p_saturation, Side side);
Result<State> saturated_p(double p, Side side);
// saturated_p(p, side) where Tsat97(p) = T_saturation is known already.
Result<State> saturated_p(double p, double T_saturation, Side side);

// The rate d x/d T of the quantity q of a saturated state of saturated_T along the saturation line,
// as saturated_T moves it with T: below the band by the state's derivatives along psat97(T)
// (where the state lies; the Clapeyron slope of the regions' own equations differs from it by up
// to 1e-4, and by far more near the critical point), within the band along the band's rule (T_H
// and the square-root law of the density); NaN at the critical point.
double saturated_rate(const State& saturated, Quantity q);

// The density of Region 3's backward volume equations at (T, p) on `side` (a first guess).
Result<double> region3_backward_density(double T, double p, Side side);

// The pressure of the saturated states at T: psat97(T), or within the band the rule's.
Result<double> saturation_pressure(double T);

}  // namespace IF97::States
