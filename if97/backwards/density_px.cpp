#include "if97/backwards/density_px.hpp"

#include "if97/backwards/temperature_px.hpp"
#include "if97/constants.hpp"
#include "if97/gibbs_regions.hpp"
#include "if97/properties.hpp"
#include "if97/region_choice.hpp"

namespace IF97::Backwards {

namespace {

// The side of the saturation line on which the region found for (p, x) lies. The backward
// temperature of a state just off the saturation line can land a few mK on the other side of
// it; evaluating with this side keeps a compressed liquid liquid and a vapour vapour.
std::int32_t side_of(std::int32_t code, double p, double x, std::int32_t key) {
    switch (code) {
        case region_1: return side_liquid;
        case region_2: return side_vapour;
        default:
            if (p > p_critical) return side_none;
            if (key == key_hmass) return x <= h3ab_p(p) ? side_liquid : side_vapour;
            return x <= 4412.02148223476 ? side_liquid : side_vapour;
    }
}

}  // namespace

double density_pX(double p, double x, std::int32_t key) {
    // The region choice is a pure function of (p, x, key): the code the backward temperature was
    // found in is the code a second region_pX would give.
    const BackwardTemperature backward = backward_T_and_region(p, x, key);
    const double T = backward.T;
    const std::int32_t code = backward.code;
    if (code != region_4) {
        // The backward temperature of an accepted state can lie a little outside the range of
        // the forward equations (273.1286 K for liquid at 273.15 K and 1 bar); the density is
        // evaluated at it held within that range.
        const double T_forward = T < T_minimum ? T_minimum : T > T_maximum ? T_maximum : T;
        return evaluate_Tp(key_rhomass, T_forward, p, side_of(code, p, x, key));
    }
    // Mixed between the saturated states of the property driver, the bounds of the band in which
    // region_pX found the state.
    const double T_s = Tsat97(p);
    const double x_liquid = evaluate_Tp(key, T_s, p, side_liquid);
    const double x_vapour = evaluate_Tp(key, T_s, p, side_vapour);
    const double v_liquid = 1 / evaluate_Tp(key_rhomass, T_s, p, side_liquid);
    const double v_vapour = 1 / evaluate_Tp(key_rhomass, T_s, p, side_vapour);
    const double v = (x - x_liquid) * (v_vapour - v_liquid) / (x_vapour - x_liquid) + v_liquid;
    return 1 / v;
}

}  // namespace IF97::Backwards

namespace IF97 {

double rhomass_phmass(double p, double h) { return Backwards::density_pX(p, h, key_hmass); }
double rhomass_psmass(double p, double s) { return Backwards::density_pX(p, s, key_smass); }

}  // namespace IF97
