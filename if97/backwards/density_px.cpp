#include "if97/backwards/density_px.hpp"

#include "if97/backwards/temperature_px.hpp"
#include "if97/constants.hpp"
#include "if97/saturation.hpp"
#include "if97/tp_driver.hpp"

namespace IF97::Backwards {

namespace {

// The side of the saturation line on which the region found for (p, x) lies. The backward
// temperature of a state just off the saturation line can land a few mK on the other side of
// it; evaluating with this side keeps a compressed liquid liquid and a vapour vapour.
Side side_of(Region region, double p, double x, InputKind kind) {
    switch (region) {
        case Region::region1: return Side::liquid;
        case Region::region2: return Side::vapour;
        default:
            if (p > p_critical) return Side::none;
            if (kind == InputKind::enthalpy) return x <= h3ab_p(p) ? Side::liquid : Side::vapour;
            return x <= s_critical ? Side::liquid : Side::vapour;
    }
}

}  // namespace

Result<double> density_pX(double p, double x, InputKind kind) {
    // The region choice is a pure function of (p, x, kind): the region the backward temperature
    // was found in is the one a second region_pX would give.
    IF97_TRY(backward, backward_T_and_region(p, x, kind));
    const double T = backward.T;
    if (backward.region != Region::two_phase) {
        // The backward temperature of an accepted state can lie a little outside the range of
        // the forward equations (273.1286 K for liquid at 273.15 K and 1 bar); the density is
        // evaluated at it held within that range.
        const double T_forward = T < T_minimum ? T_minimum : T > T_maximum ? T_maximum : T;
        return evaluate_Tp(Property::density, T_forward, p, side_of(backward.region, p, x, kind));
    }
    // Mixed between the saturated states of the property driver, the bounds of the band in which
    // region_pX found the state.
    const Property key = kind == InputKind::enthalpy ? Property::enthalpy : Property::entropy;
    IF97_TRY(T_s, Tsat97(p));
    IF97_TRY(x_liquid, evaluate_Tp(key, T_s, p, Side::liquid));
    IF97_TRY(x_vapour, evaluate_Tp(key, T_s, p, Side::vapour));
    IF97_TRY(rho_liquid, evaluate_Tp(Property::density, T_s, p, Side::liquid));
    IF97_TRY(rho_vapour, evaluate_Tp(Property::density, T_s, p, Side::vapour));
    const double v_liquid = 1 / rho_liquid;
    const double v_vapour = 1 / rho_vapour;
    const double v = (x - x_liquid) * (v_vapour - v_liquid) / (x_vapour - x_liquid) + v_liquid;
    return 1 / v;
}

}  // namespace IF97::Backwards
