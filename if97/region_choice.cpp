/*
 * Maps (T, p) to a region and evaluates a property there. region_Tp sorts by temperature band
 * first, then compares p with the band's limit and with the boundary curve or the saturation
 * pressure. evaluate_Tp turns that code into an equation set and lets the requested side override
 * the choice between Regions 1 and 2.
 */
#include "if97/region_choice.hpp"

#include <array>
#include <cmath>

#include "if97/constants.hpp"
#include "if97/errors.hpp"
#include "if97/gibbs_regions.hpp"
#include "if97/region3.hpp"
#include "if97/region4.hpp"

namespace IF97 {

namespace {

// [R7-97] Table 1: coefficients n1 to n5 of the boundary between Regions 2 and 3.
constexpr std::array<double, 5> b23_table{{
    348.05185628969,
    -1.1671859879975,
    0.0010192970039326,
    572.54459862746,
    13.91883977887,
}};

}  // namespace

// At 623.15 K this gives about 16.5292 MPa.
double b23_pressure(double T) {
    const double theta = T / 1;
    const auto& n = b23_table;
    return (n[0] + n[1] * theta + n[2] * (theta * theta)) * 1e6;
}

// Takes the upper root of the quadratic in b23_pressure. p must be at least 13.9188 MPa, or the
// square root gives NaN.
double b23_temperature(double p) {
    const double pi = p / 1e6;
    const auto& n = b23_table;
    return (n[3] + std::sqrt((pi - n[4]) / n[2])) * 1;
}

// Runs from hot to cold, so each band's upper limit is implied by the tests before it.
std::int32_t region_Tp(double T, double p) {
    static const Region4 saturation_line;
    if (T > 2273.15) errors::raise_out_of_range(errors::temperature_out_of_range);
    // A negative pressure or one that is not a number lies outside every region (-0 counts as 0).
    if (T >= T_minimum && !(p >= 0)) errors::raise_out_of_range(errors::pressure_out_of_range);
    if (T > 1073.15) {
        if (p <= 50e6) return region_5;
        errors::raise_out_of_range(errors::pressure_out_of_range);
    }
    if (T > 623.15) {
        if (p > 100e6) errors::raise_out_of_range(errors::pressure_out_of_range);
        if (p < 16529200) return region_2;  // a fixed threshold, slightly above b23_pressure(623.15)
        if (p > b23_pressure(T)) return region_3;
        return region_2;
    }
    // 623.15 K itself belongs to this band and is decided by the saturation pressure.
    if (T >= T_minimum) {
        if (p > 100e6) errors::raise_out_of_range(errors::pressure_out_of_range);
        const double ps = saturation_line.saturation_pressure(T);
        if (p > ps) return region_1;
        if (p < ps) return region_2;
        return region_4;
    }
    // Also reached when T is not a number, as every comparison above then fails. No return
    // follows, so this call has to throw.
    errors::raise_out_of_range(errors::temperature_out_of_range);
}

namespace {

struct DriverRegions {
    Region1 region1;
    Region2 region2;
    Region3 region3;
    Region5 region5;
};

}  // namespace

double evaluate_Tp(std::int32_t key, double T, double p, std::int32_t side) {
    static const DriverRegions regions;
    const std::int32_t code = region_Tp(T, p);
    const BaseRegion* chosen = nullptr;
    switch (code) {
        case region_1:
            // The side wins over the region found: a compressed-liquid state asked for as vapour
            // uses the Region 2 equation. The cast gives both branches a common pointer type.
            chosen = side == side_vapour ? static_cast<const BaseRegion*>(&regions.region2) : &regions.region1;
            break;
        case region_2:
            chosen = side == side_liquid ? static_cast<const BaseRegion*>(&regions.region1) : &regions.region2;
            break;
        // Returns directly because this evaluate handles the side itself.
        case region_3: return regions.region3.evaluate(key, T, p, side);
        case region_4:
            if (side == side_liquid) {
                chosen = &regions.region1;
            } else if (side == side_vapour) {
                chosen = &regions.region2;
            } else {
                // Must throw, as chosen is still null here.
                errors::raise_out_of_range(errors::region4_from_Tp);
            }
            break;
        default: chosen = &regions.region5; break;
    }
    return chosen->evaluate(key, T, p);
}

}  // namespace IF97
