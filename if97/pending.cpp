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
