// States from (p,h), (p,s), (h,s), (p,Q) and (T,Q): the given pair reproduced by the basic
// equations, the phase decided by the exact saturated states, the mixture of two phases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "if97/common/constants.hpp"
#include "if97/catalogue/functions.hpp"
#include "if97/industrial/boundaries/boundary23.hpp"
#include "if97/catalogue/tp_driver.hpp"
#include "if97/states/pairs.hpp"
#include "if97/states/path_search.hpp"
#include "if97/states/state.hpp"
#include "if97/states/states.hpp"
#include "tests/test_support.hpp"

namespace {

namespace S = IF97::States;
using IF97::InputKind;
using IF97::Side;
using if97_test::fails_with;
using if97_test::near_relative;
using if97_test::ok;
using S::Quantity;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double eps = std::numeric_limits<double>::epsilon();

// (T,p) states over every single-phase part of the (p,h) and (p,s) range, solved back: T within a
// few ulps (where x is flat in T, as cp is large near the critical point, within what x's own
// rounding allows), and x reproduced within a few ulps.
TEST(Pairs, PressureWithEnthalpyOrEntropyReproducesTheState) {
    const struct {
        double T, p;
    } states[] = {
        {273.15, 611.213}, {300, 1e5},  {372, 101325},      {374, 101325}, {500, 1e6},      {600, 10e6},
        {623.15, 16.5e6},  {630, 20e6}, {640, 25e6},        {650, 22.1e6}, {647, 22.064e6}, {700, 30e6},
        {800, 40e6},       {1000, 1e8}, {1073.15, 611.213}, {273.16, 1e8}, {646, 22e6},     {660, 21e6},
    };
    for (const auto& c : states) {
        const S::State st = ok(S::state_Tp(c.T, c.p, Side::none));
        for (InputKind kind : {InputKind::enthalpy, InputKind::entropy}) {
            SCOPED_TRACE(testing::Message()
                         << c.T << " K, " << c.p << " Pa, " << (kind == InputKind::enthalpy ? "h" : "s"));
            const double x = kind == InputKind::enthalpy ? st.h : st.s;
            const S::State back = ok(S::state_pX(c.p, x, kind));
            EXPECT_EQ(back.region, st.region);
            const double x_back = kind == InputKind::enthalpy ? back.h : back.s;
            const double slope = kind == InputKind::enthalpy ? st.cp : st.cp / st.T;
            // x to some ulps of the sums it comes from; in Region 3 the density solved for at each
            // trial T carries the rounding of the Helmholtz pressure (hundreds of ulps of p where
            // the terms cancel), so x(T) is that rough: 1e-12 there. T as far as x fixes it.
            const double x_tolerance = (st.region == IF97::Region::region3 ? 1e-12 : 16 * eps) * std::fabs(x) + 1e-12;
            EXPECT_LE(std::fabs(x_back - x), x_tolerance);
            EXPECT_LE(std::fabs(back.T - c.T), 16 * eps * c.T + 2 * x_tolerance / slope);
        }
    }
}

// The phase by the exact saturated states: one ulp of h below h' a liquid, one above a mixture.
TEST(Pairs, ThePhaseIsDecidedByTheExactSaturatedStates) {
    for (double p : {1e3, 1e5, 1e7, 20e6, 22e6}) {
        SCOPED_TRACE(p);
        const S::State l = ok(S::saturated_p(p, Side::liquid)), v = ok(S::saturated_p(p, Side::vapour));
        const S::State below = ok(S::state_pX(p, std::nextafter(l.h, 0.0), InputKind::enthalpy));
        EXPECT_EQ(below.phase, S::Phase::liquid);
        EXPECT_LE(below.T, l.T);
        EXPECT_EQ(ok(S::state_pX(p, std::nextafter(l.h, 1e9), InputKind::enthalpy)).phase, S::Phase::two_phase);
        EXPECT_EQ(ok(S::state_pX(p, std::nextafter(v.h, 0.0), InputKind::enthalpy)).phase, S::Phase::two_phase);
        const S::State above = ok(S::state_pX(p, std::nextafter(v.h, 1e9), InputKind::enthalpy));
        EXPECT_EQ(above.phase, S::Phase::vapour);
        EXPECT_GE(above.T, v.T);
        // The saturated states themselves.
        EXPECT_EQ(ok(S::state_pX(p, l.s, InputKind::entropy)).rho, l.rho);
        EXPECT_EQ(ok(S::state_pX(p, v.s, InputKind::entropy)).rho, v.rho);
    }
}

// (u, v) and (h, s) at the saturation line: the saturated states themselves are those phases
// (Q 0 and 1), mixtures just inside the dome wet, at each temperature by Newton's method along
// the line.
TEST(Pairs, WetPairsAtTheSaturationLine) {
    const struct {
        S::Pair pair;
        Quantity a, b;
    } pairs[] = {{S::Pair::uv, Quantity::u, Quantity::v}, {S::Pair::hs, Quantity::h, Quantity::s}};
    for (const auto& pr : pairs) {
        for (double T : {300.0, 450.0, 600.0, 640.0, 646.5}) {
            SCOPED_TRACE(testing::Message() << "pair " << static_cast<int>(pr.pair) << " at " << T << " K");
            const S::State l = ok(S::saturated_T(T, Side::liquid)), g = ok(S::saturated_T(T, Side::vapour));
            const auto solved = [&](const S::State& st) {
                return ok(S::pair_state(pr.pair, S::value_of(st, pr.a), S::value_of(st, pr.b)));
            };
            const S::State at_l = solved(l), at_g = solved(g);
            EXPECT_EQ(at_l.phase, S::Phase::liquid);
            EXPECT_EQ(at_g.phase, S::Phase::vapour);
            EXPECT_TRUE(near_relative(at_l.T, T, 1e-10));  // (h,s) fixes a saturated liquid's T only so well
            EXPECT_TRUE(near_relative(at_g.T, T, 1e-12));
            for (double Q : {1e-6, 0.5, 1 - 1e-6}) {
                const S::State found = solved(S::mixture(l, g, Q));
                EXPECT_EQ(found.phase, S::Phase::two_phase) << Q;
                EXPECT_TRUE(near_relative(found.T, T, 1e-10)) << Q;
                EXPECT_NEAR(found.Q, Q, 1e-9);
            }
        }
    }
}

// Wet steam: the mixture's quality and properties from the saturated states, the same by (p,h),
// (p,Q), (T,Q) and (h,s).
TEST(Pairs, TwoPhaseMixtures) {
    const double p = 1e5, Q = 0.75;  // s above 5.21 kJ/(kg K), where p(h,s) answers wet states
    const S::State l = ok(S::saturated_p(p, Side::liquid)), v = ok(S::saturated_p(p, Side::vapour));
    const S::State m = ok(S::state_pQ(p, Q));
    EXPECT_EQ(m.region, IF97::Region::two_phase);
    EXPECT_EQ(m.Q, Q);
    EXPECT_EQ(m.h, l.h + Q * (v.h - l.h));
    EXPECT_EQ(m.v, l.v + Q * (v.v - l.v));
    EXPECT_TRUE(std::isnan(m.cp));
    const S::State by_h = ok(S::state_pX(p, m.h, InputKind::enthalpy));
    EXPECT_TRUE(near_relative(by_h.Q, Q, 1e-14));
    const S::State by_T = ok(S::state_TQ(l.T, Q));
    EXPECT_TRUE(near_relative(by_T.h, m.h, 1e-12));
    const S::State by_hs = ok(S::state_hs(m.h, m.s));
    EXPECT_TRUE(near_relative(by_hs.p, p, 1e-4));  // the backward pressure p(h,s)
    EXPECT_TRUE(near_relative(by_hs.Q, Q, 1e-3));
    // Q = 0 and 1 are the saturated states.
    EXPECT_EQ(ok(S::state_pQ(p, 0)).rho, l.rho);
    EXPECT_EQ(ok(S::state_pQ(p, 1)).rho, v.rho);
}

// Every pair solved back from states of every region, of the two-phase region and near the
// critical point: one of the pair's states is the one it came from, T to 1e-12 relative, p to
// 1e-8 (the liquid's (T,h) and (T,v) fix p only as well as a liquid's h and v depend on it: 2e-6),
// and the quality of a wet state to 1e-9.
TEST(Pairs, EveryPairSolvedBack) {
    const struct {
        double T, p, Q;  // Q: a wet state at T (p unused)
    } states[] = {
        {300, 1e5, nan},   {280, 5e7, nan},   {277, 3e4, nan},       {500, 1e6, nan}, {623, 5e7, nan},
        {640, 2.5e7, nan}, {650, 2.3e7, nan}, {700, 3e7, nan},       {700, 1e5, nan}, {1000, 1e7, nan},
        {1500, 1e6, nan},  {2000, 4e7, nan},  {273.16, 611.66, nan}, {400, 100, nan}, {646, 2.2e7, nan},
        {373.15, 0, 0.3},  {500, 0, 0.95},    {640, 0, 0.5},         {300, 0, 0.01},  {646.9, 0, 0.6},
    };
    const struct {
        S::Pair pair;
        Quantity first, second;
        double p_tolerance;
    } pairs[] = {
        {S::Pair::ph, Quantity::p, Quantity::h, 1e-8},     {S::Pair::ps, Quantity::p, Quantity::s, 1e-8},
        {S::Pair::pu, Quantity::p, Quantity::u, 1e-8},     {S::Pair::pv, Quantity::p, Quantity::v, 1e-8},
        {S::Pair::prho, Quantity::p, Quantity::rho, 1e-8}, {S::Pair::Th, Quantity::T, Quantity::h, 2e-6},
        {S::Pair::Ts, Quantity::T, Quantity::s, 1e-8},     {S::Pair::Tv, Quantity::T, Quantity::v, 2e-6},
        {S::Pair::Trho, Quantity::T, Quantity::rho, 2e-6}, {S::Pair::hs, Quantity::h, Quantity::s, 1e-8},
        {S::Pair::uv, Quantity::u, Quantity::v, 1e-8},     {S::Pair::urho, Quantity::u, Quantity::rho, 1e-8},
    };
    const auto value = [](const S::State& st, Quantity q) { return S::value_of(st, q); };
    for (const auto& c : states) {
        const S::State st = std::isnan(c.Q) ? ok(S::state_Tp(c.T, c.p, Side::none)) : ok(S::state_TQ(c.T, c.Q));
        for (const auto& pr : pairs) {
            SCOPED_TRACE(testing::Message() << "pair " << static_cast<int>(pr.pair) << " at " << c.T << " K, " << st.p
                                            << " Pa, Q " << c.Q);
            S::PairStates found;
            ASSERT_EQ(S::pair_states(pr.pair, value(st, pr.first), value(st, pr.second), Side::none, found),
                      IF97::Error::none);
            bool match = false;
            for (int i = 0; i < found.count; ++i) {
                const S::State& f = found.state[i];
                const bool wet = !std::isnan(c.Q);
                match =
                    match || (std::fabs(f.T - st.T) <= 1e-12 * st.T && std::fabs(f.p - st.p) <= pr.p_tolerance * st.p &&
                              (!wet || std::fabs(f.Q - st.Q) <= 1e-9));
            }
            EXPECT_TRUE(match) << found.count << " states, the first at " << found.state[0].T << " K, "
                               << found.state[0].p << " Pa";
        }
    }
}

// (T,h) in Region 3 by Newton's method rests on h turning at most once along each branch of an
// isotherm there: over the isotherms from 623.2 K to 863.15 K, the densities from the boundary
// with Region 2 to beyond 100 MPa, (d h/d rho)_T changes sign at most once, and only on the
// liquid's side of the critical density.
TEST(Pairs, EnthalpyTurnsAtMostOnceAlongARegion3Isotherm) {
    const int at_h = static_cast<int>(Quantity::h);
    for (double T = 623.2; T <= 863.15; T += 2.5) {
        const double rho_low = ok(S::state_Tp(T, std::nextafter(IF97::b23_pressure(T), 1e9), Side::none)).rho * 0.99;
        const double rho_high = ok(S::state_Tp(T, 100e6, Side::none)).rho * 1.01;
        int changes = 0;
        double last = 0;
        for (double rho = rho_low; rho <= rho_high; rho *= 1.001) {
            const S::State st = S::helmholtz_state_at(T, rho);
            if (T < 647.096 && st.d_dy[static_cast<int>(Quantity::p)] <= 0) continue;  // inside the dome
            const double slope = st.d_dy[at_h];
            if (last != 0 && (slope > 0) != (last > 0)) {
                ++changes;
                EXPECT_GT(rho, 322) << T << " K";
            }
            last = slope;
        }
        EXPECT_LE(changes, 1) << T << " K";
        // Below Tc the critical point's h lies between the saturated states' (which tells the
        // branch that can hold an h).
        if (T < 647.095) {
            const double h_c = ok(S::saturated_T(647.096, Side::liquid)).h;
            EXPECT_LT(ok(S::saturated_T(T, Side::liquid)).h, h_c) << T << " K";
            EXPECT_GT(ok(S::saturated_T(T, Side::vapour)).h, h_c) << T << " K";
        }
    }
    for (const double T : {647.0, 647.09, 647.0949}) {
        const double h_c = ok(S::saturated_T(647.096, Side::liquid)).h;
        EXPECT_LT(ok(S::saturated_T(T, Side::liquid)).h, h_c) << T << " K";
        EXPECT_GT(ok(S::saturated_T(T, Side::vapour)).h, h_c) << T << " K";
    }
}

// Where (T,h) in Region 3 goes by Newton's method, its one state is the isotherm search's: at
// states drawn over Region 3, the pair's states against the search's along the whole isotherm.
TEST(Pairs, RegionThreeEnthalpyOnAnIsothermAsTheSearchFindsIt) {
    std::mt19937_64 engine(37);
    std::uniform_real_distribution<double> T_of(623.2, 863.1), p_of(16.6e6, 100e6);
    int checked = 0;
    while (checked < 300) {
        const double T = T_of(engine), p = p_of(engine);
        const auto region = IF97::region_Tp(T, p);
        if (!region.ok() || region.value() != IF97::Region::region3) continue;
        ++checked;
        const double h = ok(S::state_Tp(T, p, Side::none)).h;
        SCOPED_TRACE(testing::Message() << T << " K, " << p << " Pa");
        S::PairStates pair, search;
        ASSERT_EQ(S::pair_states(S::Pair::Th, T, h, Side::none, pair), IF97::Error::none);
        ASSERT_EQ(S::path_states({S::PathKind::isotherm, T, Quantity::h, h}, Side::none, nan, search),
                  IF97::Error::none);
        ASSERT_EQ(pair.count, search.count);
        for (int i = 0; i < pair.count; ++i) {
            EXPECT_TRUE(near_relative(pair.state[i].p, search.state[i].p, 1e-9));
            EXPECT_TRUE(near_relative(pair.state[i].h, h, 4 * eps));
        }
        EXPECT_TRUE(near_relative(pair.state[0].p, p, 1e-8));
    }
}

// Where a pair has several states: listed in order, chosen by side and by the lower or higher.
TEST(Pairs, SeveralStatesOfOnePair) {
    // Liquid at 1 bar has 999.9 kg/m3 twice, either side of its density maximum near 4 °C.
    S::PairStates two;
    ASSERT_EQ(S::pair_states(S::Pair::prho, 1e5, 999.9, Side::none, two), IF97::Error::none);
    ASSERT_EQ(two.count, 2);
    EXPECT_LT(two.state[0].T, 277.13);
    EXPECT_GT(two.state[1].T, 277.13);
    EXPECT_EQ(ok(S::pair_state(S::Pair::prho, 1e5, 999.9)).T, two.state[0].T);
    EXPECT_EQ(ok(S::pair_state(S::Pair::prho, 1e5, 999.9, Side::none, S::Root::higher)).T, two.state[1].T);
    // The saturated vapour has h = 2.8 MJ/kg twice, either side of its enthalpy maximum.
    S::PairStates line;
    ASSERT_EQ(S::pair_states(S::Pair::hQ, 2.8e6, 1, Side::none, line), IF97::Error::none);
    ASSERT_EQ(line.count, 2);
    EXPECT_TRUE(near_relative(line.state[0].h, 2.8e6, 1e-14) && near_relative(line.state[1].h, 2.8e6, 1e-14));
    // At 275 K (below the density maximum) the entropy of 1 bar recurs at a higher pressure, and in
    // the wet states; the liquid side alone gives the two liquids.
    const double s = ok(S::state_Tp(275, 1e5, Side::none)).s;
    S::PairStates liquid;
    ASSERT_EQ(S::pair_states(S::Pair::Ts, 275, s, Side::liquid, liquid), IF97::Error::none);
    ASSERT_EQ(liquid.count, 2);
    EXPECT_TRUE(near_relative(liquid.state[0].p, 1e5, 1e-9));
    EXPECT_GT(liquid.state[1].p, 1e7);
    // The wet (h,s) example: 1000 kJ/kg and 3 kJ/(kg K), where the backward p(h,s) answers no wet state.
    const S::State wet = ok(S::state_hs(1e6, 3000));
    EXPECT_EQ(wet.phase, S::Phase::two_phase);
    EXPECT_TRUE(near_relative(wet.p, 34847.79, 1e-6));
    EXPECT_TRUE(near_relative(wet.Q, 0.299216, 1e-5));
}

// The IAPWS check values of the backward equations: the catalogue's backward values stay as they
// are; the exact states lie within what backward equations are known for (millikelvins, never
// kelvins: a larger gap would be a wrong root). The largest gaps per region are printed.
TEST(Pairs, ExactStatesBesideTheBackwardCheckValues) {
    const struct {
        const char* region;
        InputKind kind;
        double p, x, T_backward;
    } px[] = {
        {"1", InputKind::enthalpy, 3e6, 500e3, 391.798509},     {"1", InputKind::enthalpy, 80e6, 500e3, 378.108626},
        {"1", InputKind::enthalpy, 80e6, 1500e3, 611.041229},   {"2", InputKind::enthalpy, 0.001e6, 3000e3, 534.433241},
        {"2", InputKind::enthalpy, 3e6, 3000e3, 575.373370},    {"2", InputKind::enthalpy, 3e6, 4000e3, 1010.77577},
        {"2", InputKind::enthalpy, 5e6, 3500e3, 801.299102},    {"2", InputKind::enthalpy, 5e6, 4000e3, 1015.31583},
        {"2", InputKind::enthalpy, 25e6, 3500e3, 875.279054},   {"2", InputKind::enthalpy, 40e6, 2700e3, 743.056411},
        {"2", InputKind::enthalpy, 60e6, 2700e3, 791.137067},   {"2", InputKind::enthalpy, 60e6, 3200e3, 882.756860},
        {"3", InputKind::enthalpy, 20e6, 1700e3, 629.3083892},  {"3", InputKind::enthalpy, 20e6, 2500e3, 641.8418053},
        {"3", InputKind::enthalpy, 100e6, 2700e3, 842.0460876}, {"1", InputKind::entropy, 3e6, 500, 307.842258},
        {"1", InputKind::entropy, 80e6, 500, 309.979785},       {"1", InputKind::entropy, 80e6, 3000, 565.899909},
        {"2", InputKind::entropy, 0.1e6, 7500, 399.517097},     {"2", InputKind::entropy, 0.1e6, 8000, 514.127081},
        {"2", InputKind::entropy, 2.5e6, 8000, 1039.84917},     {"2", InputKind::entropy, 8e6, 6000, 600.484040},
        {"2", InputKind::entropy, 90e6, 6000, 1038.01126},      {"2", InputKind::entropy, 20e6, 5750, 697.992849},
        {"2", InputKind::entropy, 80e6, 5250, 854.011484},      {"2", InputKind::entropy, 80e6, 5750, 949.017998},
        {"3", InputKind::entropy, 20e6, 3800, 628.2959869},     {"3", InputKind::entropy, 20e6, 5000, 640.1176443},
    };
    std::map<std::string, double> largest;
    for (const auto& c : px) {
        const S::State st = ok(S::state_pX(c.p, c.x, c.kind));
        const double dT = std::fabs(st.T - c.T_backward);
        EXPECT_LT(dT, 0.03) << c.p << " " << c.x;
        const std::string key =
            std::string(c.kind == InputKind::enthalpy ? "T(p,h) " : "T(p,s) ") + "region " + c.region;
        largest[key] = std::max(largest[key], dT);
    }
    // p(h,s): [SR2-01] and [SR4-04].
    const struct {
        const char* region;
        double h, s, p_backward;
    } hs[] = {
        {"1", 1, 0, 980.0980612},          {"1", 90000, 0, 91929547.27},      {"1", 1500000, 3400, 58682944.23},
        {"2", 2800000, 6500, 1371012.767}, {"2", 2800000, 9500, 1879.743844}, {"2", 2800000, 6000, 4793911.442},
        {"2", 3600000, 7000, 7527161.441}, {"2", 2800000, 5800, 8414574.124}, {"2", 3400000, 5800, 83769038.79},
        {"3", 1700000, 3800, 25557032.46}, {"3", 2400000, 4700, 63639248.87},
    };
    for (const auto& c : hs) {
        const S::State st = ok(S::state_hs(c.h, c.s));
        const double dp = std::fabs(st.p / c.p_backward - 1);
        // A liquid's pressure is fixed by its h and s only coarsely (3 Pa of p are 3 mJ/kg of h
        // at 980 Pa).
        EXPECT_LT(dp, std::string(c.region) == "1" ? 5e-3 : 1e-3) << c.h << " " << c.s;
        const std::string key = std::string("p(h,s) region ") + c.region + " |dp|/p";
        largest[key] = std::max(largest[key], dp);
    }
    for (const auto& [key, value] : largest)
        std::printf("  %-26s %.3g%s\n", key.c_str(), key[0] == 'T' ? value * 1e3 : value, key[0] == 'T' ? " mK" : "");
}

// A mixture's (d rho/d p)_h and (d rho/d h)_p, against centred differences of the mixture's own
// density from (p,h), to 1e-6 (the differences' own error at these steps).
TEST(Pairs, DerivativesOfTwoPhaseMixtures) {
    for (const auto& [p, h] : {std::pair{1e5, 1.5e6}, {1e7, 2e6}, {2e4, 2.4e6}, {2e7, 1.9e6}}) {
        SCOPED_TRACE(p);
        const S::State m = ok(S::state_pX(p, h, InputKind::enthalpy));
        ASSERT_EQ(m.phase, S::Phase::two_phase);
        const S::NamedDerivatives d = S::named_derivatives(m);
        const double dp = p * 1e-6, dh = h * 1e-7;
        const double by_p = (ok(S::state_pX(p + dp, h, InputKind::enthalpy)).rho -
                             ok(S::state_pX(p - dp, h, InputKind::enthalpy)).rho) /
                            (2 * dp);
        const double by_h = (ok(S::state_pX(p, h + dh, InputKind::enthalpy)).rho -
                             ok(S::state_pX(p, h - dh, InputKind::enthalpy)).rho) /
                            (2 * dh);
        EXPECT_TRUE(near_relative(d.drhodp_h, by_p, 1e-6));
        EXPECT_TRUE(near_relative(d.drhodh_p, by_h, 1e-6));
    }
}

// IAPWS-IF97 Table 18: the metastable-vapour equation at three states, to 9 digits.
TEST(Pairs, MetastableVapourCheckValues) {
    const struct {
        double T, p, v, h, u, s, cp, w;
    } checks[] = {
        {450, 1e6, 0.192516540, 2768.81115e3, 2576.29461e3, 6.56660377e3, 2.76349265e3, 498.408101},
        {440, 1e6, 0.186212297, 2740.15123e3, 2553.93894e3, 6.50218759e3, 2.98166443e3, 489.363295},
        {450, 1.5e6, 0.121685206, 2721.34539e3, 2538.81758e3, 6.29170440e3, 3.62795578e3, 481.941819},
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.T);
        const S::State st = ok(S::metastable_state_Tp(c.T, c.p));
        EXPECT_TRUE(st.notes & S::metastable);
        for (const auto& [value, quoted] :
             {std::pair{st.v, c.v}, {st.h, c.h}, {st.u, c.u}, {st.s, c.s}, {st.cp, c.cp}, {st.w, c.w}})
            EXPECT_TRUE(near_relative(value, quoted, 5e-9));
    }
    // On the stable side the ordinary Region 2 state; beyond 10 MPa or the 5 % moisture line none.
    EXPECT_EQ(ok(S::metastable_state_Tp(500, 1e6)).h, ok(S::state_Tp(500, 1e6, Side::none)).h);
    EXPECT_TRUE(fails_with(
        S::metastable_state_Tp(580, 11e6),
        "Outside the metastable-vapour region (from the saturated vapour to the 5 % moisture line, up to 10 MPa)"));
    EXPECT_TRUE(fails_with(
        S::metastable_state_Tp(300, 1e6),
        "Outside the metastable-vapour region (from the saturated vapour to the 5 % moisture line, up to 10 MPa)"));
}

