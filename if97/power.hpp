// Integer powers as the formulation evaluates them: a square is one product, every other integer
// exponent (negative, zero, cubes included) is the standard library's pow of the base and the
// exponent converted to double. The result of every sum depends on this choice to the last bit.
#pragma once

#include <cmath>
#include <cstdint>

namespace IF97 {

#ifdef IF97_COUNT_POWERS
// Records each call of power(), for the benchmark's count of the powers one evaluation makes and
// of their cost (a build of its own; the library proper records nothing).
void record_power(double x, double y);
#define IF97_RECORD_POWER(x, y) ::IF97::record_power(x, y)
#else
#define IF97_RECORD_POWER(x, y) ((void)0)
#endif

// The one place the C library's pow is called: every power of the library that is not a product.
inline double power(double x, double y) {
    IF97_RECORD_POWER(x, y);
    return std::pow(x, y);
}

inline double integer_power(double x, int k) { return k == 2 ? x * x : power(x, static_cast<double>(k)); }

// The integer powers of one base during one evaluation, each computed at most once: the terms of
// a sum, and the sums of one property, share exponents. A power is integer_power's value, so the
// results are the same to the last bit. Lives on the stack of one call; nothing outlives it.
class IntegerPowers {
public:
    explicit IntegerPowers(double base) : base_(base) {}

    double base() const { return base_; }

    double operator()(int k) {
        const unsigned slot = static_cast<unsigned>(k + offset);
        if (slot >= size) return integer_power(base_, k);
        std::uint64_t& word = known_[slot / 64];
        const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
        if ((word & bit) == 0) {
            value_[slot] = integer_power(base_, k);
            word |= bit;
        }
        return value_[slot];
    }

private:
    static constexpr int offset = 64;     // exponents -64 to 63 are kept
    static constexpr unsigned size = 128;
    double base_;
    std::uint64_t known_[2] = {0, 0};
    double value_[size];
};

}  // namespace IF97
