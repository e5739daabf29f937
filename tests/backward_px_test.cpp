// Backward temperature and density from (p,h) and (p,s): the check values of [R7-97] Tables 7,
// 9, 24, 29 and of [SR3-03], the region choice and its limits, round trips over every region.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "if97/backwards/density_px.hpp"
#include "if97/backwards/temperature_px.hpp"
#include "if97/constants.hpp"
#include "if97/gibbs_regions.hpp"
#include "if97/properties.hpp"
#include "if97/region_choice.hpp"
#include "tests/test_support.hpp"

namespace {

namespace B = IF97::Backwards;
using if97_test::near_relative;
using if97_test::throws_with;

const char* const kind_error = "Backward Formulas take variable inputs of Enthalpy or Entropy only.";

TEST(BackwardTemperature, CheckValues) {
    const struct {
        double (*f)(double, double);
        double p, x, T;
    } cases[] = {
        {IF97::T_phmass, 3e6, 500e3, 391.798509},   {IF97::T_phmass, 80e6, 1500e3, 611.041229},
        {IF97::T_phmass, 3e6, 3000e3, 575.373370},  {IF97::T_phmass, 5e6, 3500e3, 801.299102},
        {IF97::T_phmass, 60e6, 2700e3, 791.137067}, {IF97::T_phmass, 20e6, 1700e3, 629.3083892},
        {IF97::T_phmass, 20e6, 2500e3, 641.8418053}, {IF97::T_phmass, 100e6, 2700e3, 842.0460876},
        {IF97::T_psmass, 3e6, 500, 307.842258},     {IF97::T_psmass, 8e6, 6000, 600.484040},
        {IF97::T_psmass, 20e6, 5750, 697.992849},   {IF97::T_psmass, 20e6, 3800, 628.2959869},
        {IF97::T_psmass, 20e6, 5000, 640.1176443},
        // Further rows of the release tables.
        {IF97::T_phmass, 80e6, 500e3, 378.108626},  {IF97::T_phmass, 0.001e6, 3000e3, 534.433241},
        {IF97::T_phmass, 3e6, 4000e3, 1010.77577},  {IF97::T_phmass, 5e6, 3500e3, 801.299102},
        {IF97::T_phmass, 5e6, 4000e3, 1015.31583},  {IF97::T_phmass, 25e6, 3500e3, 875.279054},
        {IF97::T_phmass, 40e6, 2700e3, 743.056411}, {IF97::T_phmass, 60e6, 3200e3, 882.756860},
        {IF97::T_psmass, 80e6, 500, 309.979785},    {IF97::T_psmass, 80e6, 3000, 565.899909},
        {IF97::T_psmass, 0.1e6, 7500, 399.517097},  {IF97::T_psmass, 0.1e6, 8000, 514.127081},
        {IF97::T_psmass, 2.5e6, 8000, 1039.84917},  {IF97::T_psmass, 90e6, 6000, 1038.01126},
        {IF97::T_psmass, 80e6, 5250, 854.011484},   {IF97::T_psmass, 80e6, 5750, 949.017998},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(near_relative(c.f(c.p, c.x), c.T, 5e-9)) << "p " << c.p << " x " << c.x;
}

TEST(BackwardTemperature, TwoPhaseAnswersTheSaturationTemperature) {
    EXPECT_EQ(IF97::T_phmass(1e6, 2e6), IF97::Tsat97(1e6));
    EXPECT_EQ(IF97::Region_ph(1e6, 2e6), 4);
    EXPECT_EQ(IF97::T_phmass(20e6, 1.9e6), IF97::Tsat97(20e6));
    EXPECT_TRUE(near_relative(IF97::T_phmass(20e6, 1.9e6), 638.896, 1e-5));
    EXPECT_EQ(IF97::Region_ph(20e6, 1.9e6), 4);
    EXPECT_EQ(IF97::T_psmass(1e6, 4000), IF97::Tsat97(1e6));
    EXPECT_EQ(IF97::Region_ps(1e6, 4000), 4);
}

TEST(BackwardTemperature, SubregionChoiceOfRegion2) {
    const B::Region2aH eq2a_h;
    const B::Region2bH eq2b_h;
    const B::Region2aS eq2a_s;
    EXPECT_EQ(IF97::T_phmass(4e6, 3.2e6), eq2a_h.temperature_px(4e6, 3.2e6));
    EXPECT_EQ(IF97::T_psmass(4e6, 6.8e3), eq2a_s.temperature_px(4e6, 6.8e3));
    // Between 4 MPa and 4.5257578905948 MPa 2c does not reach: 2b for every enthalpy.
    EXPECT_EQ(IF97::T_phmass(4.3e6, 3.6e6), eq2b_h.temperature_px(4.3e6, 3.6e6));
    EXPECT_TRUE(near_relative(IF97::T_phmass(4.3e6, 3.6e6), 841.69, 1e-5));
    EXPECT_TRUE(near_relative(B::h2bc_p(100e6), 3516004.323, 1e-9));  // [R7-97] check value
    EXPECT_TRUE(near_relative(B::h3ab_p(25e6), 2095936.454, 1e-9));   // [SR3-03] check value
}

TEST(BackwardTemperature, LimitsOfPressureAndOfTheSecondProperty) {
    const IF97::Region1 region1;
    const IF97::Region2 region2;
    EXPECT_NO_THROW(IF97::T_phmass(611.213, 1e6));
    EXPECT_NO_THROW(IF97::T_phmass(100e6, 1e6));
    for (double p : {611.2, 100000001.0, std::nan(""), -1.0})
        EXPECT_TRUE(throws_with<std::out_of_range>([p] { IF97::T_phmass(p, 1e6); }, "Pressure out of range")) << p;
    const double p = 10e6;
    const double h_max = region2.enthalpy(1073.15, p);
    EXPECT_NO_THROW(IF97::T_phmass(p, h_max + 0.5e-10));
    EXPECT_TRUE(throws_with<std::out_of_range>([&] { IF97::T_phmass(p, h_max + 1e-9); }, "Enthalpy out of range"));
    const double h_min = region1.enthalpy(273.15, p);
    EXPECT_NO_THROW(IF97::T_phmass(p, h_min));
    EXPECT_TRUE(throws_with<std::out_of_range>([&] { IF97::T_phmass(p, std::nextafter(h_min, 0.0)); },
                                               "Enthalpy out of range"));
    const double s_min = region1.entropy(273.15, p);
    EXPECT_TRUE(throws_with<std::out_of_range>([&] { IF97::T_psmass(p, std::nextafter(s_min, -1.0)); },
                                               "Entropy out of range"));
    // A property that is not a number is out of range, not a region.
    EXPECT_TRUE(throws_with<std::out_of_range>([] { IF97::Region_ph(1e6, std::nan("")); }, "Enthalpy out of range"));
    EXPECT_TRUE(throws_with<std::out_of_range>([] { IF97::T_psmass(1e6, std::nan("")); }, "Entropy out of range"));
    // The key is checked before anything else.
    for (std::int32_t key : {0, 2, 3, 5, 12, -1}) {
        EXPECT_TRUE(throws_with<std::invalid_argument>([key] { B::backward_T_pX(1.0, 1e6, key); }, kind_error));
        EXPECT_TRUE(throws_with<std::invalid_argument>([key] { B::region_number_pX(1e6, 1e6, key); }, kind_error));
        EXPECT_TRUE(throws_with<std::invalid_argument>([key] { B::density_pX(1.0, 1e6, key); }, kind_error));
    }
}

TEST(BackwardTemperature, RegionNumbersAreOneToFour) {
    EXPECT_EQ(IF97::Region_ph(3e6, 500e3), 1);
    EXPECT_EQ(IF97::Region_ph(3e6, 3000e3), 2);
    EXPECT_EQ(IF97::Region_ph(20e6, 1700e3), 3);
    EXPECT_EQ(IF97::Region_ps(20e6, 5000), 3);
    for (double p : {1e3, 1e5, 1e6, 10e6, 20e6, 30e6, 100e6})
        for (double h = 1e5; h < 4.1e6; h += 2e5) {
            try {
                const int region = IF97::Region_ph(p, h);
                EXPECT_GE(region, 1);
                EXPECT_LE(region, 4);
            } catch (const std::out_of_range&) {
            }
        }
}

struct Band {
    const char* name;
    double T_low, T_high, p_low, p_high;
    double tolerance;  // K: the release's permissible inconsistency of T(p,h) and T(p,s)
};

void PrintTo(const Band& b, std::ostream* os) { *os << b.name; }

const Band bands[] = {
    {"Region1", 273.15, 623.15, 1e5, 100e6, 0.025},
    {"Region2a", 300, 1073.15, 1e3, 4e6, 0.010},
    {"Region2b", 600, 1073.15, 4.1e6, 100e6, 0.010},
    {"Region2c", 623.15, 900, 17e6, 100e6, 0.025},
    {"Region3", 623.15, 863.15, 17e6, 100e6, 0.025},
};

class RoundTrip : public testing::TestWithParam<Band> {};

// T(p, h(T, p)) and T(p, s(T, p)) return T to the release's tolerance over the region.
TEST_P(RoundTrip, BackwardTemperatureOfForwardState) {
    const Band& b = GetParam();
    int checked = 0;
    for (double T = b.T_low; T <= b.T_high; T += (b.T_high - b.T_low) / 37)
        for (double p = b.p_low; p <= b.p_high; p *= 1.23) {
            const std::int32_t code = IF97::region_Tp(T, p);
            const bool wanted = std::string(b.name) == "Region1" ? code == IF97::region_1
                                : std::string(b.name) == "Region3" ? code == IF97::region_3
                                                                   : code == IF97::region_2;
            if (!wanted) continue;
            if (std::string(b.name) == "Region2b" || std::string(b.name) == "Region2c") {
                const bool in_2c = p > 6.5e6 && IF97::hmass_Tp(T, p) < B::h2bc_p(p);
                if (in_2c != (std::string(b.name) == "Region2c")) continue;
            }
            SCOPED_TRACE(testing::Message() << "T " << T << " p " << p);
            EXPECT_NEAR(IF97::T_phmass(p, IF97::hmass_Tp(T, p)), T, b.tolerance);
            EXPECT_NEAR(IF97::T_psmass(p, IF97::smass_Tp(T, p)), T, b.tolerance);
            // The two-phase band of the (p,h) plane is bounded by the Region 1 and 2 equations at
            // the saturation temperature, also above 16.53 MPa where they extend past their range;
            // next to the saturation line the region numbers may differ there.
            if (p > IF97::p_critical || std::fabs(T - IF97::Tsat97(p)) > 10) {
                EXPECT_EQ(IF97::Region_ph(p, IF97::hmass_Tp(T, p)), code + 1);
            }
            ++checked;
        }
    EXPECT_GT(checked, 20);
}

INSTANTIATE_TEST_SUITE_P(Grid, RoundTrip, testing::ValuesIn(bands),
                         [](const testing::TestParamInfo<Band>& info) { return std::string(info.param.name); });

TEST(BackwardDensity, SinglePhaseIsTheForwardDensityAtTheBackwardTemperature) {
    const double T = IF97::T_phmass(3e6, 500e3);
    EXPECT_EQ(IF97::rhomass_phmass(3e6, 500e3), IF97::rhomass_Tp(T, 3e6));
    const double T2 = IF97::T_psmass(8e6, 6000);
    EXPECT_EQ(IF97::rhomass_psmass(8e6, 6000), IF97::rhomass_Tp(T2, 8e6));
}

TEST(BackwardDensity, TwoPhaseMixesSpecificVolumes) {
    const IF97::Region1 region1;
    const IF97::Region2 region2;
    const double p = 1e6, T_s = IF97::Tsat97(p);
    const double h_l = region1.enthalpy(T_s, p), h_v = region2.enthalpy(T_s, p);
    const double v_l = 1 / region1.density(T_s, p), v_v = 1 / region2.density(T_s, p);
    EXPECT_TRUE(near_relative(IF97::rhomass_phmass(p, (h_l + h_v) / 2), 1 / ((v_l + v_v) / 2), 1e-14));
    EXPECT_TRUE(near_relative(IF97::rhomass_phmass(p, h_l), region1.density(T_s, p), 1e-15));
    EXPECT_TRUE(near_relative(IF97::rhomass_phmass(p, h_v), region2.density(T_s, p), 1e-15));
    const double s_l = region1.entropy(T_s, p), s_v = region2.entropy(T_s, p);
    EXPECT_TRUE(near_relative(IF97::rhomass_psmass(p, (s_l + s_v) / 2), 1 / ((v_l + v_v) / 2), 1e-14));
}

TEST(BackwardDensity, UpperLimitAbove50MPaFailsInTheForwardRegionChoice) {
    const IF97::Region2 region2;
    const double p = 55e6;
    EXPECT_TRUE(throws_with<std::out_of_range>([&] { IF97::rhomass_phmass(p, region2.enthalpy(1073.15, p)); },
                                               "Pressure out of range"));
    const double h_30 = region2.enthalpy(1073.15, 30e6);
    EXPECT_TRUE(std::isfinite(IF97::rhomass_phmass(30e6, h_30)));
}

// Just outside the two-phase band the density belongs to the phase the state is in, although the
// backward temperature may lie a few mK on the other side of the saturation temperature.
TEST(BackwardDensity, StatesJustOffTheSaturationLineKeepTheirPhase) {
    const IF97::Region1 region1;
    const IF97::Region2 region2;
    for (double p = 1e3; p <= 22e6; p *= 1.15) {
        SCOPED_TRACE(testing::Message() << "p " << p);
        const double T_s = IF97::Tsat97(p);
        const double rho_l = IF97::rholiq_p(p), rho_v = IF97::rhovap_p(p);
        if (p < 16.5e6) {
            // The band's edges are the saturated states of Regions 1 and 2 themselves.
            const double h_l = region1.enthalpy(T_s, p), h_v = region2.enthalpy(T_s, p);
            const double s_l = region1.entropy(T_s, p), s_v = region2.entropy(T_s, p);
            EXPECT_TRUE(near_relative(IF97::rhomass_phmass(p, h_l - 1e-3), rho_l, 0.01));
            EXPECT_TRUE(near_relative(IF97::rhomass_phmass(p, h_v + 1e-3), rho_v, 0.01));
            EXPECT_TRUE(near_relative(IF97::rhomass_psmass(p, s_l - 1e-6), rho_l, 0.01));
            EXPECT_TRUE(near_relative(IF97::rhomass_psmass(p, s_v + 1e-6), rho_v, 0.01));
        } else {
            // Above 16.53 MPa the band's edges come from the Region 1 and 2 equations past their
            // range and differ from the saturated states of Region 3 by a few per cent close to
            // the critical point; the phase is kept all the same.
            EXPECT_TRUE(near_relative(IF97::rhomass_phmass(p, IF97::hliq_p(p) - 1e-3), rho_l, 0.03));
            EXPECT_TRUE(near_relative(IF97::rhomass_phmass(p, IF97::hvap_p(p) + 1e-3), rho_v, 0.03));
            EXPECT_TRUE(near_relative(IF97::rhomass_psmass(p, IF97::sliq_p(p) - 1e-6), rho_l, 0.03));
            EXPECT_TRUE(near_relative(IF97::rhomass_psmass(p, IF97::svap_p(p) + 1e-6), rho_v, 0.03));
        }
    }
    // The case that showed it: 1 MPa, 1 mJ/kg below the saturated liquid.
    const double T_s = IF97::Tsat97(1e6);
    EXPECT_TRUE(near_relative(IF97::rhomass_phmass(1e6, region1.enthalpy(T_s, 1e6) - 1e-3), 887.1, 0.001));
    EXPECT_TRUE(near_relative(IF97::rhomass_phmass(1e6, region2.enthalpy(T_s, 1e6) + 1e-3), 5.145, 0.001));
}

}  // namespace
