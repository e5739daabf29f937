#include "if97/backwards/density_px.hpp"

#include "if97/backwards/temperature_px.hpp"
#include "if97/constants.hpp"
#include "if97/gibbs_regions.hpp"
#include "if97/properties.hpp"
#include "if97/region_choice.hpp"

namespace IF97::Backwards {

namespace {

struct DensityObjects {
    Region1 region1;
    Region2 region2;
};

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
    static const DensityObjects objects;
    // The region choice is a pure function of (p, x, key): the code the backward temperature was
    // found in is the code a second region_pX would give.
    const BackwardTemperature backward = backward_T_and_region(p, x, key);
    const double T = backward.T;
    const std::int32_t code = backward.code;
    if (code != region_4) return evaluate_Tp(key_rhomass, T, p, side_of(code, p, x, key));
    const double T_s = Tsat97(p);
    const double x_liquid = objects.region1.evaluate(key, T_s, p);
    const double x_vapour = objects.region2.evaluate(key, T_s, p);
    const double v_liquid = 1 / objects.region1.evaluate(key_rhomass, T_s, p);
    const double v_vapour = 1 / objects.region2.evaluate(key_rhomass, T_s, p);
    const double v = (x - x_liquid) * (v_vapour - v_liquid) / (x_vapour - x_liquid) + v_liquid;
    return 1 / v;
}

}  // namespace IF97::Backwards

namespace IF97 {

double rhomass_phmass(double p, double h) { return Backwards::density_pX(p, h, key_hmass); }
double rhomass_psmass(double p, double s) { return Backwards::density_pX(p, s, key_smass); }

}  // namespace IF97
