// Region 3: the subregion equations v(T,p) and their check values ([SR5-05]), the dividing lines
// and the choice of subregion, the side adjustment, and the Helmholtz equation ([R7-97] Table 33).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "if97/industrial/boundaries/boundary23.hpp"
#include "if97/common/constants.hpp"
#include "if97/catalogue/functions.hpp"
#include "if97/industrial/regions/helmholtz.hpp"
#include "if97/industrial/region3_backwards/subregion_choice.hpp"
#include "if97/industrial/region3_backwards/subregions.hpp"
#include "if97/catalogue/tp_driver.hpp"
#include "tests/test_support.hpp"

namespace {

namespace R3B = IF97::Region3Backwards;
using IF97::Property;
using IF97::Side;
using if97_test::fails_with;
using if97_test::near_relative;
using if97_test::ok;
using S = R3B::Subregion;
using R3B::DividingLine;

// One row drives both halves of the check: the volume equation is evaluated with the letter given
// here, and the choice of subregion must arrive at the same letter from T and p alone.
struct SubregionCase {
    S subregion;
    double T;      // K
    double p_MPa;  // MPa, as printed
    double v;      // m3/kg, ten significant digits
};

// GoogleTest finds this overload through the parameter's type, so it has to stay in the same
// namespace as SubregionCase. A failing row is then shown as "3a" and not as raw bytes.
void PrintTo(const SubregionCase& c, std::ostream* os) { *os << "3" << R3B::letter(c.subregion); }

// clang-format off
const SubregionCase subregion_cases[] = {
    {S::a, 630, 50, 1.470853100e-3},     {S::b, 710, 50, 2.204728587e-3},     {S::c, 630, 20, 1.761696406e-3},
    {S::d, 656, 26, 2.245587720e-3},     {S::e, 661, 26, 2.970225962e-3},     {S::f, 671, 26, 5.019029401e-3},
    {S::g, 649, 23.6, 2.163198378e-3},   {S::h, 652, 23.6, 2.651081407e-3},   {S::i, 653, 23.6, 3.273916816e-3},
    {S::j, 655, 23.5, 4.545001142e-3},   {S::k, 660, 23, 6.109525997e-3},     {S::l, 646, 22.6, 2.117860851e-3},
    {S::m, 648.6, 22.6, 2.533063780e-3}, {S::n, 649.0, 22.6, 2.923432711e-3}, {S::o, 649.1, 22.6, 3.131208996e-3},
    {S::p, 649.4, 22.6, 3.715596186e-3}, {S::q, 640, 21.1, 1.970999272e-3},   {S::r, 644, 21.1, 5.251009921e-3},
    {S::s, 635, 19.1, 1.932829079e-3},   {S::t, 626, 17, 8.483262001e-3},     {S::u, 644.6, 21.5, 2.268366647e-3},
    {S::v, 648.6, 22.5, 2.832373260e-3}, {S::w, 647.5, 22.15, 3.694032281e-3}, {S::x, 648, 22.11, 4.528072649e-3},
    {S::y, 646.84, 22, 2.698354719e-3},  {S::z, 646.89, 22, 3.798732962e-3},
};
// clang-format on

class Subregion : public testing::TestWithParam<SubregionCase> {};

// The letter is passed to subregion_volume directly, so a wrong choice of subregion cannot disturb
// the check of the equation, and either half can fail on its own.
TEST_P(Subregion, CheckValueAndOwnLetter) {
    const SubregionCase& c = GetParam();
    const double p = c.p_MPa * 1e6;
    // The tolerance is half a unit of the tenth digit at its widest, for a value starting with
    // 1.000000000. For 1.470853100e-3 half a unit is about 3.4e-10 of the value, so 5e-10 leaves a
    // little room.
    EXPECT_TRUE(near_relative(R3B::subregion_volume(c.subregion, c.T, p), c.v, 5e-10));
    EXPECT_EQ(ok(R3B::choose_subregion(c.T, p)), c.subregion);
}

// Each row becomes a test of its own, for example
// Release/Subregion.CheckValueAndOwnLetter/Region3a, so a single subregion can be run by a filter.
INSTANTIATE_TEST_SUITE_P(Release, Subregion, testing::ValuesIn(subregion_cases),
                         [](const testing::TestParamInfo<SubregionCase>& info) {
                             // GoogleTest wants names that are unique in the suite and hold no
                             // more than letters, digits and underscores. The letter serves as
                             // long as no subregion is listed twice.
                             return std::string("Region3") + R3B::letter(info.param.subregion);
                         });

// subregion_volume does not check that the point lies in the subregion named; outside it the
// result may be NaN, so a caller has to choose the subregion first.
TEST(Region3Subregions, FractionalPowerOfANegativeBaseIsNotANumber) {
    // 648.0 / 650 is 0.99692, below 0.997, so the base of the power is negative. At 648.6 K, the
    // check point of the table, the ratio is 0.99785 and the base is positive.
    EXPECT_TRUE(std::isnan(R3B::subregion_volume(S::m, 648.0, 22.6e6)));  // below 0.997 * 650 K
    EXPECT_FALSE(std::isnan(R3B::subregion_volume(S::m, 648.6, 22.6e6)));
}

// Each line gives the temperature that separates two subregions at a pressure. An error here moves
// the border between them, which the check values above, taken away from the borders, could miss.
TEST(DividingLines, ValuesOfTheRelease) {
    const struct {
        DividingLine line;
        double p, T;
    } cases[] = {
        {DividingLine::AB, 40e6, 693.0341408},   {DividingLine::CD, 25e6, 649.3659208},
        {DividingLine::EF, 40e6, 713.9593992},   {DividingLine::GH, 23e6, 649.8873759},
        {DividingLine::IJ, 23e6, 651.5778091},   {DividingLine::JK, 23e6, 655.8338344},
        {DividingLine::MN, 22.8e6, 649.6054133}, {DividingLine::OP, 22.8e6, 650.0106943},
        {DividingLine::QU, 22e6, 645.6355027},   {DividingLine::RX, 22e6, 648.2622754},
        {DividingLine::UV, 22.3e6, 647.7996121}, {DividingLine::WX, 22.3e6, 648.204948},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(near_relative(R3B::dividing_line_T(c.line, c.p), c.T, 1e-9)) << "line " << static_cast<int>(c.line);
}

TEST(SubregionChoice, LimitsBelongToTheBandBelowAndTheColderSubregion) {
    const struct {
        double T, p;
        S subregion;  // S::a stands for none where `none` is set
        bool none;
    } cases[] = {
        {800, 100e6, S::b, false},
        {650, 100e6, S::a, false},
        {700, 40e6, S::e, false},
        {660, 25e6, S::i, false},
        {650, 23.5e6, S::l, false},
        {650, 23e6, S::m, false},
        {650, 22.5e6, S::x, false},
        {640, 21043367.32, S::s, false},
        {650, 20.5e6, S::t, false},
        {630, 19008811.891739286, S::c, false},
        {630, 16.6e6, S::t, false},
        {630, 16529164.25260448, S::a, true},
        {620, std::nextafter(16529164.25260448, 1e8), S::c, false},
        {ok(IF97::Tsat97(17e6)), 17e6, S::c, false},
        {std::nextafter(ok(IF97::Tsat97(17e6)), 1e3), 17e6, S::t, false},
        {R3B::dividing_line_T(DividingLine::AB, 50e6), 50e6, S::a, false},
        {std::nextafter(R3B::dividing_line_T(DividingLine::AB, 50e6), 1e3), 50e6, S::b, false},
        {630, std::nan(""), S::a, true},
    };
    // Two rows must find no band: the lowest pressure limit itself, which belongs to the band
    // below and so to no subregion, and a NaN pressure, for which each comparison is false. One
    // double above that limit, 620 K still gives c, so the choice does not enforce Region 3's
    // lower temperature of 623.15 K.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "T " << c.T << " p " << c.p);
        if (c.none)
            EXPECT_TRUE(fails_with(R3B::choose_subregion(c.T, c.p), "Unable to match region"));
        else
            EXPECT_EQ(ok(R3B::choose_subregion(c.T, c.p)), c.subregion);
    }
    // One double above 100 MPa is refused with the pressure's own text, also at 600 K, which is
    // colder than Region 3.
    for (double T : {600.0, 700.0})
        EXPECT_TRUE(fails_with(R3B::choose_subregion(T, std::nextafter(100e6, 1e9)), "pressure out of range"));
    // The near-critical choice has a range check of its own. At 22.6 MPa the general choice gives
    // letters such as m to p, so calling this function directly there must fail.
    EXPECT_TRUE(fails_with(R3B::choose_subregion_near_critical(647, 22.6e6), "Out of range"));
}

// On the saturation line liquid and vapour share T and p, so the choice alone cannot tell them
// apart. It gives the liquid's letter at Tsat and the vapour's one double higher; the side then
// replaces the letter where it names the other phase.
TEST(SubregionChoice, SideAdjustmentOnTheSaturationLine) {
    // The adjustment works on the letter already chosen and on p, not on T.
    const auto choose = [](double T, double p, Side side) {
        return R3B::adjust_subregion_for_side(side, p, ok(R3B::choose_subregion(T, p)));
    };
    const double T17 = ok(IF97::Tsat97(17e6));
    EXPECT_EQ(choose(T17, 17e6, Side::liquid), S::c);
    EXPECT_EQ(choose(T17, 17e6, Side::vapour), S::t);
    const double T22 = ok(IF97::Tsat97(22e6));
    EXPECT_EQ(ok(R3B::choose_subregion(T22, 22e6)), S::y);
    EXPECT_EQ(choose(T22, 22e6, Side::vapour), S::z);
    EXPECT_EQ(ok(R3B::choose_subregion(std::nextafter(T22, 1e3), 22e6)), S::z);
    // The adjustment works in both directions: a temperature rounded to just above Tsat falls in
    // z, and the liquid side brings it back to y.
    EXPECT_EQ(choose(std::nextafter(T22, 1e3), 22e6, Side::liquid), S::y);
    const double T205 = ok(IF97::Tsat97(20.5e6));
    EXPECT_EQ(ok(R3B::choose_subregion(T205, 20.5e6)), S::s);
    // The vapour partner depends on the pressure. At 20.5 MPa s becomes r, although the plain
    // choice just above Tsat is t; at 20 MPa, in the density test below, s becomes t. This is why
    // p is passed along with the letter.
    EXPECT_EQ(choose(T205, 20.5e6, Side::vapour), S::r);
    EXPECT_EQ(ok(R3B::choose_subregion(std::nextafter(T205, 1e3), 20.5e6)), S::t);
    const double p219 = 21900962.65, T219 = ok(IF97::Tsat97(p219));
    EXPECT_EQ(ok(R3B::choose_subregion(T219, p219)), S::u);
    // Here too the adjusted letter differs from the neighbouring choice: u becomes z, while one
    // double above Tsat the choice is x.
    EXPECT_EQ(choose(T219, p219, Side::vapour), S::z);
    EXPECT_EQ(ok(R3B::choose_subregion(std::nextafter(T219, 1e3), p219)), S::x);
    // No side, and the subregions not listed, stay as they are.
    EXPECT_EQ(R3B::adjust_subregion_for_side(Side::none, 17e6, S::c), S::c);
    EXPECT_EQ(R3B::adjust_subregion_for_side(Side::liquid, 50e6, S::a), S::a);
    EXPECT_EQ(R3B::adjust_subregion_for_side(Side::vapour, 50e6, S::b), S::b);
}

// The equation takes T and density, so no subregion is involved and an error in the backward
// volumes cannot show here. Values are printed to nine digits, hence 5e-9.
TEST(Region3Helmholtz, VerificationTable) {
    const struct {
        double T, rho, p, h, u, s, cp, w;  // K, kg/m3, Pa, J/kg, J/kg, J/(kg K), J/(kg K), m/s
    } cases[] = {
        {650, 500, 25583701.8, 1863430.19, 1812262.79, 4054.27273, 13893.5717, 502.005554},
        {650, 200, 22293064.3, 2375124.01, 2263658.68, 4854.38792, 44657.9342, 383.444594},
        {750, 500, 78309563.9, 2258688.45, 2102069.32, 4469.71906, 6341.65359, 760.696041},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "T " << c.T << " rho " << c.rho);
        EXPECT_TRUE(near_relative(IF97::helmholtz_pressure(c.T, c.rho), c.p, 5e-9));
        EXPECT_TRUE(near_relative(IF97::helmholtz(Property::enthalpy, c.T, c.rho), c.h, 5e-9));
        EXPECT_TRUE(near_relative(IF97::helmholtz(Property::internal_energy, c.T, c.rho), c.u, 5e-9));
        EXPECT_TRUE(near_relative(IF97::helmholtz(Property::entropy, c.T, c.rho), c.s, 5e-9));
        EXPECT_TRUE(near_relative(IF97::helmholtz(Property::cp, c.T, c.rho), c.cp, 5e-9));
        EXPECT_TRUE(near_relative(IF97::helmholtz(Property::speed_of_sound, c.T, c.rho), c.w, 5e-9));
    }
}

