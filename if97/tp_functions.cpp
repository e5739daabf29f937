// The catalogue functions of temperature and pressure, and of the saturated states at a pressure:
// thin calls of the property driver. The saturated ones evaluate at Tsat97(p), whose range check
// comes first.
#include "if97/gibbs_regions.hpp"
#include "if97/properties.hpp"
#include "if97/region_choice.hpp"

namespace IF97 {

namespace {

// p is used twice: once to find the saturation temperature, then beside it as the pressure of the
// state. Since T and p on the saturation line fit both phases, the side argument alone decides
// which is evaluated; `vapour` differs in nothing else.
double liquid(std::int32_t key, double p) { return evaluate_Tp(key, Tsat97(p), p, side_liquid); }
double vapour(std::int32_t key, double p) { return evaluate_Tp(key, Tsat97(p), p, side_vapour); }

}  // namespace

// With side_none the caller names no phase, so a caller who wants a given saturated phase takes
// the _p functions below instead.
double rhomass_Tp(double T, double p) { return evaluate_Tp(key_rhomass, T, p, side_none); }
double hmass_Tp(double T, double p) { return evaluate_Tp(key_hmass, T, p, side_none); }
double smass_Tp(double T, double p) { return evaluate_Tp(key_smass, T, p, side_none); }
double umass_Tp(double T, double p) { return evaluate_Tp(key_umass, T, p, side_none); }
double cpmass_Tp(double T, double p) { return evaluate_Tp(key_cpmass, T, p, side_none); }
double cvmass_Tp(double T, double p) { return evaluate_Tp(key_cvmass, T, p, side_none); }
double speed_sound_Tp(double T, double p) { return evaluate_Tp(key_speed_sound, T, p, side_none); }
double drhodp_Tp(double T, double p) { return evaluate_Tp(key_drhodp, T, p, side_none); }
double visc_Tp(double T, double p) { return evaluate_Tp(key_visc, T, p, side_none); }
double tcond_Tp(double T, double p) { return evaluate_Tp(key_tcond, T, p, side_none); }

// Density is an input here, so neither a pressure nor a saturation temperature enters.
double visc_TRho(double T, double rho) {
    // Built on the first call and reused by later ones; the language makes this initialisation
    // safe when threads arrive together.
    static const Region1 region;  // its own, for the transport tables; no region choice
    return region.viscosity(T, rho);
}

double prandtl_Tp(double T, double p) {
    const double mu = visc_Tp(T, p);
    const double cp = cpmass_Tp(T, p);
    const double lambda = tcond_Tp(T, p);
    // Pa s times J/(kg K) over W/(m K) leaves no unit, so no scale factor is needed: 0.001 * 4200
    // / 0.6 = 7.
    return mu * cp / lambda;
}

// Both functions of a liq/vap pair work at the same Tsat97(p), so their difference at one p is the
// jump across the phase change, as hvap_p(p) - hliq_p(p) is the heat of vaporisation. Each call
// finds Tsat97(p) anew.
double rholiq_p(double p) { return liquid(key_rhomass, p); }
double rhovap_p(double p) { return vapour(key_rhomass, p); }
double hliq_p(double p) { return liquid(key_hmass, p); }
double hvap_p(double p) { return vapour(key_hmass, p); }
double sliq_p(double p) { return liquid(key_smass, p); }
double svap_p(double p) { return vapour(key_smass, p); }
double uliq_p(double p) { return liquid(key_umass, p); }
double uvap_p(double p) { return vapour(key_umass, p); }
double cpliq_p(double p) { return liquid(key_cpmass, p); }
double cpvap_p(double p) { return vapour(key_cpmass, p); }
double cvliq_p(double p) { return liquid(key_cvmass, p); }
double cvvap_p(double p) { return vapour(key_cvmass, p); }
double speed_soundliq_p(double p) { return liquid(key_speed_sound, p); }
double speed_soundvap_p(double p) { return vapour(key_speed_sound, p); }
double viscliq_p(double p) { return liquid(key_visc, p); }
double viscvap_p(double p) { return vapour(key_visc, p); }
double tcondliq_p(double p) { return liquid(key_tcond, p); }
double tcondvap_p(double p) { return vapour(key_tcond, p); }

// Built from the saturated functions rather than prandtl_Tp, which would pass side_none and lose
// the phase.
double prandtlliq_p(double p) {
    const double mu = viscliq_p(p);
    const double cp = cpliq_p(p);
    const double lambda = tcondliq_p(p);
    return mu * cp / lambda;
}

// All three factors must come from the vapour side; one liquid value among them would give the
// number of neither phase.
double prandtlvap_p(double p) {
    const double mu = viscvap_p(p);
    const double cp = cpvap_p(p);
    const double lambda = tcondvap_p(p);
    return mu * cp / lambda;
}

}  // namespace IF97
