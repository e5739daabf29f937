// Tables of bounds over short intervals of a positive variable, written by if97-saturation-bounds:
// interval i holds the doubles whose bits, shifted right by Shift (the exponent and the first
// 52 - Shift bits of the fraction), are first + i.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace IF97 {

// The entry of `table` for the interval that holds x (positive, at least the table's start), or
// null above the table.
template <int Shift, typename Bounds, std::size_t N>
const Bounds* interval_bounds(const Bounds (&table)[N], std::uint64_t first, double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    const std::uint64_t i = (b >> Shift) - first;
    return i < N ? &table[i] : nullptr;
}

}  // namespace IF97
