// The double-double arithmetic of the library, one kit for the power kernel's chains
// (power_chain.inc) and block route (power_blocks.hpp), the elementary functions' fast paths
// (elementary_kernel.inc), the compensated Helmholtz sums (helmholtz_kernel.inc) and IAPWS-95's
// double-double evaluation (helmholtz95_exact.inc).
//
// The type is for anyone. The kit is compiled where the includer has set IF97_FMA_BUILD to 1 (a
// file compiled for processors with fma) or 0: only two_prod, product and square differ between
// the two, and two_prod gives the same pair either way (p = RN(a b), e = a b - p). Everything in
// the kit has internal linkage, so that the fma build's code is never shared with a file built for
// any processor (no inline function of one build can stand in for the other's), and is inlined
// where it is used (left to itself the compiler calls some of it from the long filling functions).
//
// A double-double value is h + l with |l| small beside |h|. Along a chain of powers the low parts
// are left unnormalized: a power x^i built from x by i - 1 products has |l| at most (i - 1) 2^-53
// |h|, and normalizing comes once, at the end.
#ifndef IF97_NUMERIC_DOUBLE_DOUBLE_TYPE
#define IF97_NUMERIC_DOUBLE_DOUBLE_TYPE

namespace IF97::numeric {

struct DoubleDouble {
    double h, l;
};

}  // namespace IF97::numeric

#endif

#if defined(IF97_FMA_BUILD) && !defined(IF97_NUMERIC_DOUBLE_DOUBLE_KIT)
#define IF97_NUMERIC_DOUBLE_DOUBLE_KIT

namespace IF97::numeric {

namespace {

// Given |a| >= |b| (or a = 0): a + b exactly as s + t.
__attribute__((always_inline)) inline DoubleDouble fast_two_sum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a + b exactly as s + t, for any a and b.
__attribute__((always_inline)) inline DoubleDouble two_sum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a b exactly as p + e, for a product far from overflow and underflow.
__attribute__((always_inline)) inline DoubleDouble two_prod(double a, double b) {
    const double p = a * b;
#if IF97_FMA_BUILD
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
__attribute__((always_inline)) inline DoubleDouble product(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble p = two_prod(a.h, b.h);
#if IF97_FMA_BUILD
    return {p.h, __builtin_fma(a.l, b.h, __builtin_fma(a.h, b.l, p.l))};
#else
    return {p.h, p.l + (a.h * b.l + a.l * b.h)};
#endif
}

// (a.h + a.l)(b.h + b.l) within 2^-104 of it, normalized; the cross terms without fma, so that a
// build with fma and one without give the same bits.
__attribute__((always_inline)) inline DoubleDouble normalized_product(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble p = two_prod(a.h, b.h);
    return fast_two_sum(p.h, p.l + (a.h * b.l + a.l * b.h));
}

// The same with a == b.
__attribute__((always_inline)) inline DoubleDouble square(DoubleDouble a) {
    const DoubleDouble p = two_prod(a.h, a.h);
#if IF97_FMA_BUILD
    return {p.h, __builtin_fma(2 * a.h, a.l, p.l)};
#else
    return {p.h, p.l + 2 * a.h * a.l};
#endif
}

// sqrt(a.h + a.l) as a double-double within 2^-104 of it, for a.h positive and far from overflow
// and underflow: the IEEE root of the head and the exact remainder a.h - q^2 (plus a.l) over 2q.
__attribute__((always_inline)) inline DoubleDouble dd_sqrt(DoubleDouble a) {
    const double q = __builtin_sqrt(a.h);
    const DoubleDouble sq = two_prod(q, q);
    const double rest = ((a.h - sq.h) - sq.l) + a.l;  // a.h - sq.h is exact (Sterbenz)
    return fast_two_sum(q, rest / (2 * q));
}

// Given a normal f whose reciprocal is normal: 1/f to a relative 2^-104, normalized. r = RN(1/f)
// errs by at most half an ulp; the residual 1 - r f is exact (two_prod) and below 2^-52, and
// divided by f through a product by r it corrects r to 2^-52 of itself.
__attribute__((always_inline)) inline DoubleDouble reciprocal(double f) {
    const double r = 1 / f;
    const DoubleDouble p = two_prod(r, f);  // r f = p.h + p.l exactly, close to 1
    const double residual = (1 - p.h) - p.l;
    return fast_two_sum(r, residual * r);
}

}  // namespace

}  // namespace IF97::numeric

#endif
