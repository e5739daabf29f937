// Transport properties: the viscosity of [R12-08] (critical enhancement taken as 1) and the
// thermal conductivity of [R15-11] with its critical enhancement, the thermodynamic quantities
// taken from IAPWS-IF97 by the caller. Free functions of (T, rho): T in K, rho in kg/m3.
#pragma once

namespace IF97 {

// [R12-08] Eq. 11: mu0 / (1 uPa s).
double visc_dilute(double T);
// [R12-08] Eq. 10 with mu2 = 1, in Pa s. No range check: it evaluates any (T, rho).
double viscosity(double T, double rho);

// [R15-11] Eq. 16: lambda0 / (1 mW/(m K)).
double tcond_dilute(double T);
// [R15-11] Eq. 17: lambda1.
double tcond_residual(double T, double rho);
// [R15-11] Eq. 25 with Table 6: reference susceptibility zeta(T_R, rho).
double zeta_ref(double rho);
// [R15-11] Eqs. 18 to 24: lambda2 / (1 mW/(m K)) from the state's cp, cv (J/(kg K)) and
// (d rho/d p)_T (kg/(m3 Pa)).
double tcond_critical(double T, double rho, double cp, double cv, double drhodp);
// [R15-11] Eq. 10: lambda in W/(m K).
double conductivity(double T, double rho, double cp, double cv, double drhodp);

// Both of one state, their common bases computed once: the bits viscosity() and conductivity()
// give.
struct ViscosityAndConductivity {
    double mu, lambda;  // Pa s, W/(m K)
};
ViscosityAndConductivity viscosity_and_conductivity(double T, double rho, double cp, double cv, double drhodp);

}  // namespace IF97
