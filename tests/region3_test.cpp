// Region 3: the subregion equations v(T,p) and their check values ([SR5-05]), the dividing lines
// and the choice of subregion, the side adjustment, and the Helmholtz equation ([R7-97] Table 33).
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "if97/constants.hpp"
#include "if97/properties.hpp"
#include "if97/region3.hpp"
#include "if97/region3_backwards/subregion_choice.hpp"
#include "if97/region3_backwards/subregions.hpp"
#include "if97/region_choice.hpp"
#include "tests/test_support.hpp"

namespace {

namespace R3B = IF97::Region3Backwards;
using if97_test::near_relative;
using if97_test::throws_with;

struct SubregionCase {
    char letter;
    double T;      // K
    double p_MPa;  // MPa, as printed
    double v;      // m3/kg, ten significant digits
};

void PrintTo(const SubregionCase& c, std::ostream* os) { *os << "3" << char(c.letter - 'A' + 'a'); }

const SubregionCase subregion_cases[] = {
    {'A', 630, 50, 1.470853100e-3},     {'B', 710, 50, 2.204728587e-3},     {'C', 630, 20, 1.761696406e-3},
    {'D', 656, 26, 2.245587720e-3},     {'E', 661, 26, 2.970225962e-3},     {'F', 671, 26, 5.019029401e-3},
    {'G', 649, 23.6, 2.163198378e-3},   {'H', 652, 23.6, 2.651081407e-3},   {'I', 653, 23.6, 3.273916816e-3},
    {'J', 655, 23.5, 4.545001142e-3},   {'K', 660, 23, 6.109525997e-3},     {'L', 646, 22.6, 2.117860851e-3},
    {'M', 648.6, 22.6, 2.533063780e-3}, {'N', 649.0, 22.6, 2.923432711e-3}, {'O', 649.1, 22.6, 3.131208996e-3},
    {'P', 649.4, 22.6, 3.715596186e-3}, {'Q', 640, 21.1, 1.970999272e-3},   {'R', 644, 21.1, 5.251009921e-3},
    {'S', 635, 19.1, 1.932829079e-3},   {'T', 626, 17, 8.483262001e-3},     {'U', 644.6, 21.5, 2.268366647e-3},
    {'V', 648.6, 22.5, 2.832373260e-3}, {'W', 647.5, 22.15, 3.694032281e-3}, {'X', 648, 22.11, 4.528072649e-3},
    {'Y', 646.84, 22, 2.698354719e-3},  {'Z', 646.89, 22, 3.798732962e-3},
};

class Subregion : public testing::TestWithParam<SubregionCase> {};

TEST_P(Subregion, CheckValueAndOwnLetter) {
    const SubregionCase& c = GetParam();
    const double p = c.p_MPa * 1e6;
    EXPECT_TRUE(near_relative(R3B::subregion_volume(c.letter, c.T, p), c.v, 5e-10));
    EXPECT_EQ(R3B::choose_subregion(c.T, p), c.letter);
}

INSTANTIATE_TEST_SUITE_P(Release, Subregion, testing::ValuesIn(subregion_cases),
                         [](const testing::TestParamInfo<SubregionCase>& info) {
                             return std::string("Region3") + char(info.param.letter - 'A' + 'a');
                         });

TEST(Region3Subregions, FractionalPowerOfANegativeBaseIsNotANumber) {
    const R3B::Region3m m;
    EXPECT_TRUE(std::isnan(m.v_Tp(648.0, 22.6e6)));  // below 0.997 * 650 K
    EXPECT_FALSE(std::isnan(m.v_Tp(648.6, 22.6e6)));
}

TEST(DividingLines, ValuesOfTheRelease) {
    const struct {
        std::uint32_t line;
        double p, T;
    } cases[] = {
        {R3B::line_AB, 40e6, 693.0341408}, {R3B::line_CD, 25e6, 649.3659208}, {R3B::line_EF, 40e6, 713.9593992},
        {R3B::line_GH, 23e6, 649.8873759}, {R3B::line_IJ, 23e6, 651.5778091}, {R3B::line_JK, 23e6, 655.8338344},
        {R3B::line_MN, 22.8e6, 649.6054133}, {R3B::line_OP, 22.8e6, 650.0106943}, {R3B::line_QU, 22e6, 645.6355027},
        {R3B::line_RX, 22e6, 648.2622754}, {R3B::line_UV, 22.3e6, 647.7996121}, {R3B::line_WX, 22.3e6, 648.204948},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(near_relative(R3B::dividing_line_T(c.line, c.p), c.T, 1e-9)) << "line " << c.line;
    EXPECT_TRUE(throws_with<std::out_of_range>([] { R3B::dividing_line_T(12, 22e6); }, "Unable to match dividing line"));
}

TEST(SubregionChoice, LimitsBelongToTheBandBelowAndTheColderSubregion) {
    const struct {
        double T, p;
        char letter;
    } cases[] = {
        {800, 100e6, 'B'}, {650, 100e6, 'A'}, {700, 40e6, 'E'}, {660, 25e6, 'I'}, {650, 23.5e6, 'L'},
        {650, 23e6, 'M'}, {650, 22.5e6, 'X'}, {640, 21043367.32, 'S'}, {650, 20.5e6, 'T'},
        {630, 19008811.891739286, 'C'}, {630, 16.6e6, 'T'},
        {630, 16529164.25260448, R3B::no_subregion},
        {620, std::nextafter(16529164.25260448, 1e8), 'C'},
        {IF97::Tsat97(17e6), 17e6, 'C'}, {std::nextafter(IF97::Tsat97(17e6), 1e3), 17e6, 'T'},
        {R3B::dividing_line_T(R3B::line_AB, 50e6), 50e6, 'A'},
        {std::nextafter(R3B::dividing_line_T(R3B::line_AB, 50e6), 1e3), 50e6, 'B'},
        {630, std::nan(""), R3B::no_subregion},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R3B::choose_subregion(c.T, c.p), c.letter) << "T " << c.T << " p " << c.p;
    for (double T : {600.0, 700.0})
        EXPECT_TRUE(throws_with<std::out_of_range>([T] { R3B::choose_subregion(T, std::nextafter(100e6, 1e9)); },
                                                   "pressure out of range"));
    EXPECT_TRUE(throws_with<std::out_of_range>([] { R3B::choose_subregion_near_critical(647, 22.6e6); }, "Out of range"));
}

TEST(SubregionChoice, SideAdjustmentOnTheSaturationLine) {
    const auto choose = [](double T, double p, std::int32_t side) {
        return R3B::adjust_subregion_for_side(side, p, R3B::choose_subregion(T, p));
    };
    const double T17 = IF97::Tsat97(17e6);
    EXPECT_EQ(choose(T17, 17e6, IF97::side_liquid), 'C');
    EXPECT_EQ(choose(T17, 17e6, IF97::side_vapour), 'T');
    const double T22 = IF97::Tsat97(22e6);
    EXPECT_EQ(R3B::choose_subregion(T22, 22e6), 'Y');
    EXPECT_EQ(choose(T22, 22e6, IF97::side_vapour), 'Z');
    EXPECT_EQ(R3B::choose_subregion(std::nextafter(T22, 1e3), 22e6), 'Z');
    EXPECT_EQ(choose(std::nextafter(T22, 1e3), 22e6, IF97::side_liquid), 'Y');
    const double T205 = IF97::Tsat97(20.5e6);
    EXPECT_EQ(R3B::choose_subregion(T205, 20.5e6), 'S');
    EXPECT_EQ(choose(T205, 20.5e6, IF97::side_vapour), 'R');
    EXPECT_EQ(R3B::choose_subregion(std::nextafter(T205, 1e3), 20.5e6), 'T');
    const double p219 = 21900962.65, T219 = IF97::Tsat97(p219);
    EXPECT_EQ(R3B::choose_subregion(T219, p219), 'U');
    EXPECT_EQ(choose(T219, p219, IF97::side_vapour), 'Z');
    EXPECT_EQ(R3B::choose_subregion(std::nextafter(T219, 1e3), p219), 'X');
    // Every other side value, and the letters not listed, stay as they are.
    for (std::int32_t side : {0, 3, -1}) EXPECT_EQ(R3B::adjust_subregion_for_side(side, 17e6, 'C'), 'C');
    EXPECT_EQ(R3B::adjust_subregion_for_side(IF97::side_liquid, 50e6, 'A'), 'A');
    EXPECT_EQ(R3B::adjust_subregion_for_side(IF97::side_vapour, 50e6, 'B'), 'B');
}

TEST(SubregionVolume, RejectsEverythingButTheCapitals) {
    for (char letter : {'?', 'a', 'z', '@', '[', '\0', static_cast<char>(200)})
        EXPECT_TRUE(throws_with<std::out_of_range>([letter] { R3B::subregion_volume(letter, 650, 22e6); },
                                                   "Unable to match region"))
            << int(letter);
}

const IF97::Region3 region3;

TEST(Region3Helmholtz, VerificationTable) {
    const struct {
        double T, rho, p, h, u, s, cp, w;  // K, kg/m3, Pa, J/kg, J/kg, J/(kg K), J/(kg K), m/s; 0 = not quoted
    } cases[] = {
        {650, 500, 25583701.8, 1863430.19, 1812262.79, 4054.27273, 13893.5717, 502.005554},
        {650, 200, 22293064.3, 2375124.01, 2263658.68, 4854.38792, 44657.9342, 383.444594},
        {750, 500, 78309563.9, 2258688.45, 2102069.32, 4469.71906, 6341.65359, 760.696041},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "T " << c.T << " rho " << c.rho);
        EXPECT_TRUE(near_relative(region3.pressure(c.T, c.rho), c.p, 5e-9));
        EXPECT_TRUE(near_relative(region3.enthalpy(c.T, c.rho), c.h, 5e-9));
        EXPECT_TRUE(near_relative(region3.internal_energy(c.T, c.rho), c.u, 5e-9));
        EXPECT_TRUE(near_relative(region3.entropy(c.T, c.rho), c.s, 5e-9));
        EXPECT_TRUE(near_relative(region3.isobaric_heat(c.T, c.rho), c.cp, 5e-9));
        EXPECT_TRUE(near_relative(region3.sound_velocity(c.T, c.rho), c.w, 5e-9));
    }
}

TEST(Region3Evaluate, DensityIsTheReciprocalOfTheAdjustedSubregionVolume) {
    const double T = IF97::Tsat97(20e6), p = 20e6;
    const double liquid = region3.evaluate(IF97::key_rhomass, T, p, IF97::side_liquid);
    const double vapour = region3.evaluate(IF97::key_rhomass, T, p, IF97::side_vapour);
    EXPECT_EQ(liquid, 1 / R3B::subregion_volume('S', T, p));
    EXPECT_EQ(vapour, 1 / R3B::subregion_volume('T', T, p));
    EXPECT_GT(liquid, 1.5 * vapour);
    // Away from the saturation line the side changes nothing.
    EXPECT_EQ(region3.evaluate(IF97::key_rhomass, 630, 50e6, IF97::side_vapour),
              region3.evaluate(IF97::key_rhomass, 630, 50e6, IF97::side_none));
    EXPECT_EQ(region3.evaluate(IF97::key_hmass, 650, 25e6, IF97::side_none),
              region3.enthalpy(650, 1 / R3B::subregion_volume(R3B::choose_subregion(650, 25e6), 650, 25e6)));
}

TEST(Region3Evaluate, KeyIsExaminedAfterTheSubregion) {
    for (std::int32_t key : {std::int32_t{IF97::key_T}, std::int32_t{IF97::key_p}, 12, -1})
        EXPECT_TRUE(throws_with<std::invalid_argument>([key] { region3.evaluate(key, 650, 25e6, IF97::side_none); },
                                                       "Bad key to output"))
            << key;
    EXPECT_TRUE(throws_with<std::out_of_range>(
        [] { region3.evaluate(IF97::key_T, 630, 16529164.25260448, IF97::side_none); }, "Unable to match region"));
    EXPECT_TRUE(throws_with<std::out_of_range>([] { region3.evaluate(IF97::key_p, 650, 101e6, IF97::side_none); },
                                               "pressure out of range"));
}

// The backward volume agrees with the Helmholtz equation: the density that reproduces p exactly,
// found by Newton's method on the basic equation, differs from 1/v(T,p) by less than 0.001 %
// away from the critical point (the largest difference over this grid is about 0.0009 %). Within a few kelvin and a few
// bar of it (p rho / (dp/drho) grows without bound there) 0.1 % is allowed.
TEST(Region3Sweep, BackwardVolumeIsConsistentWithTheBasicEquation) {
    int checked = 0;
    for (double p = 16.6e6; p <= 100e6; p += p < 30e6 ? 0.2e6 : 2e6) {
        const double T_high = std::min(IF97::b23_temperature(p), 863.15);
        for (double T = 623.15; T <= T_high; T += 0.7) {
            const char letter = R3B::choose_subregion(T, p);
            const double v = R3B::subregion_volume(letter, T, p);
            double rho = 1 / v;
            for (int k = 0; k < 30; ++k) {
                const double step = (region3.pressure(T, rho) - p) * region3.density_slope(T, rho);
                rho -= step;
                if (std::fabs(step) < 1e-13 * rho) break;
            }
            const bool near_critical = std::fabs(T - IF97::T_critical) < 5 && std::fabs(p - IF97::p_critical) < 1.5e6;
            const double allowed = near_critical ? 1e-3 : 1e-5;
            EXPECT_LT(std::fabs(v * rho - 1), allowed) << "subregion " << letter << " T " << T << " p " << p;
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
}

}  // namespace
