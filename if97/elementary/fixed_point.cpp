// Fixed-point numbers of 256 bits, 192 of them fraction, for the slow path of the elementary
// functions. Exact whole-number arithmetic on 64-bit limbs; products and quotients truncate.
#include "if97/elementary/fixed_point.hpp"

#include "if97/numeric/bits.hpp"

namespace IF97::elementary {

namespace {

using numeric::bits_of;
using numeric::from_bits;

__extension__ typedef unsigned __int128 u128;

int bit_length(const Fixed& a) {
    for (int i = 3; i >= 0; --i)
        if (a.limb[i] != 0) return 64 * i + 64 - __builtin_clzll(a.limb[i]);
    return 0;
}

bool bit(const Fixed& a, int i) { return i >= 0 && i < 256 && ((a.limb[i / 64] >> (i % 64)) & 1) != 0; }

// Whether any bit below i is set.
bool any_below(const Fixed& a, int i) {
    for (int w = 0; w < 4 && 64 * w < i; ++w) {
        const int top = i - 64 * w;
        const std::uint64_t mask = top >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << top) - 1;
        if ((a.limb[w] & mask) != 0) return true;
    }
    return false;
}

// The bits i to i + 63 of a (bits beyond 255 are zero).
std::uint64_t bits_from(const Fixed& a, int i) {
    const int w = i / 64, s = i % 64;
    const std::uint64_t low = w < 4 ? a.limb[w] : 0;
    const std::uint64_t high = w + 1 < 4 ? a.limb[w + 1] : 0;
    return s == 0 ? low : (low >> s) | (high << (64 - s));
}

}  // namespace

Fixed fixed_from_whole(std::uint64_t n) { return {{0, 0, 0, n}}; }

Fixed fixed_from(double x) {
    Fixed r{{0, 0, 0, 0}};
    if (!(x > 0)) return r;
    const std::uint64_t b = bits_of(x);
    const int biased = static_cast<int>(b >> 52);
    std::uint64_t M = b & ((std::uint64_t{1} << 52) - 1);
    int E = -1074;
    if (biased != 0) {
        M |= std::uint64_t{1} << 52;
        E = biased - 1075;
    }
    // x = M 2^E = M 2^(E + 192) units of 2^-192.
    const int shift = E + 192;
    if (shift <= -64) return r;
    if (shift < 0) {
        r.limb[0] = M >> -shift;
        return r;
    }
    const int w = shift / 64, s = shift % 64;
    if (w < 4) r.limb[w] = M << s;
    if (s != 0 && w + 1 < 4) r.limb[w + 1] = M >> (64 - s);
    return r;
}

double fixed_to_double(const Fixed& a) {
    const int n = bit_length(a);
    if (n == 0) return 0.0;
    const int low = n > 64 ? n - 64 : 0;
    const std::uint64_t top = bits_from(a, low);
    // top 2^(low - 192), converted by exact scaling of its two halves.
    const double hi = static_cast<double>(top >> 32) * 4294967296.0 + static_cast<double>(top & 0xffffffffu);
    const int e = low - 192;
    return hi * from_bits(static_cast<std::uint64_t>(1023 + (e < -1000 ? -1000 : e)) << 52);
}

bool fixed_less(const Fixed& a, const Fixed& b) {
    for (int i = 3; i >= 0; --i)
        if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i];
    return false;
}

bool fixed_zero(const Fixed& a) { return (a.limb[0] | a.limb[1] | a.limb[2] | a.limb[3]) == 0; }

Fixed fixed_add(const Fixed& a, const Fixed& b) {
    Fixed r;
    unsigned carry = 0;
    for (int i = 0; i < 4; ++i) {
        const u128 t = static_cast<u128>(a.limb[i]) + b.limb[i] + carry;
        r.limb[i] = static_cast<std::uint64_t>(t);
        carry = static_cast<unsigned>(t >> 64);
    }
    return r;
}

Fixed fixed_subtract(const Fixed& a, const Fixed& b) {
    Fixed r;
    std::uint64_t borrow = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t d = a.limb[i] - b.limb[i];
        const std::uint64_t borrow_out = (a.limb[i] < b.limb[i]) || (d < borrow) ? 1 : 0;
        r.limb[i] = d - borrow;
        borrow = borrow_out;
    }
    return r;
}

