/*
 * Turns an Error code into its fixed English text with one switch that keeps no state.
 */
#include "if97/errors.hpp"

namespace IF97 {

// The texts are string literals: the pointer stays valid for the whole run, and the caller must
// neither free it nor write through it.
const char* error_text(Error error) {
    switch (error) {
        case Error::none: return "";
        case Error::temperature_out_of_range: return "Temperature out of range";
        case Error::pressure_out_of_range: return "Pressure out of range";
        // Differs from the text of pressure_out_of_range only in its small first letter, so only a
        // case-sensitive comparison tells them apart.
        case Error::subregion_pressure_out_of_range: return "pressure out of range";
        case Error::near_critical_out_of_range: return "Out of range";
        case Error::enthalpy_out_of_range: return "Enthalpy out of range";
        case Error::entropy_out_of_range: return "Entropy out of range";
        case Error::quality_out_of_range: return "Quality out of range";
        case Error::unmatched_region: return "Unable to match region";
        case Error::region4_from_Tp: return "Cannot use Region 4 with T and p as inputs";
        case Error::quality_undetermined: return "Quality cannot be determined for these inputs.";
        case Error::quality_supercritical: return "Quality not defined in supercritical region.";
        case Error::no_finite_result: return "No finite result for these inputs";
        case Error::no_convergence: return "No convergence for these inputs";
        case Error::volume_out_of_range: return "Specific volume out of range";
        case Error::density_out_of_range: return "Density out of range";
        case Error::internal_energy_out_of_range: return "Internal energy out of range";
        case Error::metastable_out_of_range:
            return "Outside the metastable-vapour region (from the saturated vapour to the 5 % moisture line, up to 10 MPa)";
    }
    // Reached only by a value that is no enumerator, such as 200 cast to Error. The switch has no
    // default, so compiler warnings can point out a new code without a case.
    return "Unknown error";
}

}  // namespace IF97
