#include "if97/states/region3.hpp"

#include <cmath>
#include <limits>

#include "if97/common/constants.hpp"
#include "if97/states/roots.hpp"

namespace IF97::States {

namespace {

// Steps of the search for a bracket, of the refinement in it, of Newton's method from the guess,
// of the final compensated steps, and of the searches for the spinodals: each bounded.
constexpr int bracket_steps = 400;
constexpr int refinement_steps = 100;
constexpr int newton_steps = 8;
constexpr int polish_steps = 8;
constexpr int spinodal_steps = 200;

// Newton's method straight from the guess is taken where it cannot reach the other branch: away
// from the critical point (the branches' roots at one (T, p) lie far apart there), and only while
// it stays within `newton_window` of the guess (the backward volumes are within 1e-5 of the root
// there).
constexpr double newton_window = 1e-4;

// The slope (d p/d rho)_T: by the double evaluation where the unstable stretch's least slope
// (about -565 Pa m3/kg per kelvin below T_cH) is far above its rounding, else compensated.
double slope_at(const HelmholtzIsotherm& iso, double rho) {
    if (T_critical_helmholtz - iso.temperature() > 1e-5) return iso.pressure(rho).slope;
    return iso.excess(rho, 0).slope;
}

// Where the slope of the isotherm is 0 between `low` and `high` (slopes of opposite signs): by
// the Illinois variant of regula falsi, to a few ulps of the density.
double slope_zero(const HelmholtzIsotherm& iso, double low, double high) {
    double s_low = slope_at(iso, low), s_high = slope_at(iso, high);
    int side = 0;
    for (int i = 0; i < spinodal_steps && high - low > 4 * ulp(high); ++i) {
        double x = (low * s_high - high * s_low) / (s_high - s_low);
        if (!(x > low && x < high)) x = low + (high - low) / 2;
        const double s = slope_at(iso, x);
        if ((s > 0) == (s_low > 0)) {
            low = x;
            s_low = s;
            if (side == -1) s_high /= 2;
            side = -1;
        } else {
            high = x;
            s_high = s;
            if (side == 1) s_low /= 2;
            side = 1;
        }
    }
    return low + (high - low) / 2;
}

Spinodals spinodals_of(const HelmholtzIsotherm& iso) {
    Spinodals out{false, 0, 0};
    // The least slope, by golden sections (the slope has one minimum within the window there).
    const Least least = golden_least([&](double rho) { return slope_at(iso, rho); }, rho_critical - critical_window_rho,
                                     rho_critical + critical_window_rho, 1e-7, spinodal_steps);
    if (!(least.value < 0)) return out;  // no unstable stretch the evaluation resolves
    const double unstable = least.at;
    out.loop = true;
    out.vapour = slope_zero(iso, rho_critical - critical_window_rho, unstable);
    out.liquid = slope_zero(iso, unstable, rho_critical + critical_window_rho);
    return out;
}

}  // namespace

Spinodals spinodals(const HelmholtzIsotherm& iso) {
    // Within 1e-10 K of T_cH the loop is narrower than 5e-4 kg/m3 and its slopes below what the
    // searches resolve: taken as none.
    const double below_cH =
        (T_critical_helmholtz - iso.temperature()) + (T_critical_helmholtz_low - iso.temperature_low());
    if (!(below_cH > 1e-10 && std::fabs(iso.temperature() - T_critical) < critical_window_T))
        return Spinodals{false, 0, 0};
    // The last isotherm's on this thread kept (a saturated pair asks for the same twice).
    thread_local double last_T = std::numeric_limits<double>::quiet_NaN(), last_T_low = 0;
    thread_local Spinodals last{false, 0, 0};
    if (!(iso.temperature() == last_T && iso.temperature_low() == last_T_low)) {
        last = spinodals_of(iso);
        last_T = iso.temperature();
        last_T_low = iso.temperature_low();
    }
    return last;
}

namespace {

// The root in [low, high] (p(low) < p < p(high), the pressure rising across it) from rho: Newton's
// method kept inside the bracket (bisection where a step would leave it).
Result<double> refine(const HelmholtzIsotherm& iso, double p, double rho, double low, double high) {
    if (!(rho > low && rho < high)) rho = low + (high - low) / 2;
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

// The root from a density within the double evaluation's rounding of it (near the critical point,
// where the slope is small, that is up to 1e-7 of the density): Newton's steps on the compensated
// excess p(T, rho) - p, each shorter than the one before and kept within the branch's ends
// [low, high], until a step is at most an ulp.
double polish(const HelmholtzIsotherm& iso, double p, double p_low, double rho, double low, double high) {
    double last = 1e-5 * rho;
    for (int i = 0; i < polish_steps; ++i) {
        const HelmholtzIsotherm::Pressure at = iso.excess(rho, p, p_low);
        if (at.p == 0 || !(at.slope > 0)) return rho;
        const double step = at.p / at.slope;
        const double next = rho - step;
        if (!(next > low && next < high) || !(std::fabs(step) <= last)) return rho;
        rho = next;
        // From within 1e-12 of the root Newton's step leaves it within (rho p_rhorho / p_rho)
        // 1e-24 of it: the root to the step's rounding but where the slope all but vanishes.
        if (std::fabs(step) <= 1e-12 * rho) break;
        last = std::fabs(step);
    }
    return rho;
}

}  // namespace

Result<double> branch_density(const HelmholtzIsotherm& iso, double p, double guess, Branch branch, double p_low) {
    const double T = iso.temperature();
    // Near the critical point, below T_cH, the branch ends at its spinodal: the vapour's runs up
    // to the lower one, the liquid's down from the upper one. Elsewhere the walk below finds the
    // branch's end where the slope turns.
    double end_low = 0, end_high = HUGE_VAL;
    if (near_critical(T, guess)) {
        const Spinodals ends = spinodals(iso);
        if (ends.loop) {
            if (branch == Branch::vapour) {
                end_high = ends.vapour;
                if (iso.pressure(end_high).p < p) return Error::no_convergence;  // the branch does not reach p
                if (!(guess < end_high)) guess = end_high - 1e-3 * (end_high - (rho_critical - critical_window_rho));
            } else {
                end_low = ends.liquid;
                if (iso.pressure(end_low).p > p) return Error::no_convergence;
                if (!(guess > end_low)) guess = end_low + 1e-3 * ((rho_critical + critical_window_rho) - end_low);
            }
        }
    }
    // A guess in the unstable stretch (near the critical point, where the branches are close) is
    // moved onto its branch first: up for the liquid, down for the vapour.
    HelmholtzIsotherm::Pressure at_guess = iso.pressure(guess);
    for (int i = 0; i < bracket_steps && !(at_guess.slope > 0); ++i) {
        const double shift = guess * 1e-6 * static_cast<double>(1 << (i < 20 ? i : 20));
        guess = branch == Branch::liquid ? guess + shift : guess - shift;
        if (!(guess > end_low && guess < end_high)) return Error::no_convergence;
        at_guess = iso.pressure(guess);
    }
    if (!(at_guess.slope > 0)) return Error::no_convergence;
    if (!near_critical(T, guess)) {
        // Each step must at least halve the excess pressure; where the excess stops falling it is
        // the rounding of the pressure's sums, and the compensated steps finish.
        double rho = guess;
        HelmholtzIsotherm::Pressure at = at_guess;
        for (int i = 0; i < newton_steps; ++i) {
            const double excess = at.p - p;
            const double next = rho - excess / at.slope;
            if (std::fabs(excess) <= 2 * ulp(p) || std::fabs(next - rho) <= 1e-10 * rho)
                return polish(iso, p, p_low, next, end_low, end_high);
            if (!(std::fabs(next - guess) <= newton_window * guess)) break;
            const HelmholtzIsotherm::Pressure at_next = iso.pressure(next);
            if (!(at_next.slope > 0)) break;
            if (!(std::fabs(at_next.p - p) <= std::fabs(excess) / 2)) {
                if (std::fabs(excess) <= 1e-10 * p) return polish(iso, p, p_low, rho, end_low, end_high);
                break;
            }
            rho = next;
            at = at_next;
        }
    }
    // Along a branch the pressure rises with the density. Walk from the guess towards the root
    // with steps growing fourfold, until the pressure is on the other side of p (a bracket), as
    // long as the slope stays positive and the walk within the branch's ends.
    const bool upwards = at_guess.p < p;
    // Moving up the vapour branch, or down the liquid branch, walks towards the spinodal.
    const bool towards_spinodal = (branch == Branch::vapour) == upwards;
    double near = guess, far = guess;
    double step = guess * 1e-6;
    bool bracketed = false;
    for (int i = 0; i < bracket_steps && !bracketed; ++i) {
        double next = upwards ? near + step : near - step;
        if (next >= end_high) next = end_high;
        if (next <= end_low) next = end_low;
        if (!(next > 0) || next == near) return Error::no_convergence;
        const HelmholtzIsotherm::Pressure at_next = iso.pressure(next);
        if (!(at_next.slope > 0) && next != end_low && next != end_high) {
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
            if (next == end_low || next == end_high) return Error::no_convergence;  // the branch's end
            near = next;
            step *= 4;
        }
    }
    if (!bracketed) return Error::no_convergence;
    const double low = near < far ? near : far, high = near < far ? far : near;
    IF97_TRY(rho, refine(iso, p, guess, low, high));
    return polish(iso, p, p_low, rho, end_low, end_high);
}

}  // namespace IF97::States
