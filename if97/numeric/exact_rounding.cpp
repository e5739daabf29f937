// Correctly rounded powers by exact integer arithmetic: x^k and x^(p/q) decided against the
// midpoints between doubles, for the values a double-double route could not certify and for the
// tests that compare every route with them.
#include "if97/numeric/exact_rounding.hpp"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "if97/numeric/bits.hpp"

namespace IF97 {

namespace {

__extension__ typedef unsigned __int128 u128;

using numeric::bits_of;

// A positive finite double as M 2^E with M a whole number (below 2^53).
struct Significand {
    std::uint64_t M;
    int E;
};

Significand significand_of(double x) {
    const std::uint64_t b = bits_of(x);
    const int biased = static_cast<int>((b >> 52) & 0x7ff);
    const std::uint64_t fraction = b & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) return {fraction, -1074};
    return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

// ---------------------------------------------------------------------------------------------
// Exact arithmetic: non-negative integers of up to 56 limbs of 64 bits, enough for m^64 M with
// m < 2^53 and M < 2^55.

struct Big {
    static constexpr int capacity = 56;
    std::uint64_t limb[capacity];
    int n;  // limbs in use; limb[n - 1] != 0 unless n == 0

    explicit Big(std::uint64_t v) : limb{}, n(v != 0 ? 1 : 0) { limb[0] = v; }

