// The saturated states of IAPWS-95 by its own phase equilibrium: at a temperature T, the liquid and
// vapour densities where both branches have the same pressure and the same Gibbs energy
// ([R6-95] Eqs. 8 to 10, the Maxwell criterion); at a pressure p, the temperature where that
// pressure is the equilibrium's.
#pragma once

#include "if97/common/errors.hpp"
#include "if97/iapws95/helmholtz95.hpp"

namespace IF97::IAPWS95 {

// The triple point of this formulation: 273.16 K and the pressure its equilibrium gives there.
inline constexpr double p_triple = 611.6547710069941;  // Pa: the equilibrium at 273.16 K, correctly rounded
// The critical pressure: p(Tc, rho_c) of the equation is 22.064 MPa to its 5 digits.
inline constexpr double p_critical = 22.064e6;  // Pa

struct Saturated {
    double T, p;
    State liquid, vapour;
    bool p_given;  // p is the one asked for (saturated_p), else the vapour's
};

// The saturated liquid and vapour at T, 273.16 K <= T <= Tc; at Tc both are the critical point.
// Below Tc, the equation's own equilibrium, solved on its exact evaluation: p correctly rounded
// and the densities within an ulp down to some 1e-5 K from Tc (closer in, their common shift is
// fixed only to the exact evaluation's rounding, some 1e-7 of them on the last doubles). The
// equation's dome does not close at Tc itself: on the last double below 647.096 K its phases are
// still 322.0026 and 321.9974 kg/m3 apart (at p = 22.063999999995 MPa, p(Tc, rho_c) of the
// equation), so that the states meet the critical point (Tc, rho_c, 22.064 MPa) only at Tc.
// "Temperature out of range" outside, "No convergence" where the equilibrium is not found.
Result<Saturated> saturated_T(double T);
// The same at p, p_triple <= p <= 22.064 MPa (at pc the critical point). "Pressure out
// of range" outside.
Result<Saturated> saturated_p(double p);

// The same with trials (trial_Trho), for deciding a side; and such a line made the given one
// (completed(saturated_T_trial(T)) is saturated_T(T), the densities polished on the exact
// evaluation).
Result<Saturated> saturated_T_trial(double T);
// The same from the densities of a line nearby (along the line, a few steps instead of IF97's
// start's); saturated_T_trial's where that fails or T lies within 0.5 K of Tc.
Result<Saturated> saturated_T_trial_from(double T, double rho_l, double rho_v);
Result<Saturated> saturated_p_trial(double p);
Saturated completed(const Saturated& trial_line);

// IF97's saturation at T, 273.15 K to Tc (psat97 and the catalogue's saturated densities): the
// starts of the solvers and the first sort of the states. False outside.
bool if97_saturation(double T, double& p, double& rho_l, double& rho_v);

}  // namespace IF97::IAPWS95
