// Dense grids over the states that need a refinement: Region 3 from (T, p) and the saturation line
// above 623.15 K, at random points of a fixed seed, densest near the critical point, the
// saturation line and the boundaries. Every state converges, reproduces its pressure and lies
// close to the backward equations' (a larger gap would be a wrong branch). The size is the
// environment's IF97_DENSE_POINTS (the full grids where it is not set; a sample under the
// sanitizers and wine); the largest gaps are printed.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>

#include "if97/industrial/boundaries/boundary23.hpp"
#include "if97/common/constants.hpp"
#include "if97/catalogue/functions.hpp"
#include "if97/industrial/regions/helmholtz.hpp"
#include "if97/industrial/region3_backwards/subregion_choice.hpp"
#include "if97/industrial/saturation/saturation.hpp"
#include "if97/states/pairs.hpp"
#include "if97/states/states.hpp"
#include "if97/catalogue/tp_driver.hpp"
#include "tests/test_support.hpp"

namespace {

namespace S = IF97::States;
namespace R3B = IF97::Region3Backwards;
using IF97::Side;

long points(long full) {
    const char* text = std::getenv("IF97_DENSE_POINTS");
    return text ? std::atol(text) : full;
}

TEST(Dense, Region3StatesFromTemperatureAndPressure) {
    const auto start = std::chrono::steady_clock::now();
    std::mt19937_64 engine(3);
    std::uniform_real_distribution<double> unit(0, 1);
    const long n = points(400000);
    std::map<char, double> largest, largest_pressure;  // |rho / rho_backward - 1|, |p(rho_backward) / p - 1|
    long failed = 0, tested = 0;
    for (long i = 0; i < n; ++i) {
        double T, p;
        const double kind = unit(engine);
        if (kind < 0.4) {  // anywhere in Region 3
            T = IF97::T_623 + (863.15 - IF97::T_623) * unit(engine);
            p = IF97::b23_pressure(T) + (IF97::p_maximum - IF97::b23_pressure(T)) * unit(engine);
        } else if (kind < 0.7) {  // close to the saturation line
            T = IF97::T_623 + (IF97::T_critical - IF97::T_623) * unit(engine);
            p = IF97::psat97(T).value() * (1 + (unit(engine) - 0.5) * 2e-3 * std::pow(10.0, -6 * unit(engine)));
        } else if (kind < 0.9) {  // close to the critical point
            T = IF97::T_critical * (1 + (unit(engine) - 0.5) * 2e-3 * std::pow(10.0, -6 * unit(engine)));
            p = IF97::p_critical * (1 + (unit(engine) - 0.5) * 2e-3 * std::pow(10.0, -6 * unit(engine)));
        } else {  // close to the boundaries: 623.15 K, B23, 100 MPa
            T = IF97::T_623 + 240 * unit(engine) * std::pow(10.0, -8 * unit(engine));
            p = IF97::b23_pressure(T) * (1 + 1e-3 * unit(engine)) + (unit(engine) < 0.2 ? 0 : 0);
            if (unit(engine) < 0.3) p = IF97::p_maximum * (1 - 1e-3 * unit(engine));
        }
        const IF97::Result<IF97::Region> region = IF97::region_Tp(T, p);
        if (!region.ok() || region.value() != IF97::Region::region3) continue;
        const IF97::Result<R3B::Subregion> subregion = R3B::choose_subregion(T, p);
        if (!subregion.ok()) continue;  // the catalogue's own failures (above 22.5 MPa, say)
        ++tested;
        const IF97::Result<S::State> state = S::state_Tp(T, p, Side::none);
        if (!state.ok()) {
            if (++failed <= 10) ADD_FAILURE() << T << " K, " << p << " Pa: " << IF97::error_text(state.error());
            continue;
        }
        const S::State& s = state.value();
        if (!(std::fabs(s.p / p - 1) <= 1e-12) && ++failed <= 10) ADD_FAILURE() << T << " K, " << p << " Pa: p " << s.p;
        // The backward density lies within 1e-3 of the exact one, but in the auxiliary equations
        // of the near-critical subregions 3u to 3z, whose isotherms are so flat that their
        // backward densities lie up to a few percent off (their pressure at it a few 1e-4 of p):
        // there within 3e-2, and on the same side of the critical density (a wrong branch would
        // lie on the other).
        const double backward = IF97::rhomass_Tp(T, p).value();
        const double gap = std::fabs(s.rho / backward - 1);
        const char letter = R3B::letter(subregion.value());
        double& worst = largest[letter];
        worst = std::max(worst, gap);
        const double pressure_gap = std::fabs(IF97::helmholtz_pressure(T, backward) / p - 1);
        double& worst_p = largest_pressure[letter];
        worst_p = std::max(worst_p, pressure_gap);
        const bool auxiliary = letter >= 'u';
        const bool same_side = (s.rho - IF97::rho_critical) * (backward - IF97::rho_critical) > 0 ||
                               std::fabs(backward / IF97::rho_critical - 1) < 0.03;
        const bool close = gap < 1e-3 || (auxiliary && gap < 3e-2 && same_side);
        if (!close && ++failed <= 10)
            ADD_FAILURE() << T << " K, " << p << " Pa: rho " << s.rho << " backward " << backward << " (p at it "
                          << IF97::helmholtz_pressure(T, backward) << ")";
    }
    EXPECT_EQ(failed, 0);
    EXPECT_GT(tested, n / 4);
    std::printf(
        "Region 3: %ld states, the largest |rho / rho_backward - 1| and |p(T, rho_backward) / p - 1| by subregion:\n",
        tested);
    for (const auto& [letter, gap] : largest) std::printf("  3%c %.3g %.3g\n", letter, gap, largest_pressure[letter]);
    std::printf("  in %.1f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

TEST(Dense, SaturatedStatesAboveRegions1And2) {
    const auto start = std::chrono::steady_clock::now();
    std::mt19937_64 engine(4);
    std::uniform_real_distribution<double> unit(0, 1);
    const long n = points(100000);
    long failed = 0;
    for (long i = 0; i < n; ++i) {
        // Uniform in log(Tc - T) from 24 K down to 1e-12 K: the band and its edge too.
        const double d = 24 * std::pow(10.0, -13.4 * unit(engine));
        const double T = IF97::T_critical - d;
        const IF97::Result<S::State> l = S::saturated_T(T, Side::liquid), v = S::saturated_T(T, Side::vapour);
        if (!l.ok() || !v.ok()) {
            if (++failed <= 10) ADD_FAILURE() << "Tc - " << d << " K: no saturated state";
            continue;
        }
        if (!(l.value().rho > v.value().rho && l.value().h < v.value().h) && ++failed <= 10)
            ADD_FAILURE() << "Tc - " << d << " K: the saturated states are not ordered";
        if (!(std::fabs(l.value().p - v.value().p) < 1e-3) && ++failed <= 10)
            ADD_FAILURE() << "Tc - " << d << " K: pressures " << l.value().p << " and " << v.value().p;
    }
    EXPECT_EQ(failed, 0);
    std::printf("saturation line: %ld temperatures in %.1f s\n", n,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

// Every pair of each state solved back: states anywhere in the range, wet states, and states
// within 1e-3 of the boundaries (273.15 K, 623.15 K, B23, 1073.15 K, the saturation line) and of
// the critical point. One of the pair's states is the one it came from, within the bounds below,
// which are what the conditioning of each pair allows (measured on this grid and printed).
TEST(Dense, PairsSolvedBack) {
    const auto start = std::chrono::steady_clock::now();
    std::mt19937_64 engine(25);
    std::uniform_real_distribution<double> unit(0, 1);
    const long n = points(20000);
    using S::Pair;
    using S::Quantity;
    const struct {
        Pair pair;
        Quantity a, b;
        const char* name;
    } pairs[] = {
        {Pair::ph, Quantity::p, Quantity::h, "p,h"},       {Pair::ps, Quantity::p, Quantity::s, "p,s"},
        {Pair::pu, Quantity::p, Quantity::u, "p,u"},       {Pair::pv, Quantity::p, Quantity::v, "p,v"},
        {Pair::prho, Quantity::p, Quantity::rho, "p,rho"}, {Pair::Th, Quantity::T, Quantity::h, "T,h"},
        {Pair::Ts, Quantity::T, Quantity::s, "T,s"},       {Pair::Tv, Quantity::T, Quantity::v, "T,v"},
        {Pair::Trho, Quantity::T, Quantity::rho, "T,rho"}, {Pair::hs, Quantity::h, Quantity::s, "h,s"},
        {Pair::uv, Quantity::u, Quantity::v, "u,v"},       {Pair::urho, Quantity::u, Quantity::rho, "u,rho"},
    };
    const auto value = [](const S::State& st, Quantity q) { return S::value_of(st, q); };
    struct Worst {
        double T = 0, p = 0, Q = 0;
        long failed = 0, missed = 0;
    };
    std::map<std::string, Worst> worst;
    long tested = 0;
    for (long i = 0; i < n; ++i) {
        const double kind = unit(engine);
        IF97::Result<S::State> made = IF97::Error::none;
        const char* where = "anywhere";
        if (kind < 0.45) {  // anywhere, Regions 1 to 3 and 5
            const double T = kind < 0.35 ? 273.15 + 800 * unit(engine) : 1073.15 + 1200 * unit(engine);
            const double p = std::exp(std::log(1.0) + (std::log(1e8) - std::log(1.0)) * unit(engine));
            made = S::state_Tp(T, kind < 0.35 ? p : std::min(p, 5e7), Side::none);
        } else if (kind < 0.65) {  // wet
            where = "wet";
            made = S::state_TQ(273.15 + (IF97::T_critical - 273.15) * unit(engine), unit(engine));
        } else if (kind < 0.85) {  // close to a boundary
            where = "near a boundary";
            const double boundaries[] = {273.15, IF97::T_623, 1073.15, 863.15};
            const int b = static_cast<int>(unit(engine) * 4);
            double T = boundaries[b] * (1 + (unit(engine) - 0.5) * 2e-3), p = 1e5 + 99.9e6 * unit(engine);
            if (b == 3) p = IF97::b23_pressure(T = 623.15 + 240 * unit(engine)) * (1 + (unit(engine) - 0.5) * 2e-3);
            if (unit(engine) < 0.3 && T < IF97::T_critical)
                p = IF97::psat97(T).value() * (1 + (unit(engine) - 0.5) * 2e-3);
            made = S::state_Tp(T, p, Side::none);
        } else {  // close to the critical point
            where = "near the critical point";
            made = S::state_Tp(IF97::T_critical * (1 + (unit(engine) - 0.5) * 2e-3),
                               IF97::p_critical * (1 + (unit(engine) - 0.5) * 2e-3), Side::none);
        }
        if (!made.ok()) continue;
        const S::State& st = made.value();
        ++tested;
        for (const auto& pr : pairs) {
            Worst& w = worst[std::string(pr.name) + " " + where];
            S::PairStates found;
            if (S::pair_states(pr.pair, value(st, pr.a), value(st, pr.b), Side::none, found) != IF97::Error::none ||
                found.count == 0) {
                ++w.failed;
                continue;
            }
            double dT = HUGE_VAL, dp = HUGE_VAL, dQ = 0;
            for (int k = 0; k < found.count; ++k) {
                const S::State& f = found.state[k];
                const double t = std::fabs(f.T / st.T - 1), q = std::fabs(f.p / st.p - 1);
                if (t + q < dT + dp) {
                    dT = t;
                    dp = q;
                    dQ = st.phase == S::Phase::two_phase ? std::fabs(f.Q - st.Q) : 0;
                }
            }
            if (dT > 1e-3 || dp > 1e-2 || dQ > 1e-3)
                ++w.missed;  // a different state: counted, not a bound
            else {
                w.T = std::max(w.T, dT);
                w.p = std::max(w.p, dp);
                w.Q = std::max(w.Q, dQ);
            }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("pairs solved back from %ld states in %.1f s: largest |T/T0 - 1|, |p/p0 - 1|, |Q - Q0|\n", tested,
                seconds);
    for (const auto& [name, w] : worst) {
        std::printf("  %-32s %.2g %.2g %.2g%s\n", name.c_str(), w.T, w.p, w.Q,
                    w.failed || w.missed
                        ? (" failed " + std::to_string(w.failed) + ", other state " + std::to_string(w.missed)).c_str()
                        : "");
        EXPECT_EQ(w.failed, 0) << name;
        EXPECT_EQ(w.missed, 0) << name;
        // Within 1e-3 of a boundary between regions, whose equations differ there by up to the
        // formulation's consistency (and a pair in the gap gets the nearest state); near the
        // critical point, where the pairs are ill-conditioned; elsewhere as the pair's own
        // conditioning allows (p of a liquid's (T,h) and (T,v) to 2e-6).
        const bool critical = name.find("critical") != std::string::npos;
        const bool boundary = name.find("boundary") != std::string::npos;
        EXPECT_LE(w.T, critical ? 1e-6 : boundary ? 2e-4 : 1e-11) << name;
        EXPECT_LE(w.p, critical ? 1e-3 : boundary ? 1e-3 : 1e-5) << name;
        EXPECT_LE(w.Q, 1e-7) << name;
    }
}

}  // namespace
