// Region 3 straight on its Helmholtz equation (an internal header of if97/states/). The
// equation's variables are T and the density. So a pair with the density, or with T, or whose
// other value follows from one Newton step in one of them, needs no search over (T,p) states.
//
// Take a stable Region 3 state outside the dome: d p/d rho > 0, its (T,p) in Region 3, and its
// density off the saturated states'. It is the only state of its pair where the pair's path is
// monotone through every region. v rises with T along an isobar, s falls with p along an
// isotherm, and u rises with T along an isochore. h along an isotherm falls with p but for one
// turn at most, on the liquid's side, where T alpha_v = 1; so where its slopes fall at both ends
// of a branch, it falls all along it.
#pragma once

#include "if97/states/pair_support.hpp"

namespace IF97::States {

// The state of Region 3 at (T, rho) by the Helmholtz equation, where its pressure puts (T, p) in
// Region 3 and the density lies on a stable branch outside the dome (along an isotherm the
// pressure rises with the density there, so it is the isotherm's one state of this density), with
// its phase. False where it is not such a state.
Result<bool> region3_at(double T, double rho, State& out);

// (p, rho): the temperature at which p(T, rho) = p (p rises with T at a constant density). False
// where that is not a Region 3 state (or does not converge): the caller searches.
Result<bool> region3_isobar(double p, double rho, State& out);
// (T, s): the density at which s(T, rho) = s (s falls as rho rises along an isotherm).
Result<bool> region3_isotherm(double T, double s, State& out);
// (T, h) between 623.15 K and 863.15 K (but within 1 mK of Tc): the density at which h(T, rho) = h,
// where the slopes prove it the isotherm's only state of h (region3_direct.cpp).
Result<bool> region3_isotherm_enthalpy(double T, double h, State& out);
// (u, rho): the temperature at which u(T, rho) = u (its slope is cv), from T (a start inside
// Region 3's temperatures; else false).
Result<bool> region3_isochore(double u, double rho, double T, State& out);

}  // namespace IF97::States
