// The Gibbs-energy regions of IAPWS-IF97: Region 1 (compressed liquid, [R7-97] Section 5),
// Region 2 (vapour, Section 6) and Region 5 (high-temperature vapour, Section 9). g/(RT) = gamma
// of pi = p/p* and tau = T*/T, split into an ideal-gas and a residual part.
#pragma once

#include "if97/constants.hpp"
#include "if97/power.hpp"
#include "if97/types.hpp"

namespace IF97 {

// One Gibbs-energy equation: its tables and reducing constants. The residual sum runs over
// (p/p* - pi_offset)^I (T*/T - tau_offset)^J, the ideal-gas sum over (T*/T - tau_ideal_offset)^J.
struct GibbsRegion {
    Table<DoubleTerm> residual;
    Table<SingleTerm> ideal;  // empty for Region 1
    Exponents pi_exponents, tau_exponents, ideal_exponents;  // the exponents of I, J and ideal J
    double T_star;            // K
    double p_star;            // Pa
    double pi_offset;
    double tau_offset;
    double tau_ideal_offset;
    bool liquid_forms;        // cv, w and (d rho/d p)_T of [R7-97] Table 3 (Region 1)
};

// [R7-97] Eq. 7, Table 2: 273.15 K to 623.15 K up to 100 MPa.
extern const GibbsRegion region1;
// [R7-97] Eq. 15, Tables 10 and 11: up to 1073.15 K.
extern const GibbsRegion region2;
// [R7-97] Eq. 32, Tables 37 and 38 (six terms, as revised in 2007): 1073.15 K to 2273.15 K up
// to 50 MPa.
extern const GibbsRegion region5;

// `property` of `region` at temperature T (K) and pressure p (Pa), in the units of Property.
// Computes for any state: choosing the region and checking ranges is the caller's business.
double gibbs(const GibbsRegion& region, Property property, double T, double p);

// The dimensionless sums and their derivatives, [R7-97] Tables 4, 13, 14, 39 and 40; the
// ideal-gas ones are 0 for an empty ideal-gas table.
struct GibbsSums {
    double gam_0, gam_0_pi, gam_0_tau, gam_0_tautau;
    double gam_r, gam_r_pi, gam_r_tau, gam_r_pipi, gam_r_pitau, gam_r_tautau;
};
GibbsSums gibbs_sums(const GibbsRegion& region, double T, double p);

}  // namespace IF97
