// The plug-in as the host sees it: loaded from the built file at run time, entry points resolved
// by name (and on Windows by ordinal).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>
#include <atomic>

#include "interface/catalogue.hpp"
#include "interface/host_record.hpp"
#include "tools/plugin_loader.hpp"

namespace {

class Plugin : public testing::Test {
protected:
    static void SetUpTestSuite() {
        library = new ombrix::PluginLibrary;
        ASSERT_TRUE(library->open(ombrix::default_plugin_path())) << library->error();
        ASSERT_TRUE(library->resolve(api)) << library->error();
    }
    static void TearDownTestSuite() {
        delete library;
        library = nullptr;
    }

    // Evaluates function `number`; returns the result code, the value through val.
    static std::int32_t call(std::int32_t number, double* val) { return api.ombrix_external(val, nullptr, number); }

    static ombrix::PluginLibrary* library;
    static ombrix::PluginApi api;
};

ombrix::PluginLibrary* Plugin::library = nullptr;
ombrix::PluginApi Plugin::api;

TEST_F(Plugin, InterfaceVersions) {
    EXPECT_EQ(api.version_info(), 51051);
    EXPECT_EQ(api.funcversion_info(), 1);
    EXPECT_EQ(api.simulation_setup(nullptr), 1);
    EXPECT_EQ(api.simulation_shutdown(nullptr), 1);
}

TEST_F(Plugin, CatalogueRowByRowToItsTerminator) {
    std::int32_t index = 0;
    for (const ombrix::FunctionDescription& row : ombrix::reference::catalogue) {
        SCOPED_TRACE(row.name);
        const char* name = nullptr;
        const char* text = nullptr;
        std::int32_t out[8];
        for (std::int32_t& value : out) value = -7;
        ASSERT_EQ(api.user_definition(index, &name, &text, &out[0], &out[1], &out[2], &out[3], &out[4], &out[5],
                                      &out[6], &out[7]),
                  1);
        EXPECT_STREQ(name, row.name);
        EXPECT_STREQ(text, row.argument_text);
        EXPECT_EQ(out[0], ombrix::arguments_named(row.argument_text));
        EXPECT_EQ(out[2], row.number);
        EXPECT_EQ(row.number, index + 1);
        for (int extra : {1, 3, 4, 5, 6, 7}) EXPECT_EQ(out[extra], 0) << "output " << extra;
        ++index;
    }
    EXPECT_EQ(index, 65);
}

TEST_F(Plugin, UserDefinitionOutsideTheCatalogueWritesNothing) {
    for (std::int32_t index : {65, 66, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        const char* name = "untouched";
        const char* text = "untouched";
        std::int32_t out[8];
        for (std::int32_t& value : out) value = -7;
        EXPECT_EQ(api.user_definition(index, &name, &text, &out[0], &out[1], &out[2], &out[3], &out[4], &out[5],
                                      &out[6], &out[7]),
                  0);
        EXPECT_STREQ(name, "untouched");
        EXPECT_STREQ(text, "untouched");
        for (std::int32_t value : out) EXPECT_EQ(value, -7);
    }
}

TEST_F(Plugin, NumbersOutsideTheCatalogueLeaveValUntouchedAndSaySo) {
    for (std::int32_t number : {0, 66, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(number);
        double ok[2] = {1e5, 0.0};
        ASSERT_EQ(call(33, ok), 1);  // a success first: the text must not be "" left over
        double val[2] = {12.5, 7.25};
        EXPECT_EQ(call(number, val), 0);
        EXPECT_EQ(val[0], 12.5);
        EXPECT_EQ(val[1], 7.25);
        EXPECT_STREQ(api.ombrix_last_error(), "No such function");
    }
}

// Every function with NaN and infinities in each argument and, where it takes a pressure, with
// p = 0: a call either fails with its range check's own text (quiet NaN, return 0), or succeeds
// with a finite value. No success ever carries NaN or an infinity.
TEST_F(Plugin, NonFiniteArgumentsAndZeroPressureOverTheWholeCatalogue) {
    const char* const ok = "";  // a success, with a finite value
    const char* const T = "Temperature out of range";
    const char* const P = "Pressure out of range";
    const char* const H = "Enthalpy out of range";
    const char* const S = "Entropy out of range";
    const char* const Q = "Quality out of range";
    const char* const U = "Quality cannot be determined for these inputs.";
    const char* const F = "No finite result for these inputs";
    const char* const none = nullptr;  // no such argument
    struct Row {
        int number;
        double a, b;                // a state at which the function answers
        const char* first[3];       // a = NaN, +inf, -inf
        const char* second[3];      // b = NaN, +inf, -inf
        int pressure_argument;      // 0 or 1, or -1 for none
        const char* zero_pressure;  // that argument 0
    };
    // clang-format off
    const Row rows[] = {
        {1, 500, 1e6, {T, T, T}, {P, P, P}, 1, ok},     {2, 500, 1e6, {T, T, T}, {P, P, P}, 1, ok},
        {3, 500, 1e6, {T, T, T}, {P, P, P}, 1, F},      {4, 500, 1e6, {T, T, T}, {P, P, P}, 1, F},
        {5, 500, 1e6, {T, T, T}, {P, P, P}, 1, ok},     {6, 500, 1e6, {T, T, T}, {P, P, P}, 1, F},
        {7, 500, 1e6, {T, T, T}, {P, P, P}, 1, F},      {8, 500, 1e6, {T, T, T}, {P, P, P}, 1, F},
        {9, 500, 800, {F, F, F}, {F, F, F}, -1, none},  {10, 500, 1e6, {T, T, T}, {P, P, P}, 1, ok},
        {11, 500, 1e6, {T, T, T}, {P, P, P}, 1, ok},    {12, 500, 1e6, {T, T, T}, {P, P, P}, 1, ok},
        {13, 1e6, 0, {P, P, P}, {none}, 0, P},          {14, 1e6, 0, {P, P, P}, {none}, 0, P},
        {15, 1e6, 0, {P, P, P}, {none}, 0, P},          {16, 1e6, 0, {P, P, P}, {none}, 0, P},
        {17, 1e6, 0, {P, P, P}, {none}, 0, P},          {18, 1e6, 0, {P, P, P}, {none}, 0, P},
        {19, 1e6, 0, {P, P, P}, {none}, 0, P},          {20, 1e6, 0, {P, P, P}, {none}, 0, P},
        {21, 1e6, 0, {P, P, P}, {none}, 0, P},          {22, 1e6, 0, {P, P, P}, {none}, 0, P},
        {23, 1e6, 0, {P, P, P}, {none}, 0, P},          {24, 1e6, 0, {P, P, P}, {none}, 0, P},
        {25, 1e6, 0, {P, P, P}, {none}, 0, P},          {26, 1e6, 0, {P, P, P}, {none}, 0, P},
        {27, 1e6, 0, {P, P, P}, {none}, 0, P},          {28, 1e6, 0, {P, P, P}, {none}, 0, P},
        {29, 1e6, 0, {P, P, P}, {none}, 0, P},          {30, 1e6, 0, {P, P, P}, {none}, 0, P},
        {31, 1e6, 0, {P, P, P}, {none}, 0, P},          {32, 1e6, 0, {P, P, P}, {none}, 0, P},
        {33, 1e6, 0, {P, P, P}, {none}, 0, P},          {34, 400, 0, {T, T, T}, {none}, -1, none},
        {35, 400, 0, {T, T, T}, {none}, -1, none},
        {36, 1e6, 2e6, {P, P, P}, {H, H, H}, 0, P},     {37, 1e6, 2e6, {P, P, P}, {H, H, H}, 0, P},
        {38, 1e6, 5000, {P, P, P}, {S, S, S}, 0, P},    {39, 1e6, 5000, {P, P, P}, {S, S, S}, 0, P},
        {40, 2.8e6, 6500, {H, H, H}, {S, S, S}, -1, none}, {41, 2.8e6, 6500, {H, H, H}, {S, S, S}, -1, none},
        {42, 1e6, 2e6, {P, P, P}, {H, H, H}, 0, P},     {43, 1e6, 5000, {P, P, P}, {S, S, S}, 0, P},
        {56, 1e6, 0.5, {P, P, P}, {Q, Q, Q}, 0, P},     {57, 1e6, 0.5, {P, P, P}, {Q, Q, Q}, 0, P},
        {58, 1e6, 0.5, {P, P, P}, {Q, Q, Q}, 0, P},     {59, 1e6, 0.5, {P, P, P}, {Q, Q, Q}, 0, P},
        {60, 1e6, 0.5, {P, P, P}, {Q, Q, Q}, 0, P},
        // Quality outside the band is clamped (1 above it, 0 below), infinities included.
        {61, 1e6, 2e6, {P, P, P}, {H, ok, ok}, 0, P},   {62, 1e6, 2e6, {P, P, P}, {U, ok, ok}, 0, P},
        {63, 1e6, 5000, {P, P, P}, {S, ok, ok}, 0, P},  {64, 1e6, 10, {P, P, P}, {U, U, U}, 0, P},
        {65, 1e6, 0.1, {P, P, P}, {U, U, U}, 0, P},
    };
    // clang-format on
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double specials[3] = {nan, inf, -inf};
    auto check = [&](int number, double a, double b, const char* expected) {
        SCOPED_TRACE(testing::Message() << "function " << number << " (" << a << ", " << b << ")");
        double val[2] = {a, b};
        const std::int32_t code = call(number, val);
        if (expected == ok) {
            EXPECT_EQ(code, 1) << api.ombrix_last_error();
            EXPECT_TRUE(std::isfinite(val[0])) << val[0];
            EXPECT_STREQ(api.ombrix_last_error(), "");
        } else {
            EXPECT_EQ(code, 0);
            EXPECT_TRUE(std::isnan(val[0]));
            EXPECT_STREQ(api.ombrix_last_error(), expected);
        }
    };
    for (const Row& row : rows) {
        check(row.number, row.a, row.b, ok);
        for (int k = 0; k < 3; ++k) {
            check(row.number, specials[k], row.b, row.first[k]);
            if (row.second[0] != none) check(row.number, row.a, specials[k], row.second[k]);
        }
        if (row.pressure_argument == 0) check(row.number, 0.0, row.b, row.zero_pressure);
        if (row.pressure_argument == 1) check(row.number, row.a, 0.0, row.zero_pressure);
    }
    for (int number = 44; number <= 55; ++number) check(number, nan, inf, ok);  // the constants
    // The (T,p) properties that are not finite at p = 0 are not finite for the smallest positive
    // pressures either: the internal energy is -inf below about 1.4e-303 Pa.
    check(4, 500, 1e-305, F);
    check(4, 500, 1e-300, ok);
    // A density or specific volume that is not a positive finite number has no quality.
    for (double x : {-10.0, -0.0, 0.0}) {
        check(64, 1e6, x, U);
        check(65, 1e6, x, U);
    }
    check(64, 611.5, -10.0, U);  // below the triple-point pressure too, where the answer is else 0
    check(64, 611.5, 10.0, ok);
    // Viscosity of (T, rho) has no range check and answers any finite result.
    check(9, 2000, 1e-3, ok);
    check(9, 0, 800, F);
    check(9, -10, 800, F);
}

TEST_F(Plugin, ConstantsBitForBitWhateverValHolds) {
    const struct {
        std::int32_t number;
        double value;
    } constants[] = {
        {44, 273.16},      {45, 0x1.31d3f7ced9169p+9},
        {46, 647.096},     {47, 22064000.0},
        {48, 322.0},       {49, 273.15},
        {50, 611.213},     {51, 1073.15},
        {52, 100000000.0}, {53, 0.018015268},
        {54, 461.526},
    };
    for (const auto& constant : constants) {
        SCOPED_TRACE(constant.number);
        double val[2] = {std::nan(""), -1.0};
        ASSERT_EQ(call(constant.number, val), 1);
        std::uint64_t got, want;
        std::memcpy(&got, &val[0], sizeof got);
        std::memcpy(&want, &constant.value, sizeof want);
        EXPECT_EQ(got, want);
        EXPECT_EQ(val[1], -1.0);
    }
    double val[2] = {0.0, 0.0};
    ASSERT_EQ(call(45, val), 1);
    std::uint64_t ptrip;
    std::memcpy(&ptrip, &val[0], sizeof ptrip);
    EXPECT_EQ(ptrip, 0x40831D3F7CED9169u);
}

TEST_F(Plugin, SharedRecordNeedsBothMarkers) {
    alignas(8) unsigned char record[ombrix::host_record_size] = {};
    EXPECT_EQ(api.set_gv(nullptr), 0);
    EXPECT_EQ(api.set_gv(record), 0);
    std::memcpy(record, &ombrix::host_record_head_marker, 4);
    EXPECT_EQ(api.set_gv(record), 0) << "second marker missing";
    std::memcpy(record + ombrix::host_record_tail_offset, &ombrix::host_record_tail_marker, 4);
    EXPECT_EQ(api.set_gv(record), 1);
    std::memset(record, 0, 4);
    EXPECT_EQ(api.set_gv(record), 0) << "first marker missing";
}

TEST_F(Plugin, FailureWritesNanReturnsZeroAndKeepsTheText) {
    double val[2] = {200.0, 0.0};
    EXPECT_EQ(call(34, val), 0);  // psat97 below its range
    EXPECT_TRUE(std::isnan(val[0]));
    EXPECT_STREQ(api.ombrix_last_error(), "Temperature out of range");

    val[0] = 3.0;
    ASSERT_EQ(call(44, val), 1);
    EXPECT_STREQ(api.ombrix_last_error(), "");
}

TEST_F(Plugin, LastErrorIsPerThread) {
    double val[2] = {1.0e5, 0.0};
    ASSERT_EQ(call(44, val), 1);
    std::string other_thread_text;
    std::thread([&] {
        double other[2] = {200.0, 0.0};
        call(34, other);
        other_thread_text = api.ombrix_last_error();
    }).join();
    EXPECT_EQ(other_thread_text, "Temperature out of range");
    EXPECT_STREQ(api.ombrix_last_error(), "");
}

TEST_F(Plugin, SaturationLineThroughTheEntryPoint) {
    double val[2] = {1.0e5, -123.0};  // Tsat97 reads val[0] only
    ASSERT_EQ(call(33, val), 1);
    EXPECT_NEAR(val[0], 372.755918611, 5e-9);
    val[0] = 1.0e5;
    val[1] = std::nan("");
    ASSERT_EQ(call(33, val), 1);
    EXPECT_NEAR(val[0], 372.755918611, 5e-9);
}

TEST_F(Plugin, PropertiesOfTemperatureAndPressureAndOfSaturatedStatesAnswer) {
    for (std::int32_t number = 1; number <= 32; ++number) {
        SCOPED_TRACE(number);
        // Functions 1 to 12 take (T, p), 9 takes (T, rho), 13 to 32 take p.
        double val[2] = {500.0, 3.0e6};
        if (number == 9) val[1] = 830.0;
        if (number >= 13) val[0] = 3.0e6;
        ASSERT_EQ(call(number, val), 1) << api.ombrix_last_error();
        EXPECT_TRUE(std::isfinite(val[0]));
    }
    double val[2] = {300.0, 3.0e6};
    ASSERT_EQ(call(1, val), 1);
    EXPECT_NEAR(val[0], 997.852940, 5e-6);
    double low[2] = {600.0, 0.0};  // rholiq_p below the saturation line's range
    EXPECT_EQ(call(13, low), 0);
    EXPECT_STREQ(api.ombrix_last_error(), "Pressure out of range");
    double negative[2] = {300.0, -1.0};
    EXPECT_EQ(call(1, negative), 0);
    EXPECT_STREQ(api.ombrix_last_error(), "Pressure out of range");
}

TEST_F(Plugin, BackwardAndTwoPhaseFunctionsAnswer) {
    // With functions 1 to 35 and the constants, every one of the 65 functions answers.
    const struct {
        std::int32_t number;
        double first, second;
    } calls[] = {
        {36, 3e6, 500e3}, {37, 3e6, 500e3}, {38, 3e6, 500}, {39, 3e6, 500},  {40, 2.8e6, 6500}, {41, 2.8e6, 6500},
        {42, 1e6, 2e6},   {43, 3e6, 500},   {56, 1e6, 0.5}, {57, 1e6, 0.5},  {58, 1e6, 0.5},    {59, 1e6, 0.5},
        {60, 1e6, 0.5},   {61, 1e6, 2e6},   {62, 1e6, 2e6}, {63, 1e6, 4000}, {64, 1e6, 100},    {65, 1e6, 0.01},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.number);
        double val[2] = {c.first, c.second};
        ASSERT_EQ(call(c.number, val), 1) << api.ombrix_last_error();
        EXPECT_TRUE(std::isfinite(val[0]));
    }
    double region[2] = {1e6, 2e6};
    ASSERT_EQ(call(42, region), 1);
    EXPECT_EQ(region[0], 4.0);  // a whole number, as a double
    double liquid[2] = {3e6, 500e3};
    ASSERT_EQ(call(42, liquid), 1);
    EXPECT_EQ(liquid[0], 1.0);
    double quality[2] = {1e6, 1.5};
    EXPECT_EQ(call(56, quality), 0);
    EXPECT_STREQ(api.ombrix_last_error(), "Quality out of range");
}

// The library constructs and destroys nothing: loading, evaluating and unloading it a thousand
// times leaves nothing behind and gives the same bits every time.
TEST(PluginCycles, ThousandLoadsAndUnloadsWithEvaluationsBetween) {
    double first = 0;
    for (int cycle = 0; cycle < 1000; ++cycle) {
        ombrix::PluginLibrary library;
        ombrix::PluginApi api;
        ASSERT_TRUE(library.open(ombrix::default_plugin_path()) && library.resolve(api)) << library.error();
        double val[2] = {650, 25e6};
        ASSERT_EQ(api.ombrix_external(val, nullptr, 5), 1);
        double other[2] = {3e6, 3e6};
        ASSERT_EQ(api.ombrix_external(other, nullptr, 36), 1);
        if (cycle == 0) first = val[0];
        ASSERT_EQ(val[0], first) << "cycle " << cycle;
        library.close();
    }
}

// Each limit a range text states is the double the function checks: at the limit the function
// does not fail with that limit's text, one ulp beyond it does, and the text writes the limit so
// that it reads back as that double.
TEST_F(Plugin, RangeTextsStateTheLimitsChecked) {
    const struct {
        const char* function;
        int argument;  // which argument the limit is of
        double limit;
        double beyond;        // the direction out of range
        double other;         // the other argument, where there is one
        const char* written;  // the limit as the range text writes it
        const char* error;
    } cases[] = {
        {"sigma97", 0, 248.16000000000003, -1, 0, "248.16000000000003 K", "Temperature out of range"},
        {"sigma97", 0, 647.096, 1, 0, "647.096 K", "Temperature out of range"},
        {"psat97", 0, 273.15, -1, 0, "273.15 K", "Temperature out of range"},
        {"psat97", 0, 647.096, 1, 0, "647.096 K", "Temperature out of range"},
        {"Tsat97", 0, 611.213, -1, 0, "611.213 Pa", "Pressure out of range"},
        {"hliq_p", 0, 22064000, 1, 0, "22.064 MPa", "Pressure out of range"},
        {"hmass_pQ", 0, 611.6560000000001, -1, 0.5, "611.6560000000001 Pa", "Pressure out of range"},
        {"hmass_pQ", 0, 22064000, 1, 0.5, "22.064 MPa", "Pressure out of range"},
        {"rhomass_Tp", 0, 273.15, -1, 1e6, "273.15 K", "Temperature out of range"},
        {"rhomass_Tp", 0, 2273.15, 1, 1e6, "2273.15 K", "Temperature out of range"},
        {"rhomass_Tp", 1, 100e6, 1, 300, "100 MPa", "Pressure out of range"},
        {"T_phmass", 0, 611.213, -1, 2e6, "611.213 Pa", "Pressure out of range"},
        {"T_psmass", 0, 100e6, 1, 4000, "100 MPa", "Pressure out of range"},
        {"p_hsmass", 1, 11921.054825051102, 1, 3e6, "11921.054825051102 J/(kg K)", "Entropy out of range"},
        {"p_hsmass", 1, 0, -1, 1e5, "0 <= s", "Entropy out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " at " + c.written);
        const ombrix::FunctionDescription* row = nullptr;
        for (const ombrix::FunctionDescription& d : ombrix::reference::catalogue)
            if (std::string(d.name) == c.function) row = &d;
        ASSERT_NE(row, nullptr);
        EXPECT_NE(std::string(row->range).find(c.written), std::string::npos) << row->range;
        const auto error_at = [&](double x) -> std::string {
            double val[2] = {c.argument == 0 ? x : c.other, c.argument == 0 ? c.other : x};
            return call(row->number, val) == 1 ? "" : api.ombrix_last_error();
        };
        EXPECT_NE(error_at(c.limit), c.error);
        EXPECT_EQ(error_at(std::nextafter(c.limit, c.beyond * HUGE_VAL)), c.error);
    }
}

TEST_F(Plugin, NullArgumentArrayIsRefusedNotDereferenced) {
    EXPECT_EQ(call(44, nullptr), 0);
    EXPECT_STRNE(api.ombrix_last_error(), "");
}

}  // namespace
