// The IEEE bits of a double and back, for the elementary functions' reductions and roundings.
#pragma once

#include <cstdint>
#include <cstring>

namespace IF97::elementary {

inline std::uint64_t bits_of(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

inline double from_bits(std::uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

}  // namespace IF97::elementary
