// The block route of the planned powers, for the files compiled for processors with AVX2 and fma
// (power_simd.cpp, gibbs_powers_simd.cpp; -mavx2 -mfma), and called only where the processor
// reports both.
//
// For a base x with 2^-13 <= |x| < 2^13, every power up to the 64th and its double-double parts
// stay far inside the normal range, so x itself is the base, without scaling. The double-double
// powers x^0..x^3 and x^4..x^7 are two vectors, and x^(8 i) a table of scalars. The four powers of
// a block, x^(4 b) to x^(4 b + 3), are the one vector product of the first or second vector with
// x^(8 (b div 2)). The negative exponents take the same of the double-double reciprocal.
//
// Expanded into a tree of products of x, every power x^k takes k - 1 products, as along a chain,
// each with the error bound of the kit's product (if97/numeric/double_double.hpp). Everything
// here has internal linkage, so that no code built for these processors is shared with a file
// built for any processor.
#pragma once

#include <cstdint>
#include <cstring>

#include <immintrin.h>

#include "if97/power/power.hpp"

#define IF97_FMA_BUILD 1
#include "if97/numeric/bits.hpp"
#include "if97/numeric/double_double.hpp"

namespace IF97::detail {

namespace {

using numeric::bits_of;
using numeric::DoubleDouble;
using numeric::fast_two_sum;
using numeric::from_bits;
using numeric::normalized_product;
using numeric::product;
using numeric::reciprocal;
using numeric::square;
using numeric::two_prod;
using numeric::two_sum;

typedef double v4d __attribute__((vector_size(32)));

// Four double-double values.
struct DD4 {
    v4d h, l;
};

inline v4d broadcast(double x) { return v4d{x, x, x, x}; }

inline v4d fma4(v4d a, v4d b, v4d c) { return _mm256_fmadd_pd(a, b, c); }

// Four doubles that a caller has just stored one by one, as the lanes of a vector, loaded element
// by element (kept apart for the compiler): one load of all four would wait for those stores to
// reach the cache, and so for the work before them.
inline v4d lanes_of(const double* v) {
    double a = v[0], b = v[1], c = v[2], d = v[3];
    asm("" : "+x"(a), "+x"(b), "+x"(c), "+x"(d));
    return v4d{a, b, c, d};
}

// The kit's product of four powers by one (double_double.hpp), lane by lane.
inline DD4 product(DD4 a, DoubleDouble b) {
    const v4d bh = broadcast(b.h), bl = broadcast(b.l);
    const v4d p = a.h * bh;
    const v4d e = fma4(a.h, bh, -p);
    return {p, fma4(a.l, bh, fma4(a.h, bl, e))};
}

// The powers of one base for the blocks of one sign: low[0] = x^0..x^3, low[1] = x^4..x^7 and
// high[i] = x^(8 i), as far as the highest block asks.
struct Tables {
    DD4 low[2];
    DoubleDouble high[9];
};

// Straight-line code (the powers stay in registers along the chain), each power of x^8 from the
// nearest ones: x^(8 i) a square where i is even.
__attribute__((always_inline)) inline void make_tables(DoubleDouble base, int highest_block, Tables& t) {
    const DoubleDouble x2 = square(base);
    const DoubleDouble x3 = product(x2, base);
    t.low[0] = DD4{v4d{1.0, base.h, x2.h, x3.h}, v4d{0.0, base.l, x2.l, x3.l}};
    t.high[0] = {1.0, 0.0};  // the blocks below 8 as products by 1, exact
    if (highest_block == 0) return;
    const DoubleDouble x4 = square(x2);
    t.low[1] = product(t.low[0], x4);
    const int highs = highest_block / 2;
    if (highs == 0) return;
    const DoubleDouble h1 = square(x4);
    t.high[1] = h1;
    if (highs == 1) return;
    const DoubleDouble h2 = square(h1);
    t.high[2] = h2;
    if (highs >= 3) t.high[3] = product(h2, h1);
    if (highs < 4) return;
    const DoubleDouble h4 = square(h2);
    t.high[4] = h4;
    if (highs >= 5) t.high[5] = product(h4, h1);
    if (highs >= 6) {
        const DoubleDouble h6 = square(t.high[3]);
        t.high[6] = h6;
        if (highs >= 7) t.high[7] = product(h6, h1);
    }
    if (highs >= 8) t.high[8] = square(h4);
}

// Given four double-double powers r, each within 2^-89 |h| of its exact power: the double nearest
// to each exact power, where that is certain, and in `uncertain` (all ones) the lanes where it is
// not. With the margin M = 2^-76 |h| (the kernel's one margin, as the chains' rounding test), the
// points RN(l + M) and RN(l - M) beyond h lie at least M / 2 beyond h + l on either side (the
// rounding of l +/- M moves it by less than 2^-98 |h|), so the exact power lies between them, and
// where RN(h + RN(l + M)) and RN(h + RN(l - M)) agree it rounds to that double (rounding is
// monotonic). A lane whose value lies within about M of a midpoint gets two different values.
inline v4d certain_rounding(DD4 r, v4d& uncertain) {
    // 2^-76 h, exactly, by the exponent field (an integer operation: the floating-point units are
    // the busy ones). In the block route's range the result stays a normal number.
    const v4d margin =
        _mm256_castsi256_pd(_mm256_sub_epi64(_mm256_castpd_si256(r.h), _mm256_set1_epi64x(std::int64_t{76} << 52)));
    const v4d up = r.h + (r.l + margin);
    const v4d down = r.h + (r.l - margin);
    uncertain = _mm256_cmp_pd(up, down, _CMP_NEQ_UQ);
    return up;
}

// The block's four double-double powers (the first two blocks are the tables' own vectors).
inline DD4 block(const Tables& t, int b) { return b < 2 ? t.low[b] : product(t.low[b & 1], t.high[b >> 1]); }

// The round test and store of one block: its certain roundings at value[4 b] on, the lanes whose
// rounding is uncertain added to any_uncertain (whose values the caller decides again).
__attribute__((always_inline)) inline void store_block(const Tables& t, int b, double* value, v4d& any_uncertain) {
    v4d uncertain;
    const v4d rounded = certain_rounding(block(t, b), uncertain);
    std::memcpy(value + 4 * b, &rounded, sizeof rounded);
    any_uncertain = _mm256_or_pd(any_uncertain, uncertain);
}

// The tables of a base for the blocks of both signs, as far as the highest block of each asks;
// none of the reciprocal where the only negative exponent is -1 (taken as 1/x).
__attribute__((always_inline)) inline void make_both_tables(double x, std::uint32_t positive, std::uint32_t negative,
                                                            bool only_minus_one, Tables& up, Tables& down) {
    if (positive != 0) make_tables({x, 0.0}, 31 - __builtin_clz(positive), up);
    if (negative != 0 && !only_minus_one) make_tables(reciprocal(x), 31 - __builtin_clz(negative), down);
}

// The powers of the blocks again, those whose rounding is uncertain decided one by one (rare).
__attribute__((noinline, cold)) inline void decide_uncertain(const Tables& t, std::uint32_t blocks, double x, int sign,
                                                             double* value) {
    for (; blocks != 0; blocks &= blocks - 1) {
        const int b = __builtin_ctz(blocks);
        v4d uncertain;
        certain_rounding(block(t, b), uncertain);
        const int lanes = _mm256_movemask_pd(uncertain);
        for (int j = 0; j < 4; ++j) {
            const int k = sign * (4 * b + j);
            // Places beyond the 64th power are never read.
            if ((lanes >> j) & 1 && k <= 64 && k >= -64) value[4 * b + j] = whole_power(x, k);
        }
    }
}

// The powers of the blocks of one sign: exponents sign 4 b to sign (4 b + 3) for each bit b of
// `blocks`, at value[4 b] on.
__attribute__((always_inline)) inline void fill_blocks(const Tables& t, std::uint32_t blocks, double x, int sign,
                                                       double* value) {
    v4d any_uncertain = broadcast(0.0);
    for (std::uint32_t rest = blocks; rest != 0; rest &= rest - 1)
        store_block(t, __builtin_ctz(rest), value, any_uncertain);
    if (__builtin_expect(_mm256_movemask_pd(any_uncertain) != 0, 0)) decide_uncertain(t, blocks, x, sign, value);
}

// One base's powers in the range of the block route: its tables, then its blocks.
struct Filling {
    const Exponents* plan;
    double x;
    unsigned orders;
    double* value;
    std::uint32_t positive, negative;
    Tables up, down;

