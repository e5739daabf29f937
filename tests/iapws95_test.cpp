// IAPWS-95 against the check values of [R6-95]: Table 6 (phi0, phir and their derivatives at
// 500 K and 838.025 kg/m3) and Table 7 (single-phase states), each to the 9 digits given; and
// states near and at the critical point, where the non-analytic terms take their limits.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "if97/iapws95/helmholtz95.hpp"
#include "if97/iapws95/helmholtz95_exact.hpp"
#include "if97/numeric/bits.hpp"
#include "if97/iapws95/saturation95.hpp"
#include "if97/iapws95/states95.hpp"
#include "if97/catalogue/tp_driver.hpp"
#include "if97/industrial/saturation/saturation.hpp"
#include "if97/industrial/transport/transport.hpp"
#include "tests/test_support.hpp"

namespace {

namespace W = IF97::IAPWS95;
using if97_test::near_relative;

// `actual` equals `expected` as printed with `digits` significant digits: within half a unit of
// the last digit.
testing::AssertionResult matches_digits(double actual, double expected, int digits = 9) {
    const double unit =
        expected == 0 ? 1e-9 : std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - (digits - 1));
    if (std::fabs(actual - expected) <= 0.5 * unit * (1 + 1e-6)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "actual " << testing::PrintToString(actual) << " expected "
                                       << testing::PrintToString(expected) << " to " << digits << " digits";
}

TEST(Iapws95, Table6Derivatives) {
    const double delta = 838.025 / W::rho_critical, tau = W::T_critical / 500;
    // The double evaluation's and the state's own (double-double) parts.
    const W::State exact = W::state_Trho(500, 838.025);
    for (const auto& parts :
         {std::make_pair(W::ideal(delta, tau), W::residual(delta, tau)), std::make_pair(exact.ideal, exact.residual)}) {
        const W::ReducedPhi &o = parts.first, &r = parts.second;
        // The reduced derivatives back to plain ones.
        const struct {
            const char* name;
            double ideal, residual, ideal_expected, residual_expected;
        } rows[] = {
            {"phi", o.phi, r.phi, 0.204797733e1, -0.342693206e1},
            {"phi_delta", o.d / delta, r.d / delta, 0.384236747, -0.364366650},
            {"phi_deltadelta", o.dd / (delta * delta), r.dd / (delta * delta), -0.147637878, 0.856063701},
            {"phi_tau", o.t / tau, r.t / tau, 0.904611106e1, -0.581403435e1},
            {"phi_tautau", o.tt / (tau * tau), r.tt / (tau * tau), -0.193249185e1, -0.223440737e1},
            {"phi_deltatau", o.dt / (delta * tau), r.dt / (delta * tau), 0, -0.112176915e1},
        };
        for (const auto& row : rows) {
            EXPECT_TRUE(matches_digits(row.ideal, row.ideal_expected)) << row.name << " (ideal)";
            EXPECT_TRUE(matches_digits(row.residual, row.residual_expected)) << row.name << " (residual)";
        }
    }
}

// The state's double-double evaluation has two builds (with fma and without) that must give the
// same bits, down to the densities where its products underflow and beside the critical point;
// and a solver's trial (the double evaluation) lies within its stated rounding of the state.
TEST(Iapws95, BothBuildsAndTheTrials) {
    const struct {
        double T, rho;
    } points[] = {{273.16, 999.8},
                  {300, 996.556},
                  {251.165, 1100},
                  {500, 0.435},
                  {647.096, 322},
                  {647.096, 322.0000000001},
                  {647.0960000001, 321.99999},
                  {1273, 1e-3},
                  {2273.15, 2.6},
                  {300, 1e-16},
                  {300, 1e-200},
                  {1000, 5e-324},
                  {273.16, 1450},
                  {640, 1e-9}};
    for (const auto& pt : points) {
        const W::State f = W::simd_build::state_Trho(pt.T, pt.rho), g = W::plain_build::state_Trho(pt.T, pt.rho);
        for (const auto& q : {std::make_pair(f.p, g.p), std::make_pair(f.h, g.h), std::make_pair(f.s, g.s),
                              std::make_pair(f.cp, g.cp), std::make_pair(f.w, g.w),
                              std::make_pair(f.residual.dt, g.residual.dt), std::make_pair(f.ideal.phi, g.ideal.phi)})
            EXPECT_EQ(IF97::numeric::bits_of(q.first), IF97::numeric::bits_of(q.second)) << pt.T << " K, " << pt.rho;
        if (pt.rho < 1e-100 || (pt.T == W::T_critical && pt.rho == W::rho_critical)) continue;
        const W::State t = W::trial_Trho(pt.T, pt.rho);
        EXPECT_LE(std::fabs(t.p - f.p), t.p_rounding) << pt.T << " K, " << pt.rho;
        EXPECT_LE(std::fabs(t.g - f.g), t.g_rounding) << pt.T << " K, " << pt.rho;
    }
}

struct Expected {
    double T, rho, p, cv, w, s, cp, h;  // K, kg/m3, MPa, kJ/(kg K), m/s, kJ/(kg K), kJ/(kg K), kJ/kg
};

// [R6-95] Table 7 (cp and h of a 50-digit evaluation); row 1's p to 1e-8 (its ninth digit is not
// fixed by the coefficients as printed).
constexpr Expected table7[] = {
    {300, 0.9965560e3, 0.992418352e-1, 0.413018112e1, 0.150151914e4, 0.393062643, 0.418064167e1, 0.112652982e3},
    {300, 0.1005308e4, 0.200022515e2, 0.406798347e1, 0.153492501e4, 0.387405401, 0.412821768e1, 0.130839813e3},
    {300, 0.1188202e4, 0.700004704e3, 0.346135580e1, 0.244357992e4, 0.132609616, 0.377321943e1, 0.668517925e3},
    {500, 0.4350000, 0.999679423e-1, 0.150817541e1, 0.548314253e3, 0.794488271e1, 0.198124932e1, 0.292855966e4},
    {500, 0.4532000e1, 0.999938125, 0.166991025e1, 0.535739001e3, 0.682502725e1, 0.227945279e1, 0.289122108e4},
    {500, 0.8380250e3, 0.100003858e2, 0.322106219e1, 0.127128441e4, 0.256690919e1, 0.460222448e1, 0.977181624e3},
    {500, 0.1084564e4, 0.700000405e3, 0.307437693e1, 0.241200877e4, 0.203237509e1, 0.367154109e1, 0.141111398e4},
    {647, 0.3580000e3, 0.220384756e2, 0.618315728e1, 0.252145078e3, 0.432092307e1, 0.353179843e4, 0.202850969e4},
    {900, 0.2410000, 0.100062559, 0.175890657e1, 0.724027147e3, 0.916653194e1, 0.222164469e1, 0.376497576e4},
    {900, 0.5261500e2, 0.200000690e2, 0.193510526e1, 0.698445674e3, 0.659070225e1, 0.271928538e1, 0.361278555e4},
    {900, 0.8707690e3, 0.700000006e3, 0.266422350e1, 0.201933608e4, 0.417223802e1, 0.358031986e1, 0.286552456e4},
};

TEST(Iapws95, Table7States) {
    for (const Expected& e : table7) {
        const W::State s = W::state_Trho(e.T, e.rho);
        if (&e == &table7[0])
            EXPECT_TRUE(near_relative(s.p, e.p * 1e6, 1e-8)) << e.T << " K, " << e.rho << " kg/m3: p";
        else
            EXPECT_TRUE(matches_digits(s.p / 1e6, e.p)) << e.T << " K, " << e.rho << " kg/m3: p";
        EXPECT_TRUE(matches_digits(s.cv / 1e3, e.cv)) << e.T << " K, " << e.rho << " kg/m3: cv";
        EXPECT_TRUE(matches_digits(s.w, e.w)) << e.T << " K, " << e.rho << " kg/m3: w";
        EXPECT_TRUE(matches_digits(s.s / 1e3, e.s)) << e.T << " K, " << e.rho << " kg/m3: s";
        EXPECT_TRUE(matches_digits(s.cp / 1e3, e.cp)) << e.T << " K, " << e.rho << " kg/m3: cp";
        EXPECT_TRUE(matches_digits(s.h / 1e3, e.h)) << e.T << " K, " << e.rho << " kg/m3: h";
    }
}

// Near-critical states of a 50-digit evaluation, rows at delta = 1 and tau = 1 among them: cp to
// 1e-8 (it is very sensitive to rounding there), the others to their 9 digits.
TEST(Iapws95, NearTheCriticalPoint) {
    const struct {
        double T, rho, p, cv, cp, w;  // K, kg/m3, MPa, kJ/(kg K), kJ/(kg K), m/s
    } rows[] = {
        {647.1, 322, 0.220650692e2, 0.814537918e1, 0.366271318e6, 0.233980207e3},
        {647.1, 300, 0.220648725e2, 0.676244501e1, 0.157128538e5, 0.268161996e3},
        {647.1, 350, 0.220655332e2, 0.637506293e1, 0.604483085e4, 0.251532766e3},
        {650, 322, 0.228420111e2, 0.494867322e1, 0.353789446e3, 0.304761180e3},
        {650, 300, 0.228128332e2, 0.498530236e1, 0.340314631e3, 0.311601121e3},
        {650, 350, 0.228828577e2, 0.469091132e1, 0.249199817e3, 0.307189122e3},
        {660, 322, 0.255737023e2, 0.380011976e1, 0.628716031e2, 0.369831983e3},
        {647.096, 290, 0.220632302e2, 0.622027307e1, 0.489487197e4, 0.284401170e3},
    };
    for (const auto& e : rows) {
        const W::State s = W::state_Trho(e.T, e.rho);
        EXPECT_TRUE(matches_digits(s.p / 1e6, e.p)) << e.T << " K, " << e.rho << " kg/m3: p";
        EXPECT_TRUE(matches_digits(s.cv / 1e3, e.cv)) << e.T << " K, " << e.rho << " kg/m3: cv";
        EXPECT_TRUE(near_relative(s.cp, e.cp * 1e3, 1e-8)) << e.T << " K, " << e.rho << " kg/m3: cp";
        EXPECT_TRUE(matches_digits(s.w, e.w)) << e.T << " K, " << e.rho << " kg/m3: w";
    }
    // The critical point itself: finite p, h, s; cv and cp without bound, w their limit 0.
    const W::State c = W::state_Trho(W::T_critical, W::rho_critical);
    for (double v : {c.p, c.h, c.s, c.u, c.g}) EXPECT_TRUE(std::isfinite(v)) << v;
    EXPECT_EQ(c.cv, HUGE_VAL);
    EXPECT_EQ(c.cp, HUGE_VAL);
    EXPECT_EQ(c.w, 0.0);
    EXPECT_TRUE(near_relative(c.p, 22.064e6, 1e-6));
}

// [R6-95] Table 8: the saturated states at 275, 450 and 625 K by the phase equilibrium, to their
// 9 digits; and the same states from their pressure.
TEST(Iapws95, Table8Saturation) {
    const struct {
        double T, p, rho_l, rho_v, h_l, h_v, s_l, s_v;  // K, MPa, kg/m3, kJ/kg, kJ/(kg K)
    } rows[] = {
        {275, 0.698451167e-3, 0.999887406e3, 0.550664919e-2, 0.775972202e1, 0.250428995e4, 0.283094670e-1,
         0.910660121e1},
        {450, 0.932203564, 0.890341250e3, 0.481200360e1, 0.749161585e3, 0.277441078e4, 0.210865845e1, 0.660921221e1},
        {625, 0.169082693e2, 0.567090385e3, 0.118290280e3, 0.168626976e4, 0.255071625e4, 0.380194683e1, 0.518506121e1},
    };
    for (const auto& e : rows) {
        const IF97::Result<W::Saturated> r = W::saturated_T(e.T);
        ASSERT_TRUE(r.ok()) << e.T;
        const W::Saturated& s = r.value();
        EXPECT_TRUE(matches_digits(s.p / 1e6, e.p)) << e.T << " K: p";
        EXPECT_TRUE(matches_digits(s.liquid.rho, e.rho_l)) << e.T << " K: rho'";
        EXPECT_TRUE(matches_digits(s.vapour.rho, e.rho_v)) << e.T << " K: rho''";
        EXPECT_TRUE(matches_digits(s.liquid.h / 1e3, e.h_l)) << e.T << " K: h'";
        EXPECT_TRUE(matches_digits(s.vapour.h / 1e3, e.h_v)) << e.T << " K: h''";
        EXPECT_TRUE(matches_digits(s.liquid.s / 1e3, e.s_l)) << e.T << " K: s'";
        EXPECT_TRUE(matches_digits(s.vapour.s / 1e3, e.s_v)) << e.T << " K: s''";
        // The equilibrium itself: equal pressures and Gibbs energies to the evaluation's rounding
        // (the liquid's p = rho R T (1 + delta phir_delta) to that of rho R T's sums).
        EXPECT_LE(std::fabs(s.liquid.p - s.vapour.p), 1e-13 * s.liquid.rho * W::R_specific * e.T) << e.T;
        EXPECT_LE(std::fabs(s.liquid.g - s.vapour.g), 1e-12 * std::fabs(s.vapour.h)) << e.T;
        const IF97::Result<W::Saturated> by_p = W::saturated_p(s.p);
        ASSERT_TRUE(by_p.ok()) << e.T;
        EXPECT_TRUE(near_relative(by_p.value().T, e.T, 1e-13)) << e.T;
    }
    EXPECT_EQ(W::saturated_T(273.15).error(), IF97::Error::temperature_out_of_range);
    EXPECT_EQ(W::saturated_p(611.0).error(), IF97::Error::pressure_out_of_range);
}

// Into the critical point: the densities close monotonically on rho_c and the pressure rises to pc,
// through the equilibrium solved (to 1e-4 K of Tc) and the law carried on from it.
TEST(Iapws95, SaturationIntoTheCriticalPoint) {
    double last_l = 1e9, last_v = 0, last_p = 0;
    for (int k = 0; k <= 12; ++k) {
        const double T = W::T_critical - std::pow(10.0, -k);
        const IF97::Result<W::Saturated> r = W::saturated_T(T);
        ASSERT_TRUE(r.ok()) << T;
        const W::Saturated& s = r.value();
        EXPECT_LT(s.liquid.rho, last_l) << T;
        EXPECT_GT(s.vapour.rho, last_v) << T;
        EXPECT_GT(s.p, last_p) << T;
        EXPECT_GT(s.liquid.rho, W::rho_critical) << T;
        EXPECT_LT(s.vapour.rho, W::rho_critical) << T;
        last_l = s.liquid.rho;
        last_v = s.vapour.rho;
        last_p = s.p;
    }
    EXPECT_TRUE(near_relative(last_l, W::rho_critical, 1e-5));
    EXPECT_TRUE(near_relative(last_p, W::p_critical, 1e-12));
    const W::Saturated c = W::saturated_T(W::T_critical).value();
    EXPECT_EQ(c.liquid.rho, W::rho_critical);
    EXPECT_EQ(c.p, W::p_critical);
}

// (T, p) states: every Table 7 state found back from its own pressure,
// 900 K and 700 MPa at the release's 870.768998 kg/m3, the phase by the equilibrium, the range.
TEST(Iapws95, StatesFromTemperatureAndPressure) {
    for (const Expected& e : table7) {
        const double p = W::state_Trho(e.T, e.rho).p;
        const IF97::Result<W::PhaseState> r = W::state_Tp(e.T, p);
        ASSERT_TRUE(r.ok()) << e.T << " K, " << p << " Pa";
        // The pressure reproduced to its rounding (that of rho R T (1 + delta phir_delta), far above
        // p in a liquid at low pressure); the density as closely as (d p/d rho)_T fixes it.
        EXPECT_LE(std::fabs(r.value().state.p - p), 1e-13 * e.rho * W::R_specific * e.T) << e.T << " K, " << p << " Pa";
        const W::State& found = r.value().state;
        EXPECT_LE(std::fabs(found.rho - e.rho), 2 * found.p_rounding / found.dp_drho_T + 1e-15 * e.rho)
            << e.T << " K, " << p << " Pa";
    }
    EXPECT_TRUE(matches_digits(W::state_Tp(900, 700e6).value().state.rho, 870.768998));
    const W::Saturated line = W::saturated_T(450).value();
    EXPECT_TRUE(W::state_Tp(450, line.p * (1 + 1e-9)).value().liquid);
    EXPECT_FALSE(W::state_Tp(450, line.p * (1 - 1e-9)).value().liquid);
    EXPECT_EQ(W::state_Tp(450, line.p).error(), IF97::Error::region4_from_Tp);
    EXPECT_EQ(W::state_Tp(450, line.p, IF97::Side::vapour).value().state.rho, line.vapour.rho);
    EXPECT_TRUE(W::state_Tp(2000, 10e6).value().extrapolated);
    const struct {
        double T, p;
        IF97::Error error;
    } refused[] = {
        {251, 1e5, IF97::Error::temperature_out_of_range},
        {2300, 1e5, IF97::Error::temperature_out_of_range},
        // Ice: Ih at 273.15 K and 1 bar (below its melting pressure, above the sublimation's) and
        // at 260 K and 100 MPa, VI at 300 K and 1000 MPa.
        {273.15, 1e5, IF97::Error::pressure_out_of_range},
        {260, 100e6, IF97::Error::pressure_out_of_range},
        {300, 1000e6, IF97::Error::pressure_out_of_range},
        {NAN, 1e5, IF97::Error::temperature_out_of_range},
        {300, 1001e6, IF97::Error::pressure_out_of_range},
        {1500, 51e6, IF97::Error::pressure_out_of_range},
        {300, 0, IF97::Error::pressure_out_of_range},
        {300, NAN, IF97::Error::pressure_out_of_range},
    };
    for (const auto& c : refused) EXPECT_EQ(W::state_Tp(c.T, c.p).error(), c.error) << c.T << " K, " << c.p << " Pa";
    // The supercooled liquid under pressure and the vapour over ice below 273.16 K.
    const W::PhaseState cold = W::state_Tp(260, 200e6).value();
    EXPECT_TRUE(cold.liquid && cold.state.rho > 1000 && std::fabs(cold.state.p / 200e6 - 1) < 1e-12);
    EXPECT_FALSE(W::state_Tp(260, 1).value().liquid);
}

// The states take IF97's saturation below 640 K as a first sort (a pressure 1 % beyond psat97, a
// density 2 % beyond IF97's saturated ones, is on that side), and the densities 2 % inside IF97's
// saturated ones as the bounds of the branches: IF97 lies that close to IAPWS-95's equilibrium
// (within 1.8e-4 in p and 1.5e-3 in the densities, measured), and the bounds on the stable branches.
TEST(Iapws95, IF97SortsTheStatesBelow646K) {
    // IF97's saturated states lie within a third of the margins (1 % in p, 3 % in the densities) of
    // IAPWS-95's, and the branches rise from 3 % inside IF97's saturated densities on, short of
    // every spinodal (the liquid's at 646 K lies some 5 % inside).
    for (double T = 273.16; T < 646; T += T < 630 ? 1 : 0.125) {
        const W::Saturated line = W::saturated_T(T).value();
        const double p = IF97::psat97(T).value();
        const double l = IF97::evaluate_Tp(IF97::Property::density, T, p, IF97::Side::liquid).value();
        const double v = IF97::evaluate_Tp(IF97::Property::density, T, p, IF97::Side::vapour).value();
        EXPECT_LT(std::fabs(p / line.p - 1), 3e-4) << T;
        EXPECT_LT(std::fabs(l / line.liquid.rho - 1), 1e-2) << T;
        EXPECT_LT(std::fabs(v / line.vapour.rho - 1), 1e-2) << T;
        for (double f = 0; f <= 0.03; f += 0.0025) {
            EXPECT_GT(W::trial_Trho(T, (1 - f) * l).dp_drho_T, 0) << T << " K, liquid " << f;
            EXPECT_GT(W::trial_Trho(T, (1 + f) * v).dp_drho_T, 0) << T << " K, vapour " << f;
        }
    }
}

// The pairs of p with h, s, v or rho and (T,s): each state of (T, p) and each mixture of (p, Q) found
// back from its own values, T and p (or Q) to 1e-9.
TEST(Iapws95, PairsFromTheirOwnValues) {
    namespace S = IF97::States;
    const auto values = [](S::Pair pair, const S::State& st) {
        switch (pair) {
            case S::Pair::Tp: return std::make_pair(st.T, st.p);
            case S::Pair::ph: return std::make_pair(st.p, st.h);
            case S::Pair::ps: return std::make_pair(st.p, st.s);
            case S::Pair::hs: return std::make_pair(st.h, st.s);
            case S::Pair::pQ: return std::make_pair(st.p, st.Q);
            case S::Pair::TQ: return std::make_pair(st.T, st.Q);
            case S::Pair::Th: return std::make_pair(st.T, st.h);
            case S::Pair::Ts: return std::make_pair(st.T, st.s);
            case S::Pair::pv: return std::make_pair(st.p, st.v);
            case S::Pair::prho: return std::make_pair(st.p, st.rho);
            case S::Pair::Tv: return std::make_pair(st.T, st.v);
            case S::Pair::Trho: return std::make_pair(st.T, st.rho);
            case S::Pair::uv: return std::make_pair(st.u, st.v);
            case S::Pair::urho: return std::make_pair(st.u, st.rho);
            case S::Pair::pu: return std::make_pair(st.p, st.u);
            case S::Pair::hQ: return std::make_pair(st.h, st.Q);
            case S::Pair::sQ: return std::make_pair(st.s, st.Q);
        }
        return std::make_pair(0.0, 0.0);
    };
    // Single phase over the range (beyond IF97's too: 1200 K at 300 MPa, 280 K at 800 MPa), wet
    // and saturated states up to 647.09 K.
    std::vector<S::State> states;
    for (double T : {280.0, 300.0, 450.0, 600.0, 640.0, 650.0, 700.0, 1000.0, 1200.0})
        for (double p : {1e3, 1e4, 1e6, 1e7, 2e7, 5e7, 3e8, 8e8}) {
            const IF97::Result<S::State> st = W::exact_state_Tp(T, p, IF97::Side::none);
            if (st.ok()) states.push_back(st.value());
        }
    for (double T : {273.16, 300.0, 450.0, 600.0, 645.0, 647.09})
        for (double Q : {0.0, 0.2, 0.7, 1.0})
            states.push_back(W::exact_pair_state(S::Pair::TQ, T, Q, IF97::Side::none).value());
    const auto matches = [](const S::State& found, const S::State& given) {
        // p to the rounding of a liquid's pressure (some 1e-13 of rho R T, far above p at 1e4 Pa).
        return near_relative(found.T, given.T, 1e-9) && near_relative(found.rho, given.rho, 1e-9) &&
               std::fabs(found.p - given.p) <= 1e-9 * given.p + 1e-12 * given.rho * W::R_specific * given.T &&
               (given.phase != S::Phase::two_phase ||
                (found.phase == S::Phase::two_phase && std::fabs(found.Q - given.Q) <= 1e-9));
    };
    for (const S::State& given : states)
        for (int k = 1; k <= S::pair_count; ++k) {
            const S::Pair pair = static_cast<S::Pair>(k);
            const bool wet = given.Q >= 0 && given.Q <= 1;  // saturated states too
            if ((pair == S::Pair::hQ || pair == S::Pair::sQ || pair == S::Pair::pQ || pair == S::Pair::TQ) != wet)
                continue;
            if (pair == S::Pair::Tp && wet) continue;
            const auto ab = values(pair, given);
            // The state is one of the pair's; where the pair has one, its state.
            S::PairStates all;
            ASSERT_EQ(static_cast<int>(W::exact_pair_states(pair, ab.first, ab.second, IF97::Side::none, all)), 0)
                << k << " at " << given.T << " K, " << given.p << " Pa";
            // Every state found has the pair's values.
            bool found = false;
            for (int i = 0; i < all.count; ++i) {
                const auto xy = values(pair, all.state[i]);
                EXPECT_TRUE(near_relative(xy.first, ab.first, 1e-9) && near_relative(xy.second, ab.second, 1e-9))
                    << k << " at " << given.T << " K, " << given.p << " Pa: state " << i;
                found = found || matches(all.state[i], given);
            }
            // And the given state is among them, but where (p, rho) has two states either side of
            // the density maximum and IF97's lower one lies below 273.16 K, and where the pair has
            // another state within IF97's range (100 MPa) than the given one beyond it (the starts
            // are IF97's there).
            const bool two_by_density = (pair == S::Pair::pv || pair == S::Pair::prho) && given.T < 285 && !wet;
            const bool beyond_if97 = given.p > 100e6 && all.count > 0;
            EXPECT_TRUE(found || two_by_density || beyond_if97)
                << k << " at " << given.T << " K, " << given.p << " Pa: " << all.count << " states";
            const IF97::Result<S::State> one = W::exact_pair_state(pair, ab.first, ab.second, IF97::Side::none);
            ASSERT_TRUE(one.ok()) << k << " at " << given.T << " K, " << given.p << " Pa";
            if (all.count == 1 && found) {
                EXPECT_TRUE(matches(one.value(), given)) << k << " at " << given.T << " K";
            }
        }
}

// The transport properties at 647.35 K with their critical enhancements from IAPWS-95's own
// susceptibility: the check values of [R12-08] (the viscosity, uPa s) and [R15-11] (the
// conductivity, mW/(m K)) near the critical point, computed there with IAPWS-95, to their digits.
TEST(Iapws95, TransportNearTheCriticalPoint) {
    namespace S = IF97::States;
    const struct {
        double rho, mu, lambda;
    } rows[] = {
        {122, 25.520677, 130.922885}, {222, 31.337589, 367.787459}, {272, 36.228143, 757.959776},
        {322, 42.961579, 1443.75556}, {372, 45.688204, 650.319402}, {422, 49.436256, 448.883487},
    };
    for (const auto& row : rows) {
        const S::State st = W::exact_pair_state(S::Pair::Trho, 647.35, row.rho, IF97::Side::none).value();
        const S::Transport t = W::transport95(st);
        EXPECT_TRUE(matches_digits(t.eta * 1e6, row.mu, 8)) << row.rho;
        EXPECT_TRUE(matches_digits(t.lambda * 1e3, row.lambda, 9)) << row.rho;
    }
    // Far from the critical point no enhancement: IF97's formulas on the state's own properties.
    const S::State liquid = W::exact_state_Tp(300, 1e6, IF97::Side::none).value();
    const S::Transport t = W::transport95(liquid);
    EXPECT_EQ(t.eta, IF97::viscosity(liquid.T, liquid.rho));
    EXPECT_EQ(t.lambda, IF97::conductivity(liquid.T, liquid.rho, liquid.cp, liquid.cv, liquid.drhodp_T));
    EXPECT_EQ(IF97::visc_critical(0), 1.0);
}

// The metastable option: beyond the saturated state on its own branch up to the spinodal, the
// supercooled vapour above the saturation pressure, the superheated liquid below it; none beyond
// the spinodal's pressure (near Tc only some 1 % beyond the line: 640 K has its spinodals at
// 1.009 and 0.980 times psat).
TEST(Iapws95, MetastableBranches) {
    namespace S = IF97::States;
    for (double T : {300.0, 450.0, 640.0}) {
        const W::Saturated line = W::saturated_T(T).value();
        for (double f : {0.99, 1.005, T < 600 ? 1.5 : 1.008, T < 600 ? 0.5 : 0.985}) {
            const double p = f * line.p;
            const IF97::Result<S::State> r = W::exact_metastable_Tp(T, p);
            ASSERT_TRUE(r.ok()) << T << " K, " << f;
            const S::State& st = r.value();
            // p to the rounding of a liquid's density (some 1e-13 of rho R T).
            EXPECT_LE(std::fabs(st.p - p), 1e-12 * p + 1e-13 * st.rho * W::R_specific * T) << T << " K, " << f;
            EXPECT_GT(st.drhodp_T, 0) << T << " K, " << f;  // on a branch, short of its spinodal
            if (f > 1) {
                EXPECT_EQ(st.notes & S::Note::metastable, S::Note::metastable);
                EXPECT_GT(st.rho, line.vapour.rho);
                EXPECT_LT(st.rho, W::rho_critical);
            } else {
                EXPECT_EQ(st.notes & S::Note::superheated, S::Note::superheated);
                EXPECT_LT(st.rho, line.liquid.rho);
            }
        }
    }
    const double p640 = W::saturated_T(640).value().p;
    EXPECT_EQ(W::exact_metastable_Tp(640, 1.1 * p640).error(), IF97::Error::pressure_out_of_range);
    EXPECT_EQ(W::exact_metastable_Tp(640, 0.9 * p640).error(), IF97::Error::pressure_out_of_range);
    EXPECT_EQ(W::exact_metastable_Tp(700, 1e7).error(), IF97::Error::temperature_out_of_range);
}

}  // namespace
