// The exact state of water: the catalogue's bits in Regions 1, 2 and 5, every named derivative
// against finite differences of the state's own properties and the thermodynamic identities,
// Region 3 by the Helmholtz equation (its check values solved the other way round), and the
// saturated states up to and at the critical point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include "if97/common/constants.hpp"
#include "if97/catalogue/functions.hpp"
#include "if97/industrial/region3_backwards/subregion_choice.hpp"
#include "if97/industrial/region3_backwards/subregions.hpp"
#include "if97/industrial/saturation/saturation.hpp"
#include "if97/states/states.hpp"
#include "if97/catalogue/tp_driver.hpp"
#include "tests/test_support.hpp"

namespace {

namespace S = IF97::States;
using IF97::Side;
using if97_test::fails_with;
using if97_test::near_relative;
using if97_test::ok;
using S::Quantity;

std::uint64_t bits(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

double from_bits(std::uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// Every (T,p) line of the golden record whose state lies in Region 1, 2 or 5: the state gives the
// catalogue function's bits, the golden's where the platform's own exp and log give them (the
// Windows build's transport may differ from the golden in a last bit), always those of the
// function evaluated here.
TEST(State, TheCatalogueBitsInRegions125) {
    std::ifstream file(IF97_GOLDEN_FILE);
    ASSERT_TRUE(file.good());
    const struct {
        const char* name;
        double (*of_state)(const S::State&, const S::Transport&);
        IF97::Result<double> (*catalogue)(double, double);
    } functions[] = {
        {"rhomass_Tp", [](const S::State& s, const S::Transport&) { return s.rho; }, IF97::rhomass_Tp},
        {"hmass_Tp", [](const S::State& s, const S::Transport&) { return s.h; }, IF97::hmass_Tp},
        {"smass_Tp", [](const S::State& s, const S::Transport&) { return s.s; }, IF97::smass_Tp},
        {"umass_Tp", [](const S::State& s, const S::Transport&) { return s.u; }, IF97::umass_Tp},
        {"cpmass_Tp", [](const S::State& s, const S::Transport&) { return s.cp; }, IF97::cpmass_Tp},
        {"cvmass_Tp", [](const S::State& s, const S::Transport&) { return s.cv; }, IF97::cvmass_Tp},
        {"speed_sound_Tp", [](const S::State& s, const S::Transport&) { return s.w; }, IF97::speed_sound_Tp},
        {"drhodp_Tp", [](const S::State& s, const S::Transport&) { return S::drhodp_T(s); }, IF97::drhodp_Tp},
        {"visc_Tp", [](const S::State&, const S::Transport& t) { return t.eta; }, IF97::visc_Tp},
        {"tcond_Tp", [](const S::State&, const S::Transport& t) { return t.lambda; }, IF97::tcond_Tp},
        {"prandtl_Tp", [](const S::State&, const S::Transport& t) { return t.Pr; }, IF97::prandtl_Tp},
    };
    long compared = 0, different = 0;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream in(line);
        int number;
        std::string name, a, b, mark, result;
        if (!(in >> number >> name >> a >> b >> mark)) continue;
        const auto f = std::find_if(std::begin(functions), std::end(functions),
                                    [&](const auto& entry) { return name == entry.name; });
        if (f == std::end(functions) || mark != "=") continue;
        in >> result;
        const double T = from_bits(std::stoull(a, nullptr, 16)), p = from_bits(std::stoull(b, nullptr, 16));
        const IF97::Result<IF97::Region> region = IF97::region_Tp(T, p);
        if (!region.ok() || region.value() == IF97::Region::region3 || region.value() == IF97::Region::two_phase)
            continue;
        const IF97::Result<S::State> state = S::state_Tp(T, p, Side::none);
        ASSERT_TRUE(state.ok()) << line;
        const double value = f->of_state(state.value(), S::transport(state.value()));
        const IF97::Result<double> catalogue = f->catalogue(T, p);
        ASSERT_TRUE(catalogue.ok()) << line;
        ++compared;
        if (bits(value) != bits(catalogue.value()) && ++different <= 10)
            ADD_FAILURE() << line << ": the state gives " << value << ", the function " << catalogue.value();
#if !defined(_WIN32)
        if (bits(value) != std::stoull(result, nullptr, 16) && ++different <= 10)
            ADD_FAILURE() << line << ": the state gives " << value;
#endif
    }
    EXPECT_GT(compared, 5000);
    EXPECT_EQ(different, 0);
}

// States over every region, and the relative width of the pressure differences: a liquid at low
// pressure changes its volume so little over 2e-5 of the pressure that the rounding of v would
// show in the difference.
struct Sample {
    const char* where;
    double T, p;
    double dp = 2e-5;
};

// clang-format off
const Sample samples[] = {
    {"Region 1 cold", 280, 5e6},        {"Region 1", 400, 20e6},          {"Region 1 hot", 600, 60e6},
    {"Region 2 low", 320, 5e3},         {"Region 2", 700, 5e6},           {"Region 2 dense", 650, 15e6},
    {"Region 2 hot", 1000, 80e6},       {"Region 3 liquid", 640, 30e6},   {"Region 3 vapour", 660, 20e6},
    {"Region 3 dense", 700, 90e6},      {"Region 3 supercritical", 680, 30e6}, {"Region 5", 1500, 10e6},
    {"Region 1 density maximum", 277.13, 1e5, 2e-2},
};
// clang-format on

// The state's own properties by T and p, for the differences.
double property(double T, double p, Quantity q) {
    const S::State s = ok(S::state_Tp(T, p, Side::none));
    switch (q) {
        case Quantity::p: return s.p;
        case Quantity::T: return s.T;
        case Quantity::v: return s.v;
        case Quantity::u: return s.u;
        case Quantity::h: return s.h;
        case Quantity::s: return s.s;
        case Quantity::rho: return s.rho;
    }
    return 0;
}

// (d X/d T)_p and (d X/d p)_T by centred differences of the fourth order.
struct Differences {
    double by_T, by_p;
};

double centred(const std::function<double(double)>& f, double x, double h) {
    return (-f(x + 2 * h) + 8 * f(x + h) - 8 * f(x - h) + f(x - 2 * h)) / (12 * h);
}

Differences differences(const Sample& c, Quantity q) {
    return {centred([&](double T) { return property(T, c.p, q); }, c.T, 2e-5 * c.T),
            centred([&](double p) { return property(c.T, p, q); }, c.p, c.dp * c.p)};
}

// (d X/d Y)_Z from the differences of X, Y, Z in T and p.
double composed(const Sample& c, Quantity x, Quantity y, Quantity z) {
    const Differences X = differences(c, x), Y = differences(c, y), Z = differences(c, z);
    return (X.by_T * Z.by_p - X.by_p * Z.by_T) / (Y.by_T * Z.by_p - Y.by_p * Z.by_T);
}

TEST(State, NamedDerivativesAgainstFiniteDifferences) {
    for (const Sample& c : samples) {
        SCOPED_TRACE(c.where);
        const S::State s = ok(S::state_Tp(c.T, c.p, Side::none));
        const double v = s.v;
        const struct {
            const char* what;
            double exact, differenced;
            double scale;  // the size against which the two are compared
        } cases[] = {
            {"kappa_T", S::isothermal_compressibility(s), -composed(c, Quantity::v, Quantity::p, Quantity::T) / v,
             S::isothermal_compressibility(s)},
            {"alpha_v", S::isobaric_expansion(s), composed(c, Quantity::v, Quantity::T, Quantity::p) / v,
             std::fabs(S::isothermal_compressibility(s) * S::relative_pressure_coefficient(s) * s.p) + 1e-5},
            {"beta_p", S::relative_pressure_coefficient(s), composed(c, Quantity::p, Quantity::T, Quantity::v) / s.p,
             std::fabs(S::relative_pressure_coefficient(s)) + 1e-5},
            {"kappa_s", S::isentropic_exponent(s), -composed(c, Quantity::p, Quantity::v, Quantity::s) * v / s.p,
             S::isentropic_exponent(s)},
            {"mu_JT", S::joule_thomson(s), composed(c, Quantity::T, Quantity::p, Quantity::h), v / s.cp},
            {"delta_T", S::isothermal_throttling(s), composed(c, Quantity::h, Quantity::p, Quantity::T), v},
            {"drho/dp_T", S::drhodp_T(s), composed(c, Quantity::rho, Quantity::p, Quantity::T), S::drhodp_T(s)},
            {"drho/dT_p", S::drhodT_p(s), composed(c, Quantity::rho, Quantity::T, Quantity::p),
             s.rho * std::fabs(S::isothermal_compressibility(s) * S::relative_pressure_coefficient(s) * s.p) + 1e-5},
            {"drho/dp_h", S::drhodp_h(s), composed(c, Quantity::rho, Quantity::p, Quantity::h), S::drhodp_T(s)},
            {"drho/dh_p", S::drhodh_p(s), composed(c, Quantity::rho, Quantity::h, Quantity::p),
             s.rho * s.rho * v / s.cp * 1e-3 + std::fabs(S::drhodh_p(s))},
            {"cp", S::dhdT_p(s), composed(c, Quantity::h, Quantity::T, Quantity::p), s.cp},
            {"dh/dp_T", S::dhdp_T(s), composed(c, Quantity::h, Quantity::p, Quantity::T), v},
        };
        for (const auto& k : cases)
            EXPECT_LE(std::fabs(k.exact - k.differenced), 1e-7 * std::fabs(k.scale))
                << k.what << ": " << k.exact << " against " << k.differenced;
    }
}

TEST(State, ThermodynamicIdentities) {
    for (const Sample& c : samples) {
        SCOPED_TRACE(c.where);
        const S::State s = ok(S::state_Tp(c.T, c.p, Side::none));
        const double alpha = S::isobaric_expansion(s), kappa_T = S::isothermal_compressibility(s);
        // cp - cv = T v alpha^2 / kappa_T, to 1e-12 of cp.
        EXPECT_LE(std::fabs((s.cp - s.cv) - s.T * s.v * (alpha * alpha) / kappa_T), 1e-12 * s.cp);
        // The isentropic exponent from the speed of sound, rho w^2 / p.
        EXPECT_TRUE(near_relative(S::isentropic_exponent(s), s.rho * s.w * s.w / s.p, 1e-12));
        // The Joule-Thomson coefficient from cp and alpha: v (T alpha - 1) / cp, to 1e-12 of v / cp
        // (it crosses zero on its inversion curve).
        EXPECT_LE(std::fabs(S::joule_thomson(s) - s.v * (s.T * alpha - 1) / s.cp), 1e-12 * s.v / s.cp);
        // (d rho/d p)_T by the region's formula and by the Jacobians.
        EXPECT_TRUE(near_relative(S::drhodp_T(s), S::partial(s, Quantity::rho, Quantity::p, Quantity::T), 1e-12));
        // h = u + p v, and a derivative at constant what it is taken by is not one.
        EXPECT_TRUE(near_relative(s.h, s.u + s.p * s.v, 1e-12));
        EXPECT_TRUE(std::isnan(S::partial(s, Quantity::h, Quantity::p, Quantity::p)));
    }
}

// All named derivatives at once (the struct's) agree with each one's own function: closed forms
// in Regions 1, 2 and 5, to 1e-13 of the largest of the two terms they are made of.
TEST(State, NamedDerivativesAtOnce) {
    for (const Sample& c : samples) {
        SCOPED_TRACE(c.where);
        const S::State s = ok(S::state_Tp(c.T, c.p, Side::none));
        const S::NamedDerivatives d = S::named_derivatives(s);
        const double scale_h = std::fabs(S::drhodT_p(s) * S::dhdp_T(s) / s.cp) + std::fabs(S::drhodp_T(s));
        const struct {
            double at_once, alone, scale;
        } pairs[] = {
            {d.kappa_T, S::isothermal_compressibility(s), 0},
            {d.alpha_v, S::isobaric_expansion(s), 0},
            {d.beta_p, S::relative_pressure_coefficient(s), 0},
            {d.kappa_s, S::isentropic_exponent(s), 0},
            {d.mu_JT, S::joule_thomson(s), 0},
            {d.delta_T, S::isothermal_throttling(s), 0},
            {d.drhodp_T, S::drhodp_T(s), 0},
            {d.drhodT_p, S::drhodT_p(s), 0},
            {d.drhodp_h, S::drhodp_h(s), scale_h},
            {d.drhodh_p, S::drhodh_p(s), 0},
            {d.dhdT_p, S::dhdT_p(s), 0},
            {d.dhdp_T, S::dhdp_T(s), 0},
        };
        for (const auto& q : pairs)
            EXPECT_LE(std::fabs(q.at_once - q.alone), 1e-13 * std::max(std::fabs(q.alone), q.scale)) << q.alone;
    }
}

TEST(State, TransportFromTheStateOnce) {
    const S::State s = ok(S::state_Tp(400, 1e6, Side::none));
    const S::Transport t = S::transport(s);
    EXPECT_EQ(t.eta, ok(IF97::visc_Tp(400, 1e6)));
    EXPECT_EQ(t.lambda, ok(IF97::tcond_Tp(400, 1e6)));
    EXPECT_EQ(t.Pr, ok(IF97::prandtl_Tp(400, 1e6)));
    EXPECT_EQ(t.nu, t.eta / s.rho);
    EXPECT_EQ(t.a, t.lambda / (s.rho * s.cp));
}

// [R7-97] Table 33 solved the other way round: from T and the quoted pressure to the density,
// within half a unit of the pressure's last digit over (d p/d rho)_T.
TEST(State, Region3CheckValuesFromTemperatureAndPressure) {
    const struct {
        double T, rho, p;  // K, kg/m3, Pa to 9 digits
        double half_unit;  // Pa
    } cases[] = {{650, 500, 25583701.8, 0.05}, {650, 200, 22293064.3, 0.05}, {750, 500, 78309563.9, 0.05}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.T << " K, " << c.p << " Pa");
        const S::State s = ok(S::state_Tp(c.T, c.p, Side::none));
        EXPECT_EQ(s.region, IF97::Region::region3);
        const double dp_drho = s.d_dy[static_cast<int>(Quantity::p)];
        EXPECT_LE(std::fabs(s.rho - c.rho), c.half_unit / dp_drho * (1 + 1e-9)) << s.rho;
        // The pressure reproduced to its own rounding (its sum of 40 terms errs by some 1e-14).
        EXPECT_TRUE(near_relative(s.p, c.p, 1e-13));
    }
}

// The saturated states approach each other towards the critical point and meet there, on both
// sides of the band's lower end and inside the band, continuously.
TEST(State, SaturatedStatesMeetAtTheCriticalPoint) {
    double previous_gap = HUGE_VAL;
    for (double d : {1e-2, 1e-3 + 1e-9, 1e-3, 1e-3 - 1e-9, 1e-4, 3.5e-5, 1e-5, 1e-6, 1e-9, 1e-12}) {
        SCOPED_TRACE(testing::Message() << "Tc - " << d << " K");
        const double T = IF97::T_critical - d;
        const S::State l = ok(S::saturated_T(T, Side::liquid)), v = ok(S::saturated_T(T, Side::vapour));
        EXPECT_GT(l.rho, v.rho);
        EXPECT_LT(l.h, v.h);
        EXPECT_LT(l.rho - v.rho, previous_gap);
        previous_gap = l.rho - v.rho;
        EXPECT_LT(std::fabs(l.p - v.p), 1e-3);  // equal pressures, to a millipascal in the band
        EXPECT_EQ(l.T, T);
    }
    const S::State l = ok(S::saturated_T(IF97::T_critical, Side::liquid));
    const S::State v = ok(S::saturated_T(IF97::T_critical, Side::vapour));
    EXPECT_EQ(l.rho, v.rho);
    EXPECT_EQ(l.h, v.h);
    EXPECT_EQ(l.phase, S::Phase::critical);
    EXPECT_TRUE(near_relative(l.p, IF97::p_critical, 1e-10));
    EXPECT_TRUE(near_relative(l.rho, IF97::rho_critical, 1e-8));
    // Continuous at the band's lower end: the states just inside and just outside agree but for
    // the rounding of the pressure there (the density's 1e-10 of itself, near the critical point).
    const double edge = IF97::T_critical - S::band_width;
    const S::State inside = ok(S::saturated_T(std::nextafter(edge, 1e3), Side::liquid));
    const S::State outside = ok(S::saturated_T(edge, Side::liquid));
    EXPECT_TRUE(near_relative(inside.rho, outside.rho, 1e-9));
}

TEST(State, SaturatedStatesBelowTheBandAreThoseAtPsat) {
    for (double T : {300.0, 500.0, 623.15}) {
        const double p = ok(IF97::psat97(T));
        EXPECT_EQ(ok(S::saturated_T(T, Side::liquid)).h,
                  ok(IF97::evaluate_Tp(IF97::Property::enthalpy, T, p, Side::liquid)));
        EXPECT_EQ(ok(S::saturated_T(T, Side::vapour)).h,
                  ok(IF97::evaluate_Tp(IF97::Property::enthalpy, T, p, Side::vapour)));
    }
    // Above 623.15 K the branches of the Helmholtz isotherm at psat97(T): their pressure is psat.
    const double T = 640, p = ok(IF97::psat97(T));
    const S::State l = ok(S::saturated_T(T, Side::liquid)), v = ok(S::saturated_T(T, Side::vapour));
    EXPECT_TRUE(near_relative(l.p, p, 1e-13));
    EXPECT_TRUE(near_relative(v.p, p, 1e-13));
    // And by pressure: at Tsat97(p).
    EXPECT_TRUE(near_relative(ok(S::saturated_p(20e6, Side::liquid)).T, ok(IF97::Tsat97(20e6)), 1e-15));
}

TEST(State, RangeChecksAndTextsOfTheCatalogue) {
    const struct {
        double T, p;
        const char* error;
    } cases[] = {
        {200, 1e5, "Temperature out of range"},
        {std::nan(""), 1e5, "Temperature out of range"},
        {300, -1, "Pressure out of range"},
        {300, std::nan(""), "Pressure out of range"},
        {500, 101e6, "Pressure out of range"},
        {2300, 1e5, "Temperature out of range"},
        {300, ok(IF97::psat97(300)), "Cannot use Region 4 with T and p as inputs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.T << " K, " << c.p << " Pa");
        EXPECT_TRUE(fails_with(S::state_Tp(c.T, c.p, Side::none), c.error));
        EXPECT_TRUE(fails_with(IF97::rhomass_Tp(c.T, c.p), c.error));
    }
    EXPECT_TRUE(fails_with(S::saturated_T(647.1, Side::liquid), "Temperature out of range"));
    EXPECT_TRUE(fails_with(S::saturated_p(22.1e6, Side::liquid), "Pressure out of range"));
}

}  // namespace