    void start(const Exponents& p, double base, unsigned o, double* v) {
        plan = &p;
        x = base;
        orders = o;
        value = v;
        positive = p.positive_blocks[o];
        negative = p.negative_blocks[o];
        record_planned_powers(p.needed[o], p.exponent, x);
    }
    // Of the negative exponents only -1 (the first block, and no exponent of -2 or below): 1/x.
    bool only_minus_one() const { return negative == 1 && !plan->reciprocal[orders]; }
    void tables() { make_both_tables(x, positive, negative, only_minus_one(), up, down); }
    void blocks() const {
        if (positive != 0) fill_blocks(up, positive, x, 1, value);
        if (only_minus_one())
            value[place_of(-1)] = 1 / x;
        else if (negative != 0)
            fill_blocks(down, negative, x, -1, value + power_places / 2);
    }
};

inline bool in_block_range(double x) {
    const double magnitude = x < 0 ? -x : x;
    return magnitude >= 0x1p-13 && magnitude < 0x1p13;
}

// The same for a plan and orders known at compile time: the tables as far as they are needed, the
// blocks written out one after the other, nothing looked up.
template <std::uint32_t Blocks>
__attribute__((always_inline)) inline void fixed_blocks(const Tables& t, double* value, v4d& any_uncertain) {
    if constexpr (Blocks != 0) {
        store_block(t, __builtin_ctz(Blocks), value, any_uncertain);
        fixed_blocks<Blocks&(Blocks - 1)>(t, value, any_uncertain);
    }
}

template <const auto& Plan, unsigned Orders>
struct FixedFilling {
    static constexpr std::uint32_t positive = Plan.positive_blocks[Orders];
    static constexpr std::uint32_t negative = Plan.negative_blocks[Orders];
    static constexpr bool only_minus_one = negative == 1 && !Plan.reciprocal[Orders];
    double x;
    Tables up, down;

    __attribute__((always_inline)) void tables(double base) {
        x = base;
        record_planned_powers(Plan.needed[Orders], Plan.exponent, x);
        make_both_tables(x, positive, negative, only_minus_one, up, down);
    }
    // Whether every rounding was certain; where not, the caller fills the powers again by the
    // path that decides them.
    __attribute__((always_inline)) bool blocks(double* value) const {
        v4d any_uncertain = broadcast(0.0);
        fixed_blocks<positive>(up, value, any_uncertain);
        if constexpr (only_minus_one)
            value[place_of(-1)] = 1 / x;
        else
            fixed_blocks<negative>(down, value + power_places / 2, any_uncertain);
        return _mm256_movemask_pd(any_uncertain) == 0;
    }
};

}  // namespace

}  // namespace IF97::detail
