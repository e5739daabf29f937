// if97-saturation-bounds: writes if97/catalogue/saturation_bounds.inc, the bounds by which the (p,h) and
// (p,s) region choice decides most states without the forward values it compares with, over
// intervals of pressure (sixteen per octave):
// - below 16 MPa, a lower bound of the saturated liquid's h and s and an upper bound of the
//   saturated vapour's (the property driver at Tsat97(p)): a state below the one is in Region 1,
//   above the other in Region 2;
// - from 611.213 Pa to 100 MPa, an upper bound of the range check's lower limits (Region 1 at
//   273.15 K) and a lower bound of its upper limits (Region 2 at 1073.15 K): a state between
//   them is in range; and a lower bound of the lower limits and an upper bound of the upper
//   ones: a state below or above them is out of range.
// Between the bounds and the values they bound, the region choice computes the values as before,
// so that every result stays the same. The bounds are the library's own values at 33 pressures
// per interval, widened by a margin that the program checks against 129 pressures per interval;
// it stops with an error if one falls outside. Up to 16 MPa the driver's saturated states are
// those of Regions 1 and 2, smooth in p; above, where Region 3's subregions meet along the line,
// there is no shortcut. A test keeps the committed file equal to this program's output.
// With the argument psat it writes if97/catalogue/psat_bounds.inc instead (see write_psat_bounds).
// usage: if97-saturation-bounds > if97/catalogue/saturation_bounds.inc
//        if97-saturation-bounds psat > if97/catalogue/psat_bounds.inc
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "if97/common/constants.hpp"
#include "if97/industrial/regions/gibbs.hpp"
#include "if97/industrial/saturation/saturation.hpp"
#include "if97/catalogue/tp_driver.hpp"

