// The fast paths of the elementary functions (elementary_kernel.inc), in two builds of the same
// source: `fma_kernel` for processors with fma, `plain_kernel` for any. Each returns a correctly
// rounded value its rounding tests certify, or NaN where they could not.
#pragma once

#include "if97/numeric/double_double.hpp"

namespace IF97::elementary {

using numeric::DoubleDouble;

// exp's domain, named once for the entry points and the fast paths. The fast paths take
// exp_fast_lowest <= x <= exp_fast_highest with |x| >= exp_tiny (below it exp(x) rounds to 1 + x);
// exp overflows above exp_overflows_above and rounds to zero below exp_vanishes_below (each a
// little beyond the exact threshold, 709.7827 and -745.1332, so that the slow path decides the
// arguments between).
constexpr double exp_fast_lowest = -708.0;
constexpr double exp_fast_highest = 709.0;
constexpr double exp_tiny = 0x1p-54;
constexpr double exp_overflows_above = 709.79;
constexpr double exp_vanishes_below = -745.2;

#define IF97_ELEMENTARY_KERNEL_DECLARATIONS                                                      \
    /* exp(x) for -708 <= x <= 709 and |x| >= 2^-54 */                                           \
    double exp_fast(double x);                                                                   \
    /* exp(x) and ln x for any x: the fast path, else exp_traced or log_traced (one call */      \
    /* and one return for the common case) */                                                    \
    double exp_entry(double x);                                                                  \
    double log_entry(double x);                                                                  \
    /* pow(x, y) likewise, else pow_traced */                                                    \
    double pow_entry(double x, double y);                                                        \
    /* ln x and log10 x for a positive finite x (subnormal too) */                               \
    double log_fast(double x);                                                                   \
    double log10_fast(double x);                                                                 \
    /* x^y for a positive finite x and y not a whole number; where NaN, a candidate within a */  \
    /* few doubles (or the largest or least double where the power leaves the normal range) */   \
    double pow_fast(double x, double y, double& candidate);                                      \
    /* x^(q/4) for the n exponents quarters[i] = q (1 <= |q| <= 6), 2^-900 <= x <= 2^900: out */ \
    /* the value where certified[i], else a candidate within an ulp */                           \
    void quarter_powers(double x, const int* quarters, int n, double* out, bool* certified);     \
    /* atan x for a finite x, |x| >= 2^-27 */                                                    \
    double atan_value(double x);                                                                 \
    /* The double-double values the rounding tests certify, for the tests of their error */      \
    /* bounds: exp's as R 2^scale; tier 0 first (the quick one where there is none), 1 */        \
    /* quick, 2 accurate */                                                                      \
    DoubleDouble exp_value(double x, int tier, int& scale);                                      \
    DoubleDouble log_value(double x, int tier);

namespace fma_kernel {
IF97_ELEMENTARY_KERNEL_DECLARATIONS
}
namespace plain_kernel {
IF97_ELEMENTARY_KERNEL_DECLARATIONS
}

#undef IF97_ELEMENTARY_KERNEL_DECLARATIONS

}  // namespace IF97::elementary
