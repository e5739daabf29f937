#include "interface/catalogue.hpp"

#include "if97/properties.hpp"

namespace ombrix {

// Name, argument text, argument count, extra_a, function number, extra_b .. extra_e.
const CatalogueEntry function_catalogue[catalogue_size + 1] = {
    {"rhomass_Tp", " {T} , {p} ", 2, 0, 1, 0, 0, 0, 0},
    {"hmass_Tp", " {T} , {p} ", 2, 0, 2, 0, 0, 0, 0},
    {"smass_Tp", " {T} , {p} ", 2, 0, 3, 0, 0, 0, 0},
    {"umass_Tp", " {T} , {p} ", 2, 0, 4, 0, 0, 0, 0},
    {"cpmass_Tp", " {T} , {p} ", 2, 0, 5, 0, 0, 0, 0},
    {"cvmass_Tp", " {T} , {p} ", 2, 0, 6, 0, 0, 0, 0},
    {"speed_sound_Tp", " {T} , {p} ", 2, 0, 7, 0, 0, 0, 0},
    {"drhodp_Tp", " {T} , {p} ", 2, 0, 8, 0, 0, 0, 0},
    {"visc_TRho", " {T} , {rho} ", 2, 0, 9, 0, 0, 0, 0},
    {"visc_Tp", " {T} , {p} ", 2, 0, 10, 0, 0, 0, 0},
    {"tcond_Tp", " {T} , {p} ", 2, 0, 11, 0, 0, 0, 0},
    {"prandtl_Tp", " {T} , {p} ", 2, 0, 12, 0, 0, 0, 0},
    {"rholiq_p", " {p} ", 1, 0, 13, 0, 0, 0, 0},
    {"rhovap_p", " {p} ", 1, 0, 14, 0, 0, 0, 0},
    {"hliq_p", " {p} ", 1, 0, 15, 0, 0, 0, 0},
    {"hvap_p", " {p} ", 1, 0, 16, 0, 0, 0, 0},
    {"sliq_p", " {p} ", 1, 0, 17, 0, 0, 0, 0},
    {"svap_p", " {p} ", 1, 0, 18, 0, 0, 0, 0},
    {"uliq_p", " {p} ", 1, 0, 19, 0, 0, 0, 0},
    {"uvap_p", " {p} ", 1, 0, 20, 0, 0, 0, 0},
    {"cpliq_p", " {p} ", 1, 0, 21, 0, 0, 0, 0},
    {"cpvap_p", " {p} ", 1, 0, 22, 0, 0, 0, 0},
    {"cvliq_p", " {p} ", 1, 0, 23, 0, 0, 0, 0},
    {"cvvap_p", " {p} ", 1, 0, 24, 0, 0, 0, 0},
    {"speed_soundliq_p", " {p} ", 1, 0, 25, 0, 0, 0, 0},
    {"speed_soundvap_p", " {p} ", 1, 0, 26, 0, 0, 0, 0},
    {"viscliq_p", " {p} ", 1, 0, 27, 0, 0, 0, 0},
    {"viscvap_p", " {p} ", 1, 0, 28, 0, 0, 0, 0},
    {"tcondliq_p", " {p} ", 1, 0, 29, 0, 0, 0, 0},
    {"tcondvap_p", " {p} ", 1, 0, 30, 0, 0, 0, 0},
    {"prandtlliq_p", " {p} ", 1, 0, 31, 0, 0, 0, 0},
    {"prandtlvap_p", " {p} ", 1, 0, 32, 0, 0, 0, 0},
    {"Tsat97", " {p} ", 1, 0, 33, 0, 0, 0, 0},
    {"psat97", " {T} ", 1, 0, 34, 0, 0, 0, 0},
    {"sigma97", " {T} ", 1, 0, 35, 0, 0, 0, 0},
    {"T_phmass", " {p} , {h} ", 2, 0, 36, 0, 0, 0, 0},
    {"rhomass_phmass", " {p} , {h} ", 2, 0, 37, 0, 0, 0, 0},
    {"T_psmass", " {p} , {s} ", 2, 0, 38, 0, 0, 0, 0},
    {"rhomass_psmass", " {p} , {s} ", 2, 0, 39, 0, 0, 0, 0},
    {"p_hsmass", " {h} ,  {s} ", 2, 0, 40, 0, 0, 0, 0},
    {"T_hsmass", " {h} ,  {s} ", 2, 0, 41, 0, 0, 0, 0},
    {"Region_ph", " {p} ,  {h} ", 2, 0, 42, 0, 0, 0, 0},
    {"Region_ps", " {p} ,  {s} ", 2, 0, 43, 0, 0, 0, 0},
    {"get_Ttrip", "", 0, 0, 44, 0, 0, 0, 0},
    {"get_ptrip", "", 0, 0, 45, 0, 0, 0, 0},
    {"get_Tcrit", "", 0, 0, 46, 0, 0, 0, 0},
    {"get_pcrit", "", 0, 0, 47, 0, 0, 0, 0},
    {"get_rhocrit", "", 0, 0, 48, 0, 0, 0, 0},
    {"get_Tmin", "", 0, 0, 49, 0, 0, 0, 0},
    {"get_Pmin", "", 0, 0, 50, 0, 0, 0, 0},
    {"get_Tmax", "", 0, 0, 51, 0, 0, 0, 0},
    {"get_Pmax", "", 0, 0, 52, 0, 0, 0, 0},
    {"get_MW", "", 0, 0, 53, 0, 0, 0, 0},
    {"get_Rgas", "", 0, 0, 54, 0, 0, 0, 0},
    {"get_Acentric", "", 0, 0, 55, 0, 0, 0, 0},
    {"hmass_pQ", " {p} , {Q} ", 2, 0, 56, 0, 0, 0, 0},
    {"umass_pQ", " {p} , {Q} ", 2, 0, 57, 0, 0, 0, 0},
    {"smass_pQ", " {p} , {Q} ", 2, 0, 58, 0, 0, 0, 0},
    {"v_pQ", " {p} , {Q} ", 2, 0, 59, 0, 0, 0, 0},
    {"rhomass_pQ", " {p} , {Q} ", 2, 0, 60, 0, 0, 0, 0},
    {"Q_phmass", " {p} , {h} ", 2, 0, 61, 0, 0, 0, 0},
    {"Q_pumass", " {p} , {u} ", 2, 0, 62, 0, 0, 0, 0},
    {"Q_psmass", " {p} , {s} ", 2, 0, 63, 0, 0, 0, 0},
    {"Q_prhomass", " {p} , {rho} ", 2, 0, 64, 0, 0, 0, 0},
    {"Q_pv", " {p} , {v} ", 2, 0, 65, 0, 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0},
};

namespace {

using Evaluator = double (*)(const double* val);

// Adapters from the argument array to the property function's own signature: the first argument
// is val[0], the second val[1]; a function reads no element beyond its argument count.
template <double (*F)()>
double call0(const double*) {
    return F();
}

template <double (*F)(double)>
double call1(const double* val) {
    return F(val[0]);
}

template <double (*F)(double, double)>
double call2(const double* val) {
    return F(val[0], val[1]);
}

template <int (*F)(double, double)>
double call_region(const double* val) {
    return static_cast<double>(F(val[0], val[1]));
}

// Indexed by function number minus 1, in catalogue order.
constexpr Evaluator evaluators[catalogue_size] = {
    call2<&IF97::rhomass_Tp>,
    call2<&IF97::hmass_Tp>,
    call2<&IF97::smass_Tp>,
    call2<&IF97::umass_Tp>,
    call2<&IF97::cpmass_Tp>,
    call2<&IF97::cvmass_Tp>,
    call2<&IF97::speed_sound_Tp>,
    call2<&IF97::drhodp_Tp>,
    call2<&IF97::visc_TRho>,
    call2<&IF97::visc_Tp>,
    call2<&IF97::tcond_Tp>,
    call2<&IF97::prandtl_Tp>,
    call1<&IF97::rholiq_p>,
    call1<&IF97::rhovap_p>,
    call1<&IF97::hliq_p>,
    call1<&IF97::hvap_p>,
    call1<&IF97::sliq_p>,
    call1<&IF97::svap_p>,
    call1<&IF97::uliq_p>,
    call1<&IF97::uvap_p>,
    call1<&IF97::cpliq_p>,
    call1<&IF97::cpvap_p>,
    call1<&IF97::cvliq_p>,
    call1<&IF97::cvvap_p>,
    call1<&IF97::speed_soundliq_p>,
    call1<&IF97::speed_soundvap_p>,
    call1<&IF97::viscliq_p>,
    call1<&IF97::viscvap_p>,
    call1<&IF97::tcondliq_p>,
    call1<&IF97::tcondvap_p>,
    call1<&IF97::prandtlliq_p>,
    call1<&IF97::prandtlvap_p>,
    call1<&IF97::Tsat97>,
    call1<&IF97::psat97>,
    call1<&IF97::sigma97>,
    call2<&IF97::T_phmass>,
    call2<&IF97::rhomass_phmass>,
    call2<&IF97::T_psmass>,
    call2<&IF97::rhomass_psmass>,
    call2<&IF97::p_hsmass>,
    call2<&IF97::T_hsmass>,
    call_region<&IF97::Region_ph>,
    call_region<&IF97::Region_ps>,
    call0<&IF97::get_Ttrip>,
    call0<&IF97::get_ptrip>,
    call0<&IF97::get_Tcrit>,
    call0<&IF97::get_pcrit>,
    call0<&IF97::get_rhocrit>,
    call0<&IF97::get_Tmin>,
    call0<&IF97::get_Pmin>,
    call0<&IF97::get_Tmax>,
    call0<&IF97::get_Pmax>,
    call0<&IF97::get_MW>,
    call0<&IF97::get_Rgas>,
    call0<&IF97::get_Acentric>,
    call2<&IF97::hmass_pQ>,
    call2<&IF97::umass_pQ>,
    call2<&IF97::smass_pQ>,
    call2<&IF97::v_pQ>,
    call2<&IF97::rhomass_pQ>,
    call2<&IF97::Q_phmass>,
    call2<&IF97::Q_pumass>,
    call2<&IF97::Q_psmass>,
    call2<&IF97::Q_prhomass>,
    call2<&IF97::Q_pv>,
};

}  // namespace

double evaluate_catalogue_function(std::uint32_t number, const double* val) {
    return evaluators[number - 1](val);
}

}  // namespace ombrix
