// Two-phase mixtures: properties from pressure and quality, quality from pressure and a property.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "if97/gibbs_regions.hpp"
#include "if97/properties.hpp"
#include "if97/two_phase/quality.hpp"
#include "tests/test_support.hpp"

namespace {

using if97_test::near_relative;
using if97_test::throws_with;

const char* const undetermined = "Quality cannot be determined for these inputs.";

TEST(PropertyPQ, EndsAreTheSaturatedStates) {
    for (double p : {611.6560000000001, 1e5, 5e6, 18e6, 22064000.0}) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(near_relative(IF97::hmass_pQ(p, 0), IF97::hliq_p(p), 1e-15));
        EXPECT_TRUE(near_relative(IF97::hmass_pQ(p, 1), IF97::hvap_p(p), 1e-15));
        EXPECT_TRUE(near_relative(IF97::smass_pQ(p, 1), IF97::svap_p(p), 1e-15));
        EXPECT_TRUE(near_relative(IF97::umass_pQ(p, 0), IF97::uliq_p(p), 1e-15));
        EXPECT_TRUE(near_relative(IF97::rhomass_pQ(p, 0), IF97::rholiq_p(p), 1e-15));
        EXPECT_TRUE(near_relative(IF97::rhomass_pQ(p, 1), IF97::rhovap_p(p), 1e-15));
        const double v = 0.3 / IF97::rhovap_p(p) + 0.7 / IF97::rholiq_p(p);
        EXPECT_TRUE(near_relative(IF97::v_pQ(p, 0.3), v, 1e-15));
        EXPECT_TRUE(near_relative(IF97::v_pQ(p, 0.3) * IF97::rhomass_pQ(p, 0.3), 1.0, 1e-15));
    }
}

TEST(PropertyPQ, ErrorsInTheirOrder) {
    EXPECT_TRUE(throws_with<std::out_of_range>([] { IF97::property_pQ(IF97::key_hmass, 1e6, 1.0000001); }, "Quality out of range"));
    EXPECT_TRUE(throws_with<std::out_of_range>([] { IF97::property_pQ(IF97::key_hmass, 1e6, -1e-300); }, "Quality out of range"));
    EXPECT_TRUE(throws_with<std::out_of_range>([] { IF97::property_pQ(IF97::key_hmass, 611.5, 0.5); }, "Pressure out of range"));
    EXPECT_TRUE(throws_with<std::out_of_range>([] { IF97::property_pQ(IF97::key_hmass, 22064000.5, 0.5); }, "Pressure out of range"));
    EXPECT_TRUE(throws_with<std::invalid_argument>([] { IF97::property_pQ(IF97::key_T, 1e6, 0.5); }, "Mixture property undefined"));
    EXPECT_TRUE(throws_with<std::invalid_argument>([] { IF97::property_pQ(6, 1e6, 0.5); }, "Mixture property undefined"));
    EXPECT_TRUE(throws_with<std::out_of_range>([] { IF97::property_pQ(IF97::key_T, 1e6, 2); }, "Quality out of range"));
}

TEST(QualityPX, InsideTheBandAndClampedOutside) {
    const double p = 1e6;
    const double h = IF97::hmass_pQ(p, 0.25);
    EXPECT_TRUE(near_relative(IF97::Q_phmass(p, h), 0.25, 1e-13));
    EXPECT_TRUE(near_relative(IF97::Q_psmass(p, IF97::smass_pQ(p, 0.6)), 0.6, 1e-13));
    EXPECT_TRUE(near_relative(IF97::Q_pumass(p, IF97::umass_pQ(p, 0.9)), 0.9, 1e-13));
    EXPECT_TRUE(near_relative(IF97::Q_prhomass(p, IF97::rhomass_pQ(p, 0.4)), 0.4, 1e-12));
    EXPECT_EQ(IF97::Q_phmass(p, IF97::hliq_p(p) - 1000), 0.0);
    EXPECT_EQ(IF97::Q_phmass(p, IF97::hvap_p(p) + 1000), 1.0);
    const double v = 0.05;
    EXPECT_EQ(IF97::Q_pv(p, v), IF97::Q_prhomass(p, 1 / v));
}

TEST(QualityPX, BelowTheTriplePointAndAboveTheCriticalPressure) {
    for (std::int32_t key : {0, 1, 2, 3, 4, 5, 11, 99}) EXPECT_EQ(IF97::quality_pX(611.5, 1e9, key), 0.0);
    EXPECT_TRUE(throws_with<std::out_of_range>([] { IF97::Q_phmass(611.0, 1e5); }, "Pressure out of range"));
    EXPECT_TRUE(throws_with<std::out_of_range>([] { IF97::Q_phmass(100000001, 1e5); }, "Pressure out of range"));
    // Above the critical pressure: a liquid is quality 0, a supercritical fluid has none.
    EXPECT_EQ(IF97::Q_phmass(25e6, IF97::hmass_Tp(600, 25e6)), 0.0);
    EXPECT_EQ(IF97::Q_psmass(25e6, IF97::smass_Tp(600, 25e6)), 0.0);
    EXPECT_TRUE(throws_with<std::invalid_argument>([] { IF97::Q_phmass(25e6, IF97::hmass_Tp(700, 25e6)); },
                                                   "Quality not defined in supercritical region."));
    EXPECT_TRUE(throws_with<std::invalid_argument>([] { IF97::Q_pumass(25e6, 1e6); }, undetermined));
    EXPECT_TRUE(throws_with<std::invalid_argument>([] { IF97::Q_prhomass(25e6, 500); }, undetermined));
    EXPECT_TRUE(throws_with<std::invalid_argument>([] { IF97::quality_pX(1e6, 300, IF97::key_T); }, undetermined));
    // The critical pressure itself takes the saturated branch.
    const double q = IF97::Q_phmass(22064000, 2.0e6);
    EXPECT_GE(q, 0.0);
    EXPECT_LE(q, 1.0);
}

}  // namespace
