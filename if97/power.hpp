// Integer powers as the formulation evaluates them: a square is one product, every other integer
// exponent (negative, zero, cubes included) is the standard library's pow of the base and the
// exponent converted to double. The result of every sum depends on this choice to the last bit.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace IF97 {

#ifdef IF97_COUNT_POWERS
// Records each call of power(), for the benchmark's count of the powers one evaluation makes and
// of their cost (a build of its own; the library proper records nothing).
void record_power(double x, double y);
#define IF97_RECORD_POWER(x, y) ::IF97::record_power(x, y)
#else
#define IF97_RECORD_POWER(x, y) ((void)0)
#endif

// The one place the C library's pow is called: every power of the library that is not a product.
inline double power(double x, double y) {
    IF97_RECORD_POWER(x, y);
    return std::pow(x, y);
}

inline double integer_power(double x, int k) { return k == 2 ? x * x : power(x, static_cast<double>(k)); }


// The distinct whole-number exponents of one base of a table, found at compile time: for each
// term its exponent k and, where a derivative lowers it, k - 1 and k - 2 (orders 0, 1 and 2).
// An evaluation computes each distinct power it needs once, in one pass, and every term reads
// its own by slot.
template <std::size_t N>
struct ExponentPlan {
    static constexpr std::size_t capacity = 3 * N < 64 ? 3 * N : 64;
    int exponent[capacity];
    std::size_t count;
    std::uint8_t slot[3][N];    // slot of term i's exponent at order d
    std::uint64_t needed[8];    // the slots the orders of subset m use (bit d of m: order d)
};

// The plan of the exponents get(term) of the N terms from `first` on.
template <std::size_t N, typename Term, typename Get>
constexpr ExponentPlan<N> plan_exponents_of(const Term* first, Get get) {
    const Term* terms = first;
    ExponentPlan<N> plan{};
    for (std::size_t d = 0; d < 3; ++d) {
        for (std::size_t i = 0; i < N; ++i) {
            const int k = get(terms[i]) - static_cast<int>(d);
            std::size_t s = 0;
            while (s < plan.count && plan.exponent[s] != k) ++s;
            if (s == plan.count) plan.exponent[plan.count++] = k;
            plan.slot[d][i] = static_cast<std::uint8_t>(s);
            for (unsigned m = 0; m < 8; ++m)
                if (m & (1u << d)) plan.needed[m] |= std::uint64_t{1} << s;
        }
    }
    return plan;
}

// The plan of the exponents get(term) of `terms`.
template <std::size_t N, typename Term, typename Get>
constexpr ExponentPlan<N> plan_exponents(const Term (&terms)[N], Get get) {
    return plan_exponents_of<N>(terms, get);
}

// An ExponentPlan as the equations hold it.
struct Exponents {
    const int* exponent;
    const std::uint8_t* slot[3];
    const std::uint64_t* needed;

    template <std::size_t N>
    constexpr Exponents(const ExponentPlan<N>& p)  // NOLINT: a plan is a set of exponents
        : exponent(p.exponent), slot{p.slot[0], p.slot[1], p.slot[2]}, needed(p.needed) {}
    constexpr Exponents() : exponent(nullptr), slot{nullptr, nullptr, nullptr}, needed(nullptr) {}
};

// The powers of one base at the slots of a plan: those of the orders asked for, each computed
// once (integer_power: a square is a product). Lives on the stack of one evaluation.
struct PlannedPowers {
    double value[64];

    PlannedPowers(const Exponents& plan, double base, unsigned orders) {
        if (plan.exponent == nullptr) return;
        for (std::uint64_t mask = plan.needed[orders]; mask != 0; mask &= mask - 1) {
            const int s = __builtin_ctzll(mask);
            value[s] = integer_power(base, plan.exponent[s]);
        }
    }
    // The power of term i at order d.
    double operator()(const Exponents& plan, std::size_t d, std::size_t i) const { return value[plan.slot[d][i]]; }
};

}  // namespace IF97
