// Vocabulary shared by the whole property library: the fixed constants of IAPWS-IF97, the output
// keys, the saturated-side selector, the region codes and the coefficient element records.
#pragma once

#include <cstdint>

// One term of an ideal-gas (single) sum: exponent J, coefficient n.
struct RegionIdealElement {
    std::int32_t J;
    double n;
};

// One term of a residual (double) sum: exponents I and J, coefficient n.
struct RegionResidualElement {
    std::int32_t I;
    std::int32_t J;
    double n;
};

namespace IF97 {

// One term of the saturation-line equation, [R7-97] Table 34: term number i (1 to 10), n.
struct SaturationElement {
    std::int32_t i;
    double n;
};

// Constants of the formulation, [R7-97] Section 2 and Table 1 of the releases; SI units.
inline constexpr double T_triple = 273.16;               // K
inline constexpr double p_triple = 0x1.31d3f7ced9169p+9;  // Pa: 611.6560000000001, one ulp above 611.656
inline constexpr double T_critical = 647.096;            // K
inline constexpr double p_critical = 22064000.0;         // Pa
inline constexpr double rho_critical = 322.0;            // kg/m3
inline constexpr double T_minimum = 273.15;              // K
inline constexpr double p_minimum = 611.213;             // Pa, saturation pressure at 273.15 K
inline constexpr double T_maximum = 1073.15;             // K, upper limit of Regions 1 to 3
inline constexpr double p_maximum = 100000000.0;         // Pa
inline constexpr double molar_mass = 0.018015268;        // kg/mol
inline constexpr double R_specific = 461.526;            // J/(kg K)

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

// Selects the quantity an evaluation returns; also names the kind of a second input property.
// Keys are compared as unsigned, so a negative key counts as larger than key_tcond.
enum OutputKey : std::int32_t {
    key_rhomass = 0,      // density, kg/m3
    key_hmass = 1,        // specific enthalpy, J/kg
    key_T = 2,            // temperature, K
    key_p = 3,            // pressure, Pa
    key_smass = 4,        // specific entropy, J/(kg K)
    key_umass = 5,        // specific internal energy, J/kg
    key_cpmass = 6,       // isobaric heat capacity, J/(kg K)
    key_cvmass = 7,       // isochoric heat capacity, J/(kg K)
    key_speed_sound = 8,  // speed of sound, m/s
    key_drhodp = 9,       // (d rho / d p) at constant T, kg/(m3 Pa)
    key_visc = 10,        // dynamic viscosity, Pa s
    key_tcond = 11,       // thermal conductivity, W/(m K)
};

// Which phase to evaluate on or next to the saturation line; any other value acts as side_none.
enum SaturatedSide : std::int32_t {
    side_none = 0,
    side_liquid = 1,
    side_vapour = 2,
};

// An IF97 region; the IF97 region number is the code plus 1.
enum RegionCode : std::int32_t {
    region_1 = 0,  // compressed liquid
    region_2 = 1,  // vapour
    region_3 = 2,  // near-critical
    region_4 = 3,  // two-phase, on the saturation line
    region_5 = 4,  // high-temperature vapour
};

}  // namespace IF97