// region3_Tp chooses a subregion, adjusts it for the side and takes 1/v as the density; other
// properties follow from the Helmholtz equation at that density. The comparisons are exact, so the
// same operations must be done in the same order.
TEST(Region3Evaluate, DensityIsTheReciprocalOfTheAdjustedSubregionVolume) {
    const auto region3 = [](Property property, double T, double p, Side side) {
        return ok(IF97::region3_Tp(property, T, p, side));
    };
    const double T = ok(IF97::Tsat97(20e6)), p = 20e6;
    const double liquid = region3(Property::density, T, p, Side::liquid);
    const double vapour = region3(Property::density, T, p, Side::vapour);
    EXPECT_EQ(liquid, 1 / R3B::subregion_volume(S::s, T, p));
    EXPECT_EQ(vapour, 1 / R3B::subregion_volume(S::t, T, p));
    // At 20 MPa the two phases are still far apart, so a side that was ignored would be noticed.
    EXPECT_GT(liquid, 1.5 * vapour);
    // Away from the saturation line the side changes nothing.
    EXPECT_EQ(region3(Property::density, 630, 50e6, Side::vapour), region3(Property::density, 630, 50e6, Side::none));
    // The density is not refined to reproduce p, so this enthalpy carries the small deviation of
    // the backward volume that the sweep below bounds.
    EXPECT_EQ(region3(Property::enthalpy, 650, 25e6, Side::none),
              IF97::helmholtz(Property::enthalpy, 650,
                              1 / R3B::subregion_volume(ok(R3B::choose_subregion(650, 25e6)), 650, 25e6)));
}

