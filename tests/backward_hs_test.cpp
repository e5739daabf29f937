// Backward pressure and temperature from (h,s): the check values of [SR2-01] and [SR4-04], the
// boundary lines, the errors, and round trips over a grid of every region.
#include <gtest/gtest.h>

#include <cmath>

#include "if97/industrial/backwards/hs_equations.hpp"
#include "if97/catalogue/region_hs.hpp"
#include "if97/catalogue/functions.hpp"
#include "if97/catalogue/tp_driver.hpp"
#include "tests/test_support.hpp"

namespace {

namespace B = IF97::Backwards;
namespace eq = IF97::Backwards::equations;
using B::HSRegion;
using IF97::Region;
using if97_test::fails_with;
using if97_test::near_relative;
using if97_test::ok;
using if97_test::succeeds;

// Each row checks the pressure and the chosen region separately, so a right pressure from a wrong
// branch still fails. The expected values carry ten digits: half a unit in the last of them is at
// most 5e-10 of the value, which is the tolerance.
TEST(BackwardHS, PressureCheckValues) {
    const struct {
        double h, s, p;
        HSRegion region;
    } cases[] = {
        {1, 0, 980.0980612, HSRegion::region1},           {90000, 0, 91929547.27, HSRegion::region1},
        {1500000, 3400, 58682944.23, HSRegion::region1},  {2800000, 6500, 1371012.767, HSRegion::region2a},
        {2800000, 9500, 1879.743844, HSRegion::region2a}, {2800000, 6000, 4793911.442, HSRegion::region2b},
        {3600000, 7000, 7527161.441, HSRegion::region2b}, {2800000, 5800, 8414574.124, HSRegion::region2c},
        {3400000, 5800, 83769038.79, HSRegion::region2c}, {1700000, 3800, 25557032.46, HSRegion::region3a},
        {2400000, 4700, 63639248.87, HSRegion::region3b},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "h " << c.h << " s " << c.s);
        EXPECT_TRUE(near_relative(ok(IF97::p_hsmass(c.h, c.s)), c.p, 5e-10));
        EXPECT_EQ(ok(B::region_hs(c.h, c.s)), c.region);
    }
}

// The three states lie in the two-phase region, where the table gives a temperature and the
// pressure follows from it.
TEST(BackwardHS, TwoPhaseTemperatureAndPressure) {
    const struct {
        double h, s, T;
    } cases[] = {{1800000, 5300, 346.8475498}, {2400000, 6000, 425.1373305}, {2500000, 5500, 522.5579013}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "h " << c.h << " s " << c.s);
        EXPECT_EQ(ok(B::region_hs(c.h, c.s)), HSRegion::two_phase);
        const double T = ok(IF97::T_hsmass(c.h, c.s));
        EXPECT_TRUE(near_relative(T, c.T, 5e-10));
        // Exact equality holds only if p(h,s) goes through the very temperature T(h,s) returns and
        // the same saturation equation; a separately fitted pressure would differ in the last
        // bits.
        EXPECT_EQ(ok(IF97::p_hsmass(c.h, c.s)), ok(IF97::psat97(T)));
    }
}

// The boundary equations are called directly here, so an error in one shows by itself and not only
// as a wrong region near that line.
TEST(BackwardHS, BoundaryLines) {
    EXPECT_TRUE(near_relative(B::temperature_hs(eq::Boundary23HS, 2600000, 5100), 713.5259364, 5e-10));
    EXPECT_TRUE(near_relative(B::temperature_hs(eq::Boundary23HS, 2800000, 5200), 817.6202120, 5e-10));
    EXPECT_TRUE(near_relative(B::enthalpy_s(eq::Boundary14HS, 1000), 308550.9647, 5e-10));
    EXPECT_TRUE(near_relative(B::enthalpy_s(eq::Boundary3a4HS, 3800), 1685025.565, 5e-10));
    EXPECT_TRUE(near_relative(B::enthalpy_s(eq::Boundary2ab4HS, 7000), 2723729.985, 5e-10));
    EXPECT_TRUE(near_relative(B::enthalpy_s(eq::Boundary2c3b4HS, 5500), 2687693.850, 5e-10));
    EXPECT_TRUE(near_relative(B::enthalpy_s(eq::Boundary13HS, 3700), 1632525.047, 5e-10));
    EXPECT_TRUE(near_relative(B::h2ab_s(7000), 3376437.884, 5e-10));
    EXPECT_TRUE(fails_with(B::hsat_s(-1), "Entropy out of range"));
    // Just past the upper end: the vapour's triple-point entropy, used in the next test, is
    // 9155.492..., so 9155.5 is already outside.
    EXPECT_TRUE(fails_with(B::hsat_s(9155.5), "Entropy out of range"));
}

