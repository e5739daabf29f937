// The power kernel's chains with fma, for processors that have it (compiled with -mfma; called
// only where the processor reports fma).
#define IF97_TWO_PROD_FMA 1
#define IF97_CHAIN_SUFFIX fma
#include "if97/power_chain.inc"

namespace IF97::detail {

// x^3 and x^4 for 2^-230 <= |x| <= 2^255 (a normal result, far from the subnormals): x^2
// exactly as x2 + e2 (a product and its fma error), then x^3 = x2 x as h + l with
// l = fma(x2, x, -h) + e2 x, or x^4 = x2^2 as h + l with l = fma(x2, x2, -h) + 2 x2 e2. The
// neglected e2^2 and the roundings of l stay below 2^-100 of the result, far inside the rounding
// test's 2^-76 (power.cpp); a power the test cannot certify goes to exact arithmetic.
double small_power_fma(double x, int k, bool* used_exact) {
    const double x2 = x * x;
    const double e2 = __builtin_fma(x, x, -x2);
    double h, l;
    if (k == 3) {
        h = x2 * x;
        l = __builtin_fma(x2, x, -h) + e2 * x;
    } else {
        h = x2 * x2;
        l = __builtin_fma(x2, x2, -h) + 2 * x2 * e2;
    }
    const double s = h + l;
    const double t = l - (s - h);
    std::uint64_t b;
    std::memcpy(&b, &s, sizeof b);
    const int q = static_cast<int>((b >> 52) & 0x7ff) - 1023;  // |s| = 1.xxx 2^q, -690 <= q <= 1020
    const bool power_of_two = (b & ((std::uint64_t{1} << 52) - 1)) == 0;
    // 2^(q - 53) (a quarter ulp below a power of two) and 2^(q - 76), from their bits.
    const std::uint64_t half_bits = static_cast<std::uint64_t>(q - 53 - (power_of_two ? 1 : 0) + 1023) << 52;
    const std::uint64_t margin_bits = static_cast<std::uint64_t>(q - 76 + 1023) << 52;
    double half_ulp, margin;
    std::memcpy(&half_ulp, &half_bits, sizeof half_ulp);
    std::memcpy(&margin, &margin_bits, sizeof margin);
    if (__builtin_fabs(t) + margin < half_ulp) return s;
    if (used_exact != nullptr) *used_exact = true;
    const double magnitude = exactly_rounded(x, k, __builtin_fabs(s), 8);
    return x < 0 && k == 3 ? -magnitude : magnitude;
}

}  // namespace IF97::detail
