// Two-phase mixtures: properties from pressure and quality, quality from pressure and a property.
#include <gtest/gtest.h>

#include <cmath>

#include "if97/catalogue/functions.hpp"
#include "if97/catalogue/quality.hpp"
#include "tests/test_support.hpp"

namespace {

using IF97::Mixture;
using if97_test::fails_with;
using if97_test::near_relative;
using if97_test::ok;

const char* const undetermined = "Quality cannot be determined for these inputs.";

// Quality 0 must give the saturated liquid and quality 1 the saturated vapour, within a few units
// in the last place. The pressures include both ends of the accepted range.
TEST(PropertyPQ, EndsAreTheSaturatedStates) {
    for (double p : {611.6560000000001, 1e5, 5e6, 18e6, 22064000.0}) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(near_relative(ok(IF97::hmass_pQ(p, 0)), ok(IF97::hliq_p(p)), 1e-15));
        EXPECT_TRUE(near_relative(ok(IF97::hmass_pQ(p, 1)), ok(IF97::hvap_p(p)), 1e-15));
        EXPECT_TRUE(near_relative(ok(IF97::smass_pQ(p, 1)), ok(IF97::svap_p(p)), 1e-15));
        EXPECT_TRUE(near_relative(ok(IF97::umass_pQ(p, 0)), ok(IF97::uliq_p(p)), 1e-15));
        EXPECT_TRUE(near_relative(ok(IF97::rhomass_pQ(p, 0)), ok(IF97::rholiq_p(p)), 1e-15));
        EXPECT_TRUE(near_relative(ok(IF97::rhomass_pQ(p, 1)), ok(IF97::rhovap_p(p)), 1e-15));
        // Volumes mix linearly by mass and densities do not: at Q = 0.3 the vapour's volume weighs
        // 0.3 and the liquid's 0.7.
        const double v = 0.3 / ok(IF97::rhovap_p(p)) + 0.7 / ok(IF97::rholiq_p(p));
        EXPECT_TRUE(near_relative(ok(IF97::v_pQ(p, 0.3)), v, 1e-15));
        EXPECT_TRUE(near_relative(ok(IF97::v_pQ(p, 0.3)) * ok(IF97::rhomass_pQ(p, 0.3)), 1.0, 1e-15));
    }
}

// The values lie just outside the limits, so even -1e-300 is refused as a quality. The last row
// breaks both rules, and its message shows which check comes first.
TEST(PropertyPQ, ErrorsInTheirOrder) {
    const struct {
        Mixture property;
        double p, Q;
        const char* error;
    } cases[] = {
        {Mixture::enthalpy, 1e6, 1.0000001, "Quality out of range"},
        {Mixture::enthalpy, 1e6, -1e-300, "Quality out of range"},
        {Mixture::enthalpy, 611.5, 0.5, "Pressure out of range"},
        {Mixture::enthalpy, 22064000.5, 0.5, "Pressure out of range"},
        {Mixture::density, 611.5, 2, "Pressure out of range"},  // the pressure is checked first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p << " Pa, Q " << c.Q);
        EXPECT_TRUE(fails_with(IF97::property_pQ(c.property, c.p, c.Q), c.error));
    }
}

// The quality of the mixture at Q, from each property, is Q again.
TEST(QualityPX, InsideTheBandAndClampedOutside) {
    // Each entry makes its round trip while the table is built, from Q to the property and back;
    // the loop only compares the outcome.
    const double p = 1e6;
    const struct {
        const char* what;
        double Q, back, tolerance;
    } cases[] = {
        {"h", 0.25, ok(IF97::Q_phmass(p, ok(IF97::hmass_pQ(p, 0.25)))), 1e-13},
        {"s", 0.6, ok(IF97::Q_psmass(p, ok(IF97::smass_pQ(p, 0.6)))), 1e-13},
        {"u", 0.9, ok(IF97::Q_pumass(p, ok(IF97::umass_pQ(p, 0.9)))), 1e-13},
        {"rho", 0.4, ok(IF97::Q_prhomass(p, ok(IF97::rhomass_pQ(p, 0.4)))), 1e-12},
    };
    for (const auto& c : cases) EXPECT_TRUE(near_relative(c.back, c.Q, c.tolerance)) << c.what;
    // The heat of vaporisation at 1 MPa is about 2.0e6 J/kg, so 1000 J/kg below the liquid would
    // be a quality near -0.0005 without the clamp.
    EXPECT_EQ(ok(IF97::Q_phmass(p, ok(IF97::hliq_p(p)) - 1000)), 0.0);
    EXPECT_EQ(ok(IF97::Q_phmass(p, ok(IF97::hvap_p(p)) + 1000)), 1.0);
    const double v = 0.05;
    // The volume 0.05 m³/kg is the density 20 kg/m³, inside the two-phase band at 1 MPa (quality
    // about 0.25), so the two calls are compared on a value that is not clamped.
    EXPECT_EQ(ok(IF97::Q_pv(p, v)), ok(IF97::Q_prhomass(p, 1 / v)));
}

TEST(QualityPX, BelowTheTriplePointAndAboveTheCriticalPressure) {
    // 611.5 Pa is refused by property_pQ but accepted here, with quality 0 whatever the property.
    // The huge 1e9 would be far on the vapour side for enthalpy, so the pressure decides and not
    // the value.
    for (Mixture kind : {Mixture::density, Mixture::enthalpy, Mixture::entropy, Mixture::internal_energy})
        EXPECT_EQ(ok(IF97::quality_pX(611.5, 1e9, kind)), 0.0);
    EXPECT_TRUE(fails_with(IF97::Q_phmass(611.0, 1e5), "Pressure out of range"));
    // One pascal above the upper limit of 100 MPa.
    EXPECT_TRUE(fails_with(IF97::Q_phmass(100000001, 1e5), "Pressure out of range"));
    // Above the critical pressure: a liquid is quality 0, a supercritical fluid has none.
    EXPECT_EQ(ok(IF97::Q_phmass(25e6, ok(IF97::hmass_Tp(600, 25e6)))), 0.0);
    // 600 K is below the critical temperature, so the state counts as liquid; 700 K in the next
    // check is above it.
    EXPECT_EQ(ok(IF97::Q_psmass(25e6, ok(IF97::smass_Tp(600, 25e6)))), 0.0);
    EXPECT_TRUE(fails_with(IF97::Q_phmass(25e6, ok(IF97::hmass_Tp(700, 25e6))),
                           "Quality not defined in supercritical region."));
    // Above the critical pressure enthalpy and entropy still lead to an answer, while internal
    // energy and density end in this error.
    EXPECT_TRUE(fails_with(IF97::Q_pumass(25e6, 1e6), undetermined));
    EXPECT_TRUE(fails_with(IF97::Q_prhomass(25e6, 500), undetermined));
    // The critical pressure itself takes the saturated branch.
    const double q = ok(IF97::Q_phmass(22064000, 2.0e6));
    // Only the range is checked, as liquid and vapour meet at this pressure; a NaN would fail both
    // comparisons.
    EXPECT_GE(q, 0.0);
    EXPECT_LE(q, 1.0);
}

}  // namespace
