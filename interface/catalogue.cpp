// The plug-in's catalogue and dispatch, both read from the one table: each row's evaluator is the
// property function of its name, and the argument count is that function's arity.
#include "interface/catalogue.hpp"

#include <cmath>

#include "if97/errors.hpp"
#include "if97/functions.hpp"
#include "if97/power/power.hpp"
#include "if97/states/functions.hpp"

namespace ombrix {

namespace {

// The arity of a property function, and the call of it on the argument array: the first
// argument is val[0], the second val[1]; a function reads no element beyond its arity.
template <typename F>
struct Adapter;

template <typename R>
struct Adapter<R (*)()> {
    static constexpr int arity = 0;
    template <R (*F)()>
    static R call(const double*) { return F(); }
};

template <typename R>
struct Adapter<R (*)(double)> {
    static constexpr int arity = 1;
    template <R (*F)(double)>
    static R call(const double* val) { return F(val[0]); }
};

template <typename R>
struct Adapter<R (*)(double, double)> {
    static constexpr int arity = 2;
    template <R (*F)(double, double)>
    static R call(const double* val) { return F(val[0], val[1]); }
};

Outcome outcome_of(double value) {
    // A success always carries a finite value; where the formulation gives none (an entropy at
    // p = 0, a viscosity at T = 0) the call fails like any other.
    if (std::isfinite(value)) return {value, nullptr, 0};
    return {value, IF97::error_text(IF97::Error::no_finite_result), static_cast<int>(IF97::Error::no_finite_result)};
}

template <typename T>
Outcome outcome_of(IF97::Result<T> result) {
    if (!result.ok()) return {0.0, IF97::error_text(result.error()), static_cast<int>(result.error())};
    return outcome_of(static_cast<double>(result.value()));
}

using Evaluator = Outcome (*)(const double* val);

template <auto F>
Outcome evaluate(const double* val) {
    return outcome_of(Adapter<decltype(F)>::template call<F>(val));
}

#define IF97_CATALOGUE_ROW(number, name, arguments, inputs, result, range, errors)                    \
    static_assert(arguments_named(arguments) == Adapter<decltype(&IF97::name)>::arity,               \
                  "the argument text of " #name " names as many arguments as the function takes");
#include "interface/catalogue_rows.inc"
#undef IF97_CATALOGUE_ROW

#if defined(IF97_OMBRIX_PLUS)
#define IF97_CATALOGUE_ROW(number, name, arguments, inputs, result, range, errors)                    \
    static_assert(arguments_named(arguments) == Adapter<decltype(&IF97::name)>::arity,               \
                  "the argument text of " #name " names as many arguments as the function takes");
#include "interface/catalogue_plus_rows.inc"
#undef IF97_CATALOGUE_ROW
#endif

// Indexed by function number minus 1; the table's rows are numbered 1..65 (and on) in order.
#define IF97_CATALOGUE_ROW(number, name, arguments, inputs, result, range, errors) &evaluate<&IF97::name>,
constexpr Evaluator evaluators[] = {
#include "interface/catalogue_rows.inc"
#if defined(IF97_OMBRIX_PLUS)
#include "interface/catalogue_plus_rows.inc"
#endif
};
#undef IF97_CATALOGUE_ROW

// The functions with a path four points at a time: each lane the single call's bits, every value
// finite where it succeeds.
using FourEvaluator = bool (*)(const double* a, std::ptrdiff_t a_stride, const double* b, std::ptrdiff_t b_stride,
                               double* out, std::ptrdiff_t out_stride);

template <auto F>
constexpr FourEvaluator four_of = nullptr;

bool psat97_four(const double* a, std::ptrdiff_t a_stride, const double*, std::ptrdiff_t, double* out,
                 std::ptrdiff_t out_stride) {
    return IF97::psat97_four(a, a_stride, out, out_stride);
}

bool Tsat97_four(const double* a, std::ptrdiff_t a_stride, const double*, std::ptrdiff_t, double* out,
                 std::ptrdiff_t out_stride) {
    return IF97::Tsat97_four(a, a_stride, out, out_stride);
}

template <>
constexpr FourEvaluator four_of<&IF97::psat97> = &psat97_four;
template <>
constexpr FourEvaluator four_of<&IF97::Tsat97> = &Tsat97_four;

#define IF97_CATALOGUE_ROW(number, name, arguments, inputs, result, range, errors) four_of<&IF97::name>,
constexpr FourEvaluator four_evaluators[] = {
#include "interface/catalogue_rows.inc"
#if defined(IF97_OMBRIX_PLUS)
#include "interface/catalogue_plus_rows.inc"
#endif
};
#undef IF97_CATALOGUE_ROW

constexpr bool numbered_in_order() {
    for (std::size_t i = 0; i < catalogue_size; ++i)
        if (reference::catalogue[i].number != static_cast<int>(i) + 1) return false;
    for (std::size_t i = 0; i < catalogue_plus_size; ++i)
        if (reference::catalogue_plus[i].number != static_cast<int>(catalogue_size + i) + 1) return false;
    return true;
}
static_assert(numbered_in_order(), "catalogue rows carry the numbers 1, 2, 3, ... in order");

}  // namespace

// Name, argument text, argument count (the evaluator's arity), extra_a, function number,
// extra_b .. extra_e.
#define IF97_CATALOGUE_ROW(number, name, arguments, inputs, result, range, errors) \
    {#name, arguments, Adapter<decltype(&IF97::name)>::arity, 0, number, 0, 0, 0, 0},
const CatalogueEntry function_catalogue[plugin_catalogue_size + 1] = {
#include "interface/catalogue_rows.inc"
#if defined(IF97_OMBRIX_PLUS)
#include "interface/catalogue_plus_rows.inc"
#endif
    {nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0},
};
#undef IF97_CATALOGUE_ROW

Outcome evaluate_catalogue_function(std::uint32_t number, const double* val) { return evaluators[number - 1](val); }

bool has_four_path(std::uint32_t number) {
    return four_evaluators[number - 1] != nullptr && IF97::four_at_a_time_powers();
}

bool evaluate_catalogue_four(std::uint32_t number, const double* a, std::ptrdiff_t a_stride, const double* b,
                             std::ptrdiff_t b_stride, double* out, std::ptrdiff_t out_stride) {
    const FourEvaluator four = four_evaluators[number - 1];
    return four != nullptr && four(a, a_stride, b, b_stride, out, out_stride);
}

}  // namespace ombrix
