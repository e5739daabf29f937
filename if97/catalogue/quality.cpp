#include "if97/catalogue/quality.hpp"

#include <cmath>
#include <limits>

#include "if97/catalogue/region_px.hpp"
#include "if97/common/constants.hpp"
#include "if97/industrial/saturation/saturation.hpp"
#include "if97/catalogue/tp_driver.hpp"

namespace IF97 {

namespace {

struct SaturatedPair {
    double liquid;
    double vapour;
};

Property property_of(Mixture mixture) {
    switch (mixture) {
        case Mixture::density: return Property::density;
        case Mixture::enthalpy: return Property::enthalpy;
        case Mixture::entropy: return Property::entropy;
        case Mixture::internal_energy: break;
    }
    return Property::internal_energy;
}

// The saturated-liquid and saturated-vapour values of `property` at p, in that order.
Result<SaturatedPair> saturated(Property property, double p) {
    IF97_TRY(T_s, Tsat97(p));
    IF97_TRY(liquid, evaluate_Tp(property, T_s, p, Side::liquid));
    IF97_TRY(vapour, evaluate_Tp(property, T_s, p, Side::vapour));
    return SaturatedPair{liquid, vapour};
}

// A second input that is not a number has no quality, whatever the pressure; nor has a density
// that is not a positive finite number (Q_pv passes 1/v, so the same holds for a volume).
Error check_second_input(double x, Mixture property) {
    switch (property) {
        case Mixture::enthalpy: return std::isnan(x) ? Error::enthalpy_out_of_range : Error::none;
        case Mixture::entropy: return std::isnan(x) ? Error::entropy_out_of_range : Error::none;
        case Mixture::density:
            return x > 0 && x <= std::numeric_limits<double>::max() ? Error::none : Error::quality_undetermined;
        case Mixture::internal_energy: break;
    }
    return std::isnan(x) ? Error::quality_undetermined : Error::none;
}

}  // namespace

Result<double> property_pQ(Mixture property, double p, double Q) {
    // Written so that a pressure or quality that is not a number fails the range tests too.
    if (!(p >= p_triple && p <= p_critical)) return Error::pressure_out_of_range;
    if (!(Q >= 0 && Q <= 1)) return Error::quality_out_of_range;
    IF97_TRY(x, saturated(property_of(property), p));
    if (property == Mixture::density) {
        const double v_liquid = 1 / x.liquid;
        const double v_vapour = 1 / x.vapour;
        return 1 / (Q * v_vapour + (1 - Q) * v_liquid);
    }
    return Q * x.vapour + (1 - Q) * x.liquid;
}

Result<double> quality_pX(double p, double x, Mixture property) {
    if (!(p >= p_minimum && p <= p_maximum)) return Error::pressure_out_of_range;
    const Error input = check_second_input(x, property);
    if (input != Error::none) return input;
    if (p < p_triple) return 0.0;
    if (p > p_critical) {
        if (property != Mixture::enthalpy && property != Mixture::entropy) return Error::quality_undetermined;
        const InputKind kind = property == Mixture::enthalpy ? InputKind::enthalpy : InputKind::entropy;
        IF97_TRY(T, Backwards::backward_T_pX(p, x, kind));
        // Below the critical temperature a state above the critical pressure is a compressed liquid.
        if (T < T_critical) return 0.0;
        return Error::quality_supercritical;
    }
    double q = 0;
    IF97_TRY(value, saturated(property_of(property), p));
    if (property == Mixture::density) {
        const double v_liquid = 1 / value.liquid;
        const double v_vapour = 1 / value.vapour;
        const double v = 1 / x;
        q = (v - v_liquid) / (v_vapour - v_liquid);
    } else {
        q = (x - value.liquid) / (value.vapour - value.liquid);
    }
    if (q < 0) q = 0;
    if (q > 1) return 1.0;
    return q;
}

}  // namespace IF97