// Entropy is judged before enthalpy, since the enthalpy limits are themselves functions of s.
TEST(BackwardHS, ErrorsInTheirOrder) {
    const char* entropy = "Entropy out of range";
    const char* enthalpy = "Enthalpy out of range";
    // The largest entropy is itself accepted, here with the lowest enthalpy it allows; 11921.06
    // below is just beyond it.
    EXPECT_TRUE(succeeds(B::region_hs(ok(B::hmin_s(11921.054825051102)), 11921.054825051102)));
    EXPECT_TRUE(fails_with(IF97::p_hsmass(4e6, 11921.06), entropy));
    EXPECT_TRUE(fails_with(IF97::p_hsmass(1e5, -0.0001), entropy));
    // Two-phase below the saturated-vapour entropy at 623.15 K has no Tsat(h,s).
    EXPECT_TRUE(fails_with(IF97::T_hsmass(1000000, 3000), entropy));
    EXPECT_TRUE(fails_with(IF97::p_hsmass(1000000, 3000), entropy));
    for (double s : {500.0, 4000.0, 6000.0, 8000.0, 10000.0}) {
        SCOPED_TRACE(s);
        // The factor puts h a few mJ/kg above the limit at most, while the unscaled limit two
        // lines down must be accepted: the upper limit is inclusive.
        EXPECT_TRUE(fails_with(IF97::p_hsmass(ok(B::hmax_s(s)) * (1 + 1e-9), s), enthalpy));
        EXPECT_TRUE(fails_with(IF97::p_hsmass(ok(B::hmin_s(s)) - 1e-3, s), enthalpy));
        EXPECT_TRUE(succeeds(IF97::p_hsmass(ok(B::hmax_s(s)), s)));
    }
    // Above the triple-point entropy of the vapour every state is subregion 2a.
    EXPECT_EQ(ok(B::region_hs(3e6, 9155.492076509681)), HSRegion::region2a);
    EXPECT_EQ(ok(B::region_hs(ok(B::hmin_s(10000)), 10000)), HSRegion::region2a);
}

// T(h,s) needs a pressure that the (p,h) equations accept, so it can fail where p(h,s) alone still
// returns a value.
TEST(BackwardHS, TemperatureFailsOnThePHPathWherePressureAnswers) {
    // On the lower limit the p(h,s) equation lands just below 611.213 Pa.
    const double s = 9160, h = ok(B::hmin_s(s));
    const double p = ok(IF97::p_hsmass(h, s));
    EXPECT_LT(p, 611.213);
    EXPECT_GT(p, 611.0);
    EXPECT_TRUE(fails_with(IF97::T_hsmass(h, s), "Pressure out of range"));
}

struct Band {
    const char* name;
    HSRegion region;
    // A band sets one of the two pressure bounds and leaves the other 0; a positive relative bound
    // takes precedence.
    double p_relative;  // bound on |p(h,s)/p - 1|
    double p_absolute;  // or on |p(h,s) - p| in Pa, where the relative bound is 0
    double T_absolute;  // bound on |T(h,s) - T| in K
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Band;
// without it failures print the raw bytes.
void PrintTo(const Band& b, std::ostream* os) { *os << b.name; }

// Bounds a little above the largest inconsistency over this grid, of the size of the releases'
// permissible values. Region 1 p(h,s) is ill-conditioned at low pressure (p is nearly flat in h
// and s there), so it is bounded in Pa.
const Band bands[] = {
    {"Region1", HSRegion::region1, 0, 15000, 0.040},    {"Region2a", HSRegion::region2a, 3.5e-5, 0, 0.012},
    {"Region2b", HSRegion::region2b, 3.5e-5, 0, 0.012}, {"Region2c", HSRegion::region2c, 8e-5, 0, 0.030},
    {"Region3a", HSRegion::region3a, 1e-4, 0, 0.030},   {"Region3b", HSRegion::region3b, 1e-4, 0, 0.030},
};

class HSRoundTrip : public testing::TestWithParam<Band> {};

// Forward h and s of a (T,p) grid go back through p(h,s) and T(h,s). Each band walks the whole
// grid, 151 temperatures by 69 pressures, and keeps only its own states.
TEST_P(HSRoundTrip, PressureAndTemperatureOfForwardStates) {
    const Band& b = GetParam();
    int checked = 0;
    for (double T = 273.16; T <= 1073.15; T += 5.3)
        for (double p = 700; p <= 100e6; p *= 1.19) {
            const Region code = ok(IF97::region_Tp(T, p));
            if (code != Region::region1 && code != Region::region2 && code != Region::region3) continue;
            const double h = ok(IF97::hmass_Tp(T, p)), s = ok(IF97::smass_Tp(T, p));
            // The entropy tests come first so that the enthalpy limits are asked only for an s
            // within range.
            if (s < 0 || s > 11921.054825051102 || h > ok(B::hmax_s(s)) || h < ok(B::hmin_s(s))) continue;
            // The backward choice selects the band, so a state near a border is held to the bounds
            // of the equation that answers it.
            if (ok(B::region_hs(h, s)) != b.region) continue;
            SCOPED_TRACE(testing::Message() << "T " << T << " p " << p);
            const double p_back = ok(IF97::p_hsmass(h, s));
            // Region 1 takes the absolute branch: at 700 Pa its 15000 Pa would be a relative bound
            // of about 21.
            if (b.p_relative > 0)
                EXPECT_LT(std::fabs(p_back / p - 1), b.p_relative);
            else
                EXPECT_LT(std::fabs(p_back - p), b.p_absolute);
            EXPECT_NEAR(ok(IF97::T_hsmass(h, s)), T, b.T_absolute);
            ++checked;
        }
    // Guards against a filter that skips nearly everything and lets the test pass unchecked.
    EXPECT_GT(checked, 20);
}

// The band's name becomes the test's suffix, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Grid, HSRoundTrip, testing::ValuesIn(bands),
                         [](const testing::TestParamInfo<Band>& info) { return std::string(info.param.name); });

}  // namespace
