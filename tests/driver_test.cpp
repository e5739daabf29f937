// The region choice from (T, p), the property driver with its saturated sides, and the
// catalogue functions of (T, p) and of the saturated states.
#include <gtest/gtest.h>

#include <random>
#include <utility>

#include <cmath>
#include <cstring>
#include <limits>

#include "if97/industrial/boundaries/boundary23.hpp"
#include "if97/elementary/elementary.hpp"
#include "if97/power/power.hpp"
#include "if97/catalogue/functions.hpp"
#include "if97/industrial/regions/gibbs.hpp"
#include "if97/industrial/regions/helmholtz.hpp"
#include "if97/catalogue/tp_driver.hpp"
#include "if97/industrial/transport/transport.hpp"
#include "tests/test_support.hpp"

namespace {

using IF97::Property;
using IF97::Region;
using IF97::region1;
using IF97::region2;
using IF97::region5;
using IF97::Side;
using if97_test::fails_with;
using if97_test::near_relative;
using if97_test::ok;

using if97_test::at;

// These texts are compared with the failure's own text, so they have to match the strings of
// error_text.
const char* const temperature_error = "Temperature out of range";
const char* const pressure_error = "Pressure out of range";

// The neighbouring doubles of x. They put a state exactly one representable step across a limit,
// which is how the tests tell an inclusive bound from an exclusive one.
double up(double x) { return std::nextafter(x, std::numeric_limits<double>::infinity()); }
double down(double x) { return std::nextafter(x, -std::numeric_limits<double>::infinity()); }

TEST(Boundary23, ValuesAndInverse) {
    // Between the two temperatures the boundary rises by about 1032 Pa for 0.01 K, while a
    // tolerance of 1e-9 here allows only about 0.017 Pa.
    EXPECT_TRUE(near_relative(IF97::b23_pressure(623.15), 16529164.25, 1e-9));
    EXPECT_TRUE(near_relative(IF97::b23_pressure(623.16), 16530196.0, 1e-8));
    EXPECT_TRUE(near_relative(IF97::b23_temperature(16529164.3), 623.15, 5e-8));
    // The round trip needs no quoted value: whatever pressure the boundary gives at 700 K, the
    // inverse has to lead back to 700 K.
    EXPECT_TRUE(near_relative(IF97::b23_temperature(IF97::b23_pressure(700)), 700, 1e-12));
}

// The rows pin which side of each limit is inclusive. The highest pressure depends on temperature:
// 100 MPa up to and including 1073.15 K, 50 MPa above it, so 60 MPa passes at 1073.15 K and fails
// at 1073.16 K. The NaN rows matter because NaN compares false with everything, and a test written
// as "below the minimum or above the maximum" would let it through.
TEST(RegionTp, CasesAtEveryLimit) {
    const struct {
        double T, p;
        // Read only where error is null; in the failing rows region1 is just a filler.
        Region region;
        const char* error;  // the text of the failure, or null
    } cases[] = {
        {273.15, 101325, Region::region1, nullptr},
        {273.149, 101325, Region::region1, temperature_error},
        {down(273.15), 101325, Region::region1, temperature_error},
        {623.15, 16.6e6, Region::region1, nullptr},
        {623.16, 16.6e6, Region::region3, nullptr},
        {700, 16529199, Region::region2, nullptr},
        {700, 16529200, Region::region2, nullptr},         // below the boundary at 700 K
        {up(623.15), 16529199, Region::region2, nullptr},  // above b23_pressure, below the threshold
        {up(623.15), 16529200, Region::region3, nullptr},
        {700, IF97::b23_pressure(700), Region::region2, nullptr},
        {700, up(IF97::b23_pressure(700)), Region::region3, nullptr},
        {500, 100e6, Region::region1, nullptr},
        {500, 100000001, Region::region1, pressure_error},
        {700, up(100e6), Region::region1, pressure_error},
        {1073.15, 60e6, Region::region2, nullptr},
        {1073.16, 60e6, Region::region1, pressure_error},
        {up(1073.15), 50e6, Region::region5, nullptr},
        {up(1073.15), up(50e6), Region::region1, pressure_error},
        {2273.15, 50e6, Region::region5, nullptr},
        {2273.16, 1e5, Region::region1, temperature_error},
        {up(2273.15), 1e5, Region::region1, temperature_error},
        {std::nan(""), 1e5, Region::region1, temperature_error},
        {300, 0.0, Region::region2, nullptr},
        {300, -0.0, Region::region2, nullptr},
        {300, -1.0, Region::region1, pressure_error},
        {700, -1e-300, Region::region1, pressure_error},
        {1500, -1e5, Region::region1, pressure_error},
        {300, std::nan(""), Region::region1, pressure_error},
        {700, std::nan(""), Region::region1, pressure_error},
        {1500, std::nan(""), Region::region1, pressure_error},
        {3000, -1.0, Region::region1, temperature_error},  // the temperature tests come first
        {200, std::nan(""), Region::region1, temperature_error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "T " << c.T << " p " << c.p);
        if (c.error != nullptr)
            EXPECT_TRUE(fails_with(IF97::region_Tp(c.T, c.p), c.error));
        else
            EXPECT_EQ(ok(IF97::region_Tp(c.T, c.p)), c.region);
    }
}

TEST(RegionTp, SaturationPressureItselfIsRegion4) {
    for (double T : {300.0, 450.0, 600.0}) {
        // The line is met only by the exact double that psat97 returns. One step up is already
        // Region 1 and one step down Region 2, so region_Tp has to agree with psat97 to the last
        // bit.
        const double ps = ok(IF97::psat97(T));
        EXPECT_EQ(ok(IF97::region_Tp(T, ps)), Region::two_phase);
        EXPECT_EQ(ok(IF97::region_Tp(T, up(ps))), Region::region1);
        EXPECT_EQ(ok(IF97::region_Tp(T, down(ps))), Region::region2);
        // On the line T and p do not fix the density, as liquid and vapour share them. Without a
        // side the driver therefore fails; with one it evaluates Region 1 for the liquid or Region
        // 2 for the vapour at the same T and p.
        EXPECT_TRUE(fails_with(IF97::evaluate_Tp(Property::density, T, ps, Side::none),
                               "Cannot use Region 4 with T and p as inputs"));
        EXPECT_TRUE(fails_with(IF97::rhomass_Tp(T, ps), "Cannot use Region 4 with T and p as inputs"));
        EXPECT_EQ(ok(IF97::evaluate_Tp(Property::density, T, ps, Side::liquid)), at(region1, Property::density, T, ps));
        EXPECT_EQ(ok(IF97::evaluate_Tp(Property::density, T, ps, Side::vapour)), at(region2, Property::density, T, ps));
    }
}

// Away from the line the choice decides by bounds of psat97 over intervals of temperature, near
// it by psat97 itself: over many temperatures, pressures on the line, next to it and a little
// off it fall where psat97 puts them.
TEST(RegionTp, NearAndFarFromTheSaturationLine) {
    // The fixed seed repeats the same engine sequence on every run, so a failure can be
    // reproduced.
    std::mt19937_64 engine(273);
    std::uniform_real_distribution<double> temperature(IF97::T_minimum, IF97::T_623);
    std::uniform_real_distribution<double> fraction(0.0, 1e-3);
    int wrong = 0;
    for (int n = 0; n < 100000; ++n) {
        // The first two rounds take the ends of the interval themselves, which random draws cannot
        // be relied on to hit.
        const double T = n == 0 ? IF97::T_minimum : n == 1 ? IF97::T_623 : temperature(engine);
        const double ps = ok(IF97::psat97(T));
        const double off = ps * fraction(engine);
        // Seven pressures for each temperature: the line, its two neighbouring doubles, two points
        // within 0.1 % of it, and two a factor of 1.5 away, which are meant to be decided without
        // psat97.
        const std::pair<double, Region> cases[] = {
            {ps, Region::two_phase},     {up(ps), Region::region1},   {down(ps), Region::region2},
            {ps + off, Region::region1}, {ps - off, Region::region2}, {ps * 1.5, Region::region1},
            {ps / 1.5, Region::region2},
        };
        // The counter advances on each mismatch but only the first ten are printed, so a broken
        // bound does not flood the log. The check after the loop reports the total.
        for (const auto& [p, region] : cases)
            if (ok(IF97::region_Tp(T, p)) != region && ++wrong <= 10) ADD_FAILURE() << "T " << T << " p " << p;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(Driver, SideChoosesTheEquationAroundTheSaturationLine) {
    // Region 1 state asked for the vapour, Region 2 state asked for the liquid.
    EXPECT_EQ(ok(IF97::evaluate_Tp(Property::enthalpy, 400, 1e6, Side::vapour)),
              at(region2, Property::enthalpy, 400, 1e6));
    // The saturation pressure at 500 K is about 2.64 MPa, so at 1 MPa the stable state is vapour.
    // Asking for the liquid still evaluates Region 1, beyond the line, instead of failing.
    EXPECT_EQ(ok(IF97::evaluate_Tp(Property::enthalpy, 500, 1e6, Side::liquid)),
              at(region1, Property::enthalpy, 500, 1e6));
    EXPECT_EQ(ok(IF97::evaluate_Tp(Property::enthalpy, 400, 1e6, Side::none)),
              at(region1, Property::enthalpy, 400, 1e6));
    // At 1500 K there is no saturation line to choose a side of, so the side must change nothing:
    // the three calls give the same bits.
    for (Side side : {Side::none, Side::liquid, Side::vapour})
        EXPECT_EQ(ok(IF97::evaluate_Tp(Property::enthalpy, 1500, 1e6, side)),
                  at(region5, Property::enthalpy, 1500, 1e6));
}

TEST(Driver, CatalogueValues) {
    // The tolerance of 5e-9 is the largest relative rounding error of a number quoted to nine
    // significant digits. For 115331.273 half a unit in the last digit is 0.0005, or about 4.3e-9
    // of the value.
    EXPECT_TRUE(near_relative(ok(IF97::rhomass_Tp(300, 3e6)), 997.852940, 5e-9));
    EXPECT_TRUE(near_relative(ok(IF97::hmass_Tp(300, 3e6)), 115331.273, 5e-9));
    EXPECT_TRUE(near_relative(ok(IF97::speed_sound_Tp(1500, 0.5e6)), 917.068690, 5e-9));
    // The reference is a specific volume, so the density is inverted before the comparison.
    EXPECT_TRUE(near_relative(1 / ok(IF97::rhomass_Tp(700, 30e6)), 0.00542946619, 5e-9));
    // Zero pressure is a valid state of Region 2 with zero density, not a failure; only pressures
    // below zero are refused.
    EXPECT_EQ(ok(IF97::rhomass_Tp(300, 0)), 0.0);
    EXPECT_TRUE(fails_with(IF97::rhomass_Tp(300, -1), pressure_error));
    // This state lies in Region 3, where the catalogue function has to return exactly what
    // region3_Tp gives without a side.
    EXPECT_EQ(ok(IF97::hmass_Tp(650, 25e6)), ok(IF97::region3_Tp(Property::enthalpy, 650, 25e6, Side::none)));
}

TEST(Transport, ReleaseValues) {
    const struct {
        const char* what;
        // The viscosities are in Pa s, hence the factor 1e-6 on the quoted figures. The
        // conductivities are bare products of two factors, left in mW/(m K) and without the
        // critical enhancement.
        double actual, expected;  // as quoted, to 9 significant digits
    } cases[] = {
        // [R12-08] Table 4, Pa s.
        {"mu(298.15 K, 998)", ok(IF97::visc_TRho(298.15, 998)), 889.735100e-6},
        {"mu(873.15 K, 1)", ok(IF97::visc_TRho(873.15, 1)), 32.6192870e-6},
        {"mu(1173.15 K, 400)", ok(IF97::visc_TRho(1173.15, 400)), 64.1546078e-6},
        // [R15-11] Table 7: lambda0 lambda1 in mW/(m K).
        {"lambda(298.15 K, 0)", IF97::tcond_dilute(298.15) * IF97::tcond_residual(298.15, 0), 18.4341883},
        {"lambda(298.15 K, 998)", IF97::tcond_dilute(298.15) * IF97::tcond_residual(298.15, 998), 607.712868},
        {"lambda(873.15 K, 0)", IF97::tcond_dilute(873.15) * IF97::tcond_residual(873.15, 0), 79.1034659},
    };
    for (const auto& c : cases) EXPECT_TRUE(near_relative(c.actual, c.expected, 5e-9)) << c.what;
    // At zero density only the dilute part remains, scaled from micropascal seconds to Pa s. The
    // line calls viscosity because visc_TRho refuses a density of zero, as the rows below show.
    EXPECT_EQ(IF97::viscosity(500, 0), IF97::visc_dilute(500) * 1e-6);
    // A viscosity of a temperature or density that is not positive, or one not positive itself
    // (the residual factor underflows far above any density of water), is no result.
    for (const auto& [T, rho] : {std::pair{1.0, 19.77},
                                 {483.0, 2.2e7},
                                 {300.0, -1.0},
                                 {300.0, 0.0},
                                 {300.0, -0.0},
                                 {0.0, 997.0},
                                 {-300.0, 997.0},
                                 {248.16, 2000.0}}) {
        SCOPED_TRACE(testing::Message() << T << " K, " << rho << " kg/m3");
        EXPECT_TRUE(fails_with(IF97::visc_TRho(T, rho), "No finite result for these inputs"));
    }
}

TEST(Transport, ConductivityAndPrandtlNumber) {
    const double T = 298.15, p = 101325;
    // The critical enhancement from the state's own cp, cv and (d rho/d p)_T.
    const auto enhancement = [](const IF97::GibbsRegion& g, double T_, double p_) {
        return IF97::tcond_critical(T_, at(g, Property::density, T_, p_), at(g, Property::cp, T_, p_),
                                    at(g, Property::cv, T_, p_), at(g, Property::drhodp, T_, p_));
    };
    const struct {
        const char* what;
        double actual, expected;  // to 9 significant digits
    } cases[] = {
        {"lambda(298.15 K, 101325 Pa)", ok(IF97::tcond_Tp(T, p)), 0.606516577},
        {"mu", ok(IF97::visc_Tp(T, p)), 8.90022367e-4},
        {"cp", ok(IF97::cpmass_Tp(T, p)), 4181.89623},
        {"Pr", ok(IF97::prandtl_Tp(T, p)), 6.13665203},
        {"lambda(700 K, 1 MPa)", ok(IF97::tcond_Tp(700, 1e6)), 0.0586639697},
    };
    for (const auto& c : cases) EXPECT_TRUE(near_relative(c.actual, c.expected, 5e-9)) << c.what;
    // Exactly zero, not merely small: for this cold liquid the enhancement is cut off, so the
    // conductivity at this state comes from the other factors alone.
    EXPECT_EQ(enhancement(region1, T, p), 0.0);
    // Equality is exact, so the grouping matters: viscosity times cp first, then the division by
    // the conductivity. Another order could change the last bit. With the figures above,
    // 8.90022367e-4 * 4181.89623 / 0.606516577 gives about 6.13665.
    EXPECT_EQ(ok(IF97::prandtl_Tp(T, p)),
              ok(IF97::visc_Tp(T, p)) * ok(IF97::cpmass_Tp(T, p)) / ok(IF97::tcond_Tp(T, p)));
    EXPECT_GT(enhancement(region2, 700, 1e6), 0.0);
    const double p_sat = 5e6;
    // The saturated Prandtl numbers must combine three properties of the same side; mixing liquid
    // and vapour values would break the equality.
    EXPECT_EQ(ok(IF97::prandtlliq_p(p_sat)),
              ok(IF97::viscliq_p(p_sat)) * ok(IF97::cpliq_p(p_sat)) / ok(IF97::tcondliq_p(p_sat)));
    EXPECT_EQ(ok(IF97::prandtlvap_p(p_sat)),
              ok(IF97::viscvap_p(p_sat)) * ok(IF97::cpvap_p(p_sat)) / ok(IF97::tcondvap_p(p_sat)));
    // The critical enhancement is large close to the critical point.
    const auto& h = IF97::helmholtz;
    // Despite its name, Tc is 0.404 K above the critical temperature of 647.096 K. The density is
    // the critical one, where the enhancement is strong.
    const double Tc = 647.5, rho = 322;
    EXPECT_GT(
        IF97::tcond_critical(Tc, rho, h(Property::cp, Tc, rho), h(Property::cv, Tc, rho), h(Property::drhodp, Tc, rho)),
        10.0);
}

// The enhancement decides that it is zero without its reference susceptibility's exact sum where
// that is certain, and without the viscosity wherever it is zero: its bits are those of Eqs. 18 to
// 24 evaluated straight through, at states of every region from (T, p), either side of
// Delta chi = 0 (liquid, vapour, near and far from the critical point).
TEST(Transport, EnhancementIsTheReleasesEquationsEvaluatedWhole) {
    // The reference calculation, without shortcuts: it works out the viscosity and the
    // susceptibility sum even where the result is zero. Its operations and their order are part of
    // the test, because the results are compared bit for bit, so regrouping a product here can
    // make it fail.
    const auto straight = [](double T, double rho, double cp, double cv, double drhodp) {
        const double rho_bar = rho / 322;
        double cp_bar = cp / 461.51805;
        // A negative or huge heat capacity, as may occur next to the critical point, is replaced
        // by 1e13. The ratio kappa below still uses the cp that was passed in.
        if (cp_bar < 0 || cp_bar > 1e13) cp_bar = 1e13;
        const double kappa = cp / cv;
        const double mu_bar = IF97::viscosity(T, rho) / 1e-6;
        // The factor is the critical pressure over the critical density, 22064000 / 322, which
        // makes the derivative dimensionless.
        double zeta = drhodp * 68521.73913043478;
        if (zeta < 0 || zeta > 1e13) zeta = 1e13;
        // The constant 970.644 is 1.5 times the critical temperature of 647.096 K, so the
        // reference term fades as 1/T.
        const double delta_chi = rho_bar * (zeta - IF97::zeta_ref(rho) * 970.644 / T);
        // A difference that is not positive means no enhancement. Testing it first also keeps a
        // negative base out of the fractional power.
        const double y = delta_chi > 0 ? 0.325 * IF97::power(delta_chi / 0.06, 0.5084745762711864) : 0.0;
        // The cut-off also guards the divisions by y, which is exactly zero whenever delta_chi is
        // not positive.
        const double Z = y < 1.2e-7
                             ? 0.0
                             : 2 / (3.141592653589793 * y) *
                                   ((1 - 1 / kappa) * IF97::elementary::atan(y) + y / kappa -
                                    (1 - IF97::elementary::exp(-1 / (1 / y + y * y / (3 * (rho_bar * rho_bar))))));
        return 177.8514 * rho_bar * cp_bar * T / (647.096 * mu_bar) * Z;
    };
    std::mt19937_64 engine(37);
    // Pressures are drawn uniformly in their logarithm, so each decade from 611 Pa to 100 MPa gets
    // a similar share. A linear draw would leave hardly any low pressures.
    std::uniform_real_distribution<double> T_of(273.15, 2273.15), log_p_of(std::log(611.213), std::log(100e6));
    int zero = 0, nonzero = 0;
    for (int i = 0; i < 60000; ++i) {
        // Every third temperature is squeezed into 640 to 660 K, around the critical temperature;
        // a draw of 1273.15 K, for example, becomes 650 K. The others cover the whole range.
        const double T = i % 3 == 0 ? 640 + 20 * (T_of(engine) - 273.15) / 2000 : T_of(engine);
        const double p = std::exp(log_p_of(engine));
        const auto rho = IF97::rhomass_Tp(T, p);
        // Some draws fall outside the formulation, such as pressures above 50 MPa beyond 1073.15
        // K, and are skipped.
        if (!rho.ok()) continue;
        const double cp = ok(IF97::cpmass_Tp(T, p)), cv = ok(IF97::cvmass_Tp(T, p)), drhodp = ok(IF97::drhodp_Tp(T, p));
        const double expected = straight(T, rho.value(), cp, cv, drhodp);
        const double actual = IF97::tcond_critical(T, rho.value(), cp, cv, drhodp);
        // Compares the bytes because == would accept -0.0 for 0.0. The ASSERT ends the test at the
        // first difference.
        ASSERT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0) << T << " K, " << p << " Pa";
        (expected == 0 ? zero : nonzero) += 1;
    }
    // Both outcomes have to occur often enough, or the sweep would pass without having exercised
    // the shortcut or the full calculation.
    EXPECT_GT(zero, 5000);
    EXPECT_GT(nonzero, 5000);
}

TEST(Transport, ReferenceSusceptibilityColumnAtItsLimit) {
    // The first density range ends at rhobar = 0.310559006 inclusive ([R15-11] Table 6, column 0).
    const double A0[] = {6.53786807199516,  -5.61149954923348, 3.39624167361325,
                         -2.27492629730878, 10.2631854662709,  1.97815050331519};
    // Finds the last density that still belongs to the first range. The product may round to
    // either side of the limit, so the first loop steps down until the quotient fits and the
    // second steps up while the next double still fits.
    double rho = 0.310559006 * 322;
    while (rho / 322 > 0.310559006) rho = std::nextafter(rho, 0.0);
    while (std::nextafter(rho, 1e3) / 322 <= 0.310559006) rho = std::nextafter(rho, 1e3);
    const double rho_bar = rho / 322;
    const double column0 = 1 / (A0[0] + A0[1] * rho_bar + A0[2] * (rho_bar * rho_bar) + A0[3] * std::pow(rho_bar, 3.0) +
                                A0[4] * std::pow(rho_bar, 4.0) + A0[5] * std::pow(rho_bar, 5.0));
    // DOUBLE_EQ allows four units in the last place, since the powers here may round differently
    // from those in zeta_ref.
    EXPECT_DOUBLE_EQ(IF97::zeta_ref(rho), column0);
    // One step further the value jumps by more than a millionth. Within one polynomial such a step
    // would change it only by rounding, so the jump shows that another column is in use.
    EXPECT_GT(std::fabs(IF97::zeta_ref(std::nextafter(rho, 1e3)) - column0), 1e-6 * column0) << "next column";
}

TEST(Saturated, FunctionsAreTheDriverAtTsatWithTheirSide) {
    using Fn = IF97::Result<double> (*)(double);
    // Pairs each liquid function with its vapour counterpart and the property key that the driver
    // needs for both.
    const struct {
        Fn liquid, vapour;
        Property key;
    } functions[] = {
        {IF97::rholiq_p, IF97::rhovap_p, Property::density},
        {IF97::hliq_p, IF97::hvap_p, Property::enthalpy},
        {IF97::sliq_p, IF97::svap_p, Property::entropy},
        {IF97::uliq_p, IF97::uvap_p, Property::internal_energy},
        {IF97::cpliq_p, IF97::cpvap_p, Property::cp},
        {IF97::cvliq_p, IF97::cvvap_p, Property::cv},
        {IF97::speed_soundliq_p, IF97::speed_soundvap_p, Property::speed_of_sound},
        {IF97::viscliq_p, IF97::viscvap_p, Property::viscosity},
        {IF97::tcondliq_p, IF97::tcondvap_p, Property::conductivity},
    };
    // The pressures run from the lowest allowed one to near the critical point and lie on both
    // sides of the switch to Region 3 at 16529200 Pa.
    for (double p : {611.213, 1e5, 1e6, 16.5e6, 18e6, 21e6, 22e6}) {
        const double T = ok(IF97::Tsat97(p));
        for (const auto& f : functions) {
            SCOPED_TRACE(testing::Message() << "p " << p << " property " << static_cast<int>(f.key));
            // Equality is exact, so a saturated function has to evaluate at the very temperature
            // that Tsat97 returns and with its own side.
            EXPECT_EQ(ok(f.liquid(p)), ok(IF97::evaluate_Tp(f.key, T, p, Side::liquid)));
            EXPECT_EQ(ok(f.vapour(p)), ok(IF97::evaluate_Tp(f.key, T, p, Side::vapour)));
        }
    }
    // Both limits are crossed by a hair: 611.2 is just below the minimum of 611.213 Pa, and
    // 22064000.5 just above the critical pressure. The Prandtl functions are included because they
    // combine several properties and must still pass the pressure error on.
    for (Fn f : {IF97::rholiq_p, IF97::hvap_p, IF97::prandtlliq_p, IF97::prandtlvap_p}) {
        EXPECT_TRUE(fails_with(f(611.2), pressure_error));
        EXPECT_TRUE(fails_with(f(22064000.5), pressure_error));
    }
}

// Along the whole saturation line the two sides stay finite and ordered, and they are continuous
// where they switch from Regions 1 and 2 to Region 3 (16529200 Pa).
TEST(Saturated, SweepAlongTheLine) {
    double previous_p = 611.213;
    // Steps of 2 % give about 530 pressures, evenly spread over the decades.
    for (double p = 611.213; p < 22.064e6; p *= 1.02) {
        SCOPED_TRACE(testing::Message() << "p " << p);
        const double rho_l = ok(IF97::rholiq_p(p)), rho_v = ok(IF97::rhovap_p(p));
        const double h_l = ok(IF97::hliq_p(p)), h_v = ok(IF97::hvap_p(p));
        const double s_l = ok(IF97::sliq_p(p)), s_v = ok(IF97::svap_p(p));
        // Stops the test at once on an infinite or NaN value, before the ordering checks, whose
        // failures would say less about the cause.
        ASSERT_TRUE(std::isfinite(rho_l) && std::isfinite(rho_v) && std::isfinite(h_l) && std::isfinite(h_v));
        EXPECT_GT(rho_l, rho_v);
        EXPECT_LT(h_l, h_v);
        EXPECT_LT(s_l, s_v);
        EXPECT_GT(ok(IF97::cpliq_p(p)), 0);
        EXPECT_GT(ok(IF97::tcondvap_p(p)), 0);
        EXPECT_GT(ok(IF97::viscliq_p(p)), ok(IF97::viscvap_p(p)));
        previous_p = p;
    }
    // The last pressure tested is within one step of the end, so above 22.064e6 / 1.02, or about
    // 21.6 MPa. This confirms that the sweep reached the Region 3 part of the line.
    EXPECT_GT(previous_p, 21e6);
    // Two neighbouring doubles: the lower is still evaluated with Regions 1 and 2, the upper with
    // Region 3. The pressure itself hardly changes, so any gap between the results comes from the
    // change of equations.
    const double below = down(16529200.0), above = 16529200.0;
    // The Region 3 backward volumes and the Region 1 and 2 equations agree there to about 1e-4.
    for (auto pair : {std::pair{IF97::rholiq_p, 5e-4}, std::pair{IF97::rhovap_p, 5e-4}, std::pair{IF97::hliq_p, 1e-4},
                      std::pair{IF97::hvap_p, 1e-4}, std::pair{IF97::sliq_p, 1e-4}, std::pair{IF97::svap_p, 1e-4}})
        EXPECT_TRUE(near_relative(ok(pair.first(below)), ok(pair.first(above)), pair.second));
}

}  // namespace
