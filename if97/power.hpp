// Integer powers as the formulation evaluates them: a square is one product, every other integer
// exponent (negative, zero, cubes included) is the standard library's pow of the base and the
// exponent converted to double. The result of every sum depends on this choice to the last bit.
#pragma once

#include <cmath>

namespace IF97 {

inline double integer_power(double x, int k) { return k == 2 ? x * x : std::pow(x, static_cast<double>(k)); }

}  // namespace IF97
