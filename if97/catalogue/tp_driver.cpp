/*
 * Places a (T, p) state in a region by temperature band, saturation pressure and the Region 2/3
 * boundary, then evaluates a property with that region's equation. evaluate_Tp does both steps for
 * one point; for four points, the class from lane_region_Tp is what evaluate_Tp_four expects.
 * Failures travel as Result values through IF97_TRY.
 */
#include "if97/catalogue/tp_driver.hpp"

#include "if97/industrial/boundaries/boundary23.hpp"
#include "if97/common/constants.hpp"
#include "if97/industrial/regions/gibbs.hpp"
#include "if97/industrial/regions/helmholtz.hpp"
#include "if97/numeric/interval_bounds.hpp"
#include "if97/industrial/region3_backwards/subregion_choice.hpp"
#include "if97/industrial/region3_backwards/subregions.hpp"
#include "if97/industrial/saturation/saturation.hpp"
#include "if97/industrial/transport/transport.hpp"

namespace IF97 {

namespace {

// Bounds of psat97 over intervals of temperature from 273.15 K to 623.15 K: a pressure above the
// upper bound is in Region 1, below the lower in Region 2, without psat97 itself.
struct PsatBounds {
    double low, high;
};
#include "if97/catalogue/psat_bounds.inc"

}  // namespace

Result<Region> region_Tp(double T, double p) {
    if (T > T_region5_maximum) return Error::temperature_out_of_range;
    // A negative pressure or one that is not a number lies outside every region (-0 counts as 0).
    if (T >= T_minimum && !(p >= 0)) return Error::pressure_out_of_range;
    // The bands are tested from the top down, so each needs only its lower limit. The pressure
    // limit changes here: 60 MPa is accepted at 1000 K but is an error at 1200 K.
    if (T > T_maximum) {
        if (p <= p_region5_maximum) return Region::region5;
        return Error::pressure_out_of_range;
    }
    if (T > T_623) {
        if (p > p_maximum) return Error::pressure_out_of_range;
        if (p < p_region3_threshold) return Region::region2;  // slightly above b23_pressure(623.15)
        if (p > b23_pressure(T)) return Region::region3;
        return Region::region2;
    }
    if (T >= T_minimum) {
        if (p > p_maximum) return Error::pressure_out_of_range;
        // Without a bound, or with p between or equal to the bounds, psat97 decides, so an exact
        // match can still become two_phase.
        if (const PsatBounds* bound = interval_bounds<44>(psat_bounds, psat_bounds_first, T)) {
            if (p > bound->high) return Region::region1;
            if (p < bound->low) return Region::region2;
        }
        IF97_TRY(ps, psat97(T));
        if (p > ps) return Region::region1;
        if (p < ps) return Region::region2;
        return Region::two_phase;
    }
    // A temperature that is not a number also ends here, since every comparison above is false for
    // it.
    return Error::temperature_out_of_range;
}

namespace {

// `property` of a Gibbs region at (T, p): the equation's for the thermodynamic properties, and the
// transport properties from what it gives.
double gibbs_property(const GibbsRegion& g, Property property, double T, double p) {
    switch (property) {
        case Property::viscosity: return viscosity(T, gibbs(g, Property::density, T, p));
        case Property::conductivity: {
            const ConductivityInputs in = gibbs_conductivity_inputs(g, T, p);
            return conductivity(T, in.rho, in.cp, in.cv, in.drhodp);
        }
        default: return gibbs(g, property, T, p);
    }
}

}  // namespace

Result<double> region3_Tp(Property property, double T, double p, Side side) {
    using namespace Region3Backwards;
    IF97_TRY(subregion, choose_subregion(T, p));
    // `side` changes only the subregion whose volume equation is used; T and p stay as given.
    const double rho = 1 / subregion_volume(adjust_subregion_for_side(side, p, subregion), T, p);
    switch (property) {
        case Property::viscosity: return viscosity(T, rho);
        case Property::conductivity: {
            const HelmholtzInputs in = helmholtz_conductivity_inputs(T, rho);
            return conductivity(T, rho, in.cp, in.cv, in.drhodp);
        }
        default: return helmholtz(property, T, rho);
    }
}

int lane_region_Tp(double T, double p) {
    const Result<Region> region = region_Tp(T, p);
    // Class 0 makes evaluate_Tp_four decline, which leaves the error for evaluate_Tp to report.
    if (!region.ok()) return 0;
    return region.value() == Region::region1 ? 1 : region.value() == Region::region2 ? 2 : 0;
}

bool evaluate_Tp_four(Property property, int region, const double* T, const double* p, double* out) {
    // Needed before the choice below, which would take any class other than 1 as Region 2.
    if (region != 1 && region != 2) return false;
    return gibbs_four(region == 1 ? region1 : region2, property, T, p, out);
}

Result<double> evaluate_Tp(Property property, double T, double p, Side side) {
    IF97_TRY(region, region_Tp(T, p));
    switch (region) {
        // A requested side overrides the region found, so a pressure that rounding put just across
        // the saturation line still gets the phase asked for.
        case Region::region1: return gibbs_property(side == Side::vapour ? region2 : region1, property, T, p);
        case Region::region2: return gibbs_property(side == Side::liquid ? region1 : region2, property, T, p);
        case Region::region3: return region3_Tp(property, T, p, side);
        case Region::two_phase:
            if (side == Side::liquid) return gibbs_property(region1, property, T, p);
            if (side == Side::vapour) return gibbs_property(region2, property, T, p);
            return Error::region4_from_Tp;
        // Leaves the switch for the final return; `side` has no effect in Region 5.
        case Region::region5: break;
    }
    return gibbs_property(region5, property, T, p);
}

}  // namespace IF97
