// The property functions the host can call, one per catalogue function: arguments in the order
// of the catalogue's argument text, in SI units; a result in SI units or the Error that took its
// place. Everything else in the library is below these.
#pragma once

#include "if97/common/constants.hpp"
#include "if97/common/errors.hpp"
#include "if97/industrial/saturation/saturation.hpp"  // Tsat97, psat97, sigma97

namespace IF97 {

// Properties from temperature T (K) and pressure p (Pa).
Result<double> rhomass_Tp(double T, double p);
Result<double> hmass_Tp(double T, double p);
Result<double> smass_Tp(double T, double p);
Result<double> umass_Tp(double T, double p);
Result<double> cpmass_Tp(double T, double p);
Result<double> cvmass_Tp(double T, double p);
Result<double> speed_sound_Tp(double T, double p);
Result<double> drhodp_Tp(double T, double p);
Result<double> visc_TRho(double T, double rho);  // no range check
Result<double> visc_Tp(double T, double p);
Result<double> tcond_Tp(double T, double p);
Result<double> prandtl_Tp(double T, double p);

// Saturated liquid and saturated vapour at pressure p (Pa).
Result<double> rholiq_p(double p);
Result<double> rhovap_p(double p);
Result<double> hliq_p(double p);
Result<double> hvap_p(double p);
Result<double> sliq_p(double p);
Result<double> svap_p(double p);
Result<double> uliq_p(double p);
Result<double> uvap_p(double p);
Result<double> cpliq_p(double p);
Result<double> cpvap_p(double p);
Result<double> cvliq_p(double p);
Result<double> cvvap_p(double p);
Result<double> speed_soundliq_p(double p);
Result<double> speed_soundvap_p(double p);
Result<double> viscliq_p(double p);
Result<double> viscvap_p(double p);
Result<double> tcondliq_p(double p);
Result<double> tcondvap_p(double p);
Result<double> prandtlliq_p(double p);
Result<double> prandtlvap_p(double p);

// The saturation line and the surface tension are those of saturation.hpp.

// Backward functions of (p,h), (p,s) and (h,s).
Result<double> T_phmass(double p, double h);
Result<double> rhomass_phmass(double p, double h);
Result<double> T_psmass(double p, double s);
Result<double> rhomass_psmass(double p, double s);
Result<double> p_hsmass(double h, double s);
Result<double> T_hsmass(double h, double s);
Result<int> Region_ph(double p, double h);
Result<int> Region_ps(double p, double s);

// The constants of the formulation.
inline double get_Ttrip() { return T_triple; }
inline double get_ptrip() { return p_triple; }
inline double get_Tcrit() { return T_critical; }
inline double get_pcrit() { return p_critical; }
inline double get_rhocrit() { return rho_critical; }
inline double get_Tmin() { return T_minimum; }
inline double get_Pmin() { return p_minimum; }
inline double get_Tmax() { return T_maximum; }
inline double get_Pmax() { return p_maximum; }
inline double get_MW() { return molar_mass; }
inline double get_Rgas() { return R_specific; }
// The acentric factor from the saturation line: -log10(psat(0.7 Tc) / pc) - 1.
double get_Acentric();

// Two-phase functions of pressure p (Pa) and vapour quality Q, and quality from p and a property.
Result<double> hmass_pQ(double p, double Q);
Result<double> umass_pQ(double p, double Q);
Result<double> smass_pQ(double p, double Q);
Result<double> v_pQ(double p, double Q);
Result<double> rhomass_pQ(double p, double Q);
Result<double> Q_phmass(double p, double h);
Result<double> Q_pumass(double p, double u);
Result<double> Q_psmass(double p, double s);
Result<double> Q_prhomass(double p, double rho);
Result<double> Q_pv(double p, double v);

}  // namespace IF97
