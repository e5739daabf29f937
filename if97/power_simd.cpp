// The planned powers of one base four at a time, for processors with AVX2 and fma (compiled with
// -mavx2 -mfma; called only where the processor reports both).
//
// The same correctly rounded values as the chains of power_chain.inc, by the block route of
// power_blocks.hpp. Bases outside its range (and zero, infinite or NaN ones) take the chains with
// fma.
#include "if97/power_blocks.hpp"
#include "if97/power_detail.hpp"

namespace IF97::detail {

void fill_powers_simd(const Exponents& plan, double x, unsigned orders, double* value) {
    if (!in_block_range(x)) {
        fill_powers_fma(plan, x, orders, value);
        return;
    }
    Filling w;  // the tables are written before they are read
    w.start(plan, x, orders, value);
    w.tables();
    w.blocks();
}

void fill_powers_simd_pair(const Exponents& plan_a, double x_a, unsigned orders_a, double* value_a,
                           const Exponents& plan_b, double x_b, unsigned orders_b, double* value_b) {
    if (!in_block_range(x_a) || !in_block_range(x_b)) {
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
