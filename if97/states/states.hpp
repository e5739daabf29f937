// Exact states from temperature and pressure, and the saturated states, by the basic equations:
// Regions 1, 2 and 5 by their Gibbs equations, Region 3 by its Helmholtz equation solved for the
// density (never the backward volume's density). T in K, p in Pa.
#pragma once

#include "if97/common/errors.hpp"
#include "if97/industrial/regions/helmholtz_kernel.hpp"
#include "if97/states/state.hpp"
#include "if97/common/types.hpp"

namespace IF97::States {

// The saturation line near the critical point.
//
// The saturated states above 623.15 K by T carry psat(T), the saturation equation's value in
// double-double (saturation_pressure_precise); those by p carry the pressure given (at pc, the
// critical point). But the Helmholtz equation has its own critical point: T_cH = Tc + 1.03e-9 K,
// rho_cH = rho_c + 9.8e-9 kg/m3, p_cH = pc + 2.3e-4 Pa (exact_constants.inc). The saturation
// equation ends at psat(Tc) = pc + 3.2e-4 Pa, and psat(T) lies above the vapour branch within
// about 3.5e-5 K of Tc.
//
// Within `band_width` of Tc the saturated states are therefore evaluated at the pressure
// p_e = psat(T) + w (p_cH - psat(Tc)), with the weight w = (T - (Tc - band_width)) / band_width.
// They lie on the isotherm T_H (between doubles) where the Helmholtz equation's own phase
// equilibrium (equal pressure and Gibbs energy) has the pressure p_e, and they carry
// p_line = p_e - w (p_cH - pc) (the relabelling below).
// - Over the band's upper half (w >= 1/2), T_H = T_eq: the equilibrium itself, which meets the
//   Helmholtz critical point at Tc.
// - Over its lower half, T_H = T + 2 w (T_eq - T), and the states are that isotherm's roots at
//   p_e, continuous with the roots at (T, psat(T)) below the band.
// - Within root_law_width (1e-7 K) of T_cH, where a double-double evaluation no longer resolves
//   the equilibrium, T_cH - T_H is in proportion to p_cH - p_e, and the densities follow the
//   square-root law from the equilibrium there.
// The densities, h and s are monotone in T throughout.
inline constexpr double band_width = 1e-3;  // K

// Every Region 3 state within band_width of Tc is the Helmholtz equation's at a relabelled
// temperature and pressure: a state at (T, p) is its state at (T_H, p + b), T_H = T.hi + T.lo. In
// the band T_H is the rule's above, b = w (p_cH - pc), so that the equation's own phase
// equilibrium is the saturation line p_line(T) = psat(T) - w (psat(Tc) - pc) the saturated states
// carry there, and its critical point is (Tc, pc); above Tc both shifts fall linearly to 0 at
// Tc + band_width (so that no isotherm above Tc keeps the equation's loop). At most 1.03e-9 K and
// 2.3e-4 Pa. A state's derivatives (cp, cv and w too) are the relabelled surface's: by T the
// equation's at (T_H, rho) times T_rate = dT_H/dT (up to 1 + 8e-4 where the band blends, as the
// Helmholtz equilibrium's slope and psat97's part), p's less b_rate = db/dT. Elsewhere T_H = T and
// b = 0.
struct Relabelling {
    compensated::Temperature T_H;
    double T_rate, b, b_rate;
};
Result<Relabelling> relabelling(double T);

// The exact (T,p) path (beside the catalogue's, evaluate_Tp in tp_driver.hpp): the exact state at
// (T, p), with the range checks and texts of the catalogue's (T,p) functions;
// `side` picks the phase on the saturation line (Side::none there: "Cannot use Region 4 with T
// and p as inputs", below 623.15 K) and nowhere else. Regions 1, 2 and 5 give the catalogue's
// bits. In Region 3 a state above psat(T) is a liquid, on the greatest density of its isotherm
// where the pressure is p, below it a vapour, on the least (at and above Tc: the greatest at and
// above pc, the least below); where that side has no root at p (within about 3.5e-5 K of Tc,
// close to the line) the state is the one root there is, named by its side, with
// Note::single_root.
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
// or at pressure p (611.213 Pa to pc), at (T, psat97(T)) or (Tsat97(p), p): below 623.15 K
// (16.53 MPa) Regions 1 and 2 there; above it the two branches of the Helmholtz isotherm at that
// pressure (by T at psat(T), the precise one), and within the band the rule above. Meet at the
// critical point at Tc.
Result<State> saturated_T(double T, Side side);
// saturated_T(T, side) where psat97(T) = p_saturation is known already (above 623.15 K the
// precise psat(T) is taken).
Result<State> saturated_T(double T, double p_saturation, Side side);
// Both at T (above 623.15 K below the band one isotherm and saturation pressure serve both), the
// states saturated_T gives; Error::none on success.
Error saturated_T_both(double T, State& liquid, State& vapour);
Result<State> saturated_p(double p, Side side);
// saturated_p(p, side) where Tsat97(p) = T_saturation is known already.
Result<State> saturated_p(double p, double T_saturation, Side side);

// The rate d x/d T of the quantity q of a saturated state of saturated_T along the saturation line,
// as saturated_T moves it with T (the state's line_T_rate and line_y_rate): below the band along
// psat97(T) (where the state lies; the Clapeyron slope of the regions' own equations differs from
// it by up to 1e-4, and by far more near the critical point), within the band along its rule;
// NaN at the critical point.
double saturated_rate(const State& saturated, Quantity q);

// The density of Region 3's backward volume equations at (T, p) on `side` (a first guess).
Result<double> region3_backward_density(double T, double p, Side side);

// The pressure of the saturated states at T: psat97(T) up to 623.15 K, above it psat(T) rounded
// once, within the band p_line(T), pc at Tc.
Result<double> saturation_pressure(double T);

}  // namespace IF97::States
