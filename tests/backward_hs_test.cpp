// Backward pressure and temperature from (h,s): the check values of [SR2-01] and [SR4-04], the
// boundary lines, the errors, and round trips over a grid of every region.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "if97/backwards/hs_equations.hpp"
#include "if97/properties.hpp"
#include "if97/region_choice.hpp"
#include "tests/test_support.hpp"

namespace {

namespace B = IF97::Backwards;
using if97_test::near_relative;
using if97_test::throws_with;

TEST(BackwardHS, PressureCheckValues) {
    const struct {
        double h, s, p;
        std::int32_t region;
    } cases[] = {
        {1, 0, 980.0980612, B::hs_region_1},
        {90000, 0, 91929547.27, B::hs_region_1},
        {1500000, 3400, 58682944.23, B::hs_region_1},
        {2800000, 6500, 1371012.767, B::hs_region_2a},
        {2800000, 9500, 1879.743844, B::hs_region_2a},
        {2800000, 6000, 4793911.442, B::hs_region_2b},
        {3600000, 7000, 7527161.441, B::hs_region_2b},
        {2800000, 5800, 8414574.124, B::hs_region_2c},
        {3400000, 5800, 83769038.79, B::hs_region_2c},
        {1700000, 3800, 25557032.46, B::hs_region_3a},
        {2400000, 4700, 63639248.87, B::hs_region_3b},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "h " << c.h << " s " << c.s);
        EXPECT_TRUE(near_relative(IF97::p_hsmass(c.h, c.s), c.p, 5e-10));
        EXPECT_EQ(B::region_hs(c.h, c.s), c.region);
    }
}

TEST(BackwardHS, TwoPhaseTemperatureAndPressure) {
    const struct {
        double h, s, T;
    } cases[] = {{1800000, 5300, 346.8475498}, {2400000, 6000, 425.1373305}, {2500000, 5500, 522.5579013}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "h " << c.h << " s " << c.s);
        EXPECT_EQ(B::region_hs(c.h, c.s), B::hs_region_4);
        const double T = IF97::T_hsmass(c.h, c.s);
        EXPECT_TRUE(near_relative(T, c.T, 5e-10));
        EXPECT_EQ(IF97::p_hsmass(c.h, c.s), IF97::psat97(T));
    }
}

TEST(BackwardHS, BoundaryLines) {
    const B::Boundary23HS b23;
    const B::Boundary14HS b14;
    const B::Boundary3a4HS b3a4;
    const B::Boundary2ab4HS b2ab4;
    const B::Boundary2c3b4HS b2c3b4;
    const B::Boundary13HS b13;
    EXPECT_TRUE(near_relative(b23.temperature_hs(2600000, 5100), 713.5259364, 5e-10));
    EXPECT_TRUE(near_relative(b23.temperature_hs(2800000, 5200), 817.6202120, 5e-10));
    EXPECT_TRUE(near_relative(b14.enthalpy_s(1000), 308550.9647, 5e-10));
    EXPECT_TRUE(near_relative(b3a4.enthalpy_s(3800), 1685025.565, 5e-10));
    EXPECT_TRUE(near_relative(b2ab4.enthalpy_s(7000), 2723729.985, 5e-10));
    EXPECT_TRUE(near_relative(b2c3b4.enthalpy_s(5500), 2687693.850, 5e-10));
    EXPECT_TRUE(near_relative(b13.enthalpy_s(3700), 1632525.047, 5e-10));
    EXPECT_TRUE(near_relative(B::h2ab_s(7000), 3376437.884, 5e-10));
    EXPECT_TRUE(throws_with<std::out_of_range>([] { B::hsat_s(-1); }, "Entropy out of range"));
    EXPECT_TRUE(throws_with<std::out_of_range>([] { B::hsat_s(9155.5); }, "Entropy out of range"));
}