TEST(Pairs, RangeChecksAndTexts) {
    EXPECT_TRUE(fails_with(S::state_pX(0, 1e5, InputKind::enthalpy), "Pressure out of range"));
    EXPECT_TRUE(fails_with(S::state_pX(101e6, 1e5, InputKind::enthalpy), "Pressure out of range"));
    // 100 Pa holds vapour only: no state of water there has 100 kJ/kg.
    EXPECT_TRUE(fails_with(S::state_pX(100, 1e5, InputKind::enthalpy), "Enthalpy out of range"));
    EXPECT_TRUE(fails_with(S::state_pX(1e5, -1e6, InputKind::enthalpy), "Enthalpy out of range"));
    EXPECT_TRUE(fails_with(S::state_pX(1e5, std::nan(""), InputKind::entropy), "Entropy out of range"));
    EXPECT_TRUE(fails_with(S::state_pQ(23e6, 0.5), "Pressure out of range"));
    EXPECT_TRUE(fails_with(S::state_pQ(1e5, 1.5), "Quality out of range"));
    EXPECT_TRUE(fails_with(S::state_TQ(200, 0.5), "Temperature out of range"));
    EXPECT_TRUE(fails_with(S::state_TQ(300, std::nan("")), "Quality out of range"));
    EXPECT_TRUE(fails_with(S::state_hs(1e6, -100), "Entropy out of range"));
    EXPECT_TRUE(fails_with(S::state_hs(1e7, 6000), "Enthalpy out of range"));
    EXPECT_TRUE(fails_with(S::pair_state(S::Pair::Tv, 300, -1), "Specific volume out of range"));
    EXPECT_TRUE(fails_with(S::pair_state(S::Pair::Trho, 300, 2000), "Density out of range"));
    EXPECT_TRUE(fails_with(S::pair_state(S::Pair::uv, -1e6, 1), "Internal energy out of range"));
    EXPECT_TRUE(fails_with(S::pair_state(S::Pair::Th, 2300, 1e6), "Temperature out of range"));
    EXPECT_TRUE(fails_with(S::pair_state(S::Pair::hQ, std::nan(""), 0.5), "Enthalpy out of range"));
}

}  // namespace

