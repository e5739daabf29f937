// The melting and sublimation pressures of [R14-08] against the release's check values (to their
// printed digits) and against the equations evaluated in 50-digit arithmetic (to 1e-13, or 1e-10
// near 273.16 K, where the ice Ih curve is so steep that rounding T moves p by some 1e-12).
#include <gtest/gtest.h>

#include <cmath>

#include "if97/releases/melting_sublimation.hpp"
#include "tests/test_support.hpp"

namespace {

namespace R = IF97::Releases;
using if97_test::near_relative;

TEST(MeltingAndSublimation, CheckValues) {
    const struct {
        R::Ice ice;
        double T, p;  // K, MPa
        double tolerance;
    } melting[] = {
        {R::Ice::Ih, 260, 138.268, 5e-6},
        {R::Ice::III, 254, 268.685, 5e-6},
        {R::Ice::V, 265, 479.640, 5e-6},
        {R::Ice::VI, 320, 1356.76, 5e-6},
        {R::Ice::VII, 550, 6308.71, 5e-6},
        {R::Ice::Ih, 260, 138.268113002218, 1e-13},
        {R::Ice::III, 254, 268.684646633611, 1e-13},
        {R::Ice::V, 265, 479.640244378799, 1e-13},
        {R::Ice::VI, 320, 1356.75651786939, 1e-13},
        {R::Ice::VII, 550, 6308.71424354302, 1e-13},
        {R::Ice::Ih, 251.165, 208.566566032977, 1e-13},
        {R::Ice::Ih, 273.15, 0.135228878962904, 1e-10},
        {R::Ice::III, 256.164, 350.100015705814, 1e-13},
        {R::Ice::V, 273.31, 632.399347384656, 1e-13},
        {R::Ice::VI, 355, 2216.00225716023, 1e-13},
        {R::Ice::VII, 715, 20617.8128204492, 1e-13},
    };
    for (const auto& c : melting) {
        const IF97::Result<double> p = R::melting_pressure(c.ice, c.T);
        ASSERT_TRUE(p.ok()) << c.T;
        EXPECT_TRUE(near_relative(p.value(), c.p * 1e6, c.tolerance))
            << "ice " << static_cast<int>(c.ice) << " at " << c.T;
    }
    const struct {
        double T, p, tolerance;  // K, MPa
    } sublimation[] = {
        {230, 8.94735e-06, 5e-6},           {230, 8.94735274018917e-6, 1e-13}, {50, 1.93495848680893e-46, 1e-12},
        {150, 6.09572451169960e-12, 1e-13}, {200, 1.62604017609199e-7, 1e-13}, {273.15, 0.000611153475056704, 1e-13},
        {273.16, 0.000611657, 1e-15},
    };
    for (const auto& c : sublimation) {
        const IF97::Result<double> p = R::sublimation_pressure(c.T);
        ASSERT_TRUE(p.ok()) << c.T;
        EXPECT_TRUE(near_relative(p.value(), c.p * 1e6, c.tolerance)) << c.T;
    }
    // Each curve within its range only.
    EXPECT_EQ(R::melting_pressure(R::Ice::Ih, 250).error(), IF97::Error::temperature_out_of_range);
    EXPECT_EQ(R::melting_pressure(R::Ice::VII, 716).error(), IF97::Error::temperature_out_of_range);
    EXPECT_EQ(R::sublimation_pressure(49.9).error(), IF97::Error::temperature_out_of_range);
    EXPECT_EQ(R::sublimation_pressure(NAN).error(), IF97::Error::temperature_out_of_range);
}

// The liquid's pressures: down to 251.165 K near 209.9 MPa, where ice Ih and III meet.
TEST(MeltingAndSublimation, TheLiquidsRange) {
    double low = 0, high = 0;
    ASSERT_TRUE(R::liquid_pressure_range(251.165, low, high));
    EXPECT_TRUE(near_relative(low, 208.566566032977e6, 1e-13));
    EXPECT_TRUE(near_relative(high, 208.566e6, 1e-13));
    ASSERT_TRUE(R::liquid_pressure_range(300, low, high));
    EXPECT_EQ(low, 0);
    EXPECT_GT(high, 900e6);
    EXPECT_FALSE(R::liquid_pressure_range(251, low, high));
}

}  // namespace
