// Backward temperature and density from (p,h) and (p,s): the check values of [R7-97] Tables 7,
// 9, 24, 29 and of [SR3-03], the region choice and its limits, round trips over every region.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <utility>

#include "if97/catalogue/density_px.hpp"
#include "if97/catalogue/region_px.hpp"
#include "if97/industrial/backwards/temperature_px.hpp"
#include "if97/common/constants.hpp"
#include "if97/catalogue/functions.hpp"
#include "if97/industrial/regions/gibbs.hpp"
#include "if97/catalogue/tp_driver.hpp"
#include "tests/test_support.hpp"

namespace {

namespace B = IF97::Backwards;
using if97_test::fails_with;
using if97_test::near_relative;
using if97_test::ok;
using if97_test::succeeds;

using IF97::Property;
using IF97::Region;
using IF97::region1;
using IF97::region2;
namespace eq = IF97::Backwards::equations;

using if97_test::at;

TEST(BackwardTemperature, CheckValues) {
    const struct {
        IF97::Result<double> (*f)(double, double);
        double p, x, T;
    } cases[] = {
        {IF97::T_phmass, 3e6, 500e3, 391.798509},
        {IF97::T_phmass, 80e6, 1500e3, 611.041229},
        {IF97::T_phmass, 3e6, 3000e3, 575.373370},
        {IF97::T_phmass, 5e6, 3500e3, 801.299102},
        {IF97::T_phmass, 60e6, 2700e3, 791.137067},
        {IF97::T_phmass, 20e6, 1700e3, 629.3083892},
        {IF97::T_phmass, 20e6, 2500e3, 641.8418053},
        {IF97::T_phmass, 100e6, 2700e3, 842.0460876},
        {IF97::T_psmass, 3e6, 500, 307.842258},
        {IF97::T_psmass, 8e6, 6000, 600.484040},
        {IF97::T_psmass, 20e6, 5750, 697.992849},
        {IF97::T_psmass, 20e6, 3800, 628.2959869},
        {IF97::T_psmass, 20e6, 5000, 640.1176443},
        // Further rows of the release tables.
        {IF97::T_phmass, 80e6, 500e3, 378.108626},
        {IF97::T_phmass, 0.001e6, 3000e3, 534.433241},
        {IF97::T_phmass, 3e6, 4000e3, 1010.77577},
        {IF97::T_phmass, 5e6, 4000e3, 1015.31583},
        {IF97::T_phmass, 25e6, 3500e3, 875.279054},
        {IF97::T_phmass, 40e6, 2700e3, 743.056411},
        {IF97::T_phmass, 60e6, 3200e3, 882.756860},
        {IF97::T_psmass, 80e6, 500, 309.979785},
        {IF97::T_psmass, 80e6, 3000, 565.899909},
        {IF97::T_psmass, 0.1e6, 7500, 399.517097},
        {IF97::T_psmass, 0.1e6, 8000, 514.127081},
        {IF97::T_psmass, 2.5e6, 8000, 1039.84917},
        {IF97::T_psmass, 90e6, 6000, 1038.01126},
        {IF97::T_psmass, 80e6, 5250, 854.011484},
        {IF97::T_psmass, 80e6, 5750, 949.017998},
    };
    for (const auto& c : cases) EXPECT_TRUE(near_relative(ok(c.f(c.p, c.x)), c.T, 5e-9)) << "p " << c.p << " x " << c.x;
}

TEST(BackwardTemperature, TwoPhaseAnswersTheSaturationTemperature) {
    using Fn = IF97::Result<double> (*)(double, double);
    using RegionFn = IF97::Result<int> (*)(double, double);
    const struct {
        Fn T;
        RegionFn region;
        double p, x;
    } cases[] = {
        {IF97::T_phmass, IF97::Region_ph, 1e6, 2e6},
        {IF97::T_phmass, IF97::Region_ph, 20e6, 1.9e6},
        {IF97::T_psmass, IF97::Region_ps, 1e6, 4000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "p " << c.p << " x " << c.x);
        EXPECT_EQ(ok(c.T(c.p, c.x)), ok(IF97::Tsat97(c.p)));
        EXPECT_EQ(ok(c.region(c.p, c.x)), 4);
    }
    EXPECT_TRUE(near_relative(ok(IF97::T_phmass(20e6, 1.9e6)), 638.896, 1e-5));
}

TEST(BackwardTemperature, SubregionChoiceOfRegion2) {
    EXPECT_EQ(ok(IF97::T_phmass(4e6, 3.2e6)), B::temperature_px(eq::Region2aH, 4e6, 3.2e6));
    EXPECT_EQ(ok(IF97::T_psmass(4e6, 6.8e3)), B::temperature_px(eq::Region2aS, 4e6, 6.8e3));
    // Between 4 MPa and 4.5257578905948 MPa 2c does not reach: 2b for every enthalpy.
    EXPECT_EQ(ok(IF97::T_phmass(4.3e6, 3.6e6)), B::temperature_px(eq::Region2bH, 4.3e6, 3.6e6));
    EXPECT_TRUE(near_relative(ok(IF97::T_phmass(4.3e6, 3.6e6)), 841.69, 1e-5));
    EXPECT_TRUE(near_relative(B::h2bc_p(100e6), 3516004.323, 1e-9));  // [R7-97] check value
    EXPECT_TRUE(near_relative(B::h3ab_p(25e6), 2095936.454, 1e-9));   // [SR3-03] check value
}

TEST(BackwardTemperature, LimitsOfPressureAndOfTheSecondProperty) {
    EXPECT_TRUE(succeeds(IF97::T_phmass(611.213, 1e6)));
    EXPECT_TRUE(succeeds(IF97::T_phmass(100e6, 1e6)));
    for (double p : {611.2, 100000001.0, std::nan(""), -1.0})
        EXPECT_TRUE(fails_with(IF97::T_phmass(p, 1e6), "Pressure out of range")) << p;
    const double p = 10e6;
    const double h_max = at(region2, Property::enthalpy, 1073.15, p);
    EXPECT_TRUE(succeeds(IF97::T_phmass(p, h_max + 0.5e-10)));
    EXPECT_TRUE(fails_with(IF97::T_phmass(p, h_max + 1e-9), "Enthalpy out of range"));
    const double h_min = at(region1, Property::enthalpy, 273.15, p);
    EXPECT_TRUE(succeeds(IF97::T_phmass(p, h_min)));
    EXPECT_TRUE(fails_with(IF97::T_phmass(p, std::nextafter(h_min, 0.0)), "Enthalpy out of range"));
    const double s_min = at(region1, Property::entropy, 273.15, p);
    EXPECT_TRUE(fails_with(IF97::T_psmass(p, std::nextafter(s_min, -1.0)), "Entropy out of range"));
    // A property that is not a number is out of range, not a region.
    EXPECT_TRUE(fails_with(IF97::Region_ph(1e6, std::nan("")), "Enthalpy out of range"));
    EXPECT_TRUE(fails_with(IF97::T_psmass(1e6, std::nan("")), "Entropy out of range"));
}

TEST(BackwardTemperature, RegionNumbersAreOneToFour) {
    const struct {
        IF97::Result<int> (*f)(double, double);
        double p, x;
        int region;
    } cases[] = {{IF97::Region_ph, 3e6, 500e3, 1},
                 {IF97::Region_ph, 3e6, 3000e3, 2},
                 {IF97::Region_ph, 20e6, 1700e3, 3},
                 {IF97::Region_ps, 20e6, 5000, 3}};
    for (const auto& c : cases) EXPECT_EQ(ok(c.f(c.p, c.x)), c.region) << "p " << c.p << " x " << c.x;
    // Over a grid of the plane every state answers 1 to 4, or lies outside the enthalpy range.
    int answered = 0;
    for (double p : {1e3, 1e5, 1e6, 10e6, 20e6, 30e6, 100e6})
        for (double h = 1e5; h < 4.1e6; h += 2e5) {
            SCOPED_TRACE(testing::Message() << "p " << p << " h " << h);
            const IF97::Result<int> region = IF97::Region_ph(p, h);
            if (!region.ok()) {
                EXPECT_TRUE(fails_with(region, "Enthalpy out of range"));
                continue;
            }
            EXPECT_GE(region.value(), 1);
            EXPECT_LE(region.value(), 4);
            ++answered;
        }
    EXPECT_GT(answered, 100);  // of 140 states, all but the hottest at the lowest pressures
}

// Near the saturated states the region choice compares with them, far from them it decides by
// bounds of them over intervals of pressure: over many pressures up to 16 MPa, states just inside
// the band, on its edges and just outside are where the saturated states put them.
TEST(BackwardTemperature, TheBandIsTheSaturatedStatesNearAndFar) {
    std::mt19937_64 engine(623);
    std::uniform_real_distribution<double> log_p(std::log(IF97::p_minimum), std::log(16e6));
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    int wrong = 0;
    for (int n = 0; n < 20000; ++n) {
        const double p = std::exp(log_p(engine));
        const double T = ok(IF97::Tsat97(p));
        for (IF97::Property property : {IF97::Property::enthalpy, IF97::Property::entropy}) {
            const double liquid = ok(IF97::evaluate_Tp(property, T, p, IF97::Side::liquid));
            const double vapour = ok(IF97::evaluate_Tp(property, T, p, IF97::Side::vapour));
            // 0 for a state below the range (liquid at the lowest pressures, below 273.15 K).
            const auto region = [&](double x) {
                const IF97::Result<int> r =
                    property == IF97::Property::enthalpy ? IF97::Region_ph(p, x) : IF97::Region_ps(p, x);
                return r.ok() ? r.value() : 0;
            };
            const double width = (vapour - liquid) * 0.01 * fraction(engine);
            const std::pair<double, int> cases[] = {
                {liquid, 4},
                {vapour, 4},
                {liquid + width, 4},
                {vapour - width, 4},
                {std::nextafter(liquid, 0.0), 1},
                {std::nextafter(vapour, 1e9), 2},
                {liquid - width - 1, 1},
                {vapour + width + 1, 2},
            };
            for (const auto& [x, expected] : cases)
                if (region(x) != expected && !(expected == 1 && region(x) == 0) && ++wrong <= 10)
                    ADD_FAILURE() << "p " << p << " x " << x << ": " << region(x) << " for " << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The range check decides by bounds of its limits away from them and by the limits themselves
// near them: over many pressures to 100 MPa, states just or far outside each limit fail and
// those on it or inside are taken.
TEST(BackwardTemperature, TheRangeIsItsLimitsNearAndFar) {
    std::mt19937_64 engine(1073);
    std::uniform_real_distribution<double> log_p(std::log(IF97::p_minimum), std::log(IF97::p_maximum));
    std::uniform_real_distribution<double> fraction(0.0, 1e-3);
    int wrong = 0;
    for (int n = 0; n < 20000; ++n) {
        const double p = std::exp(log_p(engine));
        for (IF97::Property property : {IF97::Property::enthalpy, IF97::Property::entropy}) {
            const double low = IF97::gibbs(IF97::region1, property, IF97::T_minimum, p);
            const double high = IF97::gibbs(IF97::region2, property, IF97::T_maximum, p);
            const bool enthalpy = property == IF97::Property::enthalpy;
            const auto taken = [&](double x) {
                return (enthalpy ? IF97::Region_ph(p, x) : IF97::Region_ps(p, x)).ok();
            };
            const double step = (high - low) * fraction(engine);
            const std::pair<double, bool> cases[] = {
                {low, true},
                {high, true},
                {low + step, true},
                {high - step, true},
                {std::nextafter(low, -1e9), false},
                {high + 1e-9 * std::fabs(high) + 1e-9, false},
                {low - step - 1e-3, false},
                {high + step + 1e-3, false},
                {low - (high - low) / 2, false},
                {high + (high - low) / 2, false},
            };
            for (const auto& [x, expected] : cases)
                if (taken(x) != expected && ++wrong <= 10)
                    ADD_FAILURE() << "p " << p << " x " << x << (expected ? " refused" : " taken");
        }
    }
    EXPECT_EQ(wrong, 0);
}

struct Band {
    const char* name;
    double T_low, T_high, p_low, p_high;
    double tolerance;  // K: the release's permissible inconsistency of T(p,h) and T(p,s)
};

void PrintTo(const Band& b, std::ostream* os) { *os << b.name; }

// clang-format off
const Band bands[] = {
    {"Region1", 273.15, 623.15, 1e5, 100e6, 0.025},
    {"Region2a", 300, 1073.15, 1e3, 4e6, 0.010},
    {"Region2b", 600, 1073.15, 4.1e6, 100e6, 0.010},
    {"Region2c", 623.15, 900, 17e6, 100e6, 0.025},
    {"Region3", 623.15, 863.15, 17e6, 100e6, 0.025},
};
// clang-format on

class RoundTrip : public testing::TestWithParam<Band> {};

// T(p, h(T, p)) and T(p, s(T, p)) return T to the release's tolerance over the region.
TEST_P(RoundTrip, BackwardTemperatureOfForwardState) {
    const Band& b = GetParam();
    int checked = 0;
    for (double T = b.T_low; T <= b.T_high; T += (b.T_high - b.T_low) / 37)
        for (double p = b.p_low; p <= b.p_high; p *= 1.23) {
            const Region code = ok(IF97::region_Tp(T, p));
            const bool wanted = std::string(b.name) == "Region1"   ? code == Region::region1
                                : std::string(b.name) == "Region3" ? code == Region::region3
                                                                   : code == Region::region2;
            if (!wanted) continue;
            if (std::string(b.name) == "Region2b" || std::string(b.name) == "Region2c") {
                const bool in_2c = p > 6.5e6 && ok(IF97::hmass_Tp(T, p)) < B::h2bc_p(p);
                if (in_2c != (std::string(b.name) == "Region2c")) continue;
            }
            SCOPED_TRACE(testing::Message() << "T " << T << " p " << p);
            EXPECT_NEAR(ok(IF97::T_phmass(p, ok(IF97::hmass_Tp(T, p)))), T, b.tolerance);
            EXPECT_NEAR(ok(IF97::T_psmass(p, ok(IF97::smass_Tp(T, p)))), T, b.tolerance);
            // The region number of the (p,h) plane is that of (T, p).
            EXPECT_EQ(ok(IF97::Region_ph(p, ok(IF97::hmass_Tp(T, p)))), IF97::number(code));
            ++checked;
        }
    EXPECT_GT(checked, 20);
}

INSTANTIATE_TEST_SUITE_P(Grid, RoundTrip, testing::ValuesIn(bands),
                         [](const testing::TestParamInfo<Band>& info) { return std::string(info.param.name); });

TEST(BackwardDensity, SinglePhaseIsTheForwardDensityAtTheBackwardTemperature) {
    const double T = ok(IF97::T_phmass(3e6, 500e3));
    EXPECT_EQ(ok(IF97::rhomass_phmass(3e6, 500e3)), ok(IF97::rhomass_Tp(T, 3e6)));
    const double T2 = ok(IF97::T_psmass(8e6, 6000));
    EXPECT_EQ(ok(IF97::rhomass_psmass(8e6, 6000)), ok(IF97::rhomass_Tp(T2, 8e6)));
}

TEST(BackwardDensity, TwoPhaseMixesSpecificVolumes) {
    const double p = 1e6, T_s = ok(IF97::Tsat97(p));
    const double h_l = at(region1, Property::enthalpy, T_s, p), h_v = at(region2, Property::enthalpy, T_s, p);
    const double v_l = 1 / at(region1, Property::density, T_s, p), v_v = 1 / at(region2, Property::density, T_s, p);
    EXPECT_TRUE(near_relative(ok(IF97::rhomass_phmass(p, (h_l + h_v) / 2)), 1 / ((v_l + v_v) / 2), 1e-14));
    EXPECT_TRUE(near_relative(ok(IF97::rhomass_phmass(p, h_l)), at(region1, Property::density, T_s, p), 1e-15));
    EXPECT_TRUE(near_relative(ok(IF97::rhomass_phmass(p, h_v)), at(region2, Property::density, T_s, p), 1e-15));
    const double s_l = at(region1, Property::entropy, T_s, p), s_v = at(region2, Property::entropy, T_s, p);
    EXPECT_TRUE(near_relative(ok(IF97::rhomass_psmass(p, (s_l + s_v) / 2)), 1 / ((v_l + v_v) / 2), 1e-14));
}

// The backward temperature of an accepted state may lie a little outside 273.15 to 1073.15 K;
// the density is that of the forward equations at the temperature held within that range, while
// T_phmass and T_psmass still answer the backward equation's value.
TEST(BackwardDensity, BackwardTemperatureJustOutsideTheRangeIsHeldWithinIt) {
    const struct {
        double p;
        bool enthalpy;
        double T_limit;  // the state is that of the limit's own equation at T_limit
    } cases[] = {
        {1e5, true, 273.15},    {1e5, false, 273.15},  {10e6, true, 273.15},
        {30e6, false, 1073.15}, {55e6, true, 1073.15},  // above 50 MPa: no forward region at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "p " << c.p << (c.enthalpy ? " h" : " s") << " at " << c.T_limit);
        const bool low = c.T_limit == 273.15;
        const double x = low ? (c.enthalpy ? at(region1, Property::enthalpy, c.T_limit, c.p)
                                           : at(region1, Property::entropy, c.T_limit, c.p))
                             : (c.enthalpy ? at(region2, Property::enthalpy, c.T_limit, c.p)
                                           : at(region2, Property::entropy, c.T_limit, c.p));
        const double T = c.enthalpy ? ok(IF97::T_phmass(c.p, x)) : ok(IF97::T_psmass(c.p, x));
        EXPECT_TRUE(low ? T < c.T_limit : T > c.T_limit) << "T " << T;  // the backward value, as it is
        const double rho = c.enthalpy ? ok(IF97::rhomass_phmass(c.p, x)) : ok(IF97::rhomass_psmass(c.p, x));
        EXPECT_EQ(
            rho, low ? at(region1, Property::density, c.T_limit, c.p) : at(region2, Property::density, c.T_limit, c.p));
    }
    EXPECT_TRUE(near_relative(ok(IF97::T_phmass(1e5, at(region1, Property::enthalpy, 273.15, 1e5))), 273.1286, 1e-6));
}

// Above 16.53 MPa the saturation line lies in Region 3, and the two-phase band in (p,h) and (p,s)
// is bounded by the saturated states of Region 3: the region number, the temperature, the
// density and the quality agree with each other and with the saturated-state functions.
TEST(BackwardBand, AboveRegion1And2TheBandIsTheSaturatedStatesOfRegion3) {
    const double p = 21e6;
    EXPECT_EQ(ok(IF97::Region_ph(p, 1.87e6)), 3);
    EXPECT_TRUE(near_relative(ok(IF97::T_phmass(p, 1.87e6)), 642.460, 1e-6));
    EXPECT_EQ(ok(IF97::Region_ph(p, 2.3376e6)), 3);
    EXPECT_EQ(ok(IF97::Region_ph(p, ok(IF97::hliq_p(p)))), 4);
    EXPECT_EQ(ok(IF97::Region_ph(p, ok(IF97::hvap_p(p)))), 4);
    EXPECT_EQ(ok(IF97::Region_ps(p, ok(IF97::sliq_p(p)))), 4);
    EXPECT_EQ(ok(IF97::Q_phmass(p, 1.87e6)), 0);
    EXPECT_EQ(ok(IF97::Q_phmass(p, 2.3376e6)), 1);
    EXPECT_DOUBLE_EQ(ok(IF97::T_phmass(p, (ok(IF97::hliq_p(p)) + ok(IF97::hvap_p(p))) / 2)), ok(IF97::Tsat97(p)));

    const struct {
        double p, T_tolerance, rho_tolerance;
    } cases[] = {{17e6, 2e-3, 1e-4}, {19e6, 2e-3, 1e-4}, {21e6, 2e-3, 1e-4}, {22e6, 20e-3, 0.01}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "p " << c.p);
        const double T_s = ok(IF97::Tsat97(c.p));
        const double rho_l = ok(IF97::rholiq_p(c.p)), rho_v = ok(IF97::rhovap_p(c.p));
        const double inf = std::numeric_limits<double>::infinity();
        const double below_h = std::nextafter(ok(IF97::hliq_p(c.p)), -inf);
        const double above_h = std::nextafter(ok(IF97::hvap_p(c.p)), inf);
        const double below_s = std::nextafter(ok(IF97::sliq_p(c.p)), -inf);
        const double above_s = std::nextafter(ok(IF97::svap_p(c.p)), inf);
        EXPECT_EQ(ok(IF97::Region_ph(c.p, below_h)), 3);
        EXPECT_EQ(ok(IF97::Region_ph(c.p, above_h)), 3);
        EXPECT_EQ(ok(IF97::Region_ps(c.p, below_s)), 3);
        EXPECT_EQ(ok(IF97::Region_ps(c.p, above_s)), 3);
        EXPECT_NEAR(ok(IF97::T_phmass(c.p, below_h)), T_s, c.T_tolerance);
        EXPECT_NEAR(ok(IF97::T_phmass(c.p, above_h)), T_s, c.T_tolerance);
        EXPECT_NEAR(ok(IF97::T_psmass(c.p, below_s)), T_s, c.T_tolerance);
        EXPECT_NEAR(ok(IF97::T_psmass(c.p, above_s)), T_s, c.T_tolerance);
        EXPECT_TRUE(near_relative(ok(IF97::rhomass_phmass(c.p, below_h)), rho_l, c.rho_tolerance));
        EXPECT_TRUE(near_relative(ok(IF97::rhomass_phmass(c.p, above_h)), rho_v, c.rho_tolerance));
        EXPECT_TRUE(near_relative(ok(IF97::rhomass_psmass(c.p, below_s)), rho_l, c.rho_tolerance));
        EXPECT_TRUE(near_relative(ok(IF97::rhomass_psmass(c.p, above_s)), rho_v, c.rho_tolerance));
        // On the band's edges the mixture is the saturated state itself.
        EXPECT_TRUE(near_relative(ok(IF97::rhomass_phmass(c.p, ok(IF97::hliq_p(c.p)))), rho_l, 1e-14));
        EXPECT_TRUE(near_relative(ok(IF97::rhomass_psmass(c.p, ok(IF97::svap_p(c.p)))), rho_v, 1e-14));
    }
}

// Up to 623.15 K the property driver's saturated states are the Region 1 and Region 2 equations
// at Tsat, so the band, the region numbers and the two-phase densities are those of the
// equations themselves, bit for bit.
TEST(BackwardBand, BelowRegion3TheBandIsRegions1And2AtTheSaturationTemperature) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double p = 611.213; p < 16.5e6; p *= 1.37) {
        SCOPED_TRACE(testing::Message() << "p " << p);
        const double T_s = ok(IF97::Tsat97(p));
        const double h_l = at(region1, Property::enthalpy, T_s, p), h_v = at(region2, Property::enthalpy, T_s, p);
        const double s_l = at(region1, Property::entropy, T_s, p), s_v = at(region2, Property::entropy, T_s, p);
        EXPECT_EQ(ok(IF97::hliq_p(p)), h_l);
        EXPECT_EQ(ok(IF97::hvap_p(p)), h_v);
        EXPECT_EQ(ok(IF97::sliq_p(p)), s_l);
        EXPECT_EQ(ok(IF97::svap_p(p)), s_v);
        const double v_l = 1 / at(region1, Property::density, T_s, p), v_v = 1 / at(region2, Property::density, T_s, p);
        for (int i = 0; i <= 10; ++i) {
            const double h = i < 10 ? h_l + (h_v - h_l) * i / 10 : h_v;
            const double s = i < 10 ? s_l + (s_v - s_l) * i / 10 : s_v;
            EXPECT_EQ(ok(IF97::Region_ph(p, h)), 4);
            EXPECT_EQ(ok(IF97::Region_ps(p, s)), 4);
            EXPECT_EQ(ok(IF97::rhomass_phmass(p, h)), 1 / ((h - h_l) * (v_v - v_l) / (h_v - h_l) + v_l));
            EXPECT_EQ(ok(IF97::rhomass_psmass(p, s)), 1 / ((s - s_l) * (v_v - v_l) / (s_v - s_l) + v_l));
        }
        if (p > 611.213) {  // at the lowest pressure, below the saturated liquid is out of range
            EXPECT_EQ(ok(IF97::Region_ph(p, std::nextafter(h_l, -inf))), 1);
            EXPECT_EQ(ok(IF97::Region_ps(p, std::nextafter(s_l, -inf))), 1);
        }
        EXPECT_EQ(ok(IF97::Region_ph(p, std::nextafter(h_v, inf))), 2);
        EXPECT_EQ(ok(IF97::Region_ps(p, std::nextafter(s_v, inf))), 2);
    }
}

// Just outside the two-phase band the density belongs to the phase the state is in, although the
// backward temperature may lie a few mK on the other side of the saturation temperature.
TEST(BackwardDensity, StatesJustOffTheSaturationLineKeepTheirPhase) {
    for (double p = 1e3; p <= 22e6; p *= 1.15) {
        SCOPED_TRACE(testing::Message() << "p " << p);
        const double rho_l = ok(IF97::rholiq_p(p)), rho_v = ok(IF97::rhovap_p(p));
        const double h_l = ok(IF97::hliq_p(p)), h_v = ok(IF97::hvap_p(p));
        const double s_l = ok(IF97::sliq_p(p)), s_v = ok(IF97::svap_p(p));
        EXPECT_TRUE(near_relative(ok(IF97::rhomass_phmass(p, h_l - 1e-3)), rho_l, 0.01));
        EXPECT_TRUE(near_relative(ok(IF97::rhomass_phmass(p, h_v + 1e-3)), rho_v, 0.01));
        EXPECT_TRUE(near_relative(ok(IF97::rhomass_psmass(p, s_l - 1e-6)), rho_l, 0.01));
        EXPECT_TRUE(near_relative(ok(IF97::rhomass_psmass(p, s_v + 1e-6)), rho_v, 0.01));
    }
    // The case that showed it: 1 MPa, 1 mJ/kg below the saturated liquid.
    const double T_s = ok(IF97::Tsat97(1e6));
    EXPECT_TRUE(
        near_relative(ok(IF97::rhomass_phmass(1e6, at(region1, Property::enthalpy, T_s, 1e6) - 1e-3)), 887.1, 0.001));
    EXPECT_TRUE(
        near_relative(ok(IF97::rhomass_phmass(1e6, at(region2, Property::enthalpy, T_s, 1e6) + 1e-3)), 5.145, 0.001));
}

}  // namespace
