// The fixed constants of IAPWS-IF97 and the boundary values the library uses by name, each
// written once; SI units (K, Pa, kg/m3, J/(kg K)) unless the name says otherwise.
#pragma once

namespace IF97 {

// [R7-97] Section 2: the constants of the formulation.
inline constexpr double R_specific = 461.526;             // J/(kg K), specific gas constant
inline constexpr double molar_mass = 0.018015268;         // kg/mol
inline constexpr double T_critical = 647.096;             // K
inline constexpr double p_critical = 22064000.0;          // Pa
inline constexpr double rho_critical = 322.0;             // kg/m3
inline constexpr double s_critical = 4412.02148223476;    // J/(kg K), [SR3-03]: the 3a/3b boundary in (p,s)
inline constexpr double T_triple = 273.16;                // K
inline constexpr double p_triple = 0x1.31d3f7ced9169p+9;  // Pa: 611.6560000000001, one ulp above 611.656

// The range of the formulation, [R7-97] Section 4.
inline constexpr double T_minimum = 273.15;              // K
inline constexpr double T_maximum = 1073.15;             // K, upper limit of Regions 1 to 3
inline constexpr double T_region5_maximum = 2273.15;     // K
inline constexpr double p_minimum = 611.213;             // Pa, saturation pressure at 273.15 K
inline constexpr double p_maximum = 100000000.0;         // Pa
inline constexpr double p_region5_maximum = 50000000.0;  // Pa

// The 623.15 K isotherm between Regions 1 and 3, and its saturation pressure as the (p,h) and
// (p,s) region choice writes it; the (T,p) region choice uses a fixed threshold slightly above.
inline constexpr double T_623 = 623.15;           // K
inline constexpr double p_623 = 16529164.252605;  // Pa
// The same saturation pressure as the Region 3 subregion choice of [SR5-05] bounds its lowest band
// with it: psat97(623.15 K) to its last digits, a double apart from p_623 (each as its equation
// writes it).
inline constexpr double p_623_subregions = 16529164.25260448;  // Pa
inline constexpr double p_region3_threshold = 16529200.0;      // Pa, (T,p) choice: Region 2 below it

// Subregions 2a/2b of the backward equations in (p,h) and (p,s), [R7-97] Section 6.3.
inline constexpr double p_2ab = 4000000.0;  // Pa
inline constexpr double s_2bc = 5850.0;     // J/(kg K), boundary of 2b and 2c in (p,s)

// Reducing constants of the transport releases [R12-08] and [R15-11] (T*, rho*, p* the critical
// point, cp reduced by R = 0.46151805 kJ/(kg K), its own value in those releases).
inline constexpr double R_transport = 461.51805;  // J/(kg K)

// The acentric factor's temperature, 0.7 Tc as the formulation writes it: omega = -log10(psat(0.7 Tc)
// / pc) - 1.
inline constexpr double T_acentric = 452.9672;  // K

// Surface tension [R1-76]: lowest temperature, 273.16 - 25 in double arithmetic (one ulp above
// the double nearest to 248.16).
inline constexpr double T_surface_tension_minimum = 273.16 - 25.0;  // K

}  // namespace IF97