namespace {

// The mixture's x (h or s) at quality Q along the saturation line on a grid of temperatures, dense
// towards Tc: a scan against which a list of (x,Q) states is complete.
struct LineScan {
    std::vector<double> T, x;
};

LineScan scan_line(Quantity q, double Q) {
    LineScan scan;
    constexpr int n = 6000;
    for (int i = 0; i <= n; ++i) {
        const double u = static_cast<double>(i) / n;
        const double T =
            i == n ? IF97::T_critical : IF97::T_critical - (IF97::T_critical - 273.15) * std::pow(1 - u, 3);
        scan.T.push_back(T);
        scan.x.push_back(S::value_of(ok(S::state_TQ(T, Q)), q));
    }
    return scan;
}

}  // namespace

// (h,Q) and (s,Q) list every state: at each quality from 0.05 to 0.95, for values of the mixture's
// x at temperatures from the triple point to the critical point, the states are those where a scan
// of the line crosses the value, in order of T, each reproducing x. Values that lie within the
// scan's resolution of a turning point's (where two roots merge) are left out.
TEST(Pairs, EveryStateAlongTheSaturationLine) {
    int cases = 0, several = 0;
    for (const Quantity q : {Quantity::h, Quantity::s}) {
        for (int k = 1; k <= 19; ++k) {
            const double Q = 0.05 * k;
            const LineScan scan = scan_line(q, Q);
            for (double T_at : {273.16, 290.0, 330.0, 400.0, 480.0, 540.0, 590.0, 615.0, 625.0, 633.0, 640.0, 644.0,
                                646.0, 646.8, 647.05, 647.0955}) {
                const double x = S::value_of(ok(S::state_TQ(T_at, Q)), q);
                std::vector<double> crossings;
                bool close_call = false;
                for (std::size_t i = 1; i < scan.T.size(); ++i) {
                    const double g0 = scan.x[i - 1] - x, g1 = scan.x[i] - x;
                    if ((g0 < 0) != (g1 < 0)) crossings.push_back(scan.T[i]);
                    // Near an extremum of the scan whose value is x, two roots may lie between two
                    // of its points.
                    if (i + 1 < scan.T.size()) {
                        const double g2 = scan.x[i + 1] - x;
                        if ((g1 - g0) * (g2 - g1) < 0 && std::fabs(g1) < 1e-6 * std::fabs(x) + 1e-3) close_call = true;
                    }
                }
                if (close_call) continue;
                SCOPED_TRACE(testing::Message() << (q == Quantity::h ? "h" : "s") << " = " << x << ", Q = " << Q);
                S::PairStates found;
                ASSERT_EQ(S::pair_states(q == Quantity::h ? S::Pair::hQ : S::Pair::sQ, x, Q, Side::none, found),
                          IF97::Error::none);
                ASSERT_EQ(found.count, static_cast<int>(crossings.size()));
                for (int i = 0; i < found.count; ++i) {
                    // Within 1 K of Tc the saturated states of Region 3 are rough to some 1e-12 of
                    // x from one temperature to the next.
                    const double rough = IF97::T_critical - found.state[i].T < 1 ? 2e-11 : 1e-12;
                    EXPECT_TRUE(near_relative(S::value_of(found.state[i], q), x, rough)) << i;
                    if (i > 0) {
                        EXPECT_GT(found.state[i].T, found.state[i - 1].T);
                    }
                    // Within the scan's step of its crossing.
                    EXPECT_NEAR(found.state[i].T, crossings[i], 0.2) << i;
                }
                ++cases;
                several += found.count > 1;
            }
        }
    }
    std::printf("%d values along the line, %d of them with several states\n", cases, several);
    EXPECT_GT(several, 50);
}