TEST(BackwardHS, ErrorsInTheirOrder) {
    const char* entropy = "Entropy out of range";
    const char* enthalpy = "Enthalpy out of range";
    for (std::int32_t key : {0, 1, 4, 12, -1})
        EXPECT_TRUE(throws_with<std::invalid_argument>([key] { B::backward_hs(key, 1e6, -5); },
                                                       "Backward HS Formulas output Temperature or Pressure only."));
    EXPECT_NO_THROW(B::region_hs(B::hmin_s(11921.054825051102), 11921.054825051102));
    EXPECT_TRUE(throws_with<std::out_of_range>([] { IF97::p_hsmass(4e6, 11921.06); }, entropy));
    EXPECT_TRUE(throws_with<std::out_of_range>([] { IF97::p_hsmass(1e5, -0.0001); }, entropy));
    // Two-phase below the saturated-vapour entropy at 623.15 K has no Tsat(h,s).
    EXPECT_TRUE(throws_with<std::out_of_range>([] { IF97::T_hsmass(1000000, 3000); }, entropy));
    EXPECT_TRUE(throws_with<std::out_of_range>([] { IF97::p_hsmass(1000000, 3000); }, entropy));
    for (double s : {500.0, 4000.0, 6000.0, 8000.0, 10000.0}) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(throws_with<std::out_of_range>([s] { IF97::p_hsmass(B::hmax_s(s) * (1 + 1e-9), s); }, enthalpy));
        EXPECT_TRUE(throws_with<std::out_of_range>([s] { IF97::p_hsmass(B::hmin_s(s) - 1e-3, s); }, enthalpy));
        EXPECT_NO_THROW(IF97::p_hsmass(B::hmax_s(s), s));
    }
    // Above the triple-point entropy of the vapour every state is subregion 2a.
    EXPECT_EQ(B::region_hs(3e6, 9155.492076509681), B::hs_region_2a);
    EXPECT_EQ(B::region_hs(B::hmin_s(10000), 10000), B::hs_region_2a);
}

TEST(BackwardHS, TemperatureFailsOnThePHPathWherePressureAnswers) {
    // On the lower limit the p(h,s) equation lands just below 611.213 Pa.
    const double s = 9160, h = B::hmin_s(s);
    const double p = IF97::p_hsmass(h, s);
    EXPECT_LT(p, 611.213);
    EXPECT_GT(p, 611.0);
    EXPECT_TRUE(throws_with<std::out_of_range>([&] { IF97::T_hsmass(h, s); }, "Pressure out of range"));
}

struct Band {
    const char* name;
    std::int32_t region;      // HSRegionCode
    double p_relative;        // bound on |p(h,s)/p - 1|
    double p_absolute;        // or on |p(h,s) - p| in Pa, where the relative bound is 0
    double T_absolute;        // bound on |T(h,s) - T| in K
};

void PrintTo(const Band& b, std::ostream* os) { *os << b.name; }

// Bounds a little above the largest inconsistency over this grid, of the size of the releases'
// permissible values. Region 1 p(h,s) is ill-conditioned at low pressure (p is nearly flat in h
// and s there), so it is bounded in Pa.
const Band bands[] = {
    {"Region1", B::hs_region_1, 0, 15000, 0.040},   {"Region2a", B::hs_region_2a, 3.5e-5, 0, 0.012},
    {"Region2b", B::hs_region_2b, 3.5e-5, 0, 0.012}, {"Region2c", B::hs_region_2c, 8e-5, 0, 0.030},
    {"Region3a", B::hs_region_3a, 1e-4, 0, 0.030},  {"Region3b", B::hs_region_3b, 1e-4, 0, 0.030},
};

class HSRoundTrip : public testing::TestWithParam<Band> {};

TEST_P(HSRoundTrip, PressureAndTemperatureOfForwardStates) {
    const Band& b = GetParam();
    int checked = 0;
    for (double T = 273.16; T <= 1073.15; T += 5.3)
        for (double p = 700; p <= 100e6; p *= 1.19) {
            const std::int32_t code = IF97::region_Tp(T, p);
            if (code != IF97::region_1 && code != IF97::region_2 && code != IF97::region_3) continue;
            const double h = IF97::hmass_Tp(T, p), s = IF97::smass_Tp(T, p);
            if (s < 0 || s > 11921.054825051102 || h > B::hmax_s(s) || h < B::hmin_s(s)) continue;
            if (B::region_hs(h, s) != b.region) continue;
            SCOPED_TRACE(testing::Message() << "T " << T << " p " << p);
            const double p_back = IF97::p_hsmass(h, s);
            if (b.p_relative > 0)
                EXPECT_LT(std::fabs(p_back / p - 1), b.p_relative);
            else
                EXPECT_LT(std::fabs(p_back - p), b.p_absolute);
            EXPECT_NEAR(IF97::T_hsmass(h, s), T, b.T_absolute);
            ++checked;
        }
    EXPECT_GT(checked, 20);
}

INSTANTIATE_TEST_SUITE_P(Grid, HSRoundTrip, testing::ValuesIn(bands),
                         [](const testing::TestParamInfo<Band>& info) { return std::string(info.param.name); });

}  // namespace
