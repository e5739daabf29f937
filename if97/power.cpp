// Correctly rounded whole-number powers.
//
// x = f 2^e with f in [1, 2). The powers f^k (and, for negative exponents, r^k with r = 1/f in
// double-double) are built in double-double arithmetic, each from one earlier power by one
// squaring or one product with the base: at most 12 operations from the base to f^64. Products
// are exact (Dekker's splitting: a double times a double as the sum of two doubles), so every
// operation's relative error is below 2^-101; with the reciprocal's 2^-104 raised to the 64th
// power the double-double value of f^k is within 2^-96 of the exact one. The double nearest to
// the double-double (h, l) is then h, unless the exact power lies within 2^-76 (relative) of a
// midpoint between h and a neighbour, a margin far above that error; there, and where the result
// is subnormal or overflows, the neighbours are decided by exact integer arithmetic (one power in
// some millions).
#include "if97/power.hpp"

#include <cfloat>
#include <cstring>

namespace IF97 {

namespace {

__extension__ typedef unsigned __int128 u128;

std::uint64_t bits_of(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

double from_bits(std::uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// 2^n for -1022 <= n <= 1023, exactly.
double two_to(int n) { return from_bits(static_cast<std::uint64_t>(n + 1023) << 52); }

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
// Double-double arithmetic.

struct DD {
    double h, l;
};

// a + b exactly as s + t, for |a| >= |b|.
DD fast_two_sum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a b exactly as p + e (Dekker's splitting; no overflow or underflow for the magnitudes used here).
DD two_prod(double a, double b) {
    constexpr double splitter = 134217729.0;  // 2^27 + 1
    const double p = a * b;
    const double ca = splitter * a, cb = splitter * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    const double e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
    return {p, e};
}

DD mul(DD a, DD b) {
    DD p = two_prod(a.h, b.h);
    p.l = p.l + (a.h * b.l + a.l * b.h);
    return fast_two_sum(p.h, p.l);
}

DD square(DD a) {
    DD p = two_prod(a.h, a.h);
    p.l = p.l + 2 * a.h * a.l;
    return fast_two_sum(p.h, p.l);
}

// 1/f for f in [1, 2), to about 2^-104.
DD reciprocal(double f) {
    const double r = 1 / f;
    const DD p = two_prod(r, f);  // r f = p.h + p.l exactly, close to 1
    const double residual = (1 - p.h) - p.l;
    return fast_two_sum(r, residual / f);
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

// The correctly rounded |x|^k, starting from a candidate within a few ulp of it: a step up while
// the exact power lies above the midpoint with the next double (or on it, from an odd
// significand), a step down while it lies below the midpoint with the previous one.
double round_exactly(double x, int k, double candidate, long max_steps = 8) {
    const ExactPower v = exact_power(x, k);
    double r = candidate > DBL_MAX ? DBL_MAX : candidate;
    for (long step = 0; step < max_steps; ++step) {
        std::uint64_t M;
        int E;
        if (r < HUGE_VAL) {
            const double up = std::nextafter(r, HUGE_VAL);
            midpoint(r, up, M, E);
            const int c = compare_with_midpoint(v, M, E);
            if (c > 0 || (c == 0 && !even(r))) {
                r = up;
                continue;
            }
        }
        if (r > 0) {
            const double down = std::nextafter(r, 0.0);
            midpoint(down, r, M, E);
            const int c = compare_with_midpoint(v, M, E);
            if (c < 0 || (c == 0 && !even(r))) {
                r = down;
                continue;
            }
        }
        break;
    }
    return r;
}

// ---------------------------------------------------------------------------------------------

// The double nearest to f^k 2^(e k) (or (1/f)^|k| 2^(e k)) from its double-double value d; the
// sign is applied by the caller. `used_exact` is set where the exact arithmetic decided.
double finish(DD d, double x, int k, int e, bool* used_exact) {
    int q;
    std::frexp(d.h, &q);
    q -= 1;  // d.h = 1.xxx 2^q
    const long final_exponent = static_cast<long>(q) + static_cast<long>(e) * k;
    if (final_exponent >= -1022 && final_exponent <= 1023) {
        const double half_ulp = std::ldexp(1.0, q - 53);
        const bool power_of_two = (bits_of(d.h) & ((std::uint64_t{1} << 52) - 1)) == 0;
        const double margin = std::ldexp(1.0, q - 76);
        const bool certain = d.l >= 0 ? d.l + margin < half_ulp : -d.l + margin < (power_of_two ? half_ulp / 2 : half_ulp);
        if (certain) {
            // Exact scaling: the result is a normal double. Done in two steps where 2^(e k)
            // itself is out of range.
            const long s = static_cast<long>(e) * k;
            if (s >= -1022 && s <= 1023) return d.h * two_to(static_cast<int>(s));
            const int half = static_cast<int>(s / 2);
            return d.h * two_to(half) * two_to(static_cast<int>(s - half));
        }
    }
    if (used_exact != nullptr) *used_exact = true;
    return round_exactly(x, k, std::ldexp(d.h, static_cast<int>(static_cast<long>(e) * k)));
}

// The special cases of pow(x, k) for k of 3 or more in magnitude: zero, infinity, NaN.
bool special(double x, int k, double& result) {
    if (x != x) {
        result = x + x;
        return true;
    }
    if (x == 0 || x == HUGE_VAL || x == -HUGE_VAL) {
        const bool odd = (k & 1) != 0;
        const bool negative = odd && std::signbit(x);
        const bool infinite = (x == 0) == (k < 0);
        const double magnitude = infinite ? HUGE_VAL : 0.0;
        result = negative ? -magnitude : magnitude;
        return true;
    }
    return false;
}

// f^k for f in [1, 2), 3 <= k <= 64, by binary powering in double-double.
DD dd_power(DD base, int k) {
    DD result = base;
    int top = 31 - __builtin_clz(static_cast<unsigned>(k));
    for (int bit = top - 1; bit >= 0; --bit) {
        result = square(result);
        if ((k >> bit) & 1) result = mul(result, base);
    }
    return result;
}

}  // namespace

double whole_power_traced(double x, int k, bool* used_exact) {
    if (used_exact != nullptr) *used_exact = false;
    switch (k) {
        case 0: return 1.0;
        case 1: return x;
        case 2: return x * x;
        case -1: return 1 / x;
        default: break;
    }
    double result;
    if (special(x, k, result)) return result;
    int e;
    const double f = 2 * std::frexp(x < 0 ? -x : x, &e);  // |x| = f 2^(e - 1), f in [1, 2)
    e -= 1;
    const int n = k < 0 ? -k : k;
    const DD base = k < 0 ? reciprocal(f) : DD{f, 0.0};
    const double magnitude = finish(dd_power(base, n), x, k, e, used_exact);
    return x < 0 && (k & 1) != 0 ? -magnitude : magnitude;
}

double whole_power(double x, int k) { return whole_power_traced(x, k, nullptr); }

double whole_power_by_exact_arithmetic(double x, int k) {
    if (k >= -2 && k <= 2) return whole_power(x, k);
    double result;
    if (special(x, k, result)) return result;
    // The first guess only shortens the walk to the correctly rounded value, however far it is.
    const double candidate = static_cast<double>(std::pow(static_cast<long double>(x < 0 ? -x : x), k));
    const double magnitude = round_exactly(x, k, candidate == candidate ? candidate : 0.0, 1000000000L);
    return x < 0 && (k & 1) != 0 ? -magnitude : magnitude;
}

void fill_powers(const Exponents& plan, double x, unsigned orders, double* value) {
    const std::uint64_t needed = plan.needed[orders];
    if (needed == 0) return;
    int highest = 0, lowest = 0;  // of the exponents needed
    for (std::uint64_t mask = needed; mask != 0; mask &= mask - 1) {
        const int k = plan.exponent[__builtin_ctzll(mask)];
        highest = k > highest ? k : highest;
        lowest = k < lowest ? k : lowest;
    }
    double special_value;
    const bool regular = !special(x, 3, special_value);  // finite and nonzero
    int e = 0;
    double f = 1;
    if (regular) {
        f = 2 * std::frexp(x < 0 ? -x : x, &e);
        e -= 1;
    }
    // The powers f^1 .. f^highest and (1/f)^1 .. (1/f)^-lowest, each by one squaring or one
    // product from an earlier one.
    DD up[65], down[65];
    if (regular) {
        up[1] = {f, 0.0};
        for (int j = 2; j <= highest && j <= 64; ++j) up[j] = (j & 1) == 0 ? square(up[j / 2]) : mul(up[j - 1], up[1]);
        if (lowest < -2) {
            down[1] = reciprocal(f);
            for (int j = 2; j <= -lowest && j <= 64; ++j)
                down[j] = (j & 1) == 0 ? square(down[j / 2]) : mul(down[j - 1], down[1]);
        }
    }
    for (std::uint64_t mask = needed; mask != 0; mask &= mask - 1) {
        const int s = __builtin_ctzll(mask);
        const int k = plan.exponent[s];
        IF97_RECORD_POWER(x, k, true);
        if (k >= -2 && k <= 2) {
            value[s] = whole_power(x, k);
        } else if (!regular || k > 64 || k < -64) {
            value[s] = regular ? std::pow(x, static_cast<double>(k)) : whole_power(x, k);
        } else {
            const double magnitude = finish(k > 0 ? up[k] : down[-k], x, k, e, nullptr);
            value[s] = x < 0 && (k & 1) != 0 ? -magnitude : magnitude;
        }
    }
}

}  // namespace IF97
