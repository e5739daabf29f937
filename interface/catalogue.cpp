// The plug-in's catalogue and dispatch, both read from the one table: each row's evaluator is the
// property function of its name, and the argument count is that function's arity.
#include "interface/catalogue.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "if97/common/constants.hpp"
#include "if97/common/errors.hpp"
#include "if97/catalogue/functions.hpp"
#include "if97/numeric/processor.hpp"
#include "if97/power/power.hpp"
#include "if97/catalogue/tp_driver.hpp"
#include "if97/states/functions.hpp"
#include "interface/fp_environment.hpp"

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
    static R call(const double*) {
        return F();
    }
};

template <typename R>
struct Adapter<R (*)(double)> {
    static constexpr int arity = 1;
    template <R (*F)(double)>
    static R call(const double* val) {
        return F(val[0]);
    }
};

template <typename R>
struct Adapter<R (*)(double, double)> {
    static constexpr int arity = 2;
    template <R (*F)(double, double)>
    static R call(const double* val) {
        return F(val[0], val[1]);
    }
};

// The value into val[0] where it is a success (a finite value: where the formulation gives none,
// an entropy at p = 0, a viscosity at T = 0, the call fails like any other), else the error's code.
int store_outcome(double value, double* val) {
    if (!std::isfinite(value)) return static_cast<int>(IF97::Error::no_finite_result);
    val[0] = value;
    return 0;
}

template <typename T>
int store_outcome(IF97::Result<T> result, double* val) {
    if (!result.ok()) return static_cast<int>(result.error());
    return store_outcome(static_cast<double>(result.value()), val);
}

template <auto F>
int evaluate_in_place(double* val) {
    return store_outcome(Adapter<decltype(F)>::template call<F>(val), val);
}

