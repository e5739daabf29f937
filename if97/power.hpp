// Integer powers as the formulation evaluates them: a square is one product, every other integer
// exponent (negative, zero, cubes included) is the standard library's pow of the base and the
// exponent converted to double. The result of every sum depends on this choice to the last bit.
#pragma once

#include <cmath>
#include <cstdint>

namespace IF97 {

inline double integer_power(double x, int k) { return k == 2 ? x * x : std::pow(x, static_cast<double>(k)); }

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
