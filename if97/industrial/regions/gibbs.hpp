// The Gibbs-energy regions of IAPWS-IF97: Region 1 (compressed liquid, [R7-97] Section 5),
// Region 2 (vapour, Section 6) and Region 5 (high-temperature vapour, Section 9). g/(RT) = gamma
// of pi = p/p* and tau = T*/T, split into an ideal-gas and a residual part.
#pragma once

#include "if97/common/constants.hpp"
#include "if97/power/power.hpp"
#include "if97/common/types.hpp"

namespace IF97 {

// One Gibbs-energy equation: its reducing constants and the plans of its exponents (the tables,
// written out term by term, are gibbs_tables.hpp's). The residual sum runs over
// (p/p* - pi_offset)^I (T*/T - tau_offset)^J, the ideal-gas sum over (T*/T - tau_ideal_offset)^J.
struct GibbsRegion {
    Table<SingleTerm> ideal;                                 // empty for Region 1
    Exponents pi_exponents, tau_exponents, ideal_exponents;  // the exponents of I, J and ideal J
    double T_star;                                           // K
    double p_star;                                           // Pa
    double pi_offset;
    double tau_offset;
    double tau_ideal_offset;
    bool liquid_forms;  // cv, w and (d rho/d p)_T of [R7-97] Table 3 (Region 1)
    unsigned number;    // 1, 2, 5, or 6 for the metastable vapour: whose sums, written out term by term, gibbs() runs
};

// [R7-97] Eq. 7, Table 2: 273.15 K to 623.15 K up to 100 MPa.
extern const GibbsRegion region1;
// [R7-97] Eq. 15, Tables 10 and 11: up to 1073.15 K.
extern const GibbsRegion region2;
// [R7-97] Eq. 32, Tables 37 and 38 (six terms, as revised in 2007): 1073.15 K to 2273.15 K up
// to 50 MPa.
extern const GibbsRegion region5;
// [R7-97] Section 6.2, Eqs. 18 and 19, Tables 16 and 10: the supplementary equation of the
// metastable (supercooled) vapour, from the saturated-vapour line to the 5 % equilibrium moisture
// line up to 10 MPa.
extern const GibbsRegion region2_metastable;

// The entry points into the Gibbs equations. Each gives the bits gibbs() gives for what it
// shares with it (the tests compare them), and each but gibbs() is here for a reason measured on
// the benchmark (instructions per call, against the same call through gibbs_state):
//   gibbs                      one property, only the sums it needs: the catalogue's (T,p) calls
//   gibbs_conductivity_inputs  four sums for the conductivity: tcond_Tp R1 2039 against 2305, R2
//                              2654 against 3107
//   gibbs_state                every sum once, the whole state and the derivatives: the states
//   gibbs_density              two sums for a Newton step on an isotherm: pair (T,v) R1 7212
//                              against 8968, R2 7758 against 9954
//   gibbs_four                 four states in the lanes of a vector: batch rhomass_Tp R1 436
//                              against 897 one by one, hmass_Tp R2 524 against 1117
//   gibbs (isotherm)           the temperature powers read from a table: T_phmass R1 1695
//                              against 1742, T_psmass R1 1733 against 1771
// and, for the tests and the generator of the isotherm tables alone, gibbs_by_plans,
// gibbs_temperature_powers and gibbs_sums.

// `property` of `region` at temperature T (K) and pressure p (Pa), in the units of Property, for
// the thermodynamic properties (transport is computed from them, by the drivers). Computes for
// any state: choosing the region and checking ranges is the caller's business.
double gibbs(const GibbsRegion& region, Property property, double T, double p);

// What the thermal conductivity takes of a state: rho (kg/m3), cp, cv (J/(kg K)) and (d rho/d p)_T
// (kg/(m3 Pa)), from one evaluation of their four sums; each the bits gibbs() gives it.
struct ConductivityInputs {
    double rho, cp, cv, drhodp;
};
ConductivityInputs gibbs_conductivity_inputs(const GibbsRegion& region, double T, double p);

// A whole state of `region` at (T, p) from one evaluation of every sum. It holds the properties,
// each the bits gibbs() gives it, and the first and second derivatives of the specific Gibbs
// energy g(T, p) in J/kg: g_T = -s, g_p = v, g_TT = -cp/T, g_Tp = (d v/d T)_p, g_pp = (d v/d p)_T.
//
// It also holds h_p = (d h/d p)_T = g_p - T g_Tp, u_p = (d u/d p)_T = -T g_Tp - p g_pp, and the
// derivatives of p v: pv_T = p g_Tp and pv_p = g_p + p g_pp. In Regions 2 and 5 these four come
// from the residual sums alone, since the ideal-gas parts of the identities cancel analytically
// (at low pressure h_p, u_p and pv_p are small differences of large terms):
//   h_p  = R T tau gamma_r_pitau / p*
//   u_p  = -R T (gamma_r_pi + pi gamma_r_pipi - tau gamma_r_pitau) / p*
//   pv_T = R (1 + pi (gamma_r_pi - tau gamma_r_pitau))
//   pv_p = R T (gamma_r_pi + pi gamma_r_pipi) / p*
// Region 1, without an ideal-gas part, takes the identities.
struct GibbsState {
    double rho, h, s, u, cp, cv, w, drhodp;
    double g_T, g_p, g_TT, g_Tp, g_pp;
    double h_p, u_p, pv_T, pv_p;
};
GibbsState gibbs_state(const GibbsRegion& region, double T, double p);

// rho and (d rho/d p)_T of `region` at (T, p) from their two sums alone (a Newton step along an
// isotherm to a density): the bits gibbs_state gives them.
struct GibbsDensity {
    double rho, drhodp;
};
GibbsDensity gibbs_density(const GibbsRegion& region, double T, double p);

// `property` (a thermodynamic one) of Region 1 or 2 at the four states (T[k], p[k]) into out[0..3],
// at once on processors with AVX2 and fma (one state in each lane of a vector): the bits gibbs()
// gives at each. False, and out not written, elsewhere, for another region or property, or where a
// lane's base lies outside the lanes' range or a power needs its exact decision: then gibbs() one
// by one.
bool gibbs_four(const GibbsRegion& region, Property property, const double* T, const double* p, double* out);

// The same by the plans read at run time alone (where gibbs() takes the powers and sums written
// out for processors with AVX2 and fma, this is the way of every other processor): the same bits,
// for the tests.
double gibbs_by_plans(const GibbsRegion& region, Property property, double T, double p);

// One region at a fixed temperature with the powers of its temperature bases at every slot and
// order known beforehand (isotherms.inc: generated by the library's own power kernel, so the
// values are those gibbs() computes).
struct GibbsIsotherm {
    const GibbsRegion* region;
    double T;                    // K
    const double* tau_powers;    // by place of region->tau_exponents
    const double* ideal_powers;  // by place of region->ideal_exponents
};

// gibbs(*isotherm.region, property, isotherm.T, p), the same bits, computing only the powers of p.
double gibbs(const GibbsIsotherm& isotherm, Property property, double p);

// The powers of the temperature bases of `region` at T, every place and order (power_places each;
// the places a region does not use are left as they are), as isotherms are made of.
void gibbs_temperature_powers(const GibbsRegion& region, double T, double* tau_powers, double* ideal_powers);

// The dimensionless sums and their derivatives, [R7-97] Tables 4, 13, 14, 39 and 40; the
// ideal-gas ones are 0 for an empty ideal-gas table.
struct GibbsSums {
    double gam_0, gam_0_pi, gam_0_tau, gam_0_tautau;
    double gam_r, gam_r_pi, gam_r_tau, gam_r_pipi, gam_r_pitau, gam_r_tautau;
};
GibbsSums gibbs_sums(const GibbsRegion& region, double T, double p);

}  // namespace IF97
