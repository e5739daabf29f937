// The power kernel's chains with fma, for processors that have it (compiled with -mfma; called
// only where the processor reports fma).
#define IF97_FMA_BUILD 1
#define IF97_CHAIN_SUFFIX fma
#include "if97/power/power_chain.inc"

namespace IF97::detail {

// x^3 and x^4 for 2^-230 <= |x| <= 2^255 (a normal result, far from the subnormals): x^2
// exactly as x2 + e2 (a product and its fma error), then x^3 = x2 x as h + l with
// l = e2 x + fma(x2, x, -h), or x^4 = x2^2 as h + l with l = 2 x2 e2 + fma(x2, x2, -h). The
// neglected e2^2 and the roundings of l stay below 2^-100 of the result. The rounding is certain
// where h + l -/+ 2^-76 |h| round to the same double (as in power_simd.cpp); else exact arithmetic
// decides.
double small_power_fma(double x, int k, bool* used_exact) {
    const double x2 = x * x;
    const double e2 = __builtin_fma(x, x, -x2);
    double h, l;
    if (k == 3) {
        h = x2 * x;
        l = __builtin_fma(e2, x, __builtin_fma(x2, x, -h));
    } else {
        h = x2 * x2;
        l = __builtin_fma(2 * x2, e2, __builtin_fma(x2, x2, -h));
    }
    const double margin = h * 0x1p-76;
    const double up = h + (l + margin);
    if (up == h + (l - margin)) return up;
    if (used_exact != nullptr) *used_exact = true;
    const double magnitude = exactly_rounded(x, k, __builtin_fabs(up), 8);
    return x < 0 && k == 3 ? -magnitude : magnitude;
}

}  // namespace IF97::detail