    void multiply(std::uint64_t m) {
        std::uint64_t carry = 0;
        for (int i = 0; i < n; ++i) {
            const u128 t = static_cast<u128>(limb[i]) * m + carry;
            limb[i] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
        if (carry != 0) limb[n++] = carry;
        if (m == 0) n = 0;
    }

    int bit_length() const {
        if (n == 0) return 0;
        return 64 * (n - 1) + (64 - __builtin_clzll(limb[n - 1]));
    }

    // This number shifted left by `shift` bits (the result fits by construction).
    Big shifted(int shift) const {
        Big r(0);
        const int words = shift / 64, bits = shift % 64;
        for (int i = n - 1; i >= 0; --i) {
            r.limb[i + words] |= bits == 0 ? limb[i] : limb[i] << bits;
            if (bits != 0 && i + words + 1 < capacity) r.limb[i + words + 1] |= limb[i] >> (64 - bits);
        }
        r.n = n + words + 1 < capacity ? n + words + 1 : capacity;
        while (r.n > 0 && r.limb[r.n - 1] == 0) --r.n;
        return r;
    }
};

int compare(const Big& a, const Big& b) {
    if (a.n != b.n) return a.n < b.n ? -1 : 1;
    for (int i = a.n - 1; i >= 0; --i)
        if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
    return 0;
}

// The sign of A 2^a - B 2^b, for A, B > 0.
int compare_scaled(const Big& A, long a, const Big& B, long b) {
    const long top_a = A.bit_length() + a, top_b = B.bit_length() + b;
    if (top_a != top_b) return top_a < top_b ? -1 : 1;
    if (a > b) return compare(A.shifted(static_cast<int>(a - b)), B);
    if (b > a) return compare(A, B.shifted(static_cast<int>(b - a)));
    return compare(A, B);
}

// |x|^k exactly, for a finite nonzero x and 3 <= |k| <= 64, as m^|k| and the scale: the power is
// m^|k| 2^scale for k > 0 and 2^scale / m^|k| for k < 0.
struct ExactPower {
    Big A;
    long scale;
    bool reciprocal;
};

ExactPower exact_power(double x, int k) {
    const Significand s = significand_of(x < 0 ? -x : x);
    const int n = k < 0 ? -k : k;
    Big A(1);
    for (int i = 0; i < n; ++i) A.multiply(s.M);
    return {A, k > 0 ? static_cast<long>(s.E) * n : -static_cast<long>(s.E) * n, k < 0};
}

// The sign of (exact power) - (the midpoint M 2^E).
int compare_with_midpoint(const ExactPower& v, std::uint64_t M, int E) {
    if (!v.reciprocal) return compare_scaled(v.A, v.scale, Big(M), E);
    Big B = v.A;
    B.multiply(M);
    return compare_scaled(Big(1), v.scale, B, E);
}

// The midpoint between the positive doubles a < b, adjacent, as M 2^E; b may be +inf, which
// stands for 2^1024 (the midpoint with DBL_MAX is then the overflow threshold).
void midpoint(double a, double b, std::uint64_t& M, int& E) {
    const Significand sa = significand_of(a);
    const Significand sb = b == HUGE_VAL ? Significand{std::uint64_t{1} << 53, 971} : significand_of(b);
    const int common = sa.E < sb.E ? sa.E : sb.E;
    M = (sa.M << (sa.E - common)) + (sb.M << (sb.E - common));
    E = common - 1;
}

bool even(double a) { return a == HUGE_VAL || (significand_of(a).M & 1) == 0; }

// The correctly rounded value of a positive quantity v, from a candidate within max_steps doubles of
// it, by exact comparisons with midpoints: a step up while v lies above the midpoint with the next
// double (or on it, from an odd significand), a step down while it lies below the midpoint with
// the previous one. compare(M, E) is the sign of v - M 2^E.
template <typename Compare>
double walk_to_rounded(double candidate, long max_steps, Compare compare) {
    double r = candidate > DBL_MAX ? DBL_MAX : candidate;
    for (long step = 0; step < max_steps; ++step) {
        std::uint64_t M;
        int E;
        if (r < HUGE_VAL) {
            const double up = std::nextafter(r, HUGE_VAL);
            midpoint(r, up, M, E);
            const int c = compare(M, E);
            if (c > 0 || (c == 0 && !even(r))) {
                r = up;
                continue;
            }
        }
        if (r > 0) {
            const double down = std::nextafter(r, 0.0);
            midpoint(down, r, M, E);
            const int c = compare(M, E);
            if (c < 0 || (c == 0 && !even(r))) {
                r = down;
                continue;
            }
        }
        break;
    }
    return r;
}

// Given finite nonzero x, 3 <= |k| <= 64 and a candidate within max_steps doubles of the result:
// the correctly rounded |x|^k.
double round_exactly(double x, int k, double candidate, long max_steps) {
    const ExactPower v = exact_power(x, k);
    return walk_to_rounded(candidate, max_steps,
                           [&](std::uint64_t M, int E) { return compare_with_midpoint(v, M, E); });
}

// x^(p/q) for p/q in lowest terms.
double rational_root_exactly_rounded(double x, int p, int q, double candidate) {
    // x^(p/q) against the midpoint m = M 2^E: the sign of x^p - m^q (p > 0), or of 1 - x^|p| m^q
    // (p < 0), that of x^(p/q) - m since both sides are positive.
    const Significand s = significand_of(x);
    const int n = p < 0 ? -p : p;
    Big X(1);
    for (int i = 0; i < n; ++i) X.multiply(s.M);
    const long x_scale = static_cast<long>(s.E) * n;
    return walk_to_rounded(candidate, 64, [&](std::uint64_t M, int E) {
        Big B = p > 0 ? Big(1) : X;
        for (int i = 0; i < q; ++i) B.multiply(M);
        const long m_scale = static_cast<long>(E) * q;
        if (p > 0) return compare_scaled(X, x_scale, B, m_scale);
        return compare_scaled(Big(1), 0, B, x_scale + m_scale);
    });
}

}  // namespace

double exactly_rounded(double x, int k, double candidate, long max_steps) {
    return round_exactly(x, k, candidate, max_steps);
}

double rational_power_exactly_rounded(double x, int p, int q, double candidate) {
    int a = p < 0 ? -p : p, b = q;
    while (b != 0) {
        const int t = a % b;
        a = b;
        b = t;
    }
    return rational_root_exactly_rounded(x, p / a, q / a, candidate);
}

}  // namespace IF97
