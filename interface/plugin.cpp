// The seven entry points of the host interface, plus ombrix_last_error (the state calls are
// states.cpp's). No exception ever reaches the host: the library reports failures as values, and
// the evaluating entry point keeps a guard all the same.
#include <atomic>
#include <cstddef>
#include <cstring>
#include <limits>

#include "interface/catalogue.hpp"
// The public C header declares the entry points (from interface/entry_points.inc); built with
// IF97_OMBRIX_BUILDING its declarations are the exported ones.
#define IF97_OMBRIX_BUILDING
#include "interface/if97_ombrix.h"
#include "interface/fp_environment.hpp"
#include "interface/host_record.hpp"
#include "interface/last_error.hpp"

namespace {

constexpr std::int32_t interface_version = 51051;
constexpr std::int32_t function_set_version = 1;

// The texts of the failures of the entry points themselves.
constexpr const char* no_such_function = "No such function";
constexpr const char* no_argument_array = "No argument array given";

// The host's shared record: stored by set_gv, never read afterwards, never freed here.
std::atomic<const void*> host_record{nullptr};

using ombrix::set_last_error;

// Any other function's call, in the default floating-point environment.
[[gnu::noinline]] std::int32_t evaluate_function(std::uint32_t index, double* val) {
    // Nothing in the library throws; the guard stays as the last line of defence.
    const char* error;
    try {
        const ombrix::DefaultFloatingPoint default_environment;
        const int code = ombrix::evaluate_catalogue_into(index + 1u, val);
        error = code == 0 ? nullptr : ombrix::catalogue_error_text(code);
    } catch (...) {
        error = "Unknown error in property function";
    }
    if (error == nullptr) {
        ombrix::clear_last_error();
        return 1;
    }
    set_last_error(error);
    val[0] = std::numeric_limits<double>::quiet_NaN();
    return 0;
}

std::uint32_t read_word(const void* record, std::size_t offset) {
    std::uint32_t word;
    std::memcpy(&word, static_cast<const unsigned char*>(record) + offset, sizeof word);
    return word;
}

// The constants (the functions without arguments), evaluated on the first call that asks for one.
std::atomic<const ombrix::CatalogueConstants*> constants_ready{nullptr};

[[gnu::noinline]] const ombrix::CatalogueConstants* first_constants() {
    static const ombrix::CatalogueConstants constants = ombrix::evaluate_catalogue_constants();
    constants_ready.store(&constants, std::memory_order_release);
    return &constants;
}

std::int32_t answer_constant(std::uint32_t index, double* val);

[[gnu::noinline, gnu::cold]] std::int32_t answer_first_constant(std::uint32_t index, double* val) {
    first_constants();
    return answer_constant(index, val);
}

// A constant's call: its value, with no arithmetic in the caller's environment. Apart from the
// other calls, and the first call's evaluation apart from it, so that its path saves no registers.
[[gnu::noinline]] std::int32_t answer_constant(std::uint32_t index, double* val) {
    const ombrix::CatalogueConstants* constants = constants_ready.load(std::memory_order_acquire);
    if (constants == nullptr) return answer_first_constant(index, val);
    if (!constants->constant[index]) return evaluate_function(index, val);
    val[0] = constants->value[index];
    ombrix::clear_last_error();
    return 1;
}

}  // namespace

extern "C" {

std::int32_t ombrix_external(double* val, void* /*ignored*/, std::int32_t function_number) {
    const std::uint32_t index = static_cast<std::uint32_t>(function_number) - 1u;
    if (index >= ombrix::plugin_catalogue_size) {
        set_last_error(no_such_function);
        return 0;
    }
    if (val == nullptr) {
        set_last_error(no_argument_array);
        return 0;
    }
    if (ombrix::function_catalogue[index].argument_count == 0) return answer_constant(index, val);
    return evaluate_function(index, val);
}

std::int32_t user_definition(std::int32_t index, const char** out_name, const char** out_argument_text,
                             std::int32_t* out_argument_count, std::int32_t* out_extra_a,
                             std::int32_t* out_function_number, std::int32_t* out_zero, std::int32_t* out_extra_c,
                             std::int32_t* out_extra_b, std::int32_t* out_extra_d, std::int32_t* out_extra_e) {
    if (index < 0 || static_cast<std::size_t>(index) > ombrix::plugin_catalogue_size) return 0;
    const ombrix::CatalogueEntry& row = ombrix::function_catalogue[index];
    if (row.name == nullptr) return 0;
    if (out_name) *out_name = row.name;
    if (out_argument_text) *out_argument_text = row.argument_text;
    if (out_argument_count) *out_argument_count = row.argument_count;
    if (out_extra_a) *out_extra_a = row.extra_a;
    if (out_function_number) *out_function_number = row.function_number;
    if (out_zero) *out_zero = 0;
    if (out_extra_c) *out_extra_c = row.extra_c;
    if (out_extra_b) *out_extra_b = row.extra_b;
    if (out_extra_d) *out_extra_d = row.extra_d;
    if (out_extra_e) *out_extra_e = row.extra_e;
    return 1;
}

std::int32_t version_info() { return interface_version; }

std::int32_t simulation_setup(void* /*ignored*/) { return 1; }

std::int32_t simulation_shutdown(void* /*ignored*/) { return 1; }

std::int32_t set_gv(void* record) {
    host_record.store(record, std::memory_order_release);
    if (record == nullptr) return 0;
    if (read_word(record, 0) != ombrix::host_record_head_marker) return 0;
    if (read_word(record, ombrix::host_record_tail_offset) != ombrix::host_record_tail_marker) return 0;
    return 1;
}

std::int32_t funcversion_info() { return function_set_version; }

const char* ombrix_last_error() { return ombrix::last_error_text(); }

}  // extern "C"
