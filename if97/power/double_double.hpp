// The double-double arithmetic of the power kernel, one kit for the chains (power_chain.inc, built
// with fma and with Dekker's splitting) and the block route (power_blocks.hpp), and of the
// compensated Helmholtz sums (helmholtz_kernel.inc). The includer sets
// IF97_TWO_PROD_FMA to 1 (a file compiled for processors with fma) or 0. Everything here has
// internal linkage, so that the fma build's code is never shared with a file built for any
// processor (no inline function of one build can stand in for the other's), and is inlined where
// it is used (left to itself the compiler calls some of it from the long filling functions).
//
// A double-double value is h + l with |l| small beside |h|. Along a chain of powers the low parts
// are left unnormalized: a power x^i built from x by i - 1 products has |l| at most (i - 1) 2^-53
// |h|, and normalizing comes once, at the end.
#pragma once

#include <cstdint>

#include "if97/elementary/bits.hpp"

#ifndef IF97_TWO_PROD_FMA
#error "define IF97_TWO_PROD_FMA (1 or 0) before including double_double.hpp"
#endif

namespace IF97::detail {

namespace {

struct DD {
    double h, l;
};

using elementary::bits_of;
using elementary::from_bits;

// Given |a| >= |b| (or a = 0): a + b exactly as s + t.
__attribute__((always_inline)) inline DD fast_two_sum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a + b exactly as s + t, for any a and b.
__attribute__((always_inline)) inline DD two_sum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a b exactly as p + e, for a product far from overflow and underflow.
__attribute__((always_inline)) inline DD two_prod(double a, double b) {
    const double p = a * b;
#if IF97_TWO_PROD_FMA
    return {p, __builtin_fma(a, b, -p)};
#else
    constexpr double splitter = 134217729.0;  // 2^27 + 1
    const double ca = splitter * a, cb = splitter * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
#endif
}

// Given a and b with low parts at most (i - 1) 2^-53 and (j - 1) 2^-53 of their high parts (powers
// x^i and x^j along a chain): their product, unnormalized, its high part RN(a.h b.h) and its low
// part the exact error of that with the cross terms; only a.l b.l is left out. Guaranteed: the
// product errs by less than (i j + 2 (i + j)) 2^-106 of it, below 2^-95 for i + j <= 64, and its low
// part is at most (i + j - 1) 2^-53 of its high part.
__attribute__((always_inline)) inline DD product(DD a, DD b) {
    const DD p = two_prod(a.h, b.h);
#if IF97_TWO_PROD_FMA
    return {p.h, __builtin_fma(a.l, b.h, __builtin_fma(a.h, b.l, p.l))};
#else
    return {p.h, p.l + (a.h * b.l + a.l * b.h)};
#endif
}

// (a.h + a.l)(b.h + b.l) within 2^-104 of it, normalized; the cross terms without fma, so that a
// build with fma and one without give the same bits.
__attribute__((always_inline)) inline DD normalized_product(DD a, DD b) {
    const DD p = two_prod(a.h, b.h);
    return fast_two_sum(p.h, p.l + (a.h * b.l + a.l * b.h));
}

// The same with a == b.
__attribute__((always_inline)) inline DD square(DD a) {
    const DD p = two_prod(a.h, a.h);
#if IF97_TWO_PROD_FMA
    return {p.h, __builtin_fma(2 * a.h, a.l, p.l)};
#else
    return {p.h, p.l + 2 * a.h * a.l};
#endif
}

// Given a normal f whose reciprocal is normal: 1/f to a relative 2^-104, normalized. r = RN(1/f)
// errs by at most half an ulp; the residual 1 - r f is exact (two_prod) and below 2^-52, and
// divided by f through a product by r it corrects r to 2^-52 of itself.
__attribute__((always_inline)) inline DD reciprocal(double f) {
    const double r = 1 / f;
    const DD p = two_prod(r, f);  // r f = p.h + p.l exactly, close to 1
    const double residual = (1 - p.h) - p.l;
    return fast_two_sum(r, residual * r);
}

}  // namespace

}  // namespace IF97::detail
