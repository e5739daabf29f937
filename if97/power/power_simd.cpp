// The planned powers of one base four at a time, for processors with AVX2 and fma (compiled with
// -mavx2 -mfma; called only where the processor reports both).
//
// The same correctly rounded values as the chains of power_chain.inc, by the block route of
// power_blocks.hpp. Bases outside its range (and zero, infinite or NaN ones) take the chains with
// fma.
#include "if97/power/power_blocks.hpp"
#include "if97/power/power_detail.hpp"

namespace IF97::detail {

namespace {

// The powers of a plan whose exponents of these orders lie in 0..7 (the transport equations',
// most backward equations'): the first two blocks alone, and no room for the other tables. False
// where a rounding was uncertain.
__attribute__((always_inline)) inline bool small_powers(double x, std::uint32_t blocks, double* value) {
    Tables t;
    make_tables({x, 0.0}, blocks >> 1, t);
    v4d any_uncertain = broadcast(0.0);
    for (int b = 0; b < 2; ++b)
        if ((blocks >> b) & 1) store_block(t, b, value, any_uncertain);
    return _mm256_movemask_pd(any_uncertain) == 0;
}

inline bool small_plan(const Exponents& plan, unsigned orders) {
    return plan.negative_blocks[orders] == 0 && (plan.positive_blocks[orders] & ~3u) == 0;
}

// The range of bases of a small plan: its highest power, x^7, and the low parts of the tables'
// exact products stay normal from 2^-100 to 2^100 (the general route's range, 2^-13 to 2^13, is
// the one that keeps x^64 so).
inline bool in_small_range(double x) {
    const double magnitude = x < 0 ? -x : x;
    return magnitude >= 0x1p-100 && magnitude < 0x1p100;
}

}  // namespace

namespace {

// The general case, apart so that the small one needs no room for the tables.
__attribute__((noinline)) void fill_by_tables(const Exponents& plan, double x, unsigned orders, double* value) {
    Filling w;  // the tables are written before they are read
    w.start(plan, x, orders, value);
    w.tables();
    w.blocks();
}

}  // namespace

void fill_powers_simd(const Exponents& plan, double x, unsigned orders, double* value) {
    const bool small = small_plan(plan, orders);
    if (!(small ? in_small_range(x) : in_block_range(x))) {
        fill_powers_fma(plan, x, orders, value);
        return;
    }
    if (!small) {
        fill_by_tables(plan, x, orders, value);
        return;
    }
    record_planned_powers(plan.needed[orders], plan.exponent, x);
    if (!small_powers(x, plan.positive_blocks[orders], value)) fill_powers_fma(plan, x, orders, value);
}

void fill_powers_simd_pair(const Exponents& plan_a, double x_a, unsigned orders_a, double* value_a,
                           const Exponents& plan_b, double x_b, unsigned orders_b, double* value_b) {
    if (!in_block_range(x_a) || !in_block_range(x_b) || small_plan(plan_a, orders_a) || small_plan(plan_b, orders_b)) {
        fill_powers_simd(plan_a, x_a, orders_a, value_a);
        fill_powers_simd(plan_b, x_b, orders_b, value_b);
        return;
    }
    // Both tables first: their chains of products, each waiting on the one before, overlap.
    Filling a, b;
    a.start(plan_a, x_a, orders_a, value_a);
    b.start(plan_b, x_b, orders_b, value_b);
    a.tables();
    b.tables();
    a.blocks();
    b.blocks();
}

}  // namespace IF97::detail
