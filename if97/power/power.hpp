// Powers as the library evaluates them. A whole-number exponent gives the correctly rounded
// value of the exact power (the real x^k rounded to the nearest double, ties to even), the same
// on every compiler, C library and processor; a square is the product x * x, which is that value.
// Any other exponent is the library's own pow (if97/elementary: correctly rounded for quarters
// and halves, the same bits everywhere for every exponent). The result of every sum depends on
// this to the bit.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "if97/elementary/elementary.hpp"

namespace IF97 {

#ifdef IF97_COUNT_POWERS
// Records each power, for the benchmark's count of the powers one evaluation makes and of their
// cost (a build of its own; the library proper records nothing).
void record_power(double x, double y, bool whole);
#define IF97_RECORD_POWER(x, y, whole) ::IF97::record_power(x, y, whole)
#else
#define IF97_RECORD_POWER(x, y, whole) ((void)0)
#endif

// x^k correctly rounded, for any double x and -64 <= k <= 64; pow's values for zero, infinite
// and NaN x. (Beyond 64 in magnitude, which no table of the formulation reaches, the library's
// own pow of if97/elementary.)
double whole_power(double x, int k);
// The same, and whether the exact integer arithmetic had to decide (for the tests).
double whole_power_traced(double x, int k, bool* used_exact);
// The same value decided by exact integer arithmetic alone, from a first guess by the library's
// own pow (slow; for the tests).
double whole_power_by_exact_arithmetic(double x, int k);

// Whether an exponent is a whole number the kernel takes (at most 64 in magnitude).
constexpr bool whole_exponent(double y) { return y >= -64 && y <= 64 && y == static_cast<double>(static_cast<int>(y)); }

// x^y: whole_power where y is a whole number of at most 64 in magnitude, else the elementary pow.
inline double power(double x, double y) {
    if (whole_exponent(y)) {
        IF97_RECORD_POWER(x, y, true);
        return whole_power(x, static_cast<int>(y));
    }
    IF97_RECORD_POWER(x, y, false);
    return elementary::pow(x, y);
}

inline double integer_power(double x, int k) {
    IF97_RECORD_POWER(x, k, true);
    return whole_power(x, k);
}

// One step of a chain of powers of one base: the power `target` as the product of the powers
// a and b (a square where a == b), all exponents of the same sign's chain (1 to 64).
struct ChainStep {
    std::uint8_t target, a, b;
};

// The steps that build the powers 3 to 64 of `wanted` (wanted[k] for k = 0..64) from the base,
// each from earlier ones: a square where half the exponent is at hand, else a product of two
// powers at hand, else the ancestor (half, or one less) first. Returns the number of steps.
constexpr int plan_chain(const bool* wanted, ChainStep* steps) {
    bool have[65] = {};
    have[1] = true;
    int count = 0;
    // An explicit stack instead of recursion: exponents still to make, the last on top.
    int stack[130] = {};
    for (int k = 3; k <= 64; ++k) {
        if (!wanted[k] || have[k]) continue;
        int top = 0;
        stack[top++] = k;
        while (top > 0) {
            const int t = stack[top - 1];
            if (have[t]) {
                --top;
                continue;
            }
            if (t % 2 == 0 && have[t / 2]) {
                steps[count++] = {static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(t / 2),
                                  static_cast<std::uint8_t>(t / 2)};
                have[t] = true;
                --top;
                continue;
            }
            int a = t - 1;
            while (a >= (t + 1) / 2 && !(have[a] && have[t - a])) --a;
            if (a >= (t + 1) / 2) {
                steps[count++] = {static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(a),
                                  static_cast<std::uint8_t>(t - a)};
                have[t] = true;
                --top;
                continue;
            }
            stack[top++] = t % 2 == 0 ? t / 2 : t - 1;  // an ancestor first; t stays below it
        }
    }
    return count;
}

// Where the power x^k of one base is kept, for |k| <= 64: x^k at k, x^-m at power_places / 2 + m.
// The places come in blocks of four exponents, 4 b to 4 b + 3 (and their negatives), filled
// together; the last block of each sign reaches 67.
constexpr int power_places = 136;
constexpr std::uint8_t place_of(int k) { return static_cast<std::uint8_t>(k >= 0 ? k : power_places / 2 - k); }

// The subsets of derivative orders a table's evaluations ask for: bit m for the subset m, whose bit
// d stands for order d (exponents k - d). A plan keeps the chains of those subsets alone.
constexpr unsigned every_order_subset = 0xfe;
constexpr unsigned order_zero_only = 1u << 1;

constexpr unsigned subset_count(unsigned subsets) {
    unsigned n = 0;
    for (unsigned m = 0; m < 8; ++m) n += (subsets >> m) & 1;
    return n;
}

// Marks a subset a plan has no chain of.
constexpr std::uint8_t no_chain = 0xff;

// The distinct whole-number exponents of one base of a table, found at compile time: for each
// term its exponent k and, where a derivative lowers it, k - 1 and k - 2 (orders 0, 1 and 2);
// and for each subset of the orders that `Subsets` names the chains that build the powers it
// needs. Its size follows the table: the exponents of its terms and the chains of its subsets.
template <std::size_t N, unsigned Subsets = every_order_subset>
struct ExponentPlan {
    static constexpr std::size_t capacity = 3 * N < 64 ? 3 * N : 64;
    static constexpr unsigned chains = subset_count(Subsets);
    std::int8_t exponent[capacity];
    std::size_t count;
    std::uint8_t place[capacity];  // the place of exponent[s] (place_of)
    std::uint8_t slot[3][N];       // the place of term i's exponent at order d
    std::uint64_t needed[8];       // the distinct exponents s the orders of subset m use (bit d of m: order d)
    // The blocks of four places those fill: bit b for exponents 4 b to 4 b + 3, and for -4 b to
    // -4 b - 3.
    std::uint32_t positive_blocks[8];
    std::uint32_t negative_blocks[8];
    bool reciprocal[8];          // whether subset m needs an exponent of -2 or below
    std::uint8_t chain_of[8];    // the chain of subset m, or no_chain
    ChainStep up[chains][64];    // the chain of the positive powers of each subset
    ChainStep down[chains][64];  // and of the powers of the reciprocal
    std::uint8_t up_count[chains];
    std::uint8_t down_count[chains];
};

// The plan of the exponents get(term) of the N terms from `first` on.
template <std::size_t N, unsigned Subsets = every_order_subset, typename Term, typename Get>
constexpr ExponentPlan<N, Subsets> plan_exponents_of(const Term* first, Get get) {
    const Term* terms = first;
    ExponentPlan<N, Subsets> plan{};
    for (std::size_t d = 0; d < 3; ++d) {
        for (std::size_t i = 0; i < N; ++i) {
            const int k = get(terms[i]) - static_cast<int>(d);
            if (k > 64 || k < -64) std::abort();  // no table goes there: a plan made at compile time fails to build
            std::size_t s = 0;
            while (s < plan.count && plan.exponent[s] != k) ++s;
            if (s == plan.count) {
                plan.exponent[plan.count] = static_cast<std::int8_t>(k);
                plan.place[plan.count++] = place_of(k);
            }
            plan.slot[d][i] = place_of(k);
            for (unsigned m = 0; m < 8; ++m) {
                if (!(m & (1u << d))) continue;
                plan.needed[m] |= std::uint64_t{1} << s;
                if (k >= 0)
                    plan.positive_blocks[m] |= std::uint32_t{1} << (k / 4);
                else
                    plan.negative_blocks[m] |= std::uint32_t{1} << (-k / 4);
            }
        }
    }
    unsigned chain = 0;
    for (unsigned m = 0; m < 8; ++m) {
        bool up_wanted[65] = {}, down_wanted[65] = {};
        for (std::size_t s = 0; s < plan.count; ++s) {
            if (!((plan.needed[m] >> s) & 1)) continue;
            const int k = plan.exponent[s];
            if (k > 2 && k <= 64) up_wanted[k] = true;
            if (k < -2 && k >= -64) down_wanted[-k] = true;
            if (k <= -2) plan.reciprocal[m] = true;
        }
        plan.chain_of[m] = no_chain;
        if (!((Subsets >> m) & 1)) continue;
        plan.chain_of[m] = static_cast<std::uint8_t>(chain);
        plan.up_count[chain] = static_cast<std::uint8_t>(plan_chain(up_wanted, plan.up[chain]));
        plan.down_count[chain] = static_cast<std::uint8_t>(plan_chain(down_wanted, plan.down[chain]));
        ++chain;
    }
    return plan;
}

// The plan of the exponents get(term) of `terms`.
template <unsigned Subsets = every_order_subset, std::size_t N, typename Term, typename Get>
constexpr ExponentPlan<N, Subsets> plan_exponents(const Term (&terms)[N], Get get) {
    return plan_exponents_of<N, Subsets>(terms, get);
}

// An ExponentPlan as the equations hold it.
struct Exponents {
    const std::int8_t* exponent;
    const std::uint8_t* place;
    const std::uint8_t* slot[3];
    const std::uint64_t* needed;
    const std::uint32_t* positive_blocks;
    const std::uint32_t* negative_blocks;
    const bool* reciprocal;
    const std::uint8_t* chain_of;
    const ChainStep (*up)[64];
    const ChainStep (*down)[64];
    const std::uint8_t* up_count;
    const std::uint8_t* down_count;

