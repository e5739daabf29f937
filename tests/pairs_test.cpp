// States from (p,h), (p,s), (h,s), (p,Q) and (T,Q): the given pair reproduced by the basic
// equations, the phase decided by the exact saturated states, the mixture of two phases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "if97/constants.hpp"
#include "if97/functions.hpp"
#include "if97/states/pairs.hpp"
#include "if97/states/states.hpp"
#include "tests/test_support.hpp"

namespace {

namespace S = IF97::States;
using IF97::InputKind;
using IF97::Side;
using if97_test::fails_with;
using if97_test::near_relative;
using if97_test::ok;

constexpr double eps = std::numeric_limits<double>::epsilon();

// (T,p) states over every single-phase part of the (p,h) and (p,s) range, solved back: T within a
// few ulps (where x is flat in T, as cp is large near the critical point, within what x's own
// rounding allows), and x reproduced within a few ulps.
TEST(Pairs, PressureWithEnthalpyOrEntropyReproducesTheState) {
    const struct {
        double T, p;
    } states[] = {
        {273.15, 611.213},  {300, 1e5},   {372, 101325},   {374, 101325},  {500, 1e6},     {600, 10e6},
        {623.15, 16.5e6},   {630, 20e6},  {640, 25e6},     {650, 22.1e6},  {647, 22.064e6}, {700, 30e6},
        {800, 40e6},        {1000, 1e8},  {1073.15, 611.213}, {273.16, 1e8}, {646, 22e6},    {660, 21e6},
    };
    for (const auto& c : states) {
        const S::State st = ok(S::state_Tp(c.T, c.p, Side::none));
        for (InputKind kind : {InputKind::enthalpy, InputKind::entropy}) {
            SCOPED_TRACE(testing::Message() << c.T << " K, " << c.p << " Pa, " << (kind == InputKind::enthalpy ? "h" : "s"));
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
}

}  // namespace
