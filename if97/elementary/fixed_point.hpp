// Fixed-point arithmetic of the elementary functions' slow path: non-negative numbers N 2^-192
// with N a whole number of 256 bits (64 bits of whole part, 192 of fraction), each operation
// truncating (rounding down) below 2^-192, and the correctly rounded double of such a number
// times a power of two.
#pragma once

#include <cstdint>

namespace IF97::elementary {

struct Fixed {
    std::uint64_t limb[4];  // least significant first
};

// A signed fixed-point number (sign and magnitude).
struct SignedFixed {
    bool negative;
    Fixed magnitude;
};

Fixed fixed_from(double x);  // for 0 <= x < 2^64: exact down to 2^-192, truncated below
Fixed fixed_from_whole(std::uint64_t n);
double fixed_to_double(const Fixed& a);  // close (truncated to 64 bits), for estimates
bool fixed_less(const Fixed& a, const Fixed& b);
bool fixed_zero(const Fixed& a);
Fixed fixed_add(const Fixed& a, const Fixed& b);
Fixed fixed_subtract(const Fixed& a, const Fixed& b);  // a >= b
Fixed fixed_multiply(const Fixed& a, const Fixed& b);
Fixed fixed_multiply(const Fixed& a, std::uint64_t n);
Fixed fixed_divide(const Fixed& a, std::uint64_t n);
Fixed fixed_shift_right(const Fixed& a, int bits);
SignedFixed signed_add(const SignedFixed& a, const SignedFixed& b);

// The double nearest to (-1)^negative a 2^scale, ties to even; overflow gives infinity and
// underflow a subnormal or zero, as IEEE's rounding of the exact value would.
double fixed_round(const Fixed& a, int scale, bool negative);

}  // namespace IF97::elementary
