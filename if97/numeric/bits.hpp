// The IEEE bits of a double and back, for the reductions and roundings of the elementary functions
// and the power kernel. Internal linkage: these headers are also compiled into the files built
// for fma and AVX2, and an inline function with external linkage could have its copy from such a
// file chosen by the linker for every caller, on any processor.
#pragma once

#include <cstdint>
#include <cstring>

namespace IF97::numeric {

namespace {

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

}  // namespace

}  // namespace IF97::numeric
