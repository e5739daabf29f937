#include <cmath>

#include "if97/elementary/elementary.hpp"
#include "if97/states/pair_attempts.hpp"
#include "if97/states/pair_policies.hpp"
#include "if97/states/path_search.hpp"
#include "if97/states/wet_line.hpp"

namespace IF97::States {

namespace {

// ---- (h,Q) and (s,Q) ----

// A point of the line between which pieces q = -x'_T / (x''_T - x'_T) is monotone, with q just
// below and just above it.
struct LineTurn {
    double T, below, above;
};

#include "if97/states/line_turns.inc"

template <std::size_t N>
Table<LineTurn> turns_of(const LineTurn (&table)[N]) {
    return Table<LineTurn>(table);
}

bool strictly_between(double Q, double a, double b) { return (Q > a && Q < b) || (Q < a && Q > b); }

// How often the slope of the mixture's x at quality Q changes sign along the line: once inside each
// piece whose q runs past Q, once at each jump of q that runs past it.
int sign_changes(const Table<LineTurn>& turns, double Q) {
    int count = 0;
    for (std::size_t k = 0; k + 1 < turns.size; ++k) {
        if (strictly_between(Q, turns[k].above, turns[k + 1].below)) ++count;
        if (k > 0 && turns[k].below != turns[k].above && strictly_between(Q, turns[k].below, turns[k].above)) ++count;
    }
    return count;
}

// The roots between two points of the line, as the path search takes one side of a path: one
// turning point where the rates at the ends have opposite signs (the chord's at an end where the
// rate is not finite, at the critical point).
Error roots_of_part(const Path& path, const Point& p0, const Point& p1, PairStates& out) {
    const auto rate_at = [&](const Point& end, const Point& other) -> Result<double> {
        if (std::isfinite(end.rate)) return end.rate;
        IF97_TRY(inside, evaluate(path, end.t + (other.t - end.t) * 1e-6, Side::none));
        return (inside.g - end.g) / (inside.t - end.t);
    };
    IF97_TRY(rate0, rate_at(p0, p1));
    IF97_TRY(rate1, rate_at(p1, p0));
    if (rate0 * rate1 < 0) {
        Point a = p0, b = p1;
        a.rate = rate0;
        b.rate = rate1;
        IF97_TRY(turn, turning_point_of(path, Side::none, a, b));
        const Error first = monotone_root(path, Side::none, p0, turn, nan, out);
        if (first != Error::none) return first;
        return monotone_root(path, Side::none, turn, p1, nan, out);
    }
    return monotone_root(path, Side::none, p0, p1, nan, out);
}

}  // namespace

Error line_states(Quantity q, double x, double Q, PairStates& out) {
    const Path path{PathKind::saturation, Q, q, x};
    IF97_TRY(low, evaluate(path, T_minimum, Side::none));
    IF97_TRY(high, evaluate(path, T_critical, Side::none));
    const Table<LineTurn> turns = q == Quantity::h ? turns_of(line_turns_h) : turns_of(line_turns_s);
    if (sign_changes(turns, Q) <= 1) return roots_of_part(path, low, high, out);
    // The line in its pieces, each holding at most one turning point; at a jump of q (623.15 K)
    // the piece above starts at the next temperature (the states of Region 3).
    Point from = low;
    for (std::size_t k = 1; k + 1 < turns.size; ++k) {
        IF97_TRY(at, evaluate(path, turns[k].T, Side::none));
        const Error part = roots_of_part(path, from, at, out);
        if (part != Error::none) return part;
        from = at;
        if (turns[k].below != turns[k].above) {
            IF97_TRY(above, evaluate(path, std::nextafter(turns[k].T, T_critical), Side::none));
            const Error gap = monotone_root(path, Side::none, from, above, nan, out);
            if (gap != Error::none) return gap;
            from = above;
        }
    }
    return roots_of_part(path, from, high, out);
}

Error line_check(double x, double Q, Quantity q) {
    if (!std::isfinite(x)) return out_of_range(q);
    if (!(Q >= 0 && Q <= 1)) return Error::quality_out_of_range;
    return Error::none;
}

Error line_search(Given& given, PairStates& out) {
    const Error e = line_states(given.q, given.a, given.b, out);
    if (e != Error::none) return e;
    return none_found(out, given.beyond);
}

// ---- The wet roots of (h,s) and (u,v) ----

namespace {

// A trial of a wet root at T: whether y lies inside the dome there, and the mixture's excess in x
// with its slope in T along the line (Clapeyron's dp/dT), the quality moving with y' and y''.
struct WetTrial {
    bool inside;
    double excess;  // x of the mixture less the given x
    State liquid, vapour;
    double Q;
    double slope;       // of the excess in T
    double yl_T, yg_T;  // of y' and y'' in T along the line
};

Result<WetTrial> wet_trial(Quantity qx, double x, Quantity qy, double y, double T) {
    WetTrial w;
    IF97_TRY(both, saturated_both(T));
    const State& l = both.liquid;
    const State& g = both.vapour;
    w.liquid = l;
    w.vapour = g;
    const double xl = value_of(l, qx), xg = value_of(g, qx), yl = value_of(l, qy), yg = value_of(g, qy);
    w.inside = y > yl && y < yg;
    w.Q = w.inside ? (y - yl) / (yg - yl) : nan;
    w.excess = w.inside ? xl + w.Q * (xg - xl) - x : nan;
    w.slope = nan;
    if (w.inside) {
        const double dp_dT = (g.s - l.s) / (g.v - l.v);
        const double xl_T = along_line(l, qx, dp_dT), xg_T = along_line(g, qx, dp_dT);
        const double yl_T = along_line(l, qy, dp_dT), yg_T = along_line(g, qy, dp_dT);
        const double dQ = (-yl_T * (yg - yl) - (y - yl) * (yg_T - yl_T)) / ((yg - yl) * (yg - yl));
        w.slope = xl_T + w.Q * (xg_T - xl_T) + dQ * (xg - xl);
        w.yl_T = yl_T;
        w.yg_T = yg_T;
    }
    return w;
}

#include "if97/states/wet_start.inc"

// The series' variable at T: -1 at 273.16 K, 1 at 623.15 K.
double series_variable(double T) { return (2 * T - wet_start_T_low - wet_start_T_high) / (wet_start_T_high - wet_start_T_low); }

template <std::size_t N>
double chebyshev_sum(const double (&c)[N], double x) {
    double b1 = 0, b2 = 0;
    for (std::size_t k = N - 1; k > 0; --k) {
        const double b = 2 * x * b1 - b2 + c[k];
        b2 = b1;
        b1 = b;
    }
    return x * b1 - b2 + c[0];
}

// The start of a wet root from the series: where a series trial first lies (the middle of the
// saturated states of Regions 1 and 2), K.
constexpr double wet_series_first_T = 400;

}  // namespace

// The root of a(T) + s r(T) - h, or of ln w(T) - ln((u - u'(T)) / (v - v'(T))), each rising with T
// up to the root and beyond it while y exceeds the liquid's, by wet_series_start: a trial of
// positive value, or of a slope not positive, or with u or v not above the liquid's, lies above the
// root; one of negative value below.
double wet_start(Quantity qx, double x, double y) {
    constexpr double low = wet_start_T_low, high = wet_start_T_high;
    const bool hs = qx == Quantity::h;
    using Trial = BracketTrial<bool>;
    const auto trial = [&](double T) -> Result<Trial> {
        const double t = series_variable(T);
        double f = nan, slope = nan;
        if (hs) {
            f = chebyshev_sum(wet_start_a_hs, t) + y * chebyshev_sum(wet_start_r_hs, t) - x;
            slope = chebyshev_sum(wet_start_a_hs_T, t) + y * chebyshev_sum(wet_start_r_hs_T, t);
        } else {
            const double du = x - chebyshev_sum(wet_start_u_liquid, t), dv = y - chebyshev_sum(wet_start_v_liquid, t);
            if (du > 0 && dv > 0) {
                f = chebyshev_sum(wet_start_ln_w, t) - elementary::log(du / dv);
                slope = chebyshev_sum(wet_start_ln_w_T, t) + chebyshev_sum(wet_start_u_liquid_T, t) / du -
                        chebyshev_sum(wet_start_v_liquid_T, t) / dv;
            }
        }
        // Newton's step only where the slope is positive (NaN: none).
        return Trial{true, f < 0 && slope > 0, f, slope > 0 ? slope : nan, false};
    };
    const Result<BracketEnd<bool>> end =
        bracketed_root<bool>(wet_series_start, trial, 0.0, Bracket{low, high, nan, nan}, wet_series_first_T);
    if (!end.ok() || end.value().how != BracketEnd<bool>::How::converged) return nan;
    const double T = end.value().newton_point;
    return T > low && T < high ? T : nan;
}

bool clearly_wet(double T, double v) {
    if (std::isnan(T)) return false;
    const double t = series_variable(T);
    const double v_l = chebyshev_sum(wet_start_v_liquid, t), v_g = elementary::exp(chebyshev_sum(wet_start_ln_v_vapour, t));
    return v > v_l * (1 + 1e-7) && v < v_g * (1 - 1e-7);
}

Result<bool> wet_root(Quantity qx, double x, Quantity qy, double y, double first_T, State& out) {
    using Trial = BracketTrial<WetTrial>;
    const auto trial = [&](double T) -> Result<Trial> {
        IF97_TRY(w, wet_trial(qx, x, qy, y, T));
        return Trial{w.inside, w.inside && !(w.excess > 0), w.excess, w.slope, w};
    };
    // The bracket's high end, Tc, lies outside the dome; its low end's value is tried where a step
    // needs it.
    IF97_TRY(end, bracketed_root<WetTrial>(wet_line_root, trial, x, Bracket{T_minimum, T_critical, nan, nan}, first_T));
    if (end.how == BracketEnd<WetTrial>::How::not_mine || !end.have) return false;
    const WetTrial& best = end.trial.kept;
    // The best trial, where it is a root (not where the path leaves the dome, whose excess lies
    // far above the rounding).
    if (!(std::fabs(best.excess) <= wet_root_tolerance * (std::fabs(x) + 1e3))) return false;
    // The root's temperature is fixed only to the rounding of x' and x'' (some 1e-14 of T; far
    // less well where the excess hardly changes with T: a (u,v) near the saturated vapour, whose
    // u'' is nearly flat along the line, an (h,s) near the saturated liquid, where h'' - h' =
    // T (s'' - s') makes the slope vanish), and y' and y'' with it: a y within that of y' or y''
    // is the saturated phase's.
    const double rounding = 16 * eps * (std::fabs(x) + 1e3);
    const double T_spread = std::fmax(64 * eps * best.liquid.T, 4 * rounding / std::fabs(best.slope));
    const double yl = value_of(best.liquid, qy), yg = value_of(best.vapour, qy);
    const double Q = yg - y <= saturated_y_margin * std::fabs(y) + T_spread * std::fabs(best.yg_T)   ? 1.0
                     : y - yl <= saturated_y_margin * std::fabs(y) + T_spread * std::fabs(best.yl_T) ? 0.0
                                                                                                     : best.Q;
    out = mixture(best.liquid, best.vapour, Q);
    return true;
}

}  // namespace IF97::States
