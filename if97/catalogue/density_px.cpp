#include "if97/catalogue/density_px.hpp"

#include "if97/catalogue/region_px.hpp"
#include "if97/common/constants.hpp"
#include "if97/catalogue/tp_driver.hpp"

namespace IF97::Backwards {

Result<double> density_pX(double p, double x, InputKind kind) {
    IF97_TRY(backward, backward_T_and_region(p, x, kind));
    const PXRegion& choice = backward.choice;
    const double T = backward.T;
    if (choice.region != Region::two_phase) {
        // The backward temperature of an accepted state can lie a little outside the range of
        // the forward equations (273.1286 K for liquid at 273.15 K and 1 bar); the density is
        // evaluated at it held within that range, on the side of the saturation line the region
        // choice found.
        const double T_forward = T < T_minimum ? T_minimum : T > T_maximum ? T_maximum : T;
        return evaluate_Tp(Property::density, T_forward, p, choice.side);
    }
    // Mixed between the saturated states of the property driver, the bounds of the band in which
    // the region choice found the state (and which it computed, at Tsat).
    const double T_s = choice.T_saturation;
    IF97_TRY(rho_liquid, evaluate_Tp(Property::density, T_s, p, Side::liquid));
    IF97_TRY(rho_vapour, evaluate_Tp(Property::density, T_s, p, Side::vapour));
    const double v_liquid = 1 / rho_liquid;
    const double v_vapour = 1 / rho_vapour;
    const double v = (x - choice.x_liquid) * (v_vapour - v_liquid) / (choice.x_vapour - choice.x_liquid) + v_liquid;
    return 1 / v;
}

}  // namespace IF97::Backwards
