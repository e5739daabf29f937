// The stand-in host's command line: values with units, grids, printed numbers and options.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tools/host_cli.hpp"
#include "tools/host_units.hpp"

namespace ombrix {
namespace {

struct QuantityCase {
    const char* text;
    Dimension dimension;
    double expected;  // in SI base units; exact where the text is an exact decimal of it
};

TEST(HostUnits, ValuesWithUnitsAreInSiBaseUnits) {
    // clang-format off
    const QuantityCase cases[] = {
        {"300", Dimension::temperature, 300},
        {"550C", Dimension::temperature, 823.15},
        {"550 °C", Dimension::temperature, 823.15},
        {"-5.5degC", Dimension::temperature, 267.65},
        {"212F", Dimension::temperature, 373.15},
        {"0.1MPa", Dimension::pressure, 100000},
        {"1e-1MPa", Dimension::pressure, 100000},
        {"10 bar", Dimension::pressure, 1e6},
        {"611.657Pa", Dimension::pressure, 611.657},
        {"2.5kPa", Dimension::pressure, 2500},
        {"14.5038psi", Dimension::pressure, 14.5038 * 6894.757293168362},
        {"1atm", Dimension::pressure, 101325},
        {"0barg", Dimension::pressure, 101325},
        {"2barg", Dimension::pressure, 301325},
        {"-1kPag", Dimension::pressure, 100325},
        {"25 deg C", Dimension::temperature, 298.15},
        {"4.2kJ/kg-K", Dimension::entropy, 4200},
        {"4.2 kJ/(kg·K)", Dimension::entropy, 4200},
        {"2.8MJ/kg", Dimension::energy, 2.8e6},
        {"2800kJ/kg", Dimension::energy, 2.8e6},
        {"6.5kJ/(kg K)", Dimension::entropy, 6500},
        {"6.5 kJ/kgK", Dimension::entropy, 6500},
        {"6.5kJ/kg/K", Dimension::entropy, 6500},
        {"997kg/m3", Dimension::density, 997},
        {"0.001m3/kg", Dimension::volume, 0.001},
        {"90%", Dimension::none, 0.9},
    };
    // clang-format on
    for (const QuantityCase& c : cases) {
        // Names the case in a failure message, since the assertions below are on the same lines
        // for every row.
        SCOPED_TRACE(c.text);
        double value = 0;
        std::string error;
        // Fatal on purpose of the next check: a refused text leaves no converted value worth
        // comparing, so the test stops at that row and later rows do not run.
        ASSERT_TRUE(parse_quantity(c.text, c.dimension, value, error)) << error;
        // Exact equality, not a tolerance: "-5.5degC" must give the very double written as 267.65,
        // and "2barg" must give 2 x 100000 + 101325 = 301325.
        EXPECT_EQ(value, c.expected);
    }
}

TEST(HostUnits, ValuesOfAnotherQuantityOrUnknownUnitsAreRefused) {
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"10bar", "is a pressure, where a temperature is wanted"},
        {"300 kelvin", "unknown unit 'kelvin' for a temperature"},
        {"300 ()", "unknown unit '()' for a temperature"},
        {"abc", "'abc' is not a number"},
        {"", "an empty value"},
        {"1e999", "too large"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        double value = 0;
        std::string error;
        // Every text is read as a temperature, so "10bar" fails for its dimension although the
        // same unit is accepted where a pressure is wanted.
        EXPECT_FALSE(parse_quantity(c.first, Dimension::temperature, value, error));
        // Looks for a fragment only, so the words around it may change without breaking the test.
        EXPECT_NE(error.find(c.second), std::string::npos) << error;
    }
}

// The US customary units by their definitions, each factor the double nearest the exact value
// (worked out in exact rational arithmetic: 1 lb = 0.45359237 kg, 1 ft = 0.3048 m, 1 in = 0.0254 m,
// 1 lbf = 0.45359237 kg x 9.80665 m/s2, 1 Btu = 1055.05585262 J, 1 °F = 5/9 K).
TEST(HostUnits, UsCustomaryUnitsAreTheirDefinitions) {
    // clang-format off
    const QuantityCase inputs[] = {
        {"1psia", Dimension::pressure, 6894.757293168362},   // 0.45359237 x 9.80665 / 0.0254^2
        {"1psig", Dimension::pressure, 6894.757293168362 + 101325},
        {"1Btu/lb", Dimension::energy, 2326},                 // 1055.05585262 / 0.45359237
        {"1Btu/(lb °F)", Dimension::entropy, 4186.8},         // 2326 x 9/5
        {"1 Btu/lb/F", Dimension::entropy, 4186.8},
        {"1lb/ft3", Dimension::density, 16.018463373960138},  // 0.45359237 / 0.3048^3
        {"1ft3/lb", Dimension::volume, 0.06242796057614461},  // 0.3048^3 / 0.45359237
        {"1ft/s", Dimension::speed, 0.3048},
        {"1cP", Dimension::viscosity, 1e-3},
        {"1Btu/(h ft °F)", Dimension::conductivity, 1.7307346663713912},  // 1055.05585262 / 3600 / 0.3048 x 9/5
        {"1lbf/ft", Dimension::surface_tension, 14.593902937206364},     // 0.45359237 x 9.80665 / 0.3048
        {"212F", Dimension::temperature, 373.15},
        {"-459.67°F", Dimension::temperature, 0},
        {"32degF", Dimension::temperature, 273.15},
    };
    // clang-format on
    for (const QuantityCase& c : inputs) {
        SCOPED_TRACE(c.text);
        double value = 0;
        std::string error;
        ASSERT_TRUE(parse_quantity(c.text, c.dimension, value, error)) << error;
        // Offsets are covered as well as factors: 212F is (212 + 459.67) x 5/9 = 373.15, and
        // -459.67°F must come out as exactly 0, with no rounding residue.
        EXPECT_EQ(value, c.expected);
    }
    // Printed in US units: each value worked out in exact arithmetic and rounded to a double.
    const struct {
        double si;
        Dimension dimension;
        // Serves twice: the expected result of from_si and the input of to_si.
        double us;
        const char* unit;
    } outputs[] = {
        {1e5, Dimension::pressure, 14.50377377302092, "psia"},
        {2.8e6, Dimension::energy, 1203.7833190025794, "Btu/lb"},
        {6500, Dimension::entropy, 1.5524983280787237, "Btu/(lb °F)"},
        {997, Dimension::density, 62.24067669441618, "lb/ft3"},
        {1, Dimension::volume, 16.018463373960138, "ft3/lb"},
        {1500, Dimension::speed, 4921.259842519685, "ft/s"},
        {8.9e-4, Dimension::viscosity, 0.89, "cP"},
        {0.6, Dimension::conductivity, 0.3466735899257989, "Btu/(h ft °F)"},
        {0.072, Dimension::surface_tension, 0.004933567141689007, "lbf/ft"},
        {1e-6, Dimension::kinematic_viscosity, 1.0763910416709723e-05, "ft2/s"},
        {1.4e-7, Dimension::diffusivity, 0.0054250108500217, "ft2/h"},
        {373.15, Dimension::temperature, 212, "°F"},
        {10, Dimension::temperature_difference, 18, "°F"},
    };
    for (const auto& c : outputs) {
        SCOPED_TRACE(c.unit);
        // Allows 4 units in the last place, unlike the exact checks on parsed input. A temperature
        // is shifted and a difference is not: 373.15 K gives 212, while 10 K gives 10 x 9/5 = 18.
        EXPECT_DOUBLE_EQ(from_si(c.si, c.dimension, UnitSystem::us), c.us);
        EXPECT_DOUBLE_EQ(to_si(c.us, c.dimension, UnitSystem::us), c.si);
        // Temperature and temperature difference share the name "°F", so the name alone does not
        // tell which conversion applies.
        EXPECT_STREQ(unit_name(c.dimension, UnitSystem::us), c.unit);
    }
}

TEST(HostUnits, GaugePressuresAreRelativeToTheAtmosphereSet) {
    // This setting outlasts the call and feeds both parse_quantity and in_unit for gauge units.
    set_atmospheric_pressure(95000);
    double value = 0;
    std::string error, unit;
    // Non-fatal checks here let the test reach the line that restores the standard atmosphere even
    // when one of them fails.
    EXPECT_TRUE(parse_quantity("1.5barg", Dimension::pressure, value, error, &unit));
    // 1.5 x 100000 + 95000 = 245000; with the standard atmosphere it would be 251325.
    EXPECT_EQ(value, 245000);
    EXPECT_EQ(unit, "barg");
    EXPECT_EQ(in_unit(245000, "barg"), 1.5);
    // Without this, later tests in the same process that expect 0barg to be 101325 Pa would fail.
    set_atmospheric_pressure(standard_atmosphere);
    EXPECT_EQ(in_unit(373.15, "°C"), 373.15 - 273.15);
    EXPECT_EQ(in_unit(1e6, "bar"), 10);
    EXPECT_EQ(in_unit(1e6, ""), 1e6);
}

TEST(HostUnits, DecimalCommaAndUnknownSpellingsAreExplained) {
    double value = 0;
    std::string error;
    EXPECT_FALSE(parse_quantity("10,5bar", Dimension::pressure, value, error));
    // The whole message is compared, including the suggested text, which keeps the unit and
    // changes only the comma.
    EXPECT_EQ(error, "'10,5bar': the decimal separator is a point: write 10.5bar");
    EXPECT_FALSE(parse_quantity("10 furlong", Dimension::pressure, value, error));
    EXPECT_NE(error.find("psig"), std::string::npos) << error;  // the accepted units are listed
}

TEST(HostUnits, EngineeringUnitsConvertBothWays) {
    // The engineering pressure unit is the bar: 1e5 Pa prints as 1, and 10 reads back as 1e6 Pa.
    EXPECT_EQ(from_si(1e5, Dimension::pressure, UnitSystem::engineering), 1);
    EXPECT_EQ(from_si(373.15, Dimension::temperature, UnitSystem::engineering), 373.15 - 273.15);
    EXPECT_EQ(from_si(2.8e6, Dimension::energy, UnitSystem::engineering), 2800);
    EXPECT_EQ(from_si(997, Dimension::density, UnitSystem::engineering), 997);
    EXPECT_EQ(to_si(10, Dimension::pressure, UnitSystem::engineering), 1e6);
    EXPECT_STREQ(unit_name(Dimension::entropy, UnitSystem::engineering), "kJ/(kg K)");
    EXPECT_EQ(dimension_of_result("specific enthalpy, J/kg"), Dimension::energy);
    // The text names both density and pressure, yet the quantity is neither, so it must not pick
    // up the conversion of either.
    EXPECT_EQ(dimension_of_result("derivative of density by pressure at constant T, kg/(m3 Pa)"), Dimension::other);
}

TEST(HostGrid, ListsAndRangesGiveTheValuesAsked) {
    const struct {
        const char* text;
        Dimension dimension;
        // Spacing used when a range has no suffix; ":log" or ":lin" overrides it, and comma lists
        // give the same values whichever it is.
        bool logarithmic;
        std::vector<double> expected;
    } cases[] = {
        {"1e4,1e5,1e6", Dimension::pressure, true, {1e4, 1e5, 1e6}},
        {"1bar,10bar", Dimension::pressure, true, {1e5, 1e6}},
        {"1e4:1e6:3", Dimension::pressure, true, {1e4, 1e5, 1e6}},
        {"1e4:1e7:4:log", Dimension::pressure, false, {1e4, 1e5, 1e6, 1e7}},
        {"300:600:7", Dimension::temperature, false, {300, 350, 400, 450, 500, 550, 600}},
        {"0.1:0.7:7", Dimension::none, false, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}},
        {"0C:100C:3:lin", Dimension::temperature, true, {273.15, 323.15, 373.15}},
        {"5:5:1", Dimension::none, false, {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Both ends are included, so 300:600:7 has six steps of 50. The vectors must match
        // exactly: in 0.1:0.7:7 the third value has to be 0.3, whereas 0.1 + 0.2 in doubles gives
        // 0.30000000000000004. A count of 1 leaves no step to divide the range by.
        EXPECT_EQ(parse_grid("x", c.text, c.dimension, c.logarithmic), c.expected);
    }
    // In order: no count, a zero count, a fractional count, a logarithmic range starting at 0, an
    // unknown spacing, and a list entry that is not a number.
    for (const char* bad : {"1:2", "1:2:0", "1:2:1.5", "0:10:3:log", "1:2:3:cubic", "1,x"}) {
        SCOPED_TRACE(bad);
        // Grids are refused by exception, where parse_quantity returns false and fills in a
        // message.
        EXPECT_THROW(parse_grid("x", bad, Dimension::none, false), UsageError);
    }
}

TEST(HostNumbers, SignificantDigitsWithoutNeedlessExponents) {
    // Seven digits are kept and trailing zeros dropped, so 999.99996 rounds up to "1000". 22064000
    // stays without an exponent although it has eight digits, and negative zero loses its sign.
    const std::pair<double, const char*> cases[] = {
        {22064000, "22064000"}, {611.213, "611.213"}, {0.0001234567, "0.0001234567"},  {1.5e-5, "1.5e-05"},
        {999.99996, "1000"},    {-0.0, "0"},          {3.06229912e-5, "3.062299e-05"}, {1e15, "1e+15"},
        {273.15 - 273.15, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_significant(c.first, 7), c.second) << c.first;
    EXPECT_EQ(format_shortest(100000), "100000");
    // All 16 digits are needed here to read back the same double; rounding to fewer would lose the
    // final 1.
    EXPECT_EQ(format_shortest(611.6560000000001), "611.6560000000001");
    // The smallest positive double: the single digit 5 is already enough to identify it.
    EXPECT_EQ(format_shortest(4.9e-324), "5e-324");
}

TEST(HostArguments, EqualsFormsRepeatedOptionsAndTheDoubleDash) {
    Arguments args(
        {"--p=1e5", "state", "--digits", "3", "--state", "a", "--digits=5", "--state=b", "--csv", "--", "--csv", "-5"});
    EXPECT_EQ(args.value("p", ""), "1e5");
    EXPECT_EQ(args.value("digits", ""), "5");  // the last counts
    // Gathers every occurrence in command-line order, whether written with a space or with an
    // equals sign.
    EXPECT_EQ(args.values("state", ""), (std::vector<std::string>{"a", "b"}));
    // Asking for a flag uses it up, which is why the same question gets a different answer next.
    EXPECT_TRUE(args.flag("csv"));
    EXPECT_FALSE(args.flag("csv"));  // the one after -- is a value
    // Taken after the options, so "3" and "a" have already gone with --digits and --state. The
    // double dash itself is dropped, and what follows it stays a plain value even when it starts
    // with a dash.
    EXPECT_EQ(args.take_positionals(), (std::vector<std::string>{"state", "--csv", "-5"}));
    // Throws if anything is left, so passing here also shows that the overridden "--digits 3" was
    // removed along with the one that counted.
    args.expect_empty("");
    Arguments missing({"--to"});
    // The option is the last word, so there is nothing to take as its value.
    EXPECT_THROW(missing.value("to", ""), UsageError);
    Arguments unknown({"--frobnicate"});
    // An option nobody asked for is still there at the end, and that is how an unknown one is
    // noticed.
    EXPECT_THROW(unknown.expect_empty(""), UsageError);
}

}  // namespace
}  // namespace ombrix
