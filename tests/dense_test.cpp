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

#include "if97/boundary23.hpp"
#include "if97/constants.hpp"
#include "if97/functions.hpp"
#include "if97/helmholtz.hpp"
#include "if97/region3_backwards/subregion_choice.hpp"
#include "if97/saturation.hpp"
#include "if97/states/states.hpp"
#include "if97/tp_driver.hpp"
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
    std::printf("Region 3: %ld states, the largest |rho / rho_backward - 1| and |p(T, rho_backward) / p - 1| by subregion:\n",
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

}  // namespace
