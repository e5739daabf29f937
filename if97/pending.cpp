// Catalogue functions whose formulation is not part of this build yet. Each fails with a clear
// text instead of answering a value.
#include "if97/properties.hpp"

#include <stdexcept>
#include <string>

namespace IF97 {

namespace {

[[noreturn]] void not_built(const char* name) {
    throw std::logic_error(std::string(name) + " is not available in this build");
}

}  // namespace

double rhomass_Tp(double /*T*/, double /*p*/) { not_built("rhomass_Tp"); }
double hmass_Tp(double /*T*/, double /*p*/) { not_built("hmass_Tp"); }
double smass_Tp(double /*T*/, double /*p*/) { not_built("smass_Tp"); }
double umass_Tp(double /*T*/, double /*p*/) { not_built("umass_Tp"); }
double cpmass_Tp(double /*T*/, double /*p*/) { not_built("cpmass_Tp"); }
double cvmass_Tp(double /*T*/, double /*p*/) { not_built("cvmass_Tp"); }
double speed_sound_Tp(double /*T*/, double /*p*/) { not_built("speed_sound_Tp"); }
double drhodp_Tp(double /*T*/, double /*p*/) { not_built("drhodp_Tp"); }
double visc_TRho(double /*T*/, double /*rho*/) { not_built("visc_TRho"); }
double visc_Tp(double /*T*/, double /*p*/) { not_built("visc_Tp"); }
double tcond_Tp(double /*T*/, double /*p*/) { not_built("tcond_Tp"); }
double prandtl_Tp(double /*T*/, double /*p*/) { not_built("prandtl_Tp"); }
double rholiq_p(double /*p*/) { not_built("rholiq_p"); }
double rhovap_p(double /*p*/) { not_built("rhovap_p"); }
double hliq_p(double /*p*/) { not_built("hliq_p"); }
double hvap_p(double /*p*/) { not_built("hvap_p"); }
double sliq_p(double /*p*/) { not_built("sliq_p"); }
double svap_p(double /*p*/) { not_built("svap_p"); }
double uliq_p(double /*p*/) { not_built("uliq_p"); }
double uvap_p(double /*p*/) { not_built("uvap_p"); }
double cpliq_p(double /*p*/) { not_built("cpliq_p"); }
double cpvap_p(double /*p*/) { not_built("cpvap_p"); }
double cvliq_p(double /*p*/) { not_built("cvliq_p"); }
double cvvap_p(double /*p*/) { not_built("cvvap_p"); }
double speed_soundliq_p(double /*p*/) { not_built("speed_soundliq_p"); }
double speed_soundvap_p(double /*p*/) { not_built("speed_soundvap_p"); }
double viscliq_p(double /*p*/) { not_built("viscliq_p"); }
double viscvap_p(double /*p*/) { not_built("viscvap_p"); }
double tcondliq_p(double /*p*/) { not_built("tcondliq_p"); }
double tcondvap_p(double /*p*/) { not_built("tcondvap_p"); }
double prandtlliq_p(double /*p*/) { not_built("prandtlliq_p"); }
double prandtlvap_p(double /*p*/) { not_built("prandtlvap_p"); }
double T_phmass(double /*p*/, double /*h*/) { not_built("T_phmass"); }
double rhomass_phmass(double /*p*/, double /*h*/) { not_built("rhomass_phmass"); }
double T_psmass(double /*p*/, double /*s*/) { not_built("T_psmass"); }
double rhomass_psmass(double /*p*/, double /*s*/) { not_built("rhomass_psmass"); }
double p_hsmass(double /*h*/, double /*s*/) { not_built("p_hsmass"); }
double T_hsmass(double /*h*/, double /*s*/) { not_built("T_hsmass"); }
int Region_ph(double /*p*/, double /*h*/) { not_built("Region_ph"); }
int Region_ps(double /*p*/, double /*s*/) { not_built("Region_ps"); }
double hmass_pQ(double /*p*/, double /*Q*/) { not_built("hmass_pQ"); }
double umass_pQ(double /*p*/, double /*Q*/) { not_built("umass_pQ"); }
double smass_pQ(double /*p*/, double /*Q*/) { not_built("smass_pQ"); }
double v_pQ(double /*p*/, double /*Q*/) { not_built("v_pQ"); }
double rhomass_pQ(double /*p*/, double /*Q*/) { not_built("rhomass_pQ"); }
double Q_phmass(double /*p*/, double /*h*/) { not_built("Q_phmass"); }
double Q_pumass(double /*p*/, double /*u*/) { not_built("Q_pumass"); }
double Q_psmass(double /*p*/, double /*s*/) { not_built("Q_psmass"); }
double Q_prhomass(double /*p*/, double /*rho*/) { not_built("Q_prhomass"); }
double Q_pv(double /*p*/, double /*v*/) { not_built("Q_pv"); }

}  // namespace IF97
