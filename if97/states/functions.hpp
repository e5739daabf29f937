// Catalogue-style functions on the exact states, for a model of a dynamic volume or a flow: from
// the specific internal energy and volume (or density) the temperature, pressure, quality,
// enthalpy and entropy; from (p,h) the derivatives of the density and the exact temperature and
// density; from (T,p) the isentropic exponent and the Joule-Thomson coefficient. Each a value or
// the Error of its state (SI units: J/kg, m3/kg, kg/m3, Pa, K, J/(kg K)).
#pragma once

#include "if97/common/errors.hpp"

namespace IF97 {

Result<double> T_uvmass(double u, double v);
Result<double> p_uvmass(double u, double v);
// The vapour quality: of a mixture its own, 0 for a liquid, 1 for a vapour, and above the
// critical point "Quality not defined in supercritical region.".
Result<double> Q_uvmass(double u, double v);
Result<double> hmass_uvmass(double u, double v);
Result<double> smass_uvmass(double u, double v);
Result<double> T_urhomass(double u, double rho);
Result<double> p_urhomass(double u, double rho);
Result<double> Q_urhomass(double u, double rho);
Result<double> hmass_urhomass(double u, double rho);
Result<double> smass_urhomass(double u, double rho);
// (d rho/d p)_h and (d rho/d h)_p, of a two-phase state along its saturated states.
Result<double> drhodp_phmass(double p, double h);
Result<double> drhodh_phmass(double p, double h);
Result<double> T_phmass_exact(double p, double h);
Result<double> rhomass_phmass_exact(double p, double h);
Result<double> isentropic_exponent_Tp(double T, double p);
Result<double> joule_thomson_Tp(double T, double p);

}  // namespace IF97
