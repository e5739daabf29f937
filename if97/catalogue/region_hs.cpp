/*
 * Places a state given by enthalpy and entropy in a region of the (h,s) plane and derives its
 * pressure or temperature from that. backward_hs starts with region_hs, which checks s, then h
 * against hmax_s and hmin_s, and only then walks the entropy bands. These bands are tested in
 * rising order of s, so each test relies on the earlier ones having returned.
 */
#include "if97/catalogue/region_hs.hpp"

#include "if97/catalogue/region_px.hpp"
#include "if97/industrial/boundaries/boundary23.hpp"
#include "if97/common/constants.hpp"
#include "if97/elementary/elementary.hpp"
#include "if97/industrial/saturation/saturation.hpp"
#include "if97/catalogue/tp_driver.hpp"

namespace IF97::Backwards {

namespace {

// c1 to c4 of the fit of the 1073.15 K isotherm that bounds the (h,s) domain from above.
constexpr double hmax_coefficients[] = {10064.5619394616, 194706.669580164, -467105.212810782, -33817.5262587035};

}  // namespace

using namespace equations;

Result<double> hmax_s(double s) {
    if (s < s_2_100MPa) {
        IF97_TRY(T, backward_T_pX(p_maximum, s, InputKind::entropy));
        return evaluate_Tp(Property::enthalpy, T, p_maximum, Side::none);
    }
    // The fit works in kJ: s = 7000 gives sigma = 7 and a sum of about 4050 kJ/kg, returned as
    // 4.05e6 J/kg.
    const double sigma = s / 1000;
    const auto& c = hmax_coefficients;
    return 1000 * (c[0] * elementary::log(sigma) + c[1] / sigma + c[2] / (sigma * sigma) + c[3]);
}

Result<double> hmin_s(double s) {
    // The slope, 2500910.44 / 9155.49, is about 273.16 K, the triple-point temperature, since dh =
    // T ds at constant pressure.
    if (s < s_vapour_triple) {
        // The straight line through the saturated liquid and vapour at the triple-point pressure.
        return ((s + 0.000409187776773977) * 2500910.4364554132) / 9155.492485697458 + 0.516837786577998;
    }
    IF97_TRY(T, backward_T_pX(p_minimum, s, InputKind::entropy));
    return evaluate_Tp(Property::enthalpy, T, p_minimum, Side::none);
}

Result<HSRegion> region_hs(double h, double s) {
    // Written so that an entropy or enthalpy that is not a number fails the range tests too.
    if (!(s >= 0 && s <= s_2_lowest)) return Error::entropy_out_of_range;
    IF97_TRY(h_max, hmax_s(s));
    if (!(h <= h_max)) return Error::enthalpy_out_of_range;
    IF97_TRY(h_min, hmin_s(s));
    if (!(h >= h_min)) return Error::enthalpy_out_of_range;
    const auto below_saturation = [h, s]() { return h < hsat_s(s).value(); };  // s is in range there
    if (s <= s_liquid_623) {
        if (below_saturation()) return HSRegion::two_phase;
        if (s < s_B13_low) return HSRegion::region1;
        if (h < enthalpy_s(Boundary13HS, s)) return HSRegion::region1;
        return HSRegion::region3a;
    }
    if (s <= s_critical) return below_saturation() ? HSRegion::two_phase : HSRegion::region3a;
    if (s <= s_B23_low) return below_saturation() ? HSRegion::two_phase : HSRegion::region3b;
    if (s <= s_B23_high) {
        if (below_saturation()) return HSRegion::two_phase;
        if (h < h_B23_low) return HSRegion::region3b;
        if (h > h_B23_high) return HSRegion::region2c;
        // Between the two enthalpy limits the boundary curve itself decides: its temperature for
        // (h, s) gives its pressure, and a state whose Region 2c pressure lies above that belongs
        // to Region 3.
        const double T_b = temperature_hs(Boundary23HS, h, s);
        const double p_b = b23_pressure(T_b);
        const double p = pressure_hs(Region2cHS, h, s);
        return p > p_b ? HSRegion::region3b : HSRegion::region2c;
    }
    if (s <= s_2bc) return below_saturation() ? HSRegion::two_phase : HSRegion::region2c;
    if (s < s_vapour_triple) {
        if (below_saturation()) return HSRegion::two_phase;
        if (h > h2ab_s(s)) return HSRegion::region2b;
        return HSRegion::region2a;
    }
    return HSRegion::region2a;
}

Result<double> backward_hs(HSOutput output, double h, double s) {
    IF97_TRY(region, region_hs(h, s));
    if (region == HSRegion::two_phase) {
        if (!(s >= s_vapour_623)) return Error::entropy_out_of_range;
        const double T = temperature_hs(Region4HS, h, s);
        if (output == HSOutput::pressure) return psat97(T);
        return T;
    }
    // Indexed by the HSRegion value, so the order must match the enum: region2c is 3 and picks
    // Region2cHS. two_phase has no entry and must have returned above.
    const HSEquation* const pressure_equations[] = {&Region1HS,  &Region2aHS, &Region2bHS,
                                                    &Region2cHS, &Region3aHS, &Region3bHS};
    const double p = pressure_hs(*pressure_equations[static_cast<int>(region)], h, s);
    if (output == HSOutput::pressure) return p;
    // Here s enters only through p; the region is chosen again in the (p,h) plane.
    return backward_T_pX(p, h, InputKind::enthalpy);
}

}  // namespace IF97::Backwards
