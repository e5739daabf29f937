// The texts of the function reference that several catalogue rows share: inputs with units,
// valid ranges and the errors a function can raise. Each limit of a range is written as the
// double the function checks, in a form that reads back as that double (a test holds them to it).
#pragma once

namespace ombrix::reference {

// These texts describe the quantities for the reader only: the checks in catalogue.cpp count the
// braces of a row's argument text and never look here, so a wrong entry still compiles.
inline constexpr const char* in_none = "none";
inline constexpr const char* in_T = "T: temperature, K";
inline constexpr const char* in_p = "p: pressure, Pa";
inline constexpr const char* in_Tp = "T: temperature, K; p: pressure, Pa";
inline constexpr const char* in_Trho = "T: temperature, K; rho: density, kg/m3";
inline constexpr const char* in_ph = "p: pressure, Pa; h: specific enthalpy, J/kg";
inline constexpr const char* in_ps = "p: pressure, Pa; s: specific entropy, J/(kg K)";
inline constexpr const char* in_hs = "h: specific enthalpy, J/kg; s: specific entropy, J/(kg K)";
inline constexpr const char* in_pQ = "p: pressure, Pa; Q: vapour quality, 0 to 1";
inline constexpr const char* in_pu = "p: pressure, Pa; u: specific internal energy, J/kg";
inline constexpr const char* in_prho = "p: pressure, Pa; rho: density, kg/m3";
inline constexpr const char* in_pv = "p: pressure, Pa; v: specific volume, m3/kg";

inline constexpr const char* in_uv = "u: specific internal energy, J/kg; v: specific volume, m3/kg";
inline constexpr const char* in_urho = "u: specific internal energy, J/kg; rho: density, kg/m3";

inline constexpr const char* region_number = "IF97 region number: 1, 2, 3, or 4 for two-phase";
// The closing 1 is the unit, since a result text carries its unit and a mass fraction has
// dimension one.
inline constexpr const char* quality = "vapour quality (mass fraction of vapour), 1";

// The last 1 is again the unit, not part of the value for a vapour.
inline constexpr const char* quality_of_state =
    "vapour quality (mass fraction of vapour): of a mixture its own, 0 for a liquid, 1 for a vapour, 1";

// The pressure limit halves above 1073.15 K: 80 MPa is in range at 1073.15 K but not at 1100 K.
// Zero pressure is in range too, which is why errors_Tp_finite exists.
inline constexpr const char* range_Tp =
    "273.15 K <= T <= 1073.15 K with p <= 100 MPa; 1073.15 K < T <= 2273.15 K with p <= 50 MPa; p >= 0";
// With no range check, bad input shows only as a result that is not finite, which outcome_of turns
// into a failure.
inline constexpr const char* range_none =
    "T > 0 and rho > 0, no range check beyond (the formulation holds for the states of IF97)";
inline constexpr const char* range_saturation_p = "611.213 Pa <= p <= 22.064 MPa";
inline constexpr const char* range_saturation_T = "273.15 K <= T <= 647.096 K";
// The digits must stay: 248.16 reads back as a smaller double, which lies below the limit.
inline constexpr const char* range_surface_tension = "248.16000000000003 K <= T <= 647.096 K";
// The upper end is a Region 2 value at 1073.15 K, so hotter states are outside, unlike in
// range_ph_exact.
inline constexpr const char* range_ph =
    "611.213 Pa <= p <= 100 MPa; h from its Region 1 value at 273.15 K to its Region 2 value at 1073.15 K";
inline constexpr const char* range_ps =
    "611.213 Pa <= p <= 100 MPa; s from its Region 1 value at 273.15 K to its Region 2 value at 1073.15 K";
inline constexpr const char* range_hs =
    "0 <= s <= 11921.054825051102 J/(kg K); h between the limits at 611.213 Pa and at 100 MPa or 1073.15 K";
inline constexpr const char* range_constant = "constant";
// The unit in "1 mPa" is the millipascal, 0.001 Pa, so the case of the m matters next to the MPa
// before it.
inline constexpr const char* range_uv =
    "the states of IF97 (273.15 K to 1073.15 K up to 100 MPa, to 2273.15 K up to 50 MPa, down to 1 mPa), "
    "and the mixtures of the saturated states";
// Wider than range_ph at both ends: pressures below 611.213 Pa count, and so do states above
// 1073.15 K up to 50 MPa.
inline constexpr const char* range_ph_exact =
    "0 < p <= 100 MPa; h of a state from 273.15 K to 1073.15 K (2273.15 K up to 50 MPa) at p, or of a mixture";
// The lower limit is above that of range_saturation_p: 611.4 Pa is in range there and out of range
// here.
inline constexpr const char* range_pQ =
    "611.6560000000001 Pa (one ulp above the triple-point pressure 611.656 Pa) <= p <= 22.064 MPa; 0 <= Q <= 1";
// Between 611.213 Pa and the triple-point pressure the answer is 0 rather than an error, for
// example at 611.4 Pa.
inline constexpr const char* range_quality =
    "611.213 Pa <= p <= 100 MPa (0 below the triple-point pressure); above 22.064 MPa for h and s only";

// In the lists below a semicolon separates the messages, and words in parentheses say when an
// error arises.
inline constexpr const char* errors_none = "none";
inline constexpr const char* errors_Tp =
    "Temperature out of range; Pressure out of range; Cannot use Region 4 with T and p as inputs";
inline constexpr const char* errors_Tp_finite =
    "Temperature out of range; Pressure out of range; Cannot use Region 4 with T and p as inputs; "
    "No finite result for these inputs (at p = 0)";
inline constexpr const char* errors_finite =
    "No finite result for these inputs (T or rho not positive, or a viscosity that is not positive)";
inline constexpr const char* errors_p = "Pressure out of range";
inline constexpr const char* errors_T = "Temperature out of range";
inline constexpr const char* errors_ph = "Pressure out of range; Enthalpy out of range";
inline constexpr const char* errors_ps = "Pressure out of range; Entropy out of range";
inline constexpr const char* errors_hs = "Entropy out of range; Enthalpy out of range";
// Pressure is no input here, yet it can fail: p(h,s) is an intermediate result with limits of its
// own.
inline constexpr const char* errors_T_hs =
    "Entropy out of range; Enthalpy out of range; Pressure out of range where p(h,s) leaves 611.213 Pa to 100 MPa";
inline constexpr const char* errors_uv =
    "Internal energy out of range; Specific volume out of range; No convergence for these inputs";
inline constexpr const char* errors_urho =
    "Internal energy out of range; Density out of range; No convergence for these inputs";
// Unlike errors_uv, this list has no convergence failure but adds the supercritical case, where no
// quality exists.
inline constexpr const char* errors_uv_quality =
    "Internal energy out of range; Specific volume out of range; Quality not defined in supercritical region.";
inline constexpr const char* errors_urho_quality =
    "Internal energy out of range; Density out of range; Quality not defined in supercritical region.";
inline constexpr const char* errors_ph_exact =
    "Pressure out of range; Enthalpy out of range; No finite result for these inputs (at the critical point)";
inline constexpr const char* errors_pQ = "Pressure out of range; Quality out of range";
inline constexpr const char* errors_quality = "Pressure out of range; Quality cannot be determined for these inputs.";
// The last item is a reference, not a message: whatever T_phmass reports can come back from here
// as well.
inline constexpr const char* errors_quality_h =
    "Pressure out of range; Enthalpy out of range; Quality not defined in supercritical region.; "
    "the errors of T_phmass";
inline constexpr const char* errors_quality_s =
    "Pressure out of range; Entropy out of range; Quality not defined in supercritical region.; "
    "the errors of T_psmass";

}  // namespace ombrix::reference
