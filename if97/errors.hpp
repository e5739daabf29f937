// Errors of the property library as values: every kernel function returns a Result, a value or
// an Error code; nothing is thrown. The plug-in boundary turns a code into its fixed text.
#pragma once

#include <cstdint>

namespace IF97 {

// The failures the host can see, each with one fixed text (error_text).
enum class Error : std::uint8_t {
    none,
    temperature_out_of_range,         // "Temperature out of range"
    pressure_out_of_range,            // "Pressure out of range"
    subregion_pressure_out_of_range,  // "pressure out of range": Region 3 subregion choice above 100 MPa
    near_critical_out_of_range,       // "Out of range": near-critical subregion choice above 22.5 MPa
    enthalpy_out_of_range,            // "Enthalpy out of range"
    entropy_out_of_range,             // "Entropy out of range"
    quality_out_of_range,             // "Quality out of range"
    unmatched_region,                 // "Unable to match region": no Region 3 subregion holds the state
    region4_from_Tp,                  // "Cannot use Region 4 with T and p as inputs"
    quality_undetermined,             // "Quality cannot be determined for these inputs."
    quality_supercritical,            // "Quality not defined in supercritical region."
    no_finite_result,                 // "No finite result for these inputs"
    no_convergence,                   // "No convergence for these inputs": a bounded refinement failed
    volume_out_of_range,              // "Specific volume out of range"
    density_out_of_range,             // "Density out of range"
    internal_energy_out_of_range,     // "Internal energy out of range"
    metastable_out_of_range,          // the metastable-vapour equation outside its region
};
constexpr Error last_error = Error::metastable_out_of_range;

// The fixed text of `error`; "" for Error::none.
const char* error_text(Error error);

// A value, or the Error that took its place. A double's is small and trivially copyable, returned
// in registers; a whole state's is read in place (value() of a named result is a reference).
template <typename T>
class Result {
public:
    constexpr Result(const T& value) : value_(value), error_(Error::none) {}  // NOLINT: a value is a result
    constexpr Result(Error error) : value_(), error_(error) {}         // NOLINT: so is an error

    constexpr bool ok() const { return error_ == Error::none; }
    constexpr explicit operator bool() const { return ok(); }
    // The value; meaningful only when ok().
    constexpr const T& value() const& { return value_; }
    constexpr T value() && { return value_; }
    constexpr Error error() const { return error_; }

private:
    T value_;
    Error error_;
};

}  // namespace IF97

// Evaluates `expression` (a Result); on an error returns that error from the enclosing function,
// else declares `name` with its value.
#define IF97_TRY(name, expression)                                   \
    const auto name##_result_ = (expression);                        \
    if (!name##_result_.ok()) return name##_result_.error();         \
    const auto& name = name##_result_.value()
