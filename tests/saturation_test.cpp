// The saturation line and the surface tension: [R7-97] Tables 35 and 36, [R1-76].
#include <gtest/gtest.h>

#include <cmath>

#include <cstring>
#include <random>
#include <vector>

#include "if97/catalogue/functions.hpp"
#include "if97/industrial/saturation/saturation.hpp"
#include "if97/industrial/saturation/saturation_lanes.hpp"
#include "tests/test_support.hpp"

namespace {

using if97_test::fails_with;
using if97_test::near_relative;
using if97_test::ok;
using if97_test::succeeds;

TEST(Saturation, ReferenceValues) {
    const struct {
        const char* what;
        double actual, expected;  // expected as quoted, to 9 to 13 significant digits
        double tolerance;         // half a unit of the last digit quoted
    } cases[] = {
        {"psat97(300)", ok(IF97::psat97(300)), 3536.58941301, 5e-12},
        {"psat97(500)", ok(IF97::psat97(500)), 2638897.75627, 5e-9},
        {"psat97(600)", ok(IF97::psat97(600)), 12344314.6, 5e-9},
        {"Tsat97(1e5)", ok(IF97::Tsat97(1e5)), 372.755918611, 5e-12},
        {"Tsat97(1e6)", ok(IF97::Tsat97(1e6)), 453.035632391, 5e-9},
        {"Tsat97(1e7)", ok(IF97::Tsat97(1e7)), 584.149487999, 5e-9},
        {"psat97(273.15)", ok(IF97::psat97(273.15)), 611.212677, 5e-9},
        {"psat97(647.096)", ok(IF97::psat97(647.096)), 22064000.0003, 5e-9},
        {"Tsat97(611.213)", ok(IF97::Tsat97(611.213)), 273.1500073, 5e-9},
        {"Tsat97(22064000)", ok(IF97::Tsat97(22064000)), 647.0959999988, 5e-9},
        {"sigma97(300)", ok(IF97::sigma97(300)), 0.0716859625, 5e-9},
        {"sigma97(373.15)", ok(IF97::sigma97(373.15)), 0.0589118686, 5e-9},
    };
    for (const auto& c : cases) EXPECT_TRUE(near_relative(c.actual, c.expected, c.tolerance)) << c.what;
    EXPECT_EQ(ok(IF97::sigma97(647.096)), 0.0);
}

// Each limit and a value beyond it: accepted, or the range's text.
TEST(Saturation, RangeLimitsAcceptedAndOneStepBeyondRejected) {
    enum Function { psat, Tsat, sigma };
    const char* temperature = "Temperature out of range";
    const char* pressure = "Pressure out of range";
    const struct {
        Function f;
        double x;
        const char* error;  // null: accepted
    } cases[] = {
        {psat, 273.15, nullptr},
        {psat, 647.096, nullptr},
        {Tsat, 611.213, nullptr},
        {Tsat, 22064000, nullptr},
        {sigma, 248.16000000000003, nullptr},
        {sigma, 260.0, nullptr},  // below the saturation line's own range
        {psat, 273.1, temperature},
        {psat, 647.1, temperature},
        {psat, std::nextafter(273.15, 0.0), temperature},
        {psat, std::nextafter(647.096, 1e3), temperature},
        {Tsat, 611.2, pressure},
        {Tsat, 22064000.1, pressure},
        {Tsat, std::nextafter(611.213, 0.0), pressure},
        {Tsat, std::nextafter(22064000.0, 1e8), pressure},
        {sigma, 248.16, temperature},
        {sigma, std::nextafter(647.096, 1e3), temperature},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "function " << c.f << " at " << c.x);
        const IF97::Result<double> r = c.f == psat   ? IF97::psat97(c.x)
                                       : c.f == Tsat ? IF97::Tsat97(c.x)
                                                     : IF97::sigma97(c.x);
        EXPECT_TRUE(c.error ? fails_with(r, c.error) : succeeds(r));
    }
}

TEST(Saturation, AcentricFactor) { EXPECT_TRUE(near_relative(IF97::get_Acentric(), 0.34436827856776, 1e-13)); }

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

// psat97 gives the power kernel's bits on every path: on processors with fma its own function
// (whose fourth power is certain or handed to the kernel) against the kernel, over the whole line and its
// ends, the C library's pow deciding nothing.
TEST(Saturation, PressureOfItsOwnPathIsTheKernels) {
    std::mt19937_64 engine(34);
    std::uniform_real_distribution<double> T_of(273.15, 647.096);
    std::vector<double> temperatures = {273.15, 273.16, 373.15, 623.15, 647.0959999, 647.096};
    for (int i = 0; i < 200000; ++i) temperatures.push_back(T_of(engine));
    for (double T : temperatures) {
        const double by_kernel = IF97::saturation_lanes::psat97_by_kernel(T);
        const double given = ok(IF97::psat97(T));
        ASSERT_EQ(std::memcmp(&given, &by_kernel, sizeof given), 0) << "T " << T;
    }
}

}  // namespace
