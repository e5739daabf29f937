// The host-callable functions: thin calls of the drivers below them. The saturated ones evaluate
// at Tsat97(p), whose range check comes first.
#include "if97/catalogue/functions.hpp"

#include <cmath>

#include "if97/catalogue/density_px.hpp"
#include "if97/catalogue/region_hs.hpp"
#include "if97/common/constants.hpp"
#include "if97/industrial/backwards/hs_equations.hpp"
#include "if97/catalogue/region_px.hpp"
#include "if97/elementary/elementary.hpp"
#include "if97/industrial/saturation/saturation.hpp"
#include "if97/catalogue/tp_driver.hpp"
#include "if97/industrial/transport/transport.hpp"
#include "if97/catalogue/quality.hpp"

namespace IF97 {

namespace {

// No side is named here: away from the saturation line, T and p already fix the phase.
Result<double> at(Property property, double T, double p) { return evaluate_Tp(property, T, p, Side::none); }

// Tsat97 runs first, so a pressure it rejects is answered with its error and no property is
// evaluated. The side is needed because saturated liquid and vapour share the same T and p.
Result<double> saturated(Property property, double p, Side side) {
    IF97_TRY(T_s, Tsat97(p));
    return evaluate_Tp(property, T_s, p, side);
}

Result<double> liquid(Property property, double p) { return saturated(property, p, Side::liquid); }
Result<double> vapour(Property property, double p) { return saturated(property, p, Side::vapour); }

// mu cp / lambda, each evaluated on its own in that order (the first failure is the answer).
template <typename Evaluate>
Result<double> prandtl(Evaluate evaluate) {
    IF97_TRY(mu, evaluate(Property::viscosity));
    IF97_TRY(cp, evaluate(Property::cp));
    IF97_TRY(lambda, evaluate(Property::conductivity));
    // In SI units the quotient is dimensionless. For water near 25 C, 0.00089 Pa s times 4180
    // J/(kg K) over 0.607 W/(m K) gives about 6.1.
    return mu * cp / lambda;
}

}  // namespace

// The arguments are plain doubles, so the compiler can't notice a swap: T comes first in this
// group, while the (p,h) and (p,s) functions further down take p first.
Result<double> rhomass_Tp(double T, double p) { return at(Property::density, T, p); }
Result<double> hmass_Tp(double T, double p) { return at(Property::enthalpy, T, p); }
Result<double> smass_Tp(double T, double p) { return at(Property::entropy, T, p); }
Result<double> umass_Tp(double T, double p) { return at(Property::internal_energy, T, p); }
Result<double> cpmass_Tp(double T, double p) { return at(Property::cp, T, p); }
Result<double> cvmass_Tp(double T, double p) { return at(Property::cv, T, p); }
Result<double> speed_sound_Tp(double T, double p) { return at(Property::speed_of_sound, T, p); }
Result<double> drhodp_Tp(double T, double p) { return at(Property::drhodp, T, p); }
Result<double> visc_TRho(double T, double rho) {
    // No range check, as the host's catalogue defines; but a viscosity from a temperature or a
    // density that is not positive, or one that is not positive itself, is no result.
    if (!(T > 0 && rho > 0)) return Error::no_finite_result;
    // The transport equation is called directly with the given density, so no pressure enters and
    // no region is chosen, unlike in visc_Tp.
    const double eta = viscosity(T, rho);
    // The negated test also catches NaN, which eta <= 0 would let through.
    if (!(eta > 0)) return Error::no_finite_result;
    return eta;
}
Result<double> visc_Tp(double T, double p) { return at(Property::viscosity, T, p); }
Result<double> tcond_Tp(double T, double p) { return at(Property::conductivity, T, p); }
Result<double> prandtl_Tp(double T, double p) {
    return prandtl([T, p](Property property) { return at(property, T, p); });
}

Result<double> rholiq_p(double p) { return liquid(Property::density, p); }
Result<double> rhovap_p(double p) { return vapour(Property::density, p); }
Result<double> hliq_p(double p) { return liquid(Property::enthalpy, p); }
Result<double> hvap_p(double p) { return vapour(Property::enthalpy, p); }
Result<double> sliq_p(double p) { return liquid(Property::entropy, p); }
Result<double> svap_p(double p) { return vapour(Property::entropy, p); }
Result<double> uliq_p(double p) { return liquid(Property::internal_energy, p); }
Result<double> uvap_p(double p) { return vapour(Property::internal_energy, p); }
Result<double> cpliq_p(double p) { return liquid(Property::cp, p); }
Result<double> cpvap_p(double p) { return vapour(Property::cp, p); }
Result<double> cvliq_p(double p) { return liquid(Property::cv, p); }
Result<double> cvvap_p(double p) { return vapour(Property::cv, p); }
Result<double> speed_soundliq_p(double p) { return liquid(Property::speed_of_sound, p); }
Result<double> speed_soundvap_p(double p) { return vapour(Property::speed_of_sound, p); }
Result<double> viscliq_p(double p) { return liquid(Property::viscosity, p); }
Result<double> viscvap_p(double p) { return vapour(Property::viscosity, p); }
Result<double> tcondliq_p(double p) { return liquid(Property::conductivity, p); }
Result<double> tcondvap_p(double p) { return vapour(Property::conductivity, p); }
Result<double> prandtlliq_p(double p) {
    // Each of the three evaluations passes through saturated and finds Tsat97(p) anew from the
    // same p, so a rejected pressure already ends the first one, the viscosity.
    return prandtl([p](Property property) { return liquid(property, p); });
}
Result<double> prandtlvap_p(double p) {
    return prandtl([p](Property property) { return vapour(property, p); });
}

Result<double> T_phmass(double p, double h) { return Backwards::backward_T_pX(p, h, InputKind::enthalpy); }
Result<double> rhomass_phmass(double p, double h) { return Backwards::density_pX(p, h, InputKind::enthalpy); }
Result<double> T_psmass(double p, double s) { return Backwards::backward_T_pX(p, s, InputKind::entropy); }
Result<double> rhomass_psmass(double p, double s) { return Backwards::density_pX(p, s, InputKind::entropy); }
Result<double> p_hsmass(double h, double s) { return Backwards::backward_hs(Backwards::HSOutput::pressure, h, s); }
// The pressure is found first and, for a single-phase state, T then follows from that p and h, so
// this can fail where p_hsmass answers.
Result<double> T_hsmass(double h, double s) { return Backwards::backward_hs(Backwards::HSOutput::temperature, h, s); }

Result<int> Region_ph(double p, double h) {
    IF97_TRY(choice, Backwards::region_pX(p, h, InputKind::enthalpy));
    return number(choice.region);
}

Result<int> Region_ps(double p, double s) {
    IF97_TRY(choice, Backwards::region_pX(p, s, InputKind::entropy));
    return number(choice.region);
}

// The result is a plain double, so the saturation pressure is unwrapped without a check; this
// holds only while T_acentric stays within the range of psat97. For water the pressure ratio is
// about 0.0453, its log10 about -1.344, and the factor about 0.344.
double get_Acentric() {
    // omega = -log10(psat(0.7 Tc) / pc) - 1, computed on every call.
    return -elementary::log10(psat97(T_acentric).value() / p_critical) - 1;
}

Result<double> hmass_pQ(double p, double Q) { return property_pQ(Mixture::enthalpy, p, Q); }
Result<double> umass_pQ(double p, double Q) { return property_pQ(Mixture::internal_energy, p, Q); }
Result<double> smass_pQ(double p, double Q) { return property_pQ(Mixture::entropy, p, Q); }
// Density does not mix linearly in Q, so property_pQ mixes the specific volumes. With 1000 and 1
// kg/m3 at Q = 0.5, v is 0.5 * 1 + 0.5 * 0.001 = 0.5005 m3/kg and the density about 2.0, not
// 500.5.
Result<double> rhomass_pQ(double p, double Q) { return property_pQ(Mixture::density, p, Q); }
Result<double> v_pQ(double p, double Q) {
    IF97_TRY(rho, property_pQ(Mixture::density, p, Q));
    return 1 / rho;
}
Result<double> Q_phmass(double p, double h) { return quality_pX(p, h, Mixture::enthalpy); }
Result<double> Q_pumass(double p, double u) { return quality_pX(p, u, Mixture::internal_energy); }
Result<double> Q_psmass(double p, double s) { return quality_pX(p, s, Mixture::entropy); }
Result<double> Q_prhomass(double p, double rho) { return quality_pX(p, rho, Mixture::density); }
// A volume of zero becomes an infinite density here, and an infinite volume a zero one. quality_pX
// turns both away as undetermined, as it does a negative or NaN volume, once p has passed its own
// range check.
Result<double> Q_pv(double p, double v) { return quality_pX(p, 1 / v, Mixture::density); }

}  // namespace IF97
