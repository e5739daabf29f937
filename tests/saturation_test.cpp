// The saturation line and the surface tension: [R7-97] Tables 35 and 36, [R1-76].
#include <gtest/gtest.h>

#include <cmath>

#include "if97/functions.hpp"
#include "if97/saturation.hpp"
#include "tests/test_support.hpp"

namespace {

using if97_test::near_relative;
using if97_test::fails_with;
using if97_test::ok;
using if97_test::succeeds;

TEST(Saturation, ReferenceValues) {
    const struct {
        const char* what;
        double actual, expected;  // expected as quoted, to 9 to 13 significant digits
    } cases[] = {
        {"psat97(300)", ok(IF97::psat97(300)), 3536.58941301},
        {"psat97(500)", ok(IF97::psat97(500)), 2638897.75627},
        {"psat97(600)", ok(IF97::psat97(600)), 12344314.6},
        {"Tsat97(1e5)", ok(IF97::Tsat97(1e5)), 372.755918611},
        {"Tsat97(1e6)", ok(IF97::Tsat97(1e6)), 453.035632391},
        {"Tsat97(1e7)", ok(IF97::Tsat97(1e7)), 584.149487999},
        {"psat97(273.15)", ok(IF97::psat97(273.15)), 611.212677},
        {"psat97(647.096)", ok(IF97::psat97(647.096)), 22064000.0003},
        {"Tsat97(611.213)", ok(IF97::Tsat97(611.213)), 273.1500073},
        {"Tsat97(22064000)", ok(IF97::Tsat97(22064000)), 647.0959999988},
        {"sigma97(300)", ok(IF97::sigma97(300)), 0.0716859625},
        {"sigma97(373.15)", ok(IF97::sigma97(373.15)), 0.0589118686},
    };
    for (const auto& c : cases) EXPECT_TRUE(near_relative(c.actual, c.expected, 5e-9)) << c.what;
    EXPECT_TRUE(near_relative(ok(IF97::psat97(300)), 3536.58941301, 5e-12));
    EXPECT_TRUE(near_relative(ok(IF97::Tsat97(1e5)), 372.755918611, 5e-12));
    EXPECT_EQ(ok(IF97::sigma97(647.096)), 0.0);
}

TEST(Saturation, RangeLimitsAcceptedAndOneStepBeyondRejected) {
    const char* temperature = "Temperature out of range";
    const char* pressure = "Pressure out of range";
    EXPECT_TRUE(succeeds(IF97::psat97(273.15)));
    EXPECT_TRUE(succeeds(IF97::psat97(647.096)));
    EXPECT_TRUE(succeeds(IF97::Tsat97(611.213)));
    EXPECT_TRUE(succeeds(IF97::Tsat97(22064000)));
    EXPECT_TRUE(succeeds(IF97::sigma97(248.16000000000003)));
    EXPECT_TRUE(succeeds(IF97::sigma97(260.0)));  // below the saturation line's own range
    EXPECT_TRUE(fails_with(IF97::psat97(273.1), temperature));
    EXPECT_TRUE(fails_with(IF97::psat97(647.1), temperature));
    EXPECT_TRUE(fails_with(IF97::psat97(std::nextafter(273.15, 0.0)), temperature));
    EXPECT_TRUE(fails_with(IF97::psat97(std::nextafter(647.096, 1e3)), temperature));
    EXPECT_TRUE(fails_with(IF97::Tsat97(611.2), pressure));
    EXPECT_TRUE(fails_with(IF97::Tsat97(22064000.1), pressure));
    EXPECT_TRUE(fails_with(IF97::Tsat97(std::nextafter(611.213, 0.0)), pressure));
    EXPECT_TRUE(fails_with(IF97::Tsat97(std::nextafter(22064000.0, 1e8)), pressure));
    EXPECT_TRUE(fails_with(IF97::sigma97(248.16), temperature));
    EXPECT_TRUE(fails_with(IF97::sigma97(std::nextafter(647.096, 1e3)), temperature));
}

TEST(Saturation, AcentricFactor) {
    EXPECT_TRUE(near_relative(IF97::get_Acentric(), 0.34436827856776, 1e-13));
}

// Eq. 31 is the exact inverse of Eq. 30: T -> psat -> Tsat returns T to rounding.
TEST(Saturation, BackwardEquationInvertsForwardOverTheWholeLine) {
    for (double T = 273.15; T <= 647.096; T += 0.5) {
        const double p = ok(IF97::psat97(T));
        if (p < 611.213 || p > 22064000) continue;
        EXPECT_TRUE(near_relative(ok(IF97::Tsat97(p)), T, 1e-11)) << "T " << T;
    }
}

// The saturation pressure rises with temperature along the whole line.
TEST(Saturation, PressureIncreasesMonotonically) {
    double previous = 0;
    for (double T = 273.15; T <= 647.096; T += 0.25) {
        const double p = ok(IF97::psat97(T));
        EXPECT_GT(p, previous) << "T " << T;
        previous = p;
    }
}

}  // namespace