    template <std::size_t N, unsigned Subsets>
    constexpr Exponents(const ExponentPlan<N, Subsets>& p)  // NOLINT: a plan is a set of exponents
        : exponent(p.exponent),
          place(p.place),
          slot{p.slot[0], p.slot[1], p.slot[2]},
          needed(p.needed),
          positive_blocks(p.positive_blocks),
          negative_blocks(p.negative_blocks),
          reciprocal(p.reciprocal),
          chain_of(p.chain_of),
          up(p.up),
          down(p.down),
          up_count(p.up_count),
          down_count(p.down_count) {}
    constexpr Exponents()
        : exponent(nullptr),
          place(nullptr),
          slot{nullptr, nullptr, nullptr},
          needed(nullptr),
          positive_blocks(nullptr),
          negative_blocks(nullptr),
          reciprocal(nullptr),
          chain_of(nullptr),
          up(nullptr),
          down(nullptr),
          up_count(nullptr),
          down_count(nullptr) {}
};

// Records the powers of the exponents `needed` (bits of slots of `exponent`) of x, as the
// benchmark's counting build counts them; nothing in the library proper.
inline void record_planned_powers([[maybe_unused]] std::uint64_t needed, [[maybe_unused]] const std::int8_t* exponent,
                                  [[maybe_unused]] double x) {
#ifdef IF97_COUNT_POWERS
    for (std::uint64_t mask = needed; mask != 0; mask &= mask - 1)
        IF97_RECORD_POWER(x, exponent[__builtin_ctzll(mask)], true);
#endif
}

// Fills value[place] with the correctly rounded power of x for every exponent of the orders asked
// for (value holds power_places doubles; the other places may be written too, with powers of x or
// with nothing that is read): the powers of one base are built together, each from an earlier one.
// `orders` is one of the subsets the plan was made for.
void fill_powers(const Exponents& plan, double x, unsigned orders, double* value);

// The same for two bases at once (the powers of one evaluation's two variables): the same values,
// built side by side where that is faster.
void fill_powers_pair(const Exponents& plan_a, double x_a, unsigned orders_a, double* value_a, const Exponents& plan_b,
                      double x_b, unsigned orders_b, double* value_b);

// The powers of one base at the places of a plan: those of the orders asked for, each computed
// once. Lives on the stack of one evaluation.
struct PlannedPowers {
    double value[power_places];

