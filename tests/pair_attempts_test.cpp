// Each attempt of a pair against the pair's own search, at the edge states the attempts' proofs
// name (the density maximum near 4 °C, 280 K for (T,s), 623.15 K and 16.53 MPa, Region 3's
// densities of 90 and 800 kg/m3, u = 2.605 MJ/kg and v = 0.002 m3/kg, states within a few ulps of
// the saturated states, the critical point): the attempt that answers is the one its comment says,
// and its states are the search's, in the same order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "if97/common/constants.hpp"
#include "if97/states/pair_attempts.hpp"
#include "if97/states/states.hpp"
#include "tests/test_support.hpp"

namespace {

namespace S = IF97::States;
using IF97::Side;
using if97_test::ok;
using S::Pair;
using S::Quantity;

const char* name_of(S::Attempt attempt) {
    const struct {
        S::Attempt attempt;
        const char* name;
    } names[] = {{S::px_wet_at_once, "px_wet_at_once"},
                 {S::px_from_backward, "px_from_backward"},
                 {S::pv_by_newton, "pv_by_newton"},
                 {S::pv_region3, "pv_region3"},
                 {S::Trho_region3, "Trho_region3"},
                 {S::Trho_by_newton, "Trho_by_newton"},
                 {S::Tx_by_newton, "Tx_by_newton"},
                 {S::Ts_region3, "Ts_region3"},
                 {S::hs_from_backward, "hs_from_backward"},
                 {S::hs_wet, "hs_wet"},
                 {S::uv_dense, "uv_dense"},
                 {S::uv_clearly_wet, "uv_clearly_wet"},
                 {S::uv_by_newton, "uv_by_newton"},
                 {S::uv_wet_at_line, "uv_wet_at_line"},
                 {S::uv_dense_vapour, "uv_dense_vapour"},
                 {S::uv_wet, "uv_wet"},
                 {S::line_by_series, "line_by_series"}};
    for (const auto& n : names)
        if (n.attempt == attempt) return n.name;
    return "an attempt without a name here";
}

// The values of `pair` at state st.
struct Values {
    double a, b;
};
Values values_of(Pair pair, const S::State& st) {
    const auto v = [&](Quantity q) { return S::value_of(st, q); };
    switch (pair) {
        case Pair::ph: return {st.p, st.h};
        case Pair::ps: return {st.p, st.s};
        case Pair::hs: return {st.h, st.s};
        case Pair::Th: return {st.T, st.h};
        case Pair::Ts: return {st.T, st.s};
        case Pair::pv: return {st.p, st.v};
        case Pair::prho: return {st.p, st.rho};
        case Pair::Tv: return {st.T, st.v};
        case Pair::Trho: return {st.T, st.rho};
        case Pair::uv: return {st.u, st.v};
        case Pair::urho: return {st.u, st.rho};
        case Pair::hQ: return {st.h, st.Q};
        case Pair::sQ: return {st.s, st.Q};
        default: return {v(Quantity::p), v(Quantity::T)};
    }
}

S::State at_Tp(double T, double p) { return ok(S::state_Tp(T, p, Side::none)); }
S::State at_TQ(double T, double Q) { return ok(S::state_TQ(T, Q)); }
S::State saturated_liquid(double p) { return ok(S::saturated_p(p, Side::liquid)); }
S::State saturated_vapour(double p) { return ok(S::saturated_p(p, Side::vapour)); }

// A state with its quantity q moved by k ulps.
S::State nudged(S::State st, Quantity q, int k) {
    double& x = q == Quantity::h ? st.h : q == Quantity::s ? st.s : q == Quantity::v ? st.v : st.rho;
    for (int i = 0; i < std::abs(k); ++i) x = std::nextafter(x, k > 0 ? HUGE_VAL : -HUGE_VAL);
    if (q == Quantity::v) st.rho = 1 / st.v;
    return st;
}

TEST(PairAttempts, EachAttemptAgainstTheSearch) {
    const struct {
        const char* what;
        Pair pair;
        S::State st;
        const char* answers;  // the attempt that proves the states; "search" where none does
    } cases[] = {
        // (p,h), (p,s): the dome at once below 623.15 K; the backward start clearly off the line.
        {"inside the dome, 1e-9 above h' at 1 bar", Pair::ph, nudged(saturated_liquid(1e5), Quantity::h, 1 << 20),
         "px_wet_at_once"},
        {"an ulp above h' at 1 bar", Pair::ph, nudged(saturated_liquid(1e5), Quantity::h, 1), "px_wet_at_once"},
        {"an ulp below h' at 1 bar", Pair::ph, nudged(saturated_liquid(1e5), Quantity::h, -1), "search"},
        {"a liquid clearly below the line", Pair::ph, at_Tp(350, 1e6), "px_from_backward"},
        {"a vapour just beyond s''", Pair::ps, nudged(saturated_vapour(1e6), Quantity::s, 4), "search"},
        {"a wet state above 623.15 K", Pair::ph, at_TQ(640, 0.4), "px_from_backward"},
        {"Region 3 by the backward start", Pair::ps, at_Tp(650, 25e6), "px_from_backward"},
        {"the critical point by (p,h)", Pair::ph, saturated_liquid(IF97::p_critical), "search"},
        // (p,v), (p,rho) below 16.53 MPa by the saturated states; Region 3 straight.
        {"two liquids about the density maximum", Pair::prho, at_Tp(275.15, 1e5), "search"},
        {"a liquid above the density maximum", Pair::pv, at_Tp(350, 1e5), "pv_by_newton"},
        {"a vapour just below 16.53 MPa", Pair::pv, at_Tp(700, 16.5e6), "pv_by_newton"},
        {"a vapour a few ulps beyond v''", Pair::pv, nudged(saturated_vapour(1e6), Quantity::v, 3), "search"},
        {"a wet state by (p,rho)", Pair::prho, at_TQ(500, 0.3), "pv_by_newton"},
        {"Region 3 near its lightest, 142 kg/m3", Pair::prho, at_Tp(640, 19.5e6), "pv_region3"},
        {"Region 3 near its densest, 762 kg/m3", Pair::prho, at_Tp(623.5, 1e8), "pv_region3"},
        {"Region 2 at 106 kg/m3 above 16.53 MPa", Pair::prho, at_Tp(630, 16.8e6), "search"},
        // (T,h), (T,s) up to 623.15 K; (T,s) in Region 3 straight.
        {"a liquid's s at 280 K", Pair::Ts, at_Tp(280, 1e7), "Tx_by_newton"},
        {"a liquid's s below 280 K", Pair::Ts, at_Tp(279.9, 1e7), "search"},
        {"a liquid's h at 623.15 K", Pair::Th, at_Tp(623.15, 5e7), "Tx_by_newton"},
        {"a vapour's h at 623.15 K", Pair::Th, at_Tp(623.15, 5e6), "Tx_by_newton"},
        {"a vapour's h just above h''", Pair::Th, nudged(at_TQ(450, 1), Quantity::h, 2), "search"},
        {"a wet state by (T,s)", Pair::Ts, at_TQ(400, 0.5), "Tx_by_newton"},
        {"Region 3 by (T,s)", Pair::Ts, at_Tp(660, 3e7), "Ts_region3"},
        // (T,rho) in Region 3 straight, elsewhere along the isotherm.
        {"Region 3 by (T,rho)", Pair::Trho, at_Tp(700, 4e7), "Trho_region3"},
        {"a wet state by (T,v)", Pair::Tv, at_TQ(350, 0.7), "Trho_by_newton"},
        {"a compressed liquid by (T,rho)", Pair::Trho, at_Tp(300, 5e7), "Trho_by_newton"},
        {"a gas of Region 5 by (T,v)", Pair::Tv, at_Tp(1500, 1e6), "Trho_by_newton"},
        // (h,s) from the backward start, a wet state along the line.
        {"a vapour by (h,s)", Pair::hs, at_Tp(700, 1e6), "hs_from_backward"},
        {"a wet state by (h,s)", Pair::hs, at_TQ(400, 0.6), "hs_wet"},
        // (h,Q), (s,Q) below 623.15 K from the series; above, or with a state above, the search.
        {"(h,Q) of a mixture at 400 K", Pair::hQ, at_TQ(400, 0.3), "line_by_series"},
        {"(s,Q) with three states below 623.15 K", Pair::sQ, at_TQ(600, 0.5), "line_by_series"},
        {"(h,Q) with a state above 623.15 K", Pair::hQ, at_TQ(600, 0.5), "search"},
        {"(h,Q) of a saturated vapour with two states", Pair::hQ, at_TQ(350, 1), "line_by_series"},
        {"(s,Q) at 630 K", Pair::sQ, at_TQ(630, 0.2), "search"},
        // (u,v): Region 3 straight, the dome, Newton over (T,p).
        {"a dense Region 3 state by (u,v)", Pair::uv, at_Tp(660, 5e7), "uv_dense"},
        {"a mixture clearly in the dome", Pair::uv, at_TQ(400, 0.5), "uv_clearly_wet"},
        {"a liquid by (u,v)", Pair::uv, at_Tp(350, 1e6), "uv_by_newton"},
        {"a vapour by (u,rho)", Pair::urho, at_Tp(800, 1e5), "uv_by_newton"},
        {"a mixture at v = 0.002 m3/kg", Pair::uv, at_TQ(600, 0.0003), "uv_wet_at_line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const S::PairRow& row = S::pair_row(c.pair);
        const Values v = values_of(c.pair, c.st);
        S::Given given{};
        ASSERT_EQ(row.setup(v.a, v.b, Side::none, given), IF97::Error::none);
        S::Given fresh = given;
        // The attempts in order, as the table tries them.
        std::string answered = "search";
        S::PairStates by_attempt;
        for (const S::Attempt attempt : row.attempts) {
            if (attempt == nullptr) break;
            const IF97::Result<S::Verdict> verdict = attempt(given, by_attempt);
            ASSERT_TRUE(verdict.ok()) << IF97::error_text(verdict.error());
            if (verdict.value() == S::Verdict::proven) {
                answered = name_of(attempt);
                break;
            }
            ASSERT_EQ(by_attempt.count, 0) << name_of(attempt) << " wrote states and said they are not its";
        }
        EXPECT_EQ(answered, c.answers);
        // The search alone, from nothing an attempt found.
        S::PairStates by_search;
        ASSERT_EQ(row.search(fresh, by_search), IF97::Error::none);
        ASSERT_GT(by_search.count, 0);
        if (answered == "search") continue;
        ASSERT_EQ(by_attempt.count, by_search.count) << "the attempt's states are not the search's";
        for (int i = 0; i < by_search.count; ++i) {
            const S::State& x = by_attempt.state[i];
            const S::State& y = by_search.state[i];
            EXPECT_EQ(x.phase, y.phase) << i;
            EXPECT_NEAR(x.T, y.T, 1e-9 * y.T) << i;
            EXPECT_NEAR(x.p, y.p, 1e-6 * y.p) << i;
            if (y.phase == S::Phase::two_phase) {
                EXPECT_NEAR(x.Q, y.Q, 1e-8) << i;
            }
        }
    }
}

}  // namespace
