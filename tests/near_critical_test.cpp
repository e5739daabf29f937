// The exact states where they were short of their word: Region 3 densities at the root of the
// double inputs, the branch a phase names, the Helmholtz equation's own critical point, the band
// of saturated states monotone on consecutive doubles, derivatives whose ideal-gas parts cancel,
// a mixture's derivatives, the pairs around the critical point, and the critical point as the
// equation gives it. The expected values are a 50-digit evaluation of the basic equations
// (tests/exact_reference.py); check_exact_states.py measures the same over whole grids.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "if97/common/constants.hpp"
#include "if97/common/errors.hpp"
#include "if97/industrial/regions/gibbs.hpp"
#include "if97/industrial/regions/helmholtz.hpp"
#include "if97/states/pairs.hpp"
#include "if97/states/state.hpp"
#include "if97/states/states.hpp"
#include "tests/test_support.hpp"

namespace {

namespace S = IF97::States;
using IF97::Side;
using if97_test::near_relative;
using if97_test::ok;
using S::Quantity;

// Doubles between a and b (of one sign), as the integers of their bits.
std::int64_t ulps_apart(double a, double b) {
    std::int64_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x > y ? x - y : y - x;
}

TEST(NearCritical, RegionThreeDensitiesAreTheRootsOnTheNamedBranch) {
    // (T, p), the isotherm's roots there, the one the state is on. Within 1 mK of Tc the state is
    // the Helmholtz equation's at the relabelled (T_H, p + b) (states.hpp): the roots there, the
    // reference's at the library's T_H and b.
    const struct {
        double T, p;
        S::Phase phase;
        double rho;
        const char* what;
    } cases[] = {
        {0x1.42d691068491dp+9, 0x1.4a71838e69775p+24, S::Phase::vapour, 225.3766069105558,
         "645.67 K below psat: the least of three roots (225.38, 359.66, 390.84)"},
        {0x1.438c305fbd081p+9, 0x1.50aab08074cfap+24, S::Phase::vapour, 319.4175497974043,
         "just below the line: the vapour root, not the liquid's 324.613"},
        {0x1.438c40c07b945p+9, 0x1.50ab3690e28ddp+24, S::Phase::liquid, 323.59633491417821,
         "above the line: the liquid root, not the vapour's 320.511"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const S::State st = ok(S::state_Tp(c.T, c.p, Side::none));
        EXPECT_EQ(st.phase, c.phase);
        EXPECT_EQ(st.notes & S::single_root, 0u);
        EXPECT_LE(ulps_apart(st.rho, c.rho), 2);
    }
    // Near the line within 1e-8 K of Tc the isotherm has one root: the state is it.
    const S::State single = ok(S::state_Tp(0x1.438c49a52b1e5p+9, 0x1.50ab7f5299ea4p+24, Side::none));
    EXPECT_LE(ulps_apart(single.rho, 322.20972333314322), 2);
}

TEST(NearCritical, TheHelmholtzCriticalPointIsWhereBothSlopesVanish) {
    // At the doubles nearest it (T_cH as hi + lo) the exact values are 5.5e-28 Pa m3/kg and
    // 1.1e-14 Pa m6/kg2; beside them R T = 3e5 Pa m3/kg and the second derivative's scale,
    // R T / rho_c, 900.
    const IF97::HelmholtzIsotherm critical(
        IF97::compensated::Temperature{IF97::T_critical_helmholtz, IF97::T_critical_helmholtz_low});
    const IF97::DensityDerivatives at = critical.density_derivatives(IF97::rho_critical_helmholtz);
    EXPECT_LE(std::fabs(at.first), 1e-20);
    EXPECT_LE(std::fabs(at.second), 1e-12);
    // An ulp of density away the first is the second's times that ulp, no longer 0 to the
    // evaluation's precision; a kelvin's millionth below, the isotherm has its loop.
    const IF97::HelmholtzIsotherm below(IF97::T_critical_helmholtz - 1e-6);
    EXPECT_LT(below.density_derivatives(IF97::rho_critical_helmholtz).first, 0);
    const IF97::HelmholtzIsotherm above(IF97::T_critical_helmholtz + 1e-6);
    EXPECT_GT(above.density_derivatives(IF97::rho_critical_helmholtz).first, 0);
}

TEST(NearCritical, SaturatedStatesAreMonotoneOnConsecutiveDoubles) {
    // Across the band's lower edge, its midpoint and up to Tc: rho' and s'' fall, rho'' and h'
    // rise with T, on every double.
    for (double centre : {IF97::T_critical - 1e-3, IF97::T_critical - 5e-4, IF97::T_critical - 1e-7}) {
        double T = centre;
        for (int i = 0; i < 40; ++i) T = std::nextafter(T, 0);
        S::State l0 = ok(S::saturated_T(T, Side::liquid)), v0 = ok(S::saturated_T(T, Side::vapour));
        for (int i = 0; i < 80; ++i) {
            T = std::nextafter(T, HUGE_VAL);
            const S::State l = ok(S::saturated_T(T, Side::liquid)), v = ok(S::saturated_T(T, Side::vapour));
            EXPECT_LE(l.rho, l0.rho) << T;
            EXPECT_GE(v.rho, v0.rho) << T;
            EXPECT_GE(l.h, l0.h) << T;
            EXPECT_LE(v.s, v0.s) << T;
            l0 = l;
            v0 = v;
        }
    }
    // The last double below Tc meets the critical point, continuous in p too.
    const double last = std::nextafter(IF97::T_critical, 0);
    const S::State l = ok(S::saturated_T(last, Side::liquid)), v = ok(S::saturated_T(last, Side::vapour));
    const S::State c = ok(S::saturated_T(IF97::T_critical, Side::liquid));
    EXPECT_TRUE(near_relative(l.rho, c.rho, 2e-7));
    EXPECT_TRUE(near_relative(v.rho, c.rho, 2e-7));
    EXPECT_TRUE(near_relative(l.p, c.p, 1e-14));
}

TEST(NearCritical, ResidualFormsWhereTheIdealGasPartsCancel) {
    // The Joule-Thomson and isothermal throttling coefficients at 1.6 mPa and 1.4 mPa, from the
    // 50-digit evaluation.
    const struct {
        const IF97::GibbsRegion* region;
        double T, p, mu_JT, delta_T;
    } cases[] = {
        {&IF97::region5, 0x1.0411fc9d40faep+11, 0x1.9703331de2ef6p-10, 1.6791310140395134e-7, -0.00048167661990200655},
        {&IF97::region2, 0x1.014786dd4981ap+10, 0x1.67a63be66be55p-10, 2.1798013594477962e-6, -0.0050379656954564415},
    };
    for (const auto& c : cases) {
        const S::NamedDerivatives d = S::named_derivatives(S::gibbs_region_state(*c.region, c.T, c.p));
        EXPECT_TRUE(near_relative(d.mu_JT, c.mu_JT, 1e-13)) << c.T;
        EXPECT_TRUE(near_relative(d.delta_T, c.delta_T, 1e-13)) << c.T;
    }
}

TEST(NearCritical, AMixturesDerivativesAlongItsSaturatedStates) {
    const S::State m = ok(S::state_pQ(1e5, 0.5));
    // (dh/dp)_s = v where h' - h'' = T (s' - s''): along IF97's saturated states (Regions 1 and 2
    // at psat97) the two differ by 2e-7 of the latent heat at 1 bar, and so does (dh/dp)_s from v.
    // (dT/dp)_h of a mixture is the line's 1/(dp/dT).
    EXPECT_TRUE(near_relative(ok(S::partial_derivative(m, Quantity::h, Quantity::p, Quantity::s)), m.v, 1e-6));
    EXPECT_TRUE(
        near_relative(ok(S::partial_derivative(m, Quantity::T, Quantity::p, Quantity::h)), 1 / m.line_slope, 1e-12));
    EXPECT_GT(ok(S::partial_derivative(m, Quantity::rho, Quantity::p, Quantity::h)), 0);
    // cp and the isothermal compressibility are infinite, (dT/dp)_T undefined.
    EXPECT_EQ(S::partial_derivative(m, Quantity::h, Quantity::T, Quantity::p).error(),
              IF97::Error::derivative_infinite);
    EXPECT_EQ(S::partial_derivative(m, Quantity::v, Quantity::p, Quantity::T).error(),
              IF97::Error::derivative_infinite);
    EXPECT_EQ(S::partial_derivative(m, Quantity::T, Quantity::p, Quantity::T).error(),
              IF97::Error::derivative_undefined);
    const S::NamedDerivatives d = S::named_derivatives(m);
    EXPECT_TRUE(std::isnan(d.kappa_T) && std::isnan(d.dhdT_p));
    EXPECT_TRUE(std::isfinite(d.kappa_s) && std::isfinite(d.mu_JT) && std::isfinite(d.drhodp_h));
    // Of one phase, (dh/dp)_p: holding p holds the variable.
    const S::State one = ok(S::state_Tp(500, 1e6, Side::none));
    EXPECT_EQ(S::partial_derivative(one, Quantity::h, Quantity::p, Quantity::p).error(),
              IF97::Error::derivative_infinite);
}

TEST(NearCritical, PairsAroundTheCriticalPointReproduceTheirValues) {
    const double pc = IF97::p_critical, Tc = IF97::T_critical;
    const struct {
        S::Pair pair;
        double a, b;
        Quantity qa, qb;
    } cases[] = {
        {S::Pair::prho, pc, 322, Quantity::p, Quantity::rho},
        {S::Pair::prho, 22064000.000000004, 322, Quantity::p, Quantity::rho},
        {S::Pair::prho, 22063999.999999996, 322, Quantity::p, Quantity::rho},
        {S::Pair::Ts, Tc, 4412.0214822347598, Quantity::T, Quantity::s},
        {S::Pair::ps, 22064000.000000011, 4412.0214822347634, Quantity::p, Quantity::s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a);
        const S::State st = ok(S::pair_state(c.pair, c.a, c.b));
        EXPECT_TRUE(near_relative(S::value_of(st, c.qa), c.a, 1e-12));
        EXPECT_TRUE(near_relative(S::value_of(st, c.qb), c.b, 1e-12));
    }
    // A saturated state by p carries the pressure given.
    EXPECT_EQ(ok(S::saturated_p(22063999.999999993, Side::vapour)).p, 22063999.999999993);
    // (p,u) a liquid 4 ulps of T below Tc, where an ulp of T moves u by 1.4 J/kg (7e-7): within that.
    const S::State by_u = ok(S::pair_state(S::Pair::pu, 22063999.999999993, 2019006.6688896297));
    EXPECT_EQ(by_u.p, 22063999.999999993);
    EXPECT_TRUE(near_relative(by_u.u, 2019006.6688896297, 1e-6));
    // Consecutive doubles of p about pc at the critical density, and of T about Tc at the critical
    // entropy.
    double p = pc, T = Tc;
    for (int i = 0; i < 20; ++i) p = std::nextafter(p, 0), T = std::nextafter(T, 0);
    for (int i = 0; i < 40; ++i) {
        const S::State by_p = ok(S::pair_state(S::Pair::prho, p, 322));
        EXPECT_TRUE(near_relative(by_p.p, p, 1e-12)) << p;
        EXPECT_TRUE(near_relative(by_p.rho, 322, 1e-12)) << p;
        const S::State by_T = ok(S::pair_state(S::Pair::Ts, T, 4412.0214822347598));
        EXPECT_TRUE(near_relative(by_T.s, 4412.0214822347598, 1e-12)) << T;
        p = std::nextafter(p, HUGE_VAL);
        T = std::nextafter(T, HUGE_VAL);
    }
}

TEST(NearCritical, EveryPairWithinOneBillionthOfTheCriticalPoint) {
    // States within 1e-9 of (Tc, pc) on both sides, each pair's values solved back: reproduced
    // within 1e-12, or where the pair is ill-conditioned (cp diverges there) within what an ulp of
    // T and of p move each value by.
    const struct {
        S::Pair pair;
        Quantity a, b;
    } pairs[] = {{S::Pair::ph, Quantity::p, Quantity::h}, {S::Pair::ps, Quantity::p, Quantity::s},
                 {S::Pair::pu, Quantity::p, Quantity::u}, {S::Pair::pv, Quantity::p, Quantity::v},
                 {S::Pair::Ts, Quantity::T, Quantity::s}, {S::Pair::Th, Quantity::T, Quantity::h},
                 {S::Pair::Tv, Quantity::T, Quantity::v}, {S::Pair::hs, Quantity::h, Quantity::s},
                 {S::Pair::uv, Quantity::u, Quantity::v}};
    const auto ulp = [](double x) { return std::nextafter(std::fabs(x), HUGE_VAL) - std::fabs(x); };
    for (int i = 0; i < 21; ++i) {
        for (int j = 0; j < 21; ++j) {
            const double T = IF97::T_critical * (1 + (i - 10) * 1e-10), p = IF97::p_critical * (1 + (j - 10) * 1e-10);
            const S::State st = ok(S::state_Tp(T, p, Side::none));
            const auto tolerance = [&](Quantity q) {
                const double moved = std::fabs(S::partial(st, q, Quantity::T, Quantity::p)) * ulp(T) +
                                     std::fabs(S::partial(st, q, Quantity::p, Quantity::T)) * ulp(p);
                return std::fmax(1e-12, 4 * moved / std::fabs(S::value_of(st, q)));
            };
            for (const auto& pr : pairs) {
                const double a = S::value_of(st, pr.a), b = S::value_of(st, pr.b);
                const IF97::Result<S::State> back = S::pair_state(pr.pair, a, b);
                ASSERT_TRUE(back.ok()) << T << " " << p << " pair " << static_cast<int>(pr.pair);
                EXPECT_TRUE(near_relative(S::value_of(back.value(), pr.a), a, tolerance(pr.a))) << T << " " << p;
                EXPECT_TRUE(near_relative(S::value_of(back.value(), pr.b), b, tolerance(pr.b))) << T << " " << p;
            }
        }
    }
}

TEST(NearCritical, TheCriticalPointAsTheEquationGivesIt) {
    // IF97's speed of sound and cv are finite at the critical point; cp diverges.
    const S::State c = ok(S::saturated_T(IF97::T_critical, Side::liquid));
    EXPECT_EQ(c.phase, S::Phase::critical);
    EXPECT_TRUE(near_relative(c.w, 314.55830389833355, 1e-10));
    EXPECT_TRUE(near_relative(c.cv, 4538.6737707378461, 1e-10));
    const S::NamedDerivatives d = S::named_derivatives(c);
    EXPECT_TRUE(std::isfinite(d.mu_JT) && std::isfinite(d.kappa_s));
}

}  // namespace