Fixed fixed_multiply(const Fixed& a, const Fixed& b) {
    std::uint64_t p[8] = {};
    for (int i = 0; i < 4; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < 4; ++j) {
            const u128 t = static_cast<u128>(a.limb[i]) * b.limb[j] + p[i + j] + carry;
            p[i + j] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
        p[i + 4] = carry;
    }
    // The product is P 2^-384: the limbs 3 to 6 are P 2^-192 2^-192 truncated (limb 7 is zero
    // while the product stays below 2^64).
    return {{p[3], p[4], p[5], p[6]}};
}

Fixed fixed_multiply(const Fixed& a, std::uint64_t n) {
    Fixed r;
    std::uint64_t carry = 0;
    for (int i = 0; i < 4; ++i) {
        const u128 t = static_cast<u128>(a.limb[i]) * n + carry;
        r.limb[i] = static_cast<std::uint64_t>(t);
        carry = static_cast<std::uint64_t>(t >> 64);
    }
    return r;
}

Fixed fixed_divide(const Fixed& a, std::uint64_t n) {
    Fixed r;
    u128 rest = 0;
    for (int i = 3; i >= 0; --i) {
        const u128 t = (rest << 64) | a.limb[i];
        r.limb[i] = static_cast<std::uint64_t>(t / n);
        rest = t % n;
    }
    return r;
}

Fixed fixed_shift_right(const Fixed& a, int bits) {
    Fixed r{{0, 0, 0, 0}};
    for (int i = 0; i < 4; ++i) r.limb[i] = bits_from(a, 64 * i + bits);
    return r;
}

SignedFixed signed_add(const SignedFixed& a, const SignedFixed& b) {
    if (a.negative == b.negative) return {a.negative, fixed_add(a.magnitude, b.magnitude)};
    if (fixed_less(a.magnitude, b.magnitude)) return {b.negative, fixed_subtract(b.magnitude, a.magnitude)};
    return {a.negative, fixed_subtract(a.magnitude, b.magnitude)};
}

double fixed_round(const Fixed& a, int scale, bool negative) {
    const int n = bit_length(a);
    if (n == 0) return negative ? -0.0 : 0.0;
    // a 2^scale = A 2^(scale - 192); its leading bit has the exponent lead.
    const int unit = scale - 192;
    const int lead = n - 1 + unit;
    const double infinity = from_bits(std::uint64_t{0x7ff} << 52);
    if (lead > 1023) return negative ? -infinity : infinity;
    const int lowest = lead - 52 > -1074 ? lead - 52 : -1074;  // the exponent of the last bit kept
    const int shift = lowest - unit;                           // the bits of A below it go
    std::uint64_t M;
    if (shift <= 0) {
        M = bits_from(a, 0) << -shift;  // exact: at most 53 bits
    } else if (shift > 256) {
        M = 0;  // far below half the least subnormal
    } else {
        M = shift >= 256 ? 0 : bits_from(a, shift) & ((std::uint64_t{1} << 53) - 1);
        const bool half = bit(a, shift - 1);
        const bool sticky = any_below(a, shift - 1);
        if (half && (sticky || (M & 1) != 0)) ++M;
    }
    int exponent = lowest;
    if (M >> 53) {  // rounded up to the next binade
        M >>= 1;
        ++exponent;
    }
    if (M == 0) return negative ? -0.0 : 0.0;
    // M 2^exponent: normal where M has 53 bits, else subnormal (exponent = -1074).
    std::uint64_t bits;
    if (M >> 52) {
        if (exponent + 52 > 1023) return negative ? -infinity : infinity;
        bits = (static_cast<std::uint64_t>(exponent + 52 + 1023) << 52) | (M & ((std::uint64_t{1} << 52) - 1));
    } else {
        bits = M;  // exponent is -1074 here
    }
    if (negative) bits |= std::uint64_t{1} << 63;
    return from_bits(bits);
}

}  // namespace IF97::elementary
