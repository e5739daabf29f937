// The melting and sublimation pressures of [R14-08] against the release's check values (to their
// printed digits) and against the equations evaluated in 50-digit arithmetic (to 1e-13, or 1e-10
// near 273.16 K, where the ice Ih curve is so steep that rounding T moves p by some 1e-12).
#include <gtest/gtest.h>

#include <cmath>

#include "if97/releases/melting_sublimation.hpp"
#include "if97/releases/water_properties.hpp"
#include "tests/test_support.hpp"

namespace {

namespace R = IF97::Releases;
using if97_test::near_relative;

TEST(MeltingAndSublimation, CheckValues) {
    // The first five rows use the printed values: half a unit of 138.268 is 3.6e-6 of it, within
    // 5e-6. The later rows repeat those points with more digits and add others, among them limits
    // of the ranges such as 251.165 K for ice Ih and 715 K for ice VII, which must still be
    // accepted.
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
    // The table is in MPa and the function returns Pa, hence the factor 1e6.
    for (const auto& c : melting) {
        const IF97::Result<double> p = R::melting_pressure(c.ice, c.T);
        // ASSERT ends the test here, because value() must not be read from a result that holds an
        // error.
        ASSERT_TRUE(p.ok()) << c.T;
        EXPECT_TRUE(near_relative(p.value(), c.p * 1e6, c.tolerance))
            << "ice " << static_cast<int>(c.ice) << " at " << c.T;
    }
    // The pressures run from about 2e-40 Pa at 50 K to 611.657 Pa, so a relative tolerance is the
    // one that means anything across the table. At 273.16 K, the triple point, the equation
    // reduces to its reference pressure, which allows 1e-15.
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
    // 715 K is accepted in the table above, so the limit lies between 715 and 716 K; likewise 50 K
    // is accepted for sublimation and 49.9 K is not.
    EXPECT_EQ(R::melting_pressure(R::Ice::VII, 716).error(), IF97::Error::temperature_out_of_range);
    EXPECT_EQ(R::sublimation_pressure(49.9).error(), IF97::Error::temperature_out_of_range);
    // A NaN compares false with both limits. It is refused if the check asks whether T is inside
    // the range, but would slip through one that asks whether T is outside.
    EXPECT_EQ(R::sublimation_pressure(NAN).error(), IF97::Error::temperature_out_of_range);
}

// The liquid's pressures: down to 251.165 K near 209.9 MPa, where ice Ih and III meet.
TEST(MeltingAndSublimation, TheLiquidsRange) {
    // The limits come back through the two references, in Pa, and the return value tells whether
    // there is a range at all.
    double low = 0, high = 0;
    ASSERT_TRUE(R::liquid_pressure_range(251.165, low, high));
    EXPECT_TRUE(near_relative(low, 208.566566032977e6, 1e-13));
    // The ice Ih curve ends at 208.566566 MPa and the ice III curve begins at 208.566 MPa, so at
    // this lowest temperature low exceeds high by about 566 Pa. A caller cannot count on low <=
    // high here.
    EXPECT_TRUE(near_relative(high, 208.566e6, 1e-13));
    // At 300 K no ice Ih is left to bound the liquid from below, so low is exactly 0; the upper
    // limit is the melting pressure of ice VI.
    ASSERT_TRUE(R::liquid_pressure_range(300, low, high));
    EXPECT_EQ(low, 0);
    EXPECT_GT(high, 900e6);
    EXPECT_FALSE(R::liquid_pressure_range(251, low, high));
}

// The dielectric constant, the refractive index and pKw against their releases' check values (to
// the digits printed) and their equations at 50 digits (to 1e-13, pKw to 1e-12 of itself), and
// NaN outside each range.
TEST(WaterProperties, CheckValues) {
    // The tolerance of the printed rows follows their digits: half a unit of 1.12620970 is 4.4e-9
    // of it, so 5e-9, while 78.5907250 allows 1e-9.
    const struct {
        double T, rho, epsilon, tolerance;
    } dielectric[] = {
        {298.15, 999.242866, 78.5907250, 1e-9},
        {873.15, 26.0569558, 1.12620970, 5e-9},
        {298.15, 999.242866, 78.5907249794949, 1e-13},
        {873.15, 26.0569558, 1.12620969739143, 1e-13},
        {238, 975, 106.306436026530, 1e-13},
        {273.16, 999.8, 87.8958310715529, 1e-13},
        {373.15, 958.4, 55.5304843551634, 1e-13},
        {647.096, 322, 5.36057937821732, 1e-13},
        {500, 5, 1.03804067863270, 1e-13},
        {873.15, 700, 12.0143319529297, 1e-13},
        {300, 1100, 87.1235828675025, 1e-13},
    };
    for (const auto& c : dielectric)
        EXPECT_TRUE(near_relative(R::dielectric_constant(c.T, c.rho), c.epsilon, c.tolerance))
            << c.T << " K, " << c.rho;
    // Wavelengths are listed in micrometres and multiplied by 1e-6 for the call, which takes
    // metres.
    const struct {
        double T, rho, lambda_um, n, tolerance;
    } refractive[] = {
        {298.15, 997.047435, 0.2265, 1.39277824, 5e-9},
        {773.15, 30.4758534, 0.5893, 1.00949307, 5e-9},
        {298.15, 997.047435, 0.5893, 1.33285819258073, 1e-13},
        {773.15, 30.4758534, 0.2265, 1.01098987613645, 1e-13},
        {261.15, 998, 1.1, 1.32443760244096, 1e-13},
        {373.15, 958.4, 0.4, 1.32822919530887, 1e-13},
        {300, 1060, 0.2, 1.45124234157747, 1e-13},
        {673.15, 100, 0.8, 1.03118466538275, 1e-13},
    };
    for (const auto& c : refractive)
        EXPECT_TRUE(near_relative(R::refractive_index(c.T, c.rho, c.lambda_um * 1e-6), c.n, c.tolerance))
            << c.T << " K, " << c.rho << ", " << c.lambda_um;
    // The printed pKw has six decimals, an absolute half unit of 5e-7. Dividing by the rounded
    // value makes it relative: 5e-7 / 13.9 is 3.6e-8. The row with density 0 keeps zero a valid
    // input with a finite result.
    const struct {
        double T, rho, pKw, tolerance;
    } ionization[] = {
        {300, 1000, 13.906565, 5e-7 / 13.9},      {600, 70, 21.048874, 5e-7 / 21},
        {600, 700, 11.203153, 5e-7 / 11.2},       {800, 200, 15.089765, 5e-7 / 15},
        {800, 1200, 6.438330, 5e-7 / 6.4},        {273.15, 999.84, 14.9463076019638, 1e-12},
        {473.15, 864.7, 11.3093839652815, 1e-12}, {673.15, 300, 14.1491035004208, 1e-12},
        {1073.15, 0, 42.0371484957942, 1e-12},    {1073.15, 500, 10.5648160825948, 1e-12},
    };
    for (const auto& c : ionization)
        EXPECT_TRUE(near_relative(R::ionization_constant(c.T, c.rho), c.pKw, c.tolerance)) << c.T << " K, " << c.rho;
    // These functions report a point outside their range by NaN and not by an error. The limits
    // are near: 238 K, 1.1 um and 1073.15 K are accepted above.
    EXPECT_TRUE(std::isnan(R::dielectric_constant(237, 1000)));
    EXPECT_TRUE(std::isnan(R::refractive_index(300, 1000, 1.2e-6)));
    EXPECT_TRUE(std::isnan(R::ionization_constant(1100, 500)));
}

}  // namespace
