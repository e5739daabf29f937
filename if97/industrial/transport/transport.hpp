// Transport properties: the viscosity of [R12-08] (critical enhancement taken as 1 for IF97, as
// the release allows for industrial use) and the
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

// For a state of IAPWS-95 (the releases' general and scientific use): the viscosity with its
// critical enhancement mu2 ([R12-08] Eqs. 21 to 36) and the conductivity's lambda2, both from the
// given reference susceptibility zeta(T_R, rho) = (d rho_bar/d p_bar)_T at T_R = 1.5 Tc (IAPWS-95's
// own), in place of Table 6's.
ViscosityAndConductivity viscosity_and_conductivity_scientific(double T, double rho, double cp, double cv,
                                                               double drhodp, double zeta_reference);
// [R12-08] Eqs. 32 to 36: mu2 of the correlation length xi (nm); 1 at xi = 0.
double visc_critical(double xi);
// The temperature of the reference susceptibility, 1.5 Tc, K.
inline constexpr double transport_T_reference = 970.644;
// (d rho/d p)_T in kg/(m3 Pa) reduced to zeta: times pc/rhoc.
inline constexpr double zeta_per_drhodp = 68521.73913043478;

}  // namespace IF97
