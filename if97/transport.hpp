// Transport properties: the viscosity of [R12-08] (critical enhancement taken as 1) and the
// thermal conductivity of [R15-11] with its critical enhancement, with the thermodynamic
// quantities taken from IAPWS-IF97. Every region class carries its own copy of the tables.
#pragma once

#include <vector>

namespace IF97 {

// The coefficient tables of both releases and the evaluation of everything that does not need
// the region's own thermodynamic properties. T in K, rho in kg/m3; viscosity in Pa s,
// conductivity terms in mW/(m K) as the release writes them.
class TransportProperties {
public:
    TransportProperties();

    // [R12-08] Eq. 11: mu0 / (1 uPa s).
    double visc_dilute(double T) const;
    // [R12-08] Eq. 12: mu1.
    double visc_residual(double T, double rho) const;
    // [R12-08] Eq. 10 with mu2 = 1, in Pa s.
    double viscosity(double T, double rho) const;
    // [R15-11] Eq. 16: lambda0 / (1 mW/(m K)).
    double tcond_dilute(double T) const;
    // [R15-11] Eq. 17: lambda1.
    double tcond_residual(double T, double rho) const;
    // [R15-11] Eq. 25 with Table 6: reference susceptibility zeta(T_R, rho).
    double zeta_ref(double rho) const;
    // [R15-11] Eqs. 18 to 24: lambda2 / (1 mW/(m K)), from the region's cp, cv and (d rho/d p)_T.
    double tcond_critical_from(double T, double rho, double cp, double cv, double drhodp) const;

    // [R15-11] Eq. 10: lambda in W/(m K) from the critical enhancement lambda2 in mW/(m K).
    double conductivity_from(double T, double rho, double critical) const {
        return 0.001 * (tcond_dilute(T) * tcond_residual(T, rho) + critical);
    }

    static double theta_term(double T) { return 647.096 / T - 1; }
    static double delta_term(double rho) { return rho / 322 - 1; }

protected:
    std::vector<int> visc0_J;
    std::vector<double> visc0_n;
    std::vector<int> visc1_I, visc1_J;
    std::vector<double> visc1_n;
    std::vector<int> tcond0_J;
    std::vector<double> tcond0_n;
    std::vector<int> tcond1_I, tcond1_J;
    std::vector<double> tcond1_n;
};

}  // namespace IF97
