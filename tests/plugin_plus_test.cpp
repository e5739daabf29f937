// The plug-in if97_ombrix_plus against if97_ombrix: the same 65 catalogue rows in the same numbers
// with the same bits, then its own from number 66, each the value of the exact state it is of; and
// if97_ombrix answers those numbers "No such function".
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "if97/states/functions.hpp"
#include "if97/states/states.hpp"
#include "interface/catalogue.hpp"
#include "tools/plugin_loader.hpp"

namespace {

// Keeps the entry points in api beside the library they were resolved from, so that a test holding
// the pointer can call them while that library object still exists.
struct Loaded {
    ombrix::PluginLibrary library;
    ombrix::PluginApi api;
};

// Cuts the plugin's own file name off the end of the default path, which leaves the directory, and
// appends the wanted file. This relies on the default path ending in exactly that name.
std::unique_ptr<Loaded> load(const std::string& file) {
    auto loaded = std::make_unique<Loaded>();
    std::string path = ombrix::default_plugin_path();
    path = path.substr(0, path.size() - std::strlen(ombrix::plugin_file_name())) + file;
    // If open fails, resolve is not tried. A gtest ASSERT cannot be used in a function that
    // returns a value, so a failure is recorded here and the object is returned all the same.
    EXPECT_TRUE(loaded->library.open(path) && loaded->library.resolve(loaded->api)) << loaded->library.error();
    return loaded;
}

// Puts "_plus" before the last dot, so a name like "x.so" becomes "x_plus.so". The name must have
// a dot, since substr throws when given npos.
std::string plus_file() {
    const std::string name = ombrix::plugin_file_name();
    const auto dot = name.rfind('.');
    return name.substr(0, dot) + "_plus" + name.substr(dot);
}

// Holds its own copies of the strings, so rows from two libraries compare by content and not by
// the address each library returns.
struct Row {
    bool present;
    std::string name, text;
    std::int32_t count, number;
};

// Reads one row by its index, which counts from 0 while the function numbers count from 1. An
// absent row gets empty strings, so no string is built from a null pointer.
Row row(const ombrix::PluginApi& api, std::int32_t index) {
    const char* name = nullptr;
    const char* text = nullptr;
    std::int32_t count = 0, a = 0, number = 0, zero = 0, c = 0, b = 0, d = 0, e = 0;
    const bool present = api.user_definition(index, &name, &text, &count, &a, &number, &zero, &c, &b, &d, &e) == 1;
    return {present, present ? name : "", present ? text : "", count, number};
}

TEST(PluginPlus, TheHostsCatalogueUnchangedThenItsOwn) {
    const auto plain = load(ombrix::plugin_file_name()), plus = load(plus_file());
    // Stops the test before a null entry point could be called, as load returns even after a
    // failure.
    ASSERT_TRUE(plain->api.user_definition && plus->api.user_definition);
    EXPECT_EQ(plus->api.version_info(), plain->api.version_info());
    EXPECT_EQ(plus->api.funcversion_info(), plain->api.funcversion_info());
    for (std::int32_t i = 0; i < 65; ++i) {
        const Row a = row(plain->api, i), b = row(plus->api, i);
        EXPECT_TRUE(a.present && b.present && a.name == b.name && a.text == b.text && a.count == b.count &&
                    a.number == b.number)
            << i;
    }
    EXPECT_FALSE(row(plain->api, 65).present);
    for (std::size_t i = 0; i < ombrix::catalogue_plus_size; ++i) {
        // The index runs one behind the number: at i = 0 the row at index 65 must carry number 66.
        const Row r = row(plus->api, static_cast<std::int32_t>(65 + i));
        EXPECT_TRUE(r.present && r.name == ombrix::reference::catalogue_plus[i].name &&
                    r.number == 66 + static_cast<int>(i))
            << i;
    }
    EXPECT_FALSE(row(plus->api, 65 + static_cast<std::int32_t>(ombrix::catalogue_plus_size)).present);
    // The 65 evaluate to the same bits in both, here at a state of each kind of argument.
    for (std::int32_t number = 1; number <= 65; ++number) {
        // Every number gets all four pairs, whether or not they suit it; where one library refuses
        // a pair, the other must return the same code.
        for (const auto& args : {std::pair{500.0, 1e6}, {1e6, 2.5e6}, {373.15, 0.0}, {3e6, 6500.0}}) {
            // Each library gets its own array, because a call overwrites the first element with
            // its result.
            double a[2] = {args.first, args.second}, b[2] = {args.first, args.second};
            const int ra = plain->api.ombrix_external(a, nullptr, number),
                      rb = plus->api.ombrix_external(b, nullptr, number);
            EXPECT_EQ(ra, rb) << number;
            if (ra == 1) {
                // Compares bytes, so 0.0 and -0.0 would count as different, which EXPECT_EQ on
                // doubles would let pass.
                EXPECT_EQ(std::memcmp(&a[0], &b[0], sizeof a[0]), 0) << number;
            }
        }
    }
    // Beyond the catalogue: the plain one has no 66, neither has 82.
    double val[2] = {2.5e6, 0.2};
    EXPECT_EQ(plain->api.ombrix_external(val, nullptr, 66), 0);
    EXPECT_STREQ(plain->api.ombrix_last_error(), "No such function");
    EXPECT_EQ(plus->api.ombrix_external(val, nullptr, 82), 0);
    EXPECT_STREQ(plus->api.ombrix_last_error(), "No such function");
}

TEST(PluginPlus, ItsFunctionsAreTheExactStates) {
    const auto plus = load(plus_file());
    // A failed call becomes NaN, which equals nothing, so the comparisons below fail instead of
    // passing on a leftover argument.
    const auto call = [&](int number, double a, double b) {
        double val[2] = {a, b};
        return plus->api.ombrix_external(val, nullptr, number) == 1 ? val[0] : std::nan("");
    };
    const struct {
        int number;
        IF97::Result<double> (*f)(double, double);
        double a, b;
    } cases[] = {
        {66, IF97::T_uvmass, 2.5e6, 0.2},
        {67, IF97::p_uvmass, 2.5e6, 0.2},
        {68, IF97::Q_uvmass, 2.5e6, 0.2},
        {69, IF97::hmass_uvmass, 1.2e6, 0.0015},
        {70, IF97::smass_uvmass, 3e6, 0.05},
        {71, IF97::T_urhomass, 1e6, 800},
        {72, IF97::p_urhomass, 1e6, 800},
        {73, IF97::Q_urhomass, 2e6, 10},
        {74, IF97::hmass_urhomass, 2e6, 10},
        {75, IF97::smass_urhomass, 2e6, 10},
        {76, IF97::drhodp_phmass, 1e5, 1.5e6},
        {77, IF97::drhodh_phmass, 1e7, 3e6},
        {78, IF97::T_phmass_exact, 1e5, 2.8e6},
        {79, IF97::rhomass_phmass_exact, 2e7, 1.8e6},
        {80, IF97::isentropic_exponent_Tp, 500, 1e6},
        {81, IF97::joule_thomson_Tp, 500, 1e6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const IF97::Result<double> expected = c.f(c.a, c.b);
        // The value is read only after this check, so a state without a result ends the test with
        // its error text.
        ASSERT_TRUE(expected.ok()) << IF97::error_text(expected.error());
        // Equality is exact, without a tolerance: the plugin must return the very double the
        // direct call gives.
        EXPECT_EQ(call(c.number, c.a, c.b), expected.value());
    }
    // (p = 1 bar, h = 2.8 MJ/kg): 161.8076 °C by the basic equations, not the backward 161.8104 °C.
    EXPECT_NEAR(call(78, 1e5, 2.8e6) - 273.15, 161.8076, 5e-5);
    // The quality of a liquid, a vapour and a supercritical state.
    const IF97::States::State liquid = IF97::States::state_Tp(300, 1e6, IF97::Side::none).value();
    const IF97::States::State vapour = IF97::States::state_Tp(500, 1e5, IF97::Side::none).value();
    // 700 K and 30 MPa both lie above the critical point (647.096 K, 22.064 MPa).
    const IF97::States::State fluid = IF97::States::state_Tp(700, 30e6, IF97::Side::none).value();
    EXPECT_EQ(call(68, liquid.u, liquid.v), 0.0);
    EXPECT_EQ(call(68, vapour.u, vapour.v), 1.0);
    // Calls the entry point directly, since the helper above would reduce the return code to NaN.
    double val[2] = {fluid.u, fluid.v};
    EXPECT_EQ(plus->api.ombrix_external(val, nullptr, 68), 0);
    EXPECT_STREQ(plus->api.ombrix_last_error(), "Quality not defined in supercritical region.");
}

}  // namespace
