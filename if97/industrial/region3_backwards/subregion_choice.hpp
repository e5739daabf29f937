// Which of the 26 subregions of Region 3 holds a state (T, p): the pressure bands and dividing
// lines T(p) of [SR5-05] Section 3. T in K, p in Pa.
#pragma once

#include <cstdint>

#include "if97/common/errors.hpp"
#include "if97/industrial/region3_backwards/subregions.hpp"
#include "if97/common/types.hpp"

namespace IF97::Region3Backwards {

// One term of a dividing line: exponent I, coefficient n.
struct LineTerm {
    std::int32_t I;
    double n;
};

// The dividing lines between subregions. AB, OP and WX have the logarithmic form
// T = sum n (ln pi)^I, EF is the straight line through the critical point, the others the
// polynomial form T = sum n pi^I, pi = p / 1 MPa.
enum class DividingLine : std::uint8_t { AB, CD, EF, GH, IJ, JK, MN, OP, QU, RX, UV, WX };

// Temperature (K) of `line` at p.
double dividing_line_T(DividingLine line, double p);

// The subregion of (T, p). "pressure out of range" above 100 MPa; "Unable to match region" at or
// below 16529164.25260448 Pa, for a pressure that is not a number and where the near-critical
// choice finds none.
Result<Subregion> choose_subregion(double T, double p);

// The near-critical part of the 21.04336732 to 22.5 MPa band between the lines QU and RX.
// "Out of range" above 22.5 MPa.
Result<Subregion> choose_subregion_near_critical(double T, double p);

// On the liquid or vapour side, replaces a subregion of the other side of the saturation line by
// its neighbour on the requested side; Side::none leaves it.
Subregion adjust_subregion_for_side(Side side, double p, Subregion subregion);

}  // namespace IF97::Region3Backwards
