/*
 * Converts between vapour quality and mixture density, enthalpy, entropy or internal energy at a
 * given pressure. Both directions get the two saturated end values from one helper and treat the
 * mixture as a straight line between them in a per-mass quantity, so density goes through its
 * reciprocal. The one-line functions at the end fix the key, and those for specific volume convert
 * to or from density.
 */
#include "if97/two_phase/quality.hpp"

#include <cmath>
#include <limits>

#include "if97/backwards/temperature_px.hpp"
#include "if97/constants.hpp"
#include "if97/errors.hpp"
#include "if97/properties.hpp"
#include "if97/region_choice.hpp"

namespace IF97 {

namespace {

struct SaturatedPair {
    double liquid;
    double vapour;
};

// The saturated-liquid and saturated-vapour values of key at p, in that order.
SaturatedPair saturated(std::int32_t key, double p) {
    // Both phases share this temperature and pressure, so only the side argument tells the two
    // calls apart.
    const double liquid = evaluate_Tp(key, Tsat97(p), p, side_liquid);
    const double vapour = evaluate_Tp(key, Tsat97(p), p, side_vapour);
    return {liquid, vapour};
}

// A second input that is not a number has no quality, whatever the pressure; nor has a density
// that is not a positive finite number (Q_pv passes 1/v, so the same holds for a volume).
void check_second_input(double x, std::int32_t key) {
    switch (key) {
        case key_hmass:
            if (std::isnan(x)) errors::raise_out_of_range(errors::enthalpy_out_of_range);
            break;
        case key_smass:
            if (std::isnan(x)) errors::raise_out_of_range(errors::entropy_out_of_range);
            break;
        case key_rhomass:
            // The negated test also catches NaN, which fails every comparison; the upper bound
            // shuts out infinity.
            if (!(x > 0 && x <= std::numeric_limits<double>::max()))
                errors::raise_invalid_argument(errors::quality_undetermined);
            break;
        default:
            if (std::isnan(x)) errors::raise_invalid_argument(errors::quality_undetermined);
            break;
    }
}

}  // namespace

double property_pQ(std::int32_t key, double p, double Q) {
    // Written so that a pressure or quality that is not a number fails the range tests too.
    if (!(p >= p_triple && p <= p_critical)) errors::raise_out_of_range(errors::pressure_out_of_range);
    if (!(Q >= 0 && Q <= 1)) errors::raise_out_of_range(errors::quality_out_of_range);
    switch (static_cast<std::uint32_t>(key)) {
        case key_rhomass: {
            const SaturatedPair rho = saturated(key_rhomass, p);
            const double v_liquid = 1 / rho.liquid;
            const double v_vapour = 1 / rho.vapour;
            // Volumes add by mass fraction, densities do not: with densities 1000 and 5 and Q =
            // 0.5 the mean volume is 0.1005, giving about 9.95, where averaging the densities
            // would give 502.5.
            return 1 / (Q * v_vapour + (1 - Q) * v_liquid);
        }
        case key_hmass:
        case key_smass:
        case key_umass: {
            const SaturatedPair x = saturated(key, p);
            return Q * x.vapour + (1 - Q) * x.liquid;
        }
        default: errors::raise_invalid_argument(errors::mixture_undefined);
    }
}

double quality_pX(double p, double x, std::int32_t key) {
    // Wider than the range of property_pQ, because pressures off the saturation line are answered
    // by the branches below.
    if (!(p >= p_minimum && p <= p_maximum)) errors::raise_out_of_range(errors::pressure_out_of_range);
    check_second_input(x, key);
    if (p < p_triple) return 0;
    if (p > p_critical) {
        // Density and internal energy stop here, so the backward equation is called with enthalpy
        // or entropy only.
        if (key != key_hmass && key != key_smass) errors::raise_invalid_argument(errors::quality_undetermined);
        const double T = Backwards::backward_T_pX(p, x, key);
        // Below the critical temperature a state above the critical pressure is a compressed liquid.
        if (T < T_critical) return 0;
        errors::raise_invalid_argument(errors::quality_supercritical);
    }
    // From here p lies between the triple-point and critical pressures, both included, as Tsat97
    // needs for a saturated pair.
    double q = 0;
    switch (static_cast<std::uint32_t>(key)) {
        case key_rhomass: {
            const SaturatedPair rho = saturated(key_rhomass, p);
            const double v_liquid = 1 / rho.liquid;
            const double v_vapour = 1 / rho.vapour;
            const double v = 1 / x;
            // Inverts the volume mixing of property_pQ: with saturated densities 1000 and 5, x = 8
            // gives v = 0.125 and q = 0.124 / 0.199, about 0.62.
            q = (v - v_liquid) / (v_vapour - v_liquid);
            break;
        }
        case key_hmass:
        case key_smass:
        case key_umass: {
            const SaturatedPair value = saturated(key, p);
            // With end values 400 and 2800, x = 1000 gives 600 / 2400 = 0.25.
            q = (x - value.liquid) / (value.vapour - value.liquid);
            break;
        }
        default: errors::raise_invalid_argument(errors::quality_undetermined);
    }
    // A state outside the two-phase range takes the nearer end: with the same end values, 300
    // gives -0.04 and so 0, and 3000 gives 1.08 and so 1.
    if (q < 0) q = 0;
    if (q > 1) return 1;
    return q;
}

double hmass_pQ(double p, double Q) { return property_pQ(key_hmass, p, Q); }
double umass_pQ(double p, double Q) { return property_pQ(key_umass, p, Q); }
double smass_pQ(double p, double Q) { return property_pQ(key_smass, p, Q); }
double rhomass_pQ(double p, double Q) { return property_pQ(key_rhomass, p, Q); }
double v_pQ(double p, double Q) { return 1 / property_pQ(key_rhomass, p, Q); }
double Q_phmass(double p, double h) { return quality_pX(p, h, key_hmass); }
double Q_pumass(double p, double u) { return quality_pX(p, u, key_umass); }
double Q_psmass(double p, double s) { return quality_pX(p, s, key_smass); }
double Q_prhomass(double p, double rho) { return quality_pX(p, rho, key_rhomass); }
// A zero or infinite v becomes an infinite or zero density, which check_second_input rejects.
double Q_pv(double p, double v) { return quality_pX(p, 1 / v, key_rhomass); }

}  // namespace IF97