#define IF97_CATALOGUE_ROW(number, name, arguments, inputs, result, range, errors)     \
    static_assert(arguments_named(arguments) == Adapter<decltype(&IF97::name)>::arity, \
                  "the argument text of " #name " names as many arguments as the function takes");
#include "interface/catalogue_rows.inc"
#undef IF97_CATALOGUE_ROW

#if defined(IF97_OMBRIX_PLUS)
#define IF97_CATALOGUE_ROW(number, name, arguments, inputs, result, range, errors)     \
    static_assert(arguments_named(arguments) == Adapter<decltype(&IF97::name)>::arity, \
                  "the argument text of " #name " names as many arguments as the function takes");
#include "interface/catalogue_plus_rows.inc"
#undef IF97_CATALOGUE_ROW
#endif

}  // namespace

// Indexed by function number minus 1; the table's rows are numbered 1..65 (and on) in order.
#define IF97_CATALOGUE_ROW(number, name, arguments, inputs, result, range, errors) &evaluate_in_place<&IF97::name>,
const InPlaceEvaluator in_place_evaluators[plugin_catalogue_size] = {
#include "interface/catalogue_rows.inc"
#if defined(IF97_OMBRIX_PLUS)
#include "interface/catalogue_plus_rows.inc"
#endif
};
#undef IF97_CATALOGUE_ROW

namespace {

// The functions with a path four points at a time: each lane the single call's bits, every value
// finite where it succeeds.
template <auto F>
constexpr const FourPath* four_of = nullptr;

// Element i of an array with `stride` bytes between elements.
double element(const double* base, std::int64_t i, std::ptrdiff_t stride) {
    return *reinterpret_cast<const double*>(reinterpret_cast<std::uintptr_t>(base) +
                                            static_cast<std::uintptr_t>(i * stride));
}

// The classes of n points by class_of(first argument, second argument).
template <int (*ClassOf)(double, double)>
void classify(std::int64_t n, const double* a, std::ptrdiff_t a_stride, const double* b, std::ptrdiff_t b_stride,
              std::uint8_t* classes) {
    for (std::int64_t i = 0; i < n; ++i)
        classes[i] =
            static_cast<std::uint8_t>(ClassOf(element(a, i, a_stride), b == nullptr ? 0.0 : element(b, i, b_stride)));
}

// A thermodynamic property of (T,p): the points of Region 1 together, and those of Region 2.
int Tp_class(double T, double p) { return IF97::lane_region_Tp(T, p); }

template <IF97::Property What>
bool Tp_four(int lane_class, const double* T, const double* p, double* out) {
    return IF97::evaluate_Tp_four(What, lane_class, T, p, out);
}

template <IF97::Property What>
constexpr FourPath Tp_path{&classify<&Tp_class>, &Tp_four<What>};

template <>
constexpr const FourPath* four_of<&IF97::rhomass_Tp> = &Tp_path<IF97::Property::density>;
template <>
constexpr const FourPath* four_of<&IF97::hmass_Tp> = &Tp_path<IF97::Property::enthalpy>;
template <>
constexpr const FourPath* four_of<&IF97::smass_Tp> = &Tp_path<IF97::Property::entropy>;
template <>
constexpr const FourPath* four_of<&IF97::umass_Tp> = &Tp_path<IF97::Property::internal_energy>;
template <>
constexpr const FourPath* four_of<&IF97::cpmass_Tp> = &Tp_path<IF97::Property::cp>;
template <>
constexpr const FourPath* four_of<&IF97::cvmass_Tp> = &Tp_path<IF97::Property::cv>;
template <>
constexpr const FourPath* four_of<&IF97::speed_sound_Tp> = &Tp_path<IF97::Property::speed_of_sound>;
template <>
constexpr const FourPath* four_of<&IF97::drhodp_Tp> = &Tp_path<IF97::Property::drhodp>;

// psat97 and Tsat97: the points in their ranges (NaN outside), together.
int psat97_class(double T, double) { return T >= IF97::T_minimum && T <= IF97::T_critical ? 1 : 0; }
int Tsat97_class(double p, double) { return p >= IF97::p_minimum && p <= IF97::p_critical ? 1 : 0; }
constexpr FourPath psat97_path{&classify<&psat97_class>, [](int, const double* T, const double*, double* out) {
                                   return IF97::psat97_four(T, out);
                               }};
constexpr FourPath Tsat97_path{&classify<&Tsat97_class>, [](int, const double* p, const double*, double* out) {
                                   return IF97::Tsat97_four(p, out);
                               }};
template <>
constexpr const FourPath* four_of<&IF97::psat97> = &psat97_path;
template <>
constexpr const FourPath* four_of<&IF97::Tsat97> = &Tsat97_path;

#define IF97_CATALOGUE_ROW(number, name, arguments, inputs, result, range, errors) four_of<&IF97::name>,
constexpr const FourPath* four_paths[] = {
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

const char* catalogue_error_text(int code) { return IF97::error_text(static_cast<IF97::Error>(code)); }

Outcome evaluate_catalogue_function(std::uint32_t number, const double* val) {
    // The function's own arguments (it reads no more), the value written into the copy.
    double copy[2] = {0, 0};
    for (int i = 0; i < function_catalogue[number - 1].argument_count; ++i) copy[i] = val[i];
    const int code = evaluate_catalogue_into(number, copy);
    if (code != 0) return {0.0, catalogue_error_text(code), code};
    return {copy[0], nullptr, 0};
}

CatalogueConstants evaluate_catalogue_constants() {
    const DefaultFloatingPoint default_environment;
    CatalogueConstants c{};
    for (std::uint32_t i = 0; i < plugin_catalogue_size; ++i) {
        double val[2] = {0, 0};
        c.constant[i] = function_catalogue[i].argument_count == 0 && evaluate_catalogue_into(i + 1, val) == 0;
        c.value[i] = val[0];
    }
    return c;
}

const FourPath* four_path(std::uint32_t number) {
    return IF97::four_at_a_time_powers() ? four_paths[number - 1] : nullptr;
}

}  // namespace ombrix
