// The calls of the releases users look up beside the states: the melting and sublimation
// pressures of [R14-08]. Each keeps the floating-point guard and the last line of defence of the
// state calls; a failure also sets ombrix_last_error.
#include <cstdint>

#define IF97_OMBRIX_BUILDING
#include "if97/releases/melting_sublimation.hpp"
#include "if97/releases/water_properties.hpp"
#include "interface/fp_environment.hpp"
#include "interface/if97_ombrix.h"
#include "interface/last_error.hpp"
#include "interface/states_internal.hpp"

namespace {

std::int32_t fail(std::int32_t status) { return ombrix::fail_with(status); }

template <typename Compute>
std::int32_t release_call(double* out, Compute compute) {
    if (out == nullptr) return fail(ombrix::status_no_state);
    const ombrix::DefaultFloatingPoint default_environment;
    try {
        const IF97::Result<double> value = compute();
        if (!value.ok()) return fail(static_cast<std::int32_t>(value.error()));
        *out = value.value();
    } catch (...) {
        return fail(ombrix::status_unknown_error);
    }
    ombrix::clear_last_error();
    return 0;
}

}  // namespace

extern "C" {

std::int32_t if97_melting_pressure(std::int32_t ice, double T, double* p) {
    if (ice != 1 && ice != 3 && ice != 5 && ice != 6 && ice != 7) return fail(ombrix::status_bad_option);
    return release_call(p, [&] { return IF97::Releases::melting_pressure(static_cast<IF97::Releases::Ice>(ice), T); });
}

std::int32_t if97_refractive_index(const if97_state* state, double wavelength, double* n) {
    if (state == nullptr || n == nullptr) return fail(ombrix::status_no_state);
    if (state->size < ombrix::smallest_state) return fail(ombrix::status_small_state);
    const ombrix::DefaultFloatingPoint default_environment;
    if (state->phase == IF97_TWO_PHASE) return fail(ombrix::status_outside_release);
    const double value = IF97::Releases::refractive_index(state->T, state->rho, wavelength);
    if (!(value == value)) return fail(ombrix::status_outside_release);
    *n = value;
    ombrix::clear_last_error();
    return 0;
}

std::int32_t if97_sublimation_pressure(double T, double* p) {
    return release_call(p, [&] { return IF97::Releases::sublimation_pressure(T); });
}

}  // extern "C"
