// The fixed error texts of the property library and the two helpers that raise them.
// out_of_range: an input outside a range, or nothing matched; invalid_argument: a request an
// operation cannot answer. Nothing inside the library catches either.
#pragma once

namespace IF97::errors {

inline constexpr const char* temperature_out_of_range = "Temperature out of range";
inline constexpr const char* pressure_out_of_range = "Pressure out of range";
inline constexpr const char* subregion_pressure_out_of_range = "pressure out of range";
inline constexpr const char* near_critical_out_of_range = "Out of range";
inline constexpr const char* enthalpy_out_of_range = "Enthalpy out of range";
inline constexpr const char* entropy_out_of_range = "Entropy out of range";
inline constexpr const char* quality_out_of_range = "Quality out of range";
inline constexpr const char* unmatched_region = "Unable to match region";
inline constexpr const char* unmatched_dividing_line = "Unable to match dividing line";
inline constexpr const char* unmatched_input = "Unable to match input parameters";
inline constexpr const char* region4_from_Tp = "Cannot use Region 4 with T and p as inputs";
inline constexpr const char* bad_output_key = "Bad key to output";
inline constexpr const char* backward_input_kind =
    "Backward Formulas take variable inputs of Enthalpy or Entropy only.";
inline constexpr const char* backward_hs_output_kind =
    "Backward HS Formulas output Temperature or Pressure only.";
inline constexpr const char* quality_undetermined = "Quality cannot be determined for these inputs.";
inline constexpr const char* quality_supercritical = "Quality not defined in supercritical region.";
inline constexpr const char* mixture_undefined = "Mixture property undefined";
// Out of range: the formulation gives no finite number for the inputs (an entropy at p = 0, say).
inline constexpr const char* no_finite_result = "No finite result for these inputs";

// Throws std::out_of_range carrying `text`.
[[noreturn]] void raise_out_of_range(const char* text);
// Throws std::invalid_argument carrying `text`.
[[noreturn]] void raise_invalid_argument(const char* text);

}  // namespace IF97::errors
