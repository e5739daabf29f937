#include "if97/industrial/boundaries/boundary23.hpp"

#include <cmath>

namespace IF97 {

namespace {

// [R7-97] Table 1: coefficients n1 to n5 of the boundary between Regions 2 and 3.
// clang-format off
constexpr double n[] = {
    348.05185628969,
    -1.1671859879975,
    0.0010192970039326,
    572.54459862746,
    13.91883977887,
};
// clang-format on

}  // namespace

double b23_pressure(double T) {
    const double theta = T / 1;
    return (n[0] + n[1] * theta + n[2] * (theta * theta)) * 1e6;
}

double b23_temperature(double p) {
    const double pi = p / 1e6;
    return (n[3] + std::sqrt((pi - n[4]) / n[2])) * 1;
}

}  // namespace IF97