    PlannedPowers(const Exponents& plan, double base, unsigned orders) { fill(plan, base, orders); }
    // The powers of two bases, built together.
    PlannedPowers(const Exponents& plan, double base, unsigned orders, PlannedPowers& other,
                  const Exponents& other_plan, double other_base, unsigned other_orders) {
        fill_together(plan, base, orders, other, other_plan, other_base, other_orders);
    }
    void fill(const Exponents& plan, double base, unsigned orders) {
        if (plan.exponent != nullptr && orders != 0) fill_powers(plan, base, orders, value);
    }
    void fill_together(const Exponents& plan, double base, unsigned orders, PlannedPowers& other,
                       const Exponents& other_plan, double other_base, unsigned other_orders) {
        const bool mine = plan.exponent != nullptr && orders != 0;
        const bool theirs = other_plan.exponent != nullptr && other_orders != 0;
        if (mine && theirs)
            fill_powers_pair(plan, base, orders, value, other_plan, other_base, other_orders, other.value);
        else if (mine)
            fill_powers(plan, base, orders, value);
        else if (theirs)
            fill_powers(other_plan, other_base, other_orders, other.value);
    }
    // Powers to be filled by another's constructor.
    struct Unfilled {};
    explicit PlannedPowers(Unfilled) {}
    // The power of term i at order d.
    double operator()(const Exponents& plan, std::size_t d, std::size_t i) const { return value[plan.slot[d][i]]; }
};

}  // namespace IF97