// The states a new user found missing or refused: the three (s,Q) states of the one that
// state(T=600, Q=0.5) prints, the (h,Q) above the critical enthalpy, and the cases found by a
// solution of the basic equations in high precision (in hex as reported).
TEST(Pairs, SaturationLineStatesOnceMissed) {
    const struct {
        S::Pair pair;
        double x, Q;
        std::vector<double> T;
    } cases[] = {
        {S::Pair::sQ, 4496.0819369998535, 0.5, {289.6059, 600.0, 620.2655}},
        {S::Pair::sQ, 4450, 0.5, {301.5201, 539.8436, 644.3488}},
        {S::Pair::hQ, 2.1e6, 0.5, {606.1835, 646.2560}},
        {S::Pair::hQ, 0x1.01a8b958e65a9p+21, 0x1.f64d232667feep-2, {625.6359, 642.0469}},
        {S::Pair::sQ, 0x1.1465c0659cb9ep+12, 0x1.d80c4cf6770efp-2, {602.3173, 645.4662}},
        {S::Pair::sQ, 0x1.18001163815b1p+12, 0x1.f64d232667feep-2, {275.2892, 605.2826, 625.6359}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", Q = " << c.Q);
        S::PairStates found;
        ASSERT_EQ(S::pair_states(c.pair, c.x, c.Q, Side::none, found), IF97::Error::none);
        ASSERT_EQ(found.count, static_cast<int>(c.T.size()));
        for (int i = 0; i < found.count; ++i) EXPECT_NEAR(found.state[i].T, c.T[i], 1e-4);
        EXPECT_EQ(ok(S::pair_state(c.pair, c.x, c.Q, Side::none, S::Root::higher)).T, found.state[found.count - 1].T);
    }
    // The round trip of state(T=600, Q=0.5) by h.
    const S::State at_600 = ok(S::state_TQ(600, 0.5));
    S::PairStates by_h;
    ASSERT_EQ(S::pair_states(S::Pair::hQ, at_600.h, 0.5, Side::none, by_h), IF97::Error::none);
    ASSERT_EQ(by_h.count, 2);
    EXPECT_NEAR(by_h.state[0].T, 600, 1e-9);
}