// A failed choice must reach the caller with its own text and not be turned into a density.
TEST(Region3Evaluate, SubregionChoiceFailuresPassThrough) {
    EXPECT_TRUE(
        fails_with(IF97::region3_Tp(Property::density, 630, 16529164.25260448, Side::none), "Unable to match region"));
    EXPECT_TRUE(fails_with(IF97::region3_Tp(Property::density, 650, 101e6, Side::none), "pressure out of range"));
}

// The backward volume agrees with the Helmholtz equation: the density that reproduces p exactly,
// found by Newton's method on the basic equation, differs from 1/v(T,p) by less than 0.001 %
// away from the critical point (the largest difference over this grid is about 0.0009 %). Within a few kelvin and a few
// bar of it (p rho / (dp/drho) grows without bound there) 0.1 % is allowed.
TEST(Region3Sweep, BackwardVolumeIsConsistentWithTheBasicEquation) {
    // Counts the points compared, so that a grid left empty by a changed limit fails at the end
    // instead of passing unnoticed.
    int checked = 0;
    // The grid starts just above 16.529 MPa, where Region 3 begins, and is ten times finer below
    // 30 MPa, where most of the subregions lie.
    for (double p = 16.6e6; p <= 100e6; p += p < 30e6 ? 0.2e6 : 2e6) {
        // Beyond the boundary with Region 2 the Region 3 equations no longer apply, so the row of
        // temperatures ends there, and at 863.15 K at the latest.
        const double T_high = std::min(IF97::b23_temperature(p), 863.15);
        for (double T = 623.15; T <= T_high; T += 0.7) {
            const S subregion = ok(R3B::choose_subregion(T, p));
            const double v = R3B::subregion_volume(subregion, T, p);
            // Starting from the backward volume keeps Newton's method on the right phase; near
            // saturation a start from the other side could settle on the other density.
            double rho = 1 / v;
            for (int k = 0; k < 30; ++k) {
                // drhodp is the reciprocal of the slope dp/drho, so the pressure error is
                // multiplied by it where Newton's method would divide by the slope.
                const double step = (IF97::helmholtz_pressure(T, rho) - p) * IF97::helmholtz(Property::drhodp, T, rho);
                rho -= step;
                if (std::fabs(step) < 1e-13 * rho) break;
            }
            // Both conditions must hold. 650 K and 25 MPa is within 5 K of the critical point but
            // 2.9 MPa from it, so the strict 1e-5 applies there.
            const bool near_critical = std::fabs(T - IF97::T_critical) < 5 && std::fabs(p - IF97::p_critical) < 1.5e6;
            const double allowed = near_critical ? 1e-3 : 1e-5;
            // v * rho - 1 is the relative difference of the two densities: v = 0.00200001 against
            // rho = 500 gives 5e-6, which passes.
            EXPECT_LT(std::fabs(v * rho - 1), allowed)
                << "subregion " << R3B::letter(subregion) << " T " << T << " p " << p;
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
}

}  // namespace