namespace {

std::uint64_t bits_of(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

double from_bits(std::uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// The interval of doubles whose bits >> shift are `key`, within [lowest, highest].
struct Interval {
    double low, high;
};

Interval interval_of(std::uint64_t key, int shift, double lowest, double highest) {
    return {std::max(from_bits(key << shift), lowest),
            std::min(std::nextafter(from_bits((key + 1) << shift), 0.0), highest)};
}

// The saturated value of `property` on `side` at p, as the region choice computes it.
double saturated(IF97::Property property, IF97::Side side, double p) {
    const auto T = IF97::Tsat97(p);
    const auto value = IF97::evaluate_Tp(property, T.value(), p, side);
    return value.value();
}

// The limits of the range check at p: the property in Region 1 at 273.15 K and in Region 2 at
// 1073.15 K, as the region choice computes them.
double limit(IF97::Property property, bool upper, double p) {
    return upper ? IF97::gibbs(IF97::region2, property, IF97::T_maximum, p)
                 : IF97::gibbs(IF97::region1, property, IF97::T_minimum, p);
}

// Over [low, high]: the greatest lower limit and the least upper limit (narrowed by the margin,
// a state above the one and below the other lies inside the range at every pressure there), and
// the least lower limit and the greatest upper limit (widened, a state below the one or above the
// other lies outside it).
struct Limits {
    double h_low, h_high, s_low, s_high;                  // inner
    double h_low_out, h_high_out, s_low_out, s_high_out;  // outer
};

Limits sample_limits(double low, double high, int n) {
    Limits l{-HUGE_VAL, HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
    for (int i = 0; i <= n; ++i) {
        const double p = i == n ? high : low + (high - low) * i / n;
        const double h_low = limit(IF97::Property::enthalpy, false, p),
                     h_high = limit(IF97::Property::enthalpy, true, p);
        const double s_low = limit(IF97::Property::entropy, false, p), s_high = limit(IF97::Property::entropy, true, p);
        l.h_low = std::max(l.h_low, h_low);
        l.h_high = std::min(l.h_high, h_high);
        l.s_low = std::max(l.s_low, s_low);
        l.s_high = std::min(l.s_high, s_high);
        l.h_low_out = std::min(l.h_low_out, h_low);
        l.h_high_out = std::max(l.h_high_out, h_high);
        l.s_low_out = std::min(l.s_low_out, s_low);
        l.s_high_out = std::max(l.s_high_out, s_high);
    }
    return l;
}

struct Extremes {
    double h_liquid, h_vapour, s_liquid, s_vapour;  // the least liquid's, the greatest vapour's
};

Extremes sample(double low, double high, int n) {
    Extremes e{HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
    for (int i = 0; i <= n; ++i) {
        const double p = i == n ? high : low + (high - low) * i / n;
        e.h_liquid = std::min(e.h_liquid, saturated(IF97::Property::enthalpy, IF97::Side::liquid, p));
        e.h_vapour = std::max(e.h_vapour, saturated(IF97::Property::enthalpy, IF97::Side::vapour, p));
        e.s_liquid = std::min(e.s_liquid, saturated(IF97::Property::entropy, IF97::Side::liquid, p));
        e.s_vapour = std::max(e.s_vapour, saturated(IF97::Property::entropy, IF97::Side::vapour, p));
    }
    return e;
}

double margin(double v) { return std::fabs(v) * 1e-8 + 1e-3; }

}  // namespace

// if97/catalogue/psat_bounds.inc: bounds of the saturation pressure over intervals of temperature from
// 273.15 K to 623.15 K (256 per octave), by which the (T,p) region choice decides a pressure
// well above or below the line without computing psat97.
int write_psat_bounds() {
    const std::uint64_t first = bits_of(IF97::T_minimum) >> 44;
    std::printf(
        "// Bounds of the saturation pressure over the temperatures whose bits >> 44 are\n"
        "// psat_bounds_first + i (273.15 K to 623.15 K): a lower and an upper bound of psat97(T).\n"
        "// Generated by if97-saturation-bounds psat; do not edit.\n");
    std::printf("constexpr std::uint64_t psat_bounds_first = 0x%llx;\n", static_cast<unsigned long long>(first));
    std::printf("constexpr PsatBounds psat_bounds[] = {\n");
    for (std::uint64_t key = first; from_bits(key << 44) <= IF97::T_623; ++key) {
        const auto [low, high] = interval_of(key, 44, IF97::T_minimum, IF97::T_623);
        // psat97 rises with T: its values at the ends bound it, widened by a relative margin.
        const double p_low = IF97::psat97(low).value() * (1 - 1e-9);
        const double p_high = IF97::psat97(high).value() * (1 + 1e-9);
        for (int i = 0; i <= 128; ++i) {
            const double p = IF97::psat97(low + (high - low) * i / 128).value();
            if (!(p >= p_low && p <= p_high)) {
                std::fprintf(stderr, "if97-saturation-bounds: psat97 leaves its bounds from %.17g K\n", low);
                return 1;
            }
        }
        std::printf("    {%a, %a},  // from %.9g K\n", p_low, p_high, low);
    }
    std::printf("};\n");
    return 0;
}

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "psat") == 0) return write_psat_bounds();
    // Interval i holds the pressures whose bits, shifted right by 48 (the exponent and the first
    // four bits of the fraction: sixteen intervals per octave), are first + i.
    const std::uint64_t first = bits_of(IF97::p_minimum) >> 48;
    constexpr double p_highest = 16e6;
    std::printf(
        "// Bounds of the saturated states that the (p,h) and (p,s) region choice compares with:\n"
        "// over the pressures whose bits >> 48 are saturation_bounds_first + i (611.213 Pa to 16 MPa),\n"
        "// a lower bound of the saturated liquid's h and s and an upper bound of the saturated vapour's.\n"
        "// Generated by if97-saturation-bounds; do not edit.\n");
    std::printf("constexpr std::uint64_t saturation_bounds_first = 0x%llx;\n", static_cast<unsigned long long>(first));
    std::printf("constexpr SaturationBounds saturation_bounds[] = {\n");
    for (std::uint64_t key = first; from_bits((key + 1) << 48) <= p_highest; ++key) {
        const auto [low, high] = interval_of(key, 48, IF97::p_minimum, p_highest);
        Extremes e = sample(low, high, 32);
        e.h_liquid -= margin(e.h_liquid);
        e.s_liquid -= margin(e.s_liquid);
        e.h_vapour += margin(e.h_vapour);
        e.s_vapour += margin(e.s_vapour);
        const Extremes dense = sample(low, high, 128);
        if (dense.h_liquid < e.h_liquid || dense.s_liquid < e.s_liquid || dense.h_vapour > e.h_vapour ||
            dense.s_vapour > e.s_vapour) {
            std::fprintf(stderr, "if97-saturation-bounds: the margin does not hold from %.17g Pa\n", low);
            return 1;
        }
        std::printf("    {%a, %a, %a, %a},  // from %.9g Pa\n", e.h_liquid, e.h_vapour, e.s_liquid, e.s_vapour, low);
    }
    std::printf("};\n");

    // The range check's limits from 611.213 Pa to 100 MPa.
    std::printf(
        "// Bounds of the range check's limits over the pressures whose bits >> 48 are\n"
        "// range_bounds_first + i (611.213 Pa to 100 MPa): the greatest lower limit of h and s\n"
        "// (Region 1 at 273.15 K) and the least upper limit (Region 2 at 1073.15 K), then the\n"
        "// least lower limit and the greatest upper limit.\n");
    std::printf("constexpr std::uint64_t range_bounds_first = 0x%llx;\n", static_cast<unsigned long long>(first));
    std::printf("constexpr RangeBounds range_bounds[] = {\n");
    for (std::uint64_t key = first; from_bits(key << 48) <= IF97::p_maximum; ++key) {
        const auto [low, high] = interval_of(key, 48, IF97::p_minimum, IF97::p_maximum);
        Limits l = sample_limits(low, high, 32);
        l.h_low += margin(l.h_low);
        l.s_low += margin(l.s_low);
        l.h_high -= margin(l.h_high);
        l.s_high -= margin(l.s_high);
        l.h_low_out -= margin(l.h_low_out);
        l.s_low_out -= margin(l.s_low_out);
        l.h_high_out += margin(l.h_high_out);
        l.s_high_out += margin(l.s_high_out);
        const Limits dense = sample_limits(low, high, 128);
        if (dense.h_low > l.h_low || dense.s_low > l.s_low || dense.h_high < l.h_high || dense.s_high < l.s_high ||
            dense.h_low_out < l.h_low_out || dense.s_low_out < l.s_low_out || dense.h_high_out > l.h_high_out ||
            dense.s_high_out > l.s_high_out) {
            std::fprintf(stderr, "if97-saturation-bounds: the range margin does not hold from %.17g Pa\n", low);
            return 1;
        }
        std::printf("    {%a, %a, %a, %a,\n     %a, %a, %a, %a},  // from %.9g Pa\n", l.h_low, l.h_high, l.s_low,
                    l.s_high, l.h_low_out, l.h_high_out, l.s_low_out, l.s_high_out, low);
    }
    std::printf("};\n");
    return 0;
}