// A pair whose state would lie beyond the range fails with the text of its value, however little
// beyond (the nearest state at the range's edge was taken within 1e-4 of the value); the edge
// states themselves, and values within the path's own rounding of them, are found.
TEST(Pairs, BeyondTheEdgesOfTheRange) {
    const S::State cold_vapour = ok(S::state_Tp(273.15, 300, Side::none));
    const S::State hot_gas = ok(S::state_Tp(2273.15, 1e3, Side::none));
    const S::State dense_liquid = ok(S::state_Tp(300, 1e8, Side::none));
    EXPECT_TRUE(near_relative(ok(S::pair_state(S::Pair::uv, cold_vapour.u, cold_vapour.v)).T, 273.15, 1e-12));
    EXPECT_TRUE(near_relative(ok(S::pair_state(S::Pair::uv, hot_gas.u, hot_gas.v)).T, 2273.15, 1e-12));
    EXPECT_TRUE(near_relative(ok(S::pair_state(S::Pair::hs, dense_liquid.h, dense_liquid.s)).p, 1e8, 1e-12));
    for (const double f : {1e-7, 1e-6, 1e-5, 1e-4, 1e-3}) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(fails_with(S::pair_state(S::Pair::uv, cold_vapour.u * (1 - f), cold_vapour.v),
                               "Internal energy out of range"));
        EXPECT_TRUE(fails_with(S::pair_state(S::Pair::urho, cold_vapour.u * (1 - f), cold_vapour.rho),
                               "Internal energy out of range"));
        EXPECT_TRUE(
            fails_with(S::pair_state(S::Pair::uv, hot_gas.u * (1 + f), hot_gas.v), "Internal energy out of range"));
        EXPECT_TRUE(
            fails_with(S::pair_state(S::Pair::hs, dense_liquid.h * (1 + f), dense_liquid.s), "Enthalpy out of range"));
    }
    // As reported.
    EXPECT_TRUE(fails_with(S::pair_state(S::Pair::uv, 2374926.382, 420.1102474), "Internal energy out of range"));
    EXPECT_TRUE(
        fails_with(S::pair_state(S::Pair::uv, 6328289.4765907638, 224.25156300970644), "Internal energy out of range"));
    EXPECT_TRUE(fails_with(S::pair_state(S::Pair::hs, 2501272.2693503071, 11831.4843845627), "Enthalpy out of range"));
    EXPECT_TRUE(fails_with(S::pair_state(S::Pair::hs, 2185000, 4317.25), "Enthalpy out of range"));
}
