// The function catalogue as data: what the host is handed for each function and what the
// function reference says of it, read from the one table interface/catalogue_rows.inc. The
// plug-in's dispatch (catalogue.cpp) reads the same table; so do the stand-in host and the tests,
// which include this header without linking the property library.
#pragma once

#include <cstddef>
#include <cstdint>

#include "interface/catalogue_text.hpp"

namespace ombrix {

// One catalogue function as the function reference describes it.
struct FunctionDescription {
    int number;
    const char* name;
    const char* argument_text;  // "" for a function without arguments
    const char* inputs;         // with units
    const char* result;         // with its unit
    const char* range;
    const char* errors;
};

namespace reference {
#define IF97_CATALOGUE_ROW(number, name, arguments, inputs, result, range, errors) \
    {number, #name, arguments, inputs, result, range, errors},
inline constexpr FunctionDescription catalogue[] = {
#include "interface/catalogue_rows.inc"
};
#undef IF97_CATALOGUE_ROW
}  // namespace reference

inline constexpr std::size_t catalogue_size = sizeof reference::catalogue / sizeof reference::catalogue[0];

// The plug-in if97_ombrix_plus: the 65 functions, then these from number 66
// (interface/catalogue_plus_rows.inc).
namespace reference {
#define IF97_CATALOGUE_ROW(number, name, arguments, inputs, result, range, errors) \
    {number, #name, arguments, inputs, result, range, errors},
inline constexpr FunctionDescription catalogue_plus[] = {
#include "interface/catalogue_plus_rows.inc"
};
#undef IF97_CATALOGUE_ROW
}  // namespace reference

inline constexpr std::size_t catalogue_plus_size =
    sizeof reference::catalogue_plus / sizeof reference::catalogue_plus[0];

// The catalogue of the plug-in being built: the host's 65 functions, and with IF97_OMBRIX_PLUS
// those of if97_ombrix_plus after them.
#if defined(IF97_OMBRIX_PLUS)
inline constexpr std::size_t plugin_catalogue_size = catalogue_size + catalogue_plus_size;
#else
inline constexpr std::size_t plugin_catalogue_size = catalogue_size;
#endif

// The number of arguments an argument text names ("{T} , {p}" names two).
constexpr int arguments_named(const char* argument_text) {
    int count = 0;
    for (const char* c = argument_text; *c != '\0'; ++c) count += *c == '{';
    return count;
}

// The row the host reads through user_definition.
struct CatalogueEntry {
    const char* name;           // null only in the terminator row
    const char* argument_text;  // "" for a function without arguments
    std::uint8_t argument_count;
    std::uint8_t extra_a;
    std::uint16_t function_number;
    std::int8_t extra_b;
    std::uint8_t extra_c;
    std::uint8_t extra_d;
    std::uint8_t extra_e;
};

// Rows 0..64 carry function numbers 1..65 (and on, in if97_ombrix_plus); the last row is the
// all-zero terminator.
extern const CatalogueEntry function_catalogue[plugin_catalogue_size + 1];

// The outcome of one evaluation: a finite value, or the fixed text of the failure and its code
// (an IF97::Error; 0 on success).
struct Outcome {
    double value;
    const char* error;  // null on success
    int code = 0;
};

// Evaluates function `number` (1..plugin_catalogue_size, checked by the caller) on val.
Outcome evaluate_catalogue_function(std::uint32_t number, const double* val);

// The same evaluation as the host's call makes it: on success the value into val[0] and 0
// returned, else the failure's code (an IF97::Error, its text catalogue_error_text's) and val left
// as it was. Nothing goes through memory on the way back but val[0]. evaluate_catalogue_function
// is this on a copy of the arguments.
using InPlaceEvaluator = int (*)(double* val);
extern const InPlaceEvaluator in_place_evaluators[plugin_catalogue_size];
inline int evaluate_catalogue_into(std::uint32_t number, double* val) { return in_place_evaluators[number - 1](val); }
const char* catalogue_error_text(int code);

// The values of the functions that take no argument (the constants of the formulation), row by
// row, evaluated in the default floating-point environment; constant[i] is false for the other
// rows. The plug-in evaluates them once and answers from them.
struct CatalogueConstants {
    double value[plugin_catalogue_size];
    bool constant[plugin_catalogue_size];
};
CatalogueConstants evaluate_catalogue_constants();

// The functions the library evaluates four points at a time, in the lanes of a vector, on
// processors with AVX2 and fma: the thermodynamic (T,p) functions where the four lie in Region 1,
// or all in Region 2, and psat97 and Tsat97.
struct FourPath {
    // The class of each of n points (the first arguments at a, the second at b, each array's
    // elements `stride` bytes apart; b may be null) into classes[0..n-1]: 0 where a point takes the
    // single call, else the class whose points go four at a time together (1 to max_lane_class:
    // the region, for the (T,p) functions).
    void (*classify)(std::int64_t n, const double* a, std::ptrdiff_t a_stride, const double* b, std::ptrdiff_t b_stride,
                     std::uint8_t* classes);
    // Four points of one class (first arguments a[0..3], second b[0..3]) into out[0..3]: true where
    // every one succeeds, each with the bits of evaluate_catalogue_function; false, and nothing
    // written, where one needs the single call.
    bool (*four)(int lane_class, const double* a, const double* b, double* out);
};
constexpr int max_lane_class = 2;
// Function `number`'s path, or null where it has none (or the processor lacks AVX2 and fma).
const FourPath* four_path(std::uint32_t number);

}  // namespace ombrix
