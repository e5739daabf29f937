// Region 3 of IAPWS-IF97, the near-critical states: the Helmholtz energy f/(RT) = phi(delta, tau),
// delta = rho/322 kg/m3, tau = 647.096 K/T, [R7-97] Section 7, Eq. 28 with Table 30.
#pragma once

#include "if97/power/power.hpp"
#include "if97/types.hpp"

namespace IF97 {

// `property` of Region 3 at temperature T (K) and density rho (kg/m3), [R7-97] Table 31, in the
// units of Property (the density is rho itself), for the thermodynamic properties (transport is
// computed from them, by the drivers). Computes for any state.
double helmholtz(Property property, double T, double rho);

// [R7-97] Table 31: the pressure (Pa) at (T, rho).
double helmholtz_pressure(double T, double rho);

// What the thermal conductivity takes of a state beside rho: cp, cv (J/(kg K)) and (d rho/d p)_T
// (kg/(m3 Pa)), from one evaluation; each the bits helmholtz() gives it.
struct HelmholtzInputs {
    double cp, cv, drhodp;
};
HelmholtzInputs helmholtz_conductivity_inputs(double T, double rho);

// A whole state at (T, rho) from one evaluation of every sum: the properties, each the bits
// helmholtz() (and helmholtz_pressure) gives it, and the first and second derivatives of the
// specific Helmholtz energy f(T, rho) (J/kg): p = rho^2 f_rho, s = -f_T.
struct HelmholtzState {
    double p, h, s, u, cp, cv, w, drhodp;
    double f_rho, f_T, f_rhorho, f_rhoT, f_TT;
};
HelmholtzState helmholtz_state(double T, double rho);

// One isotherm of the Helmholtz equation, its powers of tau computed once: the pressure and its
// slope (d p/d rho)_T at any density along it, for solving p(T, rho) = p.
class HelmholtzIsotherm {
public:
    explicit HelmholtzIsotherm(double T);
    struct Pressure {
        double p;      // Pa
        double slope;  // (d p/d rho)_T, Pa m3/kg
    };
    Pressure pressure(double rho) const;
    // The whole state at rho on this isotherm (the bits helmholtz_state gives).
    HelmholtzState state(double rho) const;
    double temperature() const { return T; }

private:
    double T;
    PlannedPowers tau;
};

}  // namespace IF97
