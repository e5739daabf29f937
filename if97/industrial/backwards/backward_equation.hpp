// The evaluation of every backward equation and boundary line of IAPWS-IF97 and its
// supplementary releases: a sum of terms n (first reduced variable + shift)^I (second + shift)^J
// with real exponents, in four forms. Every power is the real power function of two doubles;
// each term is formed as power(first) * n * power(second) (* sign^J) and added to a running sum
// started at 0, in table order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "if97/power/power.hpp"

namespace IF97::Backwards {

// One term of a backward equation: exponents I and J (real numbers) and coefficient n.
struct BackwardTerm {
    double I;
    double J;
    double n;
};

// A table with its distinct exponents, found at compile time: each distinct power of a base is
// computed once per evaluation and shared by the terms that use it. The whole-number exponents
// of each base are planned together (power.hpp); any other is the C library's pow.
template <std::size_t N>
struct IndexedTable {
    BackwardTerm terms[N];
    double distinct_I[N];
    double distinct_J[N];
    std::uint8_t I_slot[N];
    std::uint8_t J_slot[N];
    std::size_t I_count;
    std::size_t J_count;
    bool I_whole[N];  // distinct exponent k is a whole number, planned in I_plan (or J_plan)
    bool J_whole[N];
    // Where the exponents of the first base that are not whole numbers are all quarters (2a's
    // T(p,s), in pi), at least two of them: the quarters q = 4 I of each, in the order of the
    // distinct exponents, for the quarter powers of one fourth root.
    std::int8_t I_quarter[N];
    std::size_t I_quarter_count;
    ExponentPlan<N, order_zero_only> I_plan;  // over the distinct exponents, 0 standing in for those not whole
    ExponentPlan<N, order_zero_only> J_plan;
};

template <std::size_t N>
constexpr IndexedTable<N> index_table(const BackwardTerm (&terms)[N]) {
    IndexedTable<N> t{};
    for (std::size_t i = 0; i < N; ++i) {
        t.terms[i] = terms[i];
        std::size_t k = 0;
        while (k < t.I_count && t.distinct_I[k] != terms[i].I) ++k;
        if (k == t.I_count) t.distinct_I[t.I_count++] = terms[i].I;
        t.I_slot[i] = static_cast<std::uint8_t>(k);
        k = 0;
        while (k < t.J_count && t.distinct_J[k] != terms[i].J) ++k;
        if (k == t.J_count) t.distinct_J[t.J_count++] = terms[i].J;
        t.J_slot[i] = static_cast<std::uint8_t>(k);
    }
    int I_whole[N] = {}, J_whole[N] = {};
    for (std::size_t k = 0; k < N; ++k) {
        t.I_whole[k] = k < t.I_count && whole_exponent(t.distinct_I[k]);
        t.J_whole[k] = k < t.J_count && whole_exponent(t.distinct_J[k]);
        I_whole[k] = t.I_whole[k] ? static_cast<int>(t.distinct_I[k]) : 0;
        J_whole[k] = t.J_whole[k] ? static_cast<int>(t.distinct_J[k]) : 0;
    }
    bool quarters = true;
    for (std::size_t k = 0; k < t.I_count; ++k) {
        if (t.I_whole[k]) continue;
        const double q = 4 * t.distinct_I[k];
        quarters = quarters && q >= -6 && q <= 6 && q == static_cast<double>(static_cast<int>(q));
        t.I_quarter[t.I_quarter_count++] = static_cast<std::int8_t>(q);
    }
    if (!quarters || t.I_quarter_count < 2) t.I_quarter_count = 0;
    t.I_plan = plan_exponents<order_zero_only>(I_whole, [](int e) { return e; });
    t.J_plan = plan_exponents<order_zero_only>(J_whole, [](int e) { return e; });
    return t;
}

// The view of an IndexedTable that the equations hold.
struct Terms {
    const BackwardTerm* terms;
    const double* distinct_I;
    const double* distinct_J;
    const std::uint8_t* I_slot;
    const std::uint8_t* J_slot;
    std::size_t size, I_count, J_count;
    const bool* I_whole;
    const bool* J_whole;
    const std::int8_t* I_quarter;
    std::size_t I_quarter_count;
    Exponents I_plan, J_plan;

    template <std::size_t N>
    constexpr Terms(const IndexedTable<N>& t)  // NOLINT: an indexed table is a term list
        : terms(t.terms),
          distinct_I(t.distinct_I),
          distinct_J(t.distinct_J),
          I_slot(t.I_slot),
          J_slot(t.J_slot),
          size(N),
          I_count(t.I_count),
          J_count(t.J_count),
          I_whole(t.I_whole),
          J_whole(t.J_whole),
          I_quarter(t.I_quarter),
          I_quarter_count(t.I_quarter_count),
          I_plan(t.I_plan),
          J_plan(t.J_plan) {}
};

// T(p, x) = T* sum n (p/p* + first_shift)^I (x/x* + second_shift)^J sign_factor^J; x is an
// enthalpy (J/kg) or an entropy (J/(kg K)).
struct TemperatureEquation {
    Terms terms;
    double p_star, x_star, T_star;  // Pa, J/kg or J/(kg K), K
    double first_shift, second_shift;
    double sign_factor;  // 1 or -1
};

// h(s) = h* ((1 - w) S^outer + w e^S), S = sum n ((s/s*)^inner + first_shift)^I (s/s2* + second_shift)^J.
struct BoundaryEquation {
    Terms terms;
    double h_star, s_star, s2_star;  // J/kg, J/(kg K), J/(kg K)
    double first_shift, second_shift;
    double outer_exponent, inner_exponent, exp_weight;
};

// S = sum n (h/h* + first_shift)^I (s/s* + second_shift)^J; p(h, s) = p* S^outer, T(h, s) = T* S.
struct HSEquation {
    Terms terms;
    double h_star, s_star;  // J/kg, J/(kg K)
    double first_shift, second_shift;
    double p_star, outer_exponent;  // Pa, for pressure_hs
    double T_star;                  // K, for temperature_hs
};

double temperature_px(const TemperatureEquation& eq, double p, double x);
double enthalpy_s(const BoundaryEquation& eq, double s);
double pressure_hs(const HSEquation& eq, double h, double s);
double temperature_hs(const HSEquation& eq, double h, double s);

}  // namespace IF97::Backwards
