// Regions 1, 2 and 5: the verification tables of [R7-97] (Tables 5, 15 and 42) and
// thermodynamic identities over a grid of each region.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "if97/catalogue/functions.hpp"
#include "if97/industrial/regions/gibbs.hpp"
#include "if97/numeric/processor.hpp"
#include "if97/power/power.hpp"
#include "tests/test_support.hpp"

namespace {

using IF97::Property;
using IF97::region1;
using IF97::region2;
using IF97::region5;
using if97_test::near_relative;
using if97_test::ok;

using if97_test::at;

struct Case {
    const IF97::GibbsRegion* region;
    const char* name;
    double T, p;               // K, Pa
    double v, h, u, s, cp, w;  // m3/kg, kJ/kg, kJ/kg, kJ/(kg K), kJ/(kg K), m/s
};

// Printed units of the release's tables: v in m3/kg, h and u in kJ/kg, s and cp in kJ/(kg K).
// clang-format off
const Case cases[] = {
    {&region1, "R1 300 K 3 MPa", 300, 3e6, 0.00100215168, 115.331273, 112.324818, 0.392294792, 4.17301218, 1507.73921},
    {&region1, "R1 300 K 80 MPa", 300, 80e6, 0.000971180894, 184.142828, 106.448356, 0.368563852, 4.01008987, 1634.69054},
    {&region1, "R1 500 K 3 MPa", 500, 3e6, 0.00120241800, 975.542239, 971.934985, 2.58041912, 4.65580682, 1240.71337},
    {&region2, "R2 300 K 3500 Pa", 300, 3500, 39.4913866, 2549.91145, 2411.69160, 8.52238967, 1.91300162, 427.920172},
    {&region2, "R2 700 K 3500 Pa", 700, 3500, 92.3015898, 3335.68375, 3012.62819, 10.1749996, 2.08141274, 644.289068},
    {&region2, "R2 700 K 30 MPa", 700, 30e6, 0.00542946619, 2631.49474, 2468.61076, 5.17540298, 10.3505092, 480.386523},
    {&region5, "R5 1500 K 0.5 MPa", 1500, 0.5e6, 1.38455090, 5219.76855, 4527.49310, 9.65408875, 2.61609445, 917.068690},
    {&region5, "R5 1500 K 30 MPa", 1500, 30e6, 0.0230761299, 5167.23514, 4474.95124, 7.72970133, 2.72724317, 928.548002},
    {&region5, "R5 2000 K 30 MPa", 2000, 30e6, 0.0311385219, 6571.22604, 5637.07038, 8.53640523, 2.88569882, 1067.36948},
};
// clang-format on

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Verification : public testing::TestWithParam<Case> {};

TEST_P(Verification, QuotedProperties) {
    const Case& c = GetParam();
    const auto& r = *c.region;
    const double tolerance = 5e-9;  // nine significant digits quoted: half a unit of the ninth
    EXPECT_TRUE(near_relative(1 / at(r, Property::density, c.T, c.p), c.v, tolerance)) << "v";
    EXPECT_TRUE(near_relative(at(r, Property::enthalpy, c.T, c.p), c.h * 1e3, tolerance)) << "h";
    EXPECT_TRUE(near_relative(at(r, Property::internal_energy, c.T, c.p), c.u * 1e3, tolerance)) << "u";
    EXPECT_TRUE(near_relative(at(r, Property::entropy, c.T, c.p), c.s * 1e3, tolerance)) << "s";
    EXPECT_TRUE(near_relative(at(r, Property::cp, c.T, c.p), c.cp * 1e3, tolerance)) << "cp";
    EXPECT_TRUE(near_relative(at(r, Property::speed_of_sound, c.T, c.p), c.w, tolerance)) << "w";
}

INSTANTIATE_TEST_SUITE_P(Release, Verification, testing::ValuesIn(cases), [](const testing::TestParamInfo<Case>& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(GibbsRegion, Region1HasNoIdealGasPart) {
    const IF97::GibbsSums sums = IF97::gibbs_sums(region1, 300, 3e6);
    EXPECT_EQ(sums.gam_0, 0.0);
    EXPECT_EQ(sums.gam_0_pi, 0.0);
    EXPECT_EQ(sums.gam_0_tau, 0.0);
    EXPECT_EQ(sums.gam_0_tautau, 0.0);
}

// The derived properties are the published combinations of the sums ([R7-97] Tables 3 and 12).
TEST(GibbsRegion, PropertiesFromTheSums) {
    const double T = 700, p = 30e6, R = IF97::R_specific;
    const IF97::GibbsSums g = IF97::gibbs_sums(region2, T, p);
    const double pi = p / 1e6, tau = 540 / T;
    EXPECT_TRUE(
        near_relative(at(region2, Property::density, T, p), p / (R * T * pi * (g.gam_0_pi + g.gam_r_pi)), 1e-14));
    EXPECT_TRUE(near_relative(at(region2, Property::enthalpy, T, p), R * T * tau * (g.gam_0_tau + g.gam_r_tau), 1e-14));
    EXPECT_TRUE(
        near_relative(at(region2, Property::cp, T, p), -R * tau * tau * (g.gam_0_tautau + g.gam_r_tautau), 1e-14));
}

// States spread over each region's range of validity.
std::vector<std::pair<double, double>> grid(const IF97::GibbsRegion* r) {
    std::vector<std::pair<double, double>> states;
    if (r == &region1) {
        for (double T = 275; T <= 620; T += 15)
            for (double p : {1e6, 5e6, 2e7, 5e7, 1e8})
                if (p > ok(IF97::psat97(T))) states.push_back({T, p});
    } else if (r == &region2) {
        for (double T = 280; T <= 1070; T += 30)
            for (double p : {700.0, 5e3, 5e4, 5e5, 4e6, 1.2e7})
                if (T > 623.15 ? (T > 700 || p < 1.6e7) : p < 0.95 * ok(IF97::psat97(T))) states.push_back({T, p});
    } else {
        for (double T = 1080; T <= 2270; T += 90)
            for (double p : {1e4, 1e5, 1e6, 1e7, 5e7}) states.push_back({T, p});
    }
    return states;
}

class Identities : public testing::TestWithParam<const IF97::GibbsRegion*> {};

TEST_P(Identities, HoldOverTheRegion) {
    const auto& r = *GetParam();
    for (const auto& [T, p] : grid(GetParam())) {
        SCOPED_TRACE(testing::Message() << "T " << T << " p " << p);
        const double rho = at(r, Property::density, T, p);
        // h = u + p v
        EXPECT_TRUE(
            near_relative(at(r, Property::enthalpy, T, p), at(r, Property::internal_energy, T, p) + p / rho, 1e-12));
        // cp = (dh/dT)_p = T (ds/dT)_p
        const double dT = 1e-3 * T * 1e-3;
        const double cp = at(r, Property::cp, T, p);
        EXPECT_TRUE(near_relative(
            (at(r, Property::enthalpy, T + dT, p) - at(r, Property::enthalpy, T - dT, p)) / (2 * dT), cp, 1e-6));
        EXPECT_TRUE(near_relative(
            T * (at(r, Property::entropy, T + dT, p) - at(r, Property::entropy, T - dT, p)) / (2 * dT), cp, 1e-6));
        // (d rho / d p)_T
        const double dp = 1e-5 * p;
        EXPECT_TRUE(
            near_relative((at(r, Property::density, T, p + dp) - at(r, Property::density, T, p - dp)) / (2 * dp),
                          at(r, Property::drhodp, T, p), 1e-5));
        // cv <= cp, and both positive; a finite speed of sound
        const double cv = at(r, Property::cv, T, p);
        EXPECT_GT(cv, 0);
        EXPECT_LE(cv, cp * (1 + 1e-12));
        EXPECT_TRUE(std::isfinite(at(r, Property::speed_of_sound, T, p)));
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, Identities, testing::Values(&region1, &region2, &region5),
                         [](const testing::TestParamInfo<const IF97::GibbsRegion*>& info) {
                             return info.index == 0 ? "Region1" : info.index == 1 ? "Region2" : "Region5";
                         });

}  // namespace

// Where the processor has AVX2 and fma, gibbs() takes the powers and sums written out for each
// property; elsewhere the plans read at run time. Both give the same bits for every property, over
// random states of each region and beyond (bases outside the written-out route's range fall back).
TEST(Gibbs, WrittenOutPowersAreThePlansBits) {
    if (!IF97::four_at_a_time_powers())
        GTEST_SKIP() << "this processor lacks AVX2 or fma: gibbs() takes the plans read at run time itself, "
                        "so there is no second way to compare with";
    struct Range {
        const IF97::GibbsRegion* region;
        double T0, T1, p0, p1;
    };
    const Range ranges[] = {{&region1, 273.15, 623.15, 611.2, 100e6},
                            {&region2, 273.15, 1073.15, 1.0, 100e6},
                            {&region5, 1073.15, 2273.15, 1.0, 50e6},
                            {&region1, 200, 1200, 1e3, 300e6},  // past the ranges, as drivers never call it
                            {&region2, 150, 3000, 1e-3, 300e6}};
    std::mt19937_64 engine(14);
    std::uniform_real_distribution<double> unit(0, 1);
    long different = 0;
    for (const Range& r : ranges) {
        for (int n = 0; n < 3000; ++n) {
            const double T = r.T0 + (r.T1 - r.T0) * unit(engine);
            const double p = std::exp(std::log(r.p0) + (std::log(r.p1) - std::log(r.p0)) * unit(engine));
            for (int k = 0; k <= static_cast<int>(Property::conductivity); ++k) {
                const auto property = static_cast<Property>(k);
                const double a = IF97::gibbs(*r.region, property, T, p);
                const double b = IF97::gibbs_by_plans(*r.region, property, T, p);
                std::uint64_t bits_a, bits_b;
                std::memcpy(&bits_a, &a, sizeof a);
                std::memcpy(&bits_b, &b, sizeof b);
                if (!(bits_a == bits_b || (std::isnan(a) && std::isnan(b))) && ++different <= 10)
                    ADD_FAILURE() << "property " << k << " at " << T << " K, " << p << " Pa: " << a << " != " << b;
            }
        }
    }
    EXPECT_EQ(different, 0);
}

// The lighter evaluation of a solver's Newton steps along an isotherm (rho with (d rho/d p)_T)
// must give the whole state's bits, or the solver's steps, and so its state, would depend on
// which it took.
TEST(Gibbs, NewtonStepsGiveTheWholeStatesBits) {
    struct Range {
        const IF97::GibbsRegion* region;
        double T0, T1, p0, p1;
    };
    const Range ranges[] = {{&region1, 273.15, 623.15, 611.2, 100e6},
                            {&region2, 273.15, 1073.15, 1e-3, 100e6},
                            {&region5, 1073.15, 2273.15, 1e-3, 50e6}};
    std::mt19937_64 engine(27);
    std::uniform_real_distribution<double> unit(0, 1);
    long different = 0;
    const auto same = [](double a, double b) {
        std::uint64_t bits_a, bits_b;
        std::memcpy(&bits_a, &a, sizeof a);
        std::memcpy(&bits_b, &b, sizeof b);
        return bits_a == bits_b;
    };
    for (const Range& r : ranges) {
        for (int n = 0; n < 3000; ++n) {
            const double T = r.T0 + (r.T1 - r.T0) * unit(engine);
            const double p = std::exp(std::log(r.p0) + (std::log(r.p1) - std::log(r.p0)) * unit(engine));
            const IF97::GibbsState whole = IF97::gibbs_state(*r.region, T, p);
            const IF97::GibbsDensity d = IF97::gibbs_density(*r.region, T, p);
            const bool all = same(d.rho, whole.rho) && same(d.drhodp, whole.drhodp);
            if (!all && ++different <= 10)
                ADD_FAILURE() << "region " << r.region->number << " at " << T << " K, " << p << " Pa";
        }
    }
    EXPECT_EQ(different, 0);
}
