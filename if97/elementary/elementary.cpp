// exp, log, log10, pow and atan of the library's own (see elementary.hpp for the contracts): the
// choice of the fast path's build for this processor (made once at load; both give the same
// bits), the special values, and the slow paths in fixed-point arithmetic.
#include "if97/elementary/elementary.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "if97/numeric/bits.hpp"
#include "if97/numeric/exact_rounding.hpp"
#include "if97/numeric/processor.hpp"
#include "if97/elementary/elementary_kernel.hpp"
#include "if97/elementary/fixed_point.hpp"

namespace IF97::elementary {

namespace {

using numeric::bits_of;
using numeric::from_bits;

constexpr double infinity = std::numeric_limits<double>::infinity();

#include "if97/elementary/fixed_constants.inc"

// The fast paths' build for this processor, chosen with the power kernel's path.
const bool use_fma = fma_path();

inline double exp_fast(double x) { return use_fma ? fma_kernel::exp_fast(x) : plain_kernel::exp_fast(x); }
inline double log_fast(double x) { return use_fma ? fma_kernel::log_fast(x) : plain_kernel::log_fast(x); }
inline double log10_fast(double x) { return use_fma ? fma_kernel::log10_fast(x) : plain_kernel::log10_fast(x); }
inline double pow_fast(double x, double y, double& candidate) {
    return use_fma ? fma_kernel::pow_fast(x, y, candidate) : plain_kernel::pow_fast(x, y, candidate);
}

// ---------------------------------------------------------------------------------------------
// The slow path: fixed-point exp and log

// exp(t) = E 2^k with E in [1, 2) within 2^-180 of it, for |t| < 2^11.
Fixed exp_fixed(const SignedFixed& t, int& k) {
    const double approximate = (t.negative ? -1 : 1) * fixed_to_double(t.magnitude);
    k = static_cast<int>(std::floor(approximate * 1.4426950408889634));
    // r = t - k ln2, brought into [0, ln2).
    SignedFixed r = signed_add(t, {k > 0, fixed_multiply(fixed_ln2, static_cast<std::uint64_t>(k < 0 ? -k : k))});
    while (r.negative && !fixed_zero(r.magnitude)) {
        r = signed_add(r, {false, fixed_ln2});
        --k;
    }
    while (!fixed_less(r.magnitude, fixed_ln2)) {
        r.magnitude = fixed_subtract(r.magnitude, fixed_ln2);
        ++k;
    }
    // exp(r) = sum r^n / n!, every term positive; some 60 terms reach the last bit.
    Fixed sum = fixed_from_whole(1), term = fixed_from_whole(1);
    for (std::uint64_t n = 1; n < 200; ++n) {
        term = fixed_divide(fixed_multiply(term, r.magnitude), n);
        if (fixed_zero(term)) break;
        sum = fixed_add(sum, term);
    }
    // exp(r) in [1, 2): nothing to normalize.
    return sum;
}

// ln x for a positive finite x, within 2^-180 (absolute, plus 2^-190 of its magnitude).
SignedFixed log_fixed(double x) {
    std::uint64_t bits = bits_of(x);
    int e = static_cast<int>(bits >> 52) - 1023;
    if (e == -1023) {
        bits = bits_of(x * 0x1p52);
        e = static_cast<int>(bits >> 52) - 1023 - 52;
    }
    const double m = from_bits((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1023} << 52));
    const Fixed M = fixed_from(m);  // exact
    // y = ln m in [0, ln 2) by Newton's iteration on exp(y) = m: y <- y + m exp(-y) - 1, from the
    // double-double value (within 2^-74): the error squares with each step, 2^-148, then the
    // fixed-point resolution; three steps.
    const DoubleDouble start = plain_kernel::log_value(m, 2);
    SignedFixed y =
        signed_add({start.h < 0, fixed_from(std::fabs(start.h))}, {start.l < 0, fixed_from(std::fabs(start.l))});
    for (int step = 0; step < 3; ++step) {
        int k;
        const Fixed E = exp_fixed({!y.negative, y.magnitude}, k);
        // m exp(-y) = M E 2^k, k = -1 or 0 here.
        Fixed D = fixed_multiply(M, E);
        if (k < 0) D = fixed_shift_right(D, -k);
        const Fixed one = fixed_from_whole(1);
        const SignedFixed correction =
            fixed_less(D, one) ? SignedFixed{true, fixed_subtract(one, D)} : SignedFixed{false, fixed_subtract(D, one)};
        y = signed_add(y, correction);
    }
    // + e ln 2
    return signed_add(y, {e < 0, fixed_multiply(fixed_ln2, static_cast<std::uint64_t>(e < 0 ? -e : e))});
}

bool is_quarter_exponent(double y, int& p) {
    const double four_y = 4 * y;
    if (!(four_y >= -48 && four_y <= 48) || four_y != static_cast<double>(static_cast<int>(four_y))) return false;
    p = static_cast<int>(four_y);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

double exp_slow(double x) {
    if (x != x) return x + x;
    if (x > exp_overflows_above) return infinity;
    if (x < exp_vanishes_below) return 0.0;
    if (x == 0) return 1.0;
    int k;
    const Fixed E = exp_fixed({x < 0, fixed_from(std::fabs(x))}, k);
    return fixed_round(E, k, false);
}

namespace {

// A fast path's value where it certified one (not NaN), else the slow path's at x, told in `slow`.
template <double (*Slow)(double)>
double certified_or_slow(double fast, double x, bool* slow) {
    if (fast == fast) return fast;
    if (slow != nullptr) *slow = true;
    return Slow(x);
}

}  // namespace

double exp_traced(double x, bool* slow) {
    if (slow != nullptr) *slow = false;
    if (!(x >= exp_fast_lowest && x <= exp_fast_highest)) {
        if (x != x) return x + x;
        if (x > exp_overflows_above) return infinity;
        if (x < exp_vanishes_below) return 0.0;
        // Near overflow, and where the result is subnormal.
        return certified_or_slow<exp_slow>(std::numeric_limits<double>::quiet_NaN(), x, slow);
    }
    if (std::fabs(x) < exp_tiny) return 1.0 + x;  // 1 for every such x
    return certified_or_slow<exp_slow>(exp_fast(x), x, slow);
}

double exp(double x) { return use_fma ? fma_kernel::exp_entry(x) : plain_kernel::exp_entry(x); }

double log_slow(double x) {
    if (x != x) return x + x;
    if (x < 0) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) return -infinity;
    if (x == infinity) return infinity;
    if (x == 1) return 0.0;
    const SignedFixed L = log_fixed(x);
    return fixed_round(L.magnitude, 0, L.negative);
}

double log_traced(double x, bool* slow) {
    if (slow != nullptr) *slow = false;
    if (!(x > 0 && x < infinity)) return log_slow(x);
    return certified_or_slow<log_slow>(log_fast(x), x, slow);
}

double log(double x) { return use_fma ? fma_kernel::log_entry(x) : plain_kernel::log_entry(x); }

double log10_slow(double x) {
    if (!(x > 0 && x < infinity) || x == 1) return log_slow(x);
    const SignedFixed L = log_fixed(x);
    return fixed_round(fixed_multiply(L.magnitude, fixed_inv_ln10), 0, L.negative);
}

double log10_traced(double x, bool* slow) {
    if (slow != nullptr) *slow = false;
    if (!(x > 0 && x < infinity)) return log_slow(x);
    return certified_or_slow<log10_slow>(log10_fast(x), x, slow);
}

double log10(double x) { return log10_traced(x, nullptr); }

namespace {

// pow's special values (IEEE 754 and C's pow) for an exponent that is not a whole number (nor
// infinite: no equation has one, and they follow C's rules too).
bool special_pow(double x, double y, double& result) {
    if (x != x || y != y) {
        result = x == 1 ? 1.0 : x + y;
        return true;
    }
    if (x == 1) {
        result = 1.0;
        return true;
    }
    if (y == infinity || y == -infinity) {
        const double ax = std::fabs(x);
        if (ax == 1)
            result = 1.0;
        else
            result = (ax > 1) == (y > 0) ? infinity : 0.0;
        return true;
    }
    if (x == 0) {
        result = y > 0 ? 0.0 : infinity;
        return true;
    }
    if (x == infinity) {
        result = y > 0 ? infinity : 0.0;
        return true;
    }
    if (x == -infinity) {
        result = y > 0 ? infinity : 0.0;  // y is not a whole number: no sign
        return true;
    }
    if (x < 0) {
        result = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    return false;
}

}  // namespace

double pow_slow(double x, double y) {
    double result;
    if (special_pow(x, y, result)) return result;
    int p;
    if (is_quarter_exponent(y, p)) {
        double candidate = 0;
        const double fast = pow_fast(x, y, candidate);
        return rational_power_exactly_rounded(x, p, 4, fast == fast ? fast : candidate);
    }
    const SignedFixed L = log_fixed(x);
    // t = y ln x
    const SignedFixed t{L.negative != (y < 0), fixed_multiply(L.magnitude, fixed_from(std::fabs(y)))};
    if (fixed_to_double(t.magnitude) > 746) return t.negative ? 0.0 : infinity;
    int k;
    const Fixed E = exp_fixed(t, k);
    return fixed_round(E, k, false);
}

void quarter_powers(double x, const int* quarters, int n, double* out) {
    constexpr int most = 16;
    const bool in_range = x >= 0x1p-900 && x <= 0x1p900;
    int k = 0;
    while (k < n) {
        const int m = n - k < most ? n - k : most;
        bool certified[most];
        if (in_range) {
            if (use_fma)
                fma_kernel::quarter_powers(x, quarters + k, m, out + k, certified);
            else
                plain_kernel::quarter_powers(x, quarters + k, m, out + k, certified);
        }
        for (int i = 0; i < m; ++i) {
            if (!in_range)
                out[k + i] = pow(x, quarters[k + i] / 4.0);
            else if (!certified[i])
                out[k + i] = rational_power_exactly_rounded(x, quarters[k + i], 4, out[k + i]);
        }
        k += m;
    }
}

double pow_traced(double x, double y, bool* slow) {
    if (slow != nullptr) *slow = false;
    double result;
    if (special_pow(x, y, result)) return result;
    if (y == 0.5) return std::sqrt(x);  // correctly rounded, IEEE's
    double candidate = 0;
    result = pow_fast(x, y, candidate);
    if (result == result) return result;
    if (slow != nullptr) *slow = true;
    int p;
    // Exponents of quarters: decided by exact integer arithmetic from the candidate.
    if (is_quarter_exponent(y, p)) return rational_power_exactly_rounded(x, p, 4, candidate);
    return pow_slow(x, y);
}

double pow(double x, double y) { return use_fma ? fma_kernel::pow_entry(x, y) : plain_kernel::pow_entry(x, y); }

double atan(double x) {
    if (x != x) return x + x;
    if (std::fabs(x) < 0x1p-27) return x;  // atan(x) = x - x^3/3: x is the nearest double
    return use_fma ? fma_kernel::atan_value(x) : plain_kernel::atan_value(x);
}

}  // namespace IF97::elementary
