// The search of a pair along its path (an internal header of if97/states/): an isobar (pairs with
// p: T from 273.15 K to 1073.15 K, or to 2273.15 K up to 50 MPa), an isotherm (pairs with T: p from
// 1 mPa to 100 MPa, or to 50 MPa above 1073.15 K), or the saturation line at a quality (T from
// 273.15 K to Tc). Below the critical point an isobar or isotherm has a liquid and a vapour side,
// which meet at the exact saturated states, and between them the mixtures. On each side the other
// value is followed to the states where it takes the given value: where it rises or falls all
// along, one; where it turns (the density of the liquid near 4 °C along an isobar; the entropy
// where the expansion coefficient changes sign and the enthalpy where T alpha_v crosses 1 along an
// isotherm: at most once along one side, as the slopes at the side's ends show), the turning point
// is found and each part searched. Each root is refined in its bracket (path_root); every loop is
// bounded ("No convergence for these inputs"). This is what the attempts of the pair files fall
// back on where they prove nothing.
#pragma once

#include "if97/states/pair_policies.hpp"
#include "if97/states/pair_support.hpp"

namespace IF97::States {

enum class PathKind : std::uint8_t { isobar, isotherm, saturation };

// A path and the quantity followed along it: its states by the path's variable t (T, p, or T of
// the saturation line at quality Q).
struct Path {
    PathKind kind;
    double fixed;  // p of an isobar, T of an isotherm, Q of the saturation line
    Quantity q;    // the quantity followed
    double x;      // its given value
};

// One state of a path with its excess over the given value, the slope of the excess in t that
// Newton's steps take, and its rate along the path, which decides where the path turns: the same
// but along the saturation line, where the steps take the Clapeyron slope of the saturated states
// and the rate is the line's own (saturated_rate: the states move along psat97(T), and within the
// near-critical band by its rule).
struct Point {
    State st;
    double t, g, slope, rate;
};

// The state of the path at t (on `side` of the line, for an isobar or isotherm), or into `pt`.
Result<Point> evaluate(const Path& path, double t, Side side);
Error evaluate_into(const Path& path, double t, Side side, Point& pt);

// The roots between two points of one side of a path along which the quantity rises or falls all
// along (or is held at one end's value within its rounding), appended to `out` in order of t;
// `guess` of the path's variable where one is known (NaN: none).
Error monotone_root(const Path& path, Side side, const Point& a, const Point& b, double guess, PairStates& out);

// The rate at an end of a part of a path where it is not finite (at the critical point): that of
// the chord to a point chord_fraction of the part inside.
inline constexpr double chord_fraction = 1e-6;
Result<double> end_rate(const Path& path, Side side, const Point& end, const Point& other);

// The turning point of the quantity between two points whose slopes have opposite signs.
Result<Point> turning_point_of(const Path& path, Side side, const Point& a, const Point& b);

// Every state of an isobar or isotherm pair on `side` (Side::none: both), `guess` of the path's
// variable where one is known (NaN: none).
Error path_states(const Path& path, Side side, double guess, PairStates& out);

// One root on one side of the line by Newton's method from its saturated state `start`, along an
// isotherm at T (in p, or ln p where `in_log`) or an isobar at p (in T), the quantity's slope of
// the sign `sign` all along (0: any but 0), between `low` and `high` of the path's variable
// (side_root_linear, side_root_log). False off the monotone part of the side (past a turning point),
// at the side's end, or where it does not converge: the caller searches.
struct SideRoot {
    PathKind kind;
    double fixed;
    Quantity q;
    double x;
    Side side;
    int sign;
    bool in_log;
    double low, high;
};
Result<bool> side_root(const SideRoot& r, const State& start, State& out);

// A state on a path of solves (the isentrope of (h,s), the isochore of (u,v)), or where there is
// none at t, on which side of t the path goes on: +1 above, -1 below.
struct Along {
    Result<State> state;
    int onwards;
};

// The root in t of a quantity q that rises with t along a path whose every state is itself a solve
// (at(t) gives an Along), from the bracket [lo, hi] and a guess: path_root on slope_of(state),
// halving (geometric for a pressure, log_scale) where the path has no state at t (then towards
// the side it goes on). Where the bracket closes without the value reproduced, between two states
// of the path on either side of it, the path steps over the value at a boundary between regions
// (whose equations differ there by up to the formulation's consistency): the nearer state, within
// boundary_gap; at an end of the path (the range's, or where its states end) the nearer state where
// it reproduces the value within path_end_rounding, else the value lies beyond the end: out of
// range (no_path where the path has no state at all).
template <typename At, typename Slope>
Result<State> rising_search(At at, Slope slope_of, Quantity q, double x, double lo, double hi, double guess,
                            bool log_scale, Error no_path) {
    using Trial = BracketTrial<State>;
    const auto trial = [&](double t, Trial& trial_at) {
        const Along along = at(t);
        trial_at.has_value = along.state.ok();
        if (!trial_at.has_value) {
            trial_at.below = along.onwards > 0;
            return Error::none;
        }
        trial_at.kept = along.state.value();
        trial_at.g = value_of(trial_at.kept, q) - x;
        trial_at.below = trial_at.g < 0;
        trial_at.slope = slope_of(trial_at.kept);
        return Error::none;
    };
    Trial best{};
    IF97_TRY(end, bracketed_root<State>(path_root(log_scale), trial, x, Bracket{lo, hi, nan, nan}, guess, best));
    if (end.how == BracketEnd::How::converged) return best.kept;
    if (!best.has_value) return no_path;
    const bool straddled = std::isfinite(end.bracket.g_lo) && std::isfinite(end.bracket.g_hi);
    const double gap = straddled ? boundary_gap : path_end_rounding;
    if (std::fabs(best.g) <= gap * (std::fabs(x) + 1e3)) return best.kept;
    return out_of_range(q);
}

}  // namespace IF97::States
