// The property functions offered to the host, one per catalogue row. Each takes its arguments in
// the order of its catalogue argument text, in SI units, and returns the result in SI units.
// Failures are raised as std::out_of_range or std::invalid_argument with a text of errors.hpp.
#pragma once

#include "if97/constants.hpp"

namespace IF97 {

// Properties from temperature T (K) and pressure p (Pa).
double rhomass_Tp(double T, double p);
double hmass_Tp(double T, double p);
double smass_Tp(double T, double p);
double umass_Tp(double T, double p);
double cpmass_Tp(double T, double p);
double cvmass_Tp(double T, double p);
double speed_sound_Tp(double T, double p);
double drhodp_Tp(double T, double p);
double visc_TRho(double T, double rho);
double visc_Tp(double T, double p);
double tcond_Tp(double T, double p);
double prandtl_Tp(double T, double p);

// Saturated liquid and saturated vapour at pressure p (Pa).
double rholiq_p(double p);
double rhovap_p(double p);
double hliq_p(double p);
double hvap_p(double p);
double sliq_p(double p);
double svap_p(double p);
double uliq_p(double p);
double uvap_p(double p);
double cpliq_p(double p);
double cpvap_p(double p);
double cvliq_p(double p);
double cvvap_p(double p);
double speed_soundliq_p(double p);
double speed_soundvap_p(double p);
double viscliq_p(double p);
double viscvap_p(double p);
double tcondliq_p(double p);
double tcondvap_p(double p);
double prandtlliq_p(double p);
double prandtlvap_p(double p);

// Saturation line and surface tension.
double Tsat97(double p);
double psat97(double T);
double sigma97(double T);

// Backward functions.
double T_phmass(double p, double h);
double rhomass_phmass(double p, double h);
double T_psmass(double p, double s);
double rhomass_psmass(double p, double s);
double p_hsmass(double h, double s);
double T_hsmass(double h, double s);
int Region_ph(double p, double h);
int Region_ps(double p, double s);

// Acentric factor, computed from the saturation line (the other constants are in constants.hpp).
double get_Acentric();

// Two-phase functions of pressure p (Pa) and vapour quality Q, and quality from p and a property.
double hmass_pQ(double p, double Q);
double umass_pQ(double p, double Q);
double smass_pQ(double p, double Q);
double v_pQ(double p, double Q);
double rhomass_pQ(double p, double Q);
double Q_phmass(double p, double h);
double Q_pumass(double p, double u);
double Q_psmass(double p, double s);
double Q_prhomass(double p, double rho);
double Q_pv(double p, double v);

}  // namespace IF97
