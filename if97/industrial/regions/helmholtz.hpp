// Region 3 of IAPWS-IF97, the near-critical states: the Helmholtz energy f/(RT) = phi(delta, tau),
// delta = rho/322 kg/m3, tau = 647.096 K/T, [R7-97] Section 7, Eq. 28 with Table 30.
#pragma once

#include "if97/industrial/regions/helmholtz_kernel.hpp"
#include "if97/power/power.hpp"
#include "if97/common/types.hpp"

namespace IF97 {

#include "if97/industrial/regions/exact_constants.inc"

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

// A whole state at (T, rho) by the compensated evaluation (helmholtz_kernel.hpp): the properties,
// the first and second derivatives of the specific Helmholtz energy f(T, rho) (J/kg): p = rho^2
// f_rho, s = -f_T, the first derivatives of p, s, u and h in T and rho, and p and the specific
// Gibbs energy as double-doubles. Over Region 3 rho, u, h and s are within an ulp or two of the
// exact values of the double inputs, cp, cv and w within a few tens.
using HelmholtzState = compensated::Evaluation;
HelmholtzState helmholtz_state(double T, double rho);
// The same at a temperature between doubles (T.hi + T.lo).
HelmholtzState helmholtz_state(compensated::Temperature T, double rho);

// The same by the double evaluation of the sums (within some hundreds of ulps of the compensated
// one, and some thousands in cp near the critical point), at a quarter of its price: for the
// trials of a search, whose end the compensated evaluation gives.
HelmholtzState helmholtz_state_double(double T, double rho);

// (d p/d rho)_T (Pa m3/kg) and (d2 p/d rho2)_T (Pa m6/kg2), compensated (HelmholtzIsotherm's):
// both vanish at the equation's own critical point (T_critical_helmholtz, rho_critical_helmholtz).
struct DensityDerivatives {
    double first, second;
};

// [R7-97] Eq. 30, the saturation pressure (Pa) at T (273.15 K to Tc) compensated: hi + lo within
// 2^-100 of the equation's exact value at the double T (hi correctly rounded but where that value
// lies within 2^-100 of a midpoint). psat97 keeps the catalogue's bits; the saturated states above
// 623.15 K are evaluated at this one.
struct PreciseSaturation {
    double hi, lo;
};
PreciseSaturation saturation_pressure_precise(double T);

// One isotherm of the Helmholtz equation, what depends on T alone computed once (at its first
// use): the pressure and its slope (d p/d rho)_T at any density along it, for solving p(T, rho) =
// p, and the compensated evaluations.
class HelmholtzIsotherm {
public:
    explicit HelmholtzIsotherm(double T);
    // The isotherm at a temperature between doubles, T.hi + T.lo (|T.lo| below an ulp of T.hi
    // or not; the double evaluation takes the nearest double).
    explicit HelmholtzIsotherm(compensated::Temperature T);
    struct Pressure {
        double p;      // Pa
        double slope;  // (d p/d rho)_T, Pa m3/kg
    };
    Pressure pressure(double rho) const;
    struct Enthalpy {
        double h;      // J/kg
        double slope;  // (d h/d rho)_T, J m3/kg2
    };
    // h and its slope at rho by the double evaluation (helmholtz_state_double's formulas), the
    // powers of tau made once for the isotherm.
    Enthalpy enthalpy(double rho) const;
    // The pressure's excess over p (+ p_low, a pressure between doubles) at rho, p(T, rho) - p,
    // by the compensated evaluation (rounded once), with the slope.
    Pressure excess(double rho, double p, double p_low = 0) const;
    // The whole state at rho on this isotherm (helmholtz_state's).
    HelmholtzState state(double rho) const;
    // (d p/d rho)_T and (d2 p/d rho2)_T at rho, compensated.
    DensityDerivatives density_derivatives(double rho) const;
    double temperature() const { return T; }
    double temperature_low() const { return T_low; }  // of an isotherm between doubles, else 0

private:
    const compensated::IsothermSums& sums() const;
    const PlannedPowers& tau_powers() const;
    double T, T_low;
    // The double evaluation's powers of tau and the compensated evaluation's sums, each made at
    // its first use.
    mutable bool with_tau = false, with_sums = false;
    mutable PlannedPowers tau{PlannedPowers::Unfilled{}};
    mutable compensated::IsothermSums sums_;
};

}  // namespace IF97
