#include "if97/states/region3.hpp"

#include <cmath>

namespace IF97::States {

namespace {

// Steps of the search for a bracket, and of the refinement in it: each bounded.
constexpr int bracket_steps = 400;
constexpr int refinement_steps = 100;
constexpr int newton_steps = 8;

// Newton's method straight from the guess is taken where it cannot reach the other branch: away
// from the critical point (the branches' roots at one (T, p) lie far apart there), and only while
// it stays within `newton_window` of the guess (the backward volumes are within 1e-5 of the root
// there).
constexpr double newton_window = 1e-4;
bool near_critical(double T, double rho) { return std::fabs(T - 647.096) < 2 && std::fabs(rho - 322) < 80; }

double ulp(double x) { return std::nextafter(std::fabs(x), HUGE_VAL) - std::fabs(x); }

}  // namespace

Result<double> branch_density(const HelmholtzIsotherm& iso, double p, double guess, Branch branch) {
    // Along a branch the pressure rises with the density. Walk from the guess towards the root
    // with steps growing fourfold, until the pressure is on the other side of p (a bracket), as
    // long as the slope stays positive: where it turns, the branch ends (a spinodal).
    // A guess in the unstable stretch (near the critical point, where the branches are close) is
    // moved onto its branch first: up for the liquid, down for the vapour.
    HelmholtzIsotherm::Pressure at_guess = iso.pressure(guess);
    for (int i = 0; i < bracket_steps && !(at_guess.slope > 0); ++i) {
        const double shift = guess * 1e-6 * static_cast<double>(1 << (i < 20 ? i : 20));
        guess = branch == Branch::liquid ? guess + shift : guess - shift;
        if (!(guess > 0)) return Error::no_convergence;
        at_guess = iso.pressure(guess);
    }
    if (!(at_guess.slope > 0)) return Error::no_convergence;
    if (at_guess.p == p) return guess;
    if (!near_critical(iso.temperature(), guess)) {
        // Each step must at least halve the excess pressure; where the excess stops falling it
        // is the rounding of the pressure's sums (hundreds of ulps where its terms cancel), and
        // the density is as good as that pressure fixes it.
        double rho = guess;
        HelmholtzIsotherm::Pressure at = at_guess;
        for (int i = 0; i < newton_steps; ++i) {
            const double excess = at.p - p;
            if (std::fabs(excess) <= 2 * ulp(p)) return rho;
            const double next = rho - excess / at.slope;
            if (std::fabs(next - rho) <= ulp(rho)) return next;
            if (!(std::fabs(next - guess) <= newton_window * guess)) break;
            const HelmholtzIsotherm::Pressure at_next = iso.pressure(next);
            if (!(at_next.slope > 0)) break;
            if (!(std::fabs(at_next.p - p) <= std::fabs(excess) / 2)) {
                // No longer converging: the better of the two, where the excess is already small.
                if (std::fabs(excess) <= 1e-10 * p) return std::fabs(at_next.p - p) < std::fabs(excess) ? next : rho;
                break;
            }
            rho = next;
            at = at_next;
        }
    }
    const bool upwards = at_guess.p < p;
    // Moving up the vapour branch, or down the liquid branch, walks towards the spinodal.
    const bool towards_spinodal = (branch == Branch::vapour) == upwards;
    double near = guess, far = guess;
    double step = guess * 1e-6;
    bool bracketed = false;
    for (int i = 0; i < bracket_steps && !bracketed; ++i) {
        const double next = upwards ? near + step : near - step;
        if (!(next > 0)) return Error::no_convergence;
        const HelmholtzIsotherm::Pressure at_next = iso.pressure(next);
        if (!(at_next.slope > 0)) {
            // Past the end of the branch: the root, if any, lies before it; shorten the step.
            if (!towards_spinodal) return Error::no_convergence;
            step /= 4;
            if (step < ulp(near)) return Error::no_convergence;
            continue;
        }
        if ((at_next.p >= p) == upwards) {
            far = next;
            bracketed = true;
        } else {
            near = next;
            step *= 4;
        }
    }
    if (!bracketed) return Error::no_convergence;
    double low = near < far ? near : far, high = near < far ? far : near;
    double rho = guess < low || guess > high ? (low + high) / 2 : guess;
    for (int i = 0; i < refinement_steps; ++i) {
        const HelmholtzIsotherm::Pressure at = iso.pressure(rho);
        const double excess = at.p - p;
        if (std::fabs(excess) <= 2 * ulp(p)) return rho;
        if (excess < 0)
            low = rho;
        else
            high = rho;
        double next = rho - excess / at.slope;
        if (!(next > low && next < high) || !(at.slope > 0)) next = low + (high - low) / 2;
        if (std::fabs(next - rho) <= ulp(rho) || high - low <= ulp(rho)) return next;
        rho = next;
    }
    return Error::no_convergence;
}

}  // namespace IF97::States
