#include "if97/catalogue/region_px.hpp"

#include <limits>

#include "if97/industrial/backwards/temperature_px.hpp"
#include "if97/industrial/boundaries/boundary23.hpp"
#include "if97/common/constants.hpp"
#include "if97/industrial/regions/gibbs.hpp"
#include "if97/numeric/interval_bounds.hpp"
#include "if97/industrial/saturation/saturation.hpp"
#include "if97/catalogue/tp_driver.hpp"

namespace IF97::Backwards {

namespace {

// The fixed isotherms of the region choice, their temperature powers known beforehand.
#include "if97/catalogue/isotherms.inc"
constexpr GibbsIsotherm liquid_273{&region1, T_minimum, region1_at_273_15_tau, region1_at_273_15_ideal};
constexpr GibbsIsotherm liquid_623{&region1, T_623, region1_at_623_15_tau, region1_at_623_15_ideal};
constexpr GibbsIsotherm vapour_1073{&region2, T_maximum, region2_at_1073_15_tau, region2_at_1073_15_ideal};

// Bounds of the saturated states over intervals of pressure up to 16 MPa: a state below the
// liquid's bound or above the vapour's is decided without computing the saturated states.
struct SaturationBounds {
    double h_liquid, h_vapour, s_liquid, s_vapour;
};
// And of the range check's limits up to 100 MPa: a state above the inner lower and below the
// inner upper bound is in range, one below the outer lower or above the outer upper bound is not.
struct RangeBounds {
    double h_low, h_high, s_low, s_high;                  // inner
    double h_low_out, h_high_out, s_low_out, s_high_out;  // outer
};
#include "if97/catalogue/saturation_bounds.inc"

Property property_of(InputKind kind) { return kind == InputKind::enthalpy ? Property::enthalpy : Property::entropy; }

Error out_of_range(InputKind kind) {
    return kind == InputKind::enthalpy ? Error::enthalpy_out_of_range : Error::entropy_out_of_range;
}

constexpr double not_computed = std::numeric_limits<double>::quiet_NaN();

// The side of the saturation line on which a state of `region` at (p, x) lies. The backward
// temperature of a state just off the saturation line can land a few mK on the other side of it;
// evaluating on this side keeps a compressed liquid liquid and a vapour vapour.
Side side_of(Region region, double p, double x, InputKind kind) {
    switch (region) {
        case Region::region1: return Side::liquid;
        case Region::region2: return Side::vapour;
        case Region::region3:
            if (p > p_critical) return Side::none;
            if (kind == InputKind::enthalpy) return x <= h3ab_p(p) ? Side::liquid : Side::vapour;
            return x <= s_critical ? Side::liquid : Side::vapour;
        default: return Side::none;
    }
}

}  // namespace

Result<PXRegion> region_pX(double p, double x, InputKind kind) {
    const Property key = property_of(kind);
    // Written so that a pressure or property that is not a number fails the range tests too.
    if (!(p >= p_minimum && p <= p_maximum)) return Error::pressure_out_of_range;
    const bool enthalpy = kind == InputKind::enthalpy;
    const RangeBounds* range = interval_bounds<48>(range_bounds, range_bounds_first, p);
    const bool surely_inside = range != nullptr && x > (enthalpy ? range->h_low : range->s_low) &&
                               x < (enthalpy ? range->h_high : range->s_high);
    const bool surely_outside = range != nullptr && (x < (enthalpy ? range->h_low_out : range->s_low_out) ||
                                                     x > (enthalpy ? range->h_high_out : range->s_high_out));
    if (surely_outside) return out_of_range(kind);
    if (!surely_inside) {
        const double x_min = gibbs(liquid_273, key, p);
        const double x_max = gibbs(vapour_1073, key, p);
        if (!(x >= x_min && x <= x_max + 1e-10)) return out_of_range(kind);
    }
    PXRegion found{Region::region1, Side::none, not_computed, not_computed, not_computed};
    const auto in = [&](Region region) {
        found.region = region;
        found.side = side_of(region, p, x, kind);
        return found;
    };
    if (const SaturationBounds* bound = interval_bounds<48>(saturation_bounds, saturation_bounds_first, p)) {
        // Below 16 MPa: below every saturated liquid of the interval is Region 1, above every
        // saturated vapour Region 2, as the comparisons below would find.
        if (x < (enthalpy ? bound->h_liquid : bound->s_liquid)) return in(Region::region1);
        if (x > (enthalpy ? bound->h_vapour : bound->s_vapour)) return in(Region::region2);
    }
    double x_liquid = 0, x_vapour = 0;
    if (p <= p_critical) {
        // The saturated states of the property driver: Regions 1 and 2 at Tsat up to 623.15 K,
        // the two sides of Region 3 above it, so that the band is the real two-phase region.
        IF97_TRY(T_s, Tsat97(p));
        found.T_saturation = T_s;
        IF97_TRY(liquid, evaluate_Tp(key, T_s, p, Side::liquid));
        x_liquid = found.x_liquid = liquid;
        // Below the saturated liquid the state is not two-phase, and nothing below asks for the
        // vapour's value: it is computed only where it decides.
        if (x < x_liquid) {
            if (p <= p_623) return in(Region::region1);
        } else {
            IF97_TRY(vapour, evaluate_Tp(key, T_s, p, Side::vapour));
            x_vapour = found.x_vapour = vapour;
            if (x <= x_vapour) return in(Region::two_phase);
        }
    }
    if (p <= p_623) {
        if (x <= x_liquid) return in(Region::region1);
        if (x >= x_vapour) return in(Region::region2);
        return in(Region::two_phase);
    }
    if (x <= gibbs(liquid_623, key, p)) return in(Region::region1);
    if (x >= gibbs(region2, key, b23_temperature(p), p)) return in(Region::region2);
    return in(Region::region3);
}

bool may_be_two_phase(double p, double x, InputKind kind) {
    if (!(p >= p_minimum && p <= p_623)) return false;
    const SaturationBounds* bound = interval_bounds<48>(saturation_bounds, saturation_bounds_first, p);
    if (bound == nullptr) return true;
    const bool enthalpy = kind == InputKind::enthalpy;
    return !(x < (enthalpy ? bound->h_liquid : bound->s_liquid)) &&
           !(x > (enthalpy ? bound->h_vapour : bound->s_vapour));
}

Result<BackwardTemperature> backward_T_and_region(double p, double x, InputKind kind) {
    using namespace equations;
    const bool enthalpy = kind == InputKind::enthalpy;
    IF97_TRY(choice, region_pX(p, x, kind));
    const TemperatureEquation* chosen = nullptr;
    switch (choice.region) {
        case Region::region1: chosen = enthalpy ? &Region1H : &Region1S; break;
        case Region::region2:
            if (p <= p_2ab)
                chosen = enthalpy ? &Region2aH : &Region2aS;
            else if (enthalpy)
                // Below 4.5257578905948 MPa, where h2bc_p is undefined, subregion 2c does not reach.
                chosen = !h2bc_defined(p) || x >= h2bc_p(p) ? &Region2bH : &Region2cH;
            else
                chosen = x >= s_2bc ? &Region2bS : &Region2cS;
            break;
        case Region::region3:
            if (enthalpy)
                chosen = x <= h3ab_p(p) ? &Region3aH : &Region3bH;
            else
                chosen = x <= s_critical ? &Region3aS : &Region3bS;
            break;
        default: return BackwardTemperature{choice.T_saturation, choice};  // two-phase: Tsat, found already
    }
    return BackwardTemperature{temperature_px(*chosen, p, x), choice};
}

Result<double> backward_T_pX(double p, double x, InputKind kind) {
    IF97_TRY(backward, backward_T_and_region(p, x, kind));
    return backward.T;
}

}  // namespace IF97::Backwards
