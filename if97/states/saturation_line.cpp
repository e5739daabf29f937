#include <algorithm>
#include <cmath>

#include "if97/elementary/elementary.hpp"
#include "if97/industrial/regions/gibbs.hpp"
#include "if97/industrial/saturation/saturation.hpp"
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
    IF97_TRY(rate0, end_rate(path, Side::none, p0, p1));
    IF97_TRY(rate1, end_rate(path, Side::none, p1, p0));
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

// ---- (h,Q) and (s,Q) below 623.15 K from the series of the line ----

// A branch of the turning points of a mixture's x below 623.15 K: on the monotone piece [T_lo, T_hi]
// of q, the temperature where q = Q for Q from Q_lo to Q_hi, a Chebyshev series in Q, or in
// sqrt(Q - Q_lo) (root_at -1) or sqrt(Q_hi - Q) (+1) where q has its extremum at that end.
struct LineBranch {
    double T_lo, T_hi, Q_lo, Q_hi;
    int root_at;
    double c[24];
};

// The series of the line below 623.15 K (line_series.inc): a = x', b = x'' - x' as polynomials
// of degree 5 on 64 pieces; the exact x' and x'' at 273.15 K, 623.15 K, just above it and Tc; the
// branches of turning points; the range of q above 623.15 K, and of x there on a grid of Q within
// it.
constexpr int line_pieces = 64;
constexpr int band_points = 41;
struct LineSeries {
    double piece[line_pieces][2][6];
    double ends[4][2];
    int branch_count;
    LineBranch branch[3];
    double band_Q_lo, band_Q_hi;
    double band[band_points][2];
};

#include "if97/states/line_series.inc"

constexpr double piece_width = (T_623 - T_minimum) / line_pieces;

// a, b and their derivatives in T at T (from 273.15 K to 623.15 K).
struct LineValue {
    double a, b, a_T, b_T;
};

LineValue series_at(const LineSeries& series, double T) {
    int k = static_cast<int>((T - T_minimum) / piece_width);
    k = k < 0 ? 0 : k >= line_pieces ? line_pieces - 1 : k;
    const double half = piece_width / 2;
    const double tau = (T - (T_minimum + (k + 0.5) * piece_width)) / half;
    const double(&a)[6] = series.piece[k][0];
    const double(&b)[6] = series.piece[k][1];
    const double va = ((((a[5] * tau + a[4]) * tau + a[3]) * tau + a[2]) * tau + a[1]) * tau + a[0];
    const double vb = ((((b[5] * tau + b[4]) * tau + b[3]) * tau + b[2]) * tau + b[1]) * tau + b[0];
    const double da = (((5 * a[5] * tau + 4 * a[4]) * tau + 3 * a[3]) * tau + 2 * a[2]) * tau + a[1];
    const double db = (((5 * b[5] * tau + 4 * b[4]) * tau + 3 * b[3]) * tau + 2 * b[2]) * tau + b[1];
    return {va, vb, da / half, db / half};
}

// The mixture's x of the saturated values xl and xv, as mixture() forms it.
double mixed(const double (&end)[2], double Q) { return Q == 1 ? end[1] : end[0] + Q * (end[1] - end[0]); }

double branch_T(const LineBranch& b, double Q) {
    const double v = b.root_at == 0 ? Q : b.root_at < 0 ? std::sqrt(Q - b.Q_lo) : std::sqrt(b.Q_hi - Q);
    const double v_hi = b.root_at == 0 ? b.Q_hi : std::sqrt(b.Q_hi - b.Q_lo), v_lo = b.root_at == 0 ? b.Q_lo : 0;
    const double t = (2 * v - v_lo - v_hi) / (v_hi - v_lo);
    double b1 = 0, b2 = 0;
    for (int k = 23; k > 0; --k) {
        const double c = 2 * t * b1 - b2 + b.c[k];
        b2 = b1;
        b1 = c;
    }
    return t * b1 - b2 + b.c[0];
}

// The margin within which a value from the series decides nothing: far above their error (some
// 1e-11 of x, and their turning points within 1e-4 K where x is flat), relative to x plus 1 (J/kg
// or J/(kg K)).
constexpr double series_margin = 1e-9;
// Near an exact end's value (the line's ends, 623.15 K), where the search's rule for a value at an
// end within its rounding decides, the search's.
constexpr double exact_end_margin = 1e-12;

// The whole trials of a root from the series (the first after one light trial almost always
// reproduces x), and the rounding of a mixture's x along the line (the saturated states' own,
// some 10 eps of x near 600 K, and the mixture's sum): a trial within it is the root, as is the
// best of the trials where the steps circle the root.
constexpr int whole_trials = 3;
constexpr double line_rounding = 16 * eps;

// The root of a(T) + Q b(T) = x on the series between A and B (where x_mix - x changes sign), by
// Newton's method kept in the bracket (halving where a step leaves it), to series_root_step of T
// (far below the series' own error), within series_root_steps (Newton's from false position
// converges in a handful; else the best so far starts the exact trials all the same).
constexpr int series_root_steps = 12;
constexpr double series_root_step = 1e-10;

double series_root(const LineSeries& series, double x, double Q, double A, double gA, double B, double gB) {
    double lo = A, hi = B;
    const bool rising = gA < 0;
    double T = A + (B - A) * (-gA / (gB - gA));
    for (int i = 0; i < series_root_steps; ++i) {
        const LineValue v = series_at(series, T);
        const double f = v.a + Q * v.b - x, slope = v.a_T + Q * v.b_T;
        double next = T - f / slope;
        if (std::fabs(next - T) <= series_root_step * T) return next;
        ((f < 0) == rising ? lo : hi) = T;
        if (!(next > lo && next < hi)) next = lo + (hi - lo) / 2;
        T = next;
    }
    return T;
}

}  // namespace

Result<Verdict> line_by_series(Given& given, PairStates& out) {
    const double x = given.a, Q = given.b;
    const Quantity q = given.q;
    const LineSeries& series = q == Quantity::h ? line_series_h : line_series_s;
    const double margin = series_margin * (std::fabs(x) + 1);
    // Whether a state may lie above 623.15 K: x within the mixture's range there (or its jump at
    // 623.15 K).
    const double x_623 = mixed(series.ends[1], Q), x_623_above = mixed(series.ends[2], Q),
                 x_c = mixed(series.ends[3], Q);
    double above_lo = std::fmin(x_623_above, x_c), above_hi = std::fmax(x_623_above, x_c);
    if (Q > series.band_Q_lo && Q < series.band_Q_hi) {
        // Between the grid's points the least x is at most, the largest at least, the chord's (the
        // least over T of functions linear in Q is concave in Q, the largest convex).
        const double at = (Q - series.band_Q_lo) / (series.band_Q_hi - series.band_Q_lo) * (band_points - 1);
        const int j = std::min(static_cast<int>(at), band_points - 2);
        const double w = at - j;
        above_lo = series.band[j][0] + w * (series.band[j + 1][0] - series.band[j][0]);
        above_hi = series.band[j][1] + w * (series.band[j + 1][1] - series.band[j][1]);
    }
    const bool maybe_above =
        (x >= above_lo - margin && x <= above_hi + margin) ||
        (x >= std::fmin(x_623, x_623_above) - margin && x <= std::fmax(x_623, x_623_above) + margin);
    // States above 623.15 K are the search's, but for a call that wants the lowest, which lies
    // below them where there is one below.
    if (maybe_above && given.wanted != Wanted::lowest) return Verdict::not_mine;
    // Below 623.15 K the line's points where the mixture may turn, in order of T, with x there:
    // exact at the ends, from the series at the turning points.
    struct Mark {
        double T, g;
        bool exact;
    };
    Mark marks[5];
    int count = 0;
    marks[count++] = {T_minimum, mixed(series.ends[0], Q) - x, true};
    for (int i = 0; i < series.branch_count; ++i) {
        const LineBranch& b = series.branch[i];
        // Inside its range (closed where the range ends at a quality of 0 or 1, not at q's own
        // extremum, where two turning points merge).
        if (!((Q > b.Q_lo || (Q == 0 && b.Q_lo == 0)) && (Q < b.Q_hi || (Q == 1 && b.Q_hi == 1)))) continue;
        const double T = branch_T(b, Q);
        const LineValue v = series_at(series, T);
        marks[count++] = {T, v.a + Q * v.b - x, false};
    }
    marks[count++] = {T_623, x_623 - x, true};
    // Near an exact end, the search's rule for a value at the end within its rounding decides.
    const double exact_margin = exact_end_margin * (std::fabs(x) + 1);
    for (int i = 0; i < count; ++i)
        if (std::fabs(marks[i].g) <= (marks[i].exact ? exact_margin : margin)) return Verdict::not_mine;
    // Each root: its start from the series, one light trial (x' and x'' alone) and a Newton step on
    // the series' slope, the whole saturated states there; a second step where that does not
    // reproduce x within 4 eps or leave the next step within an ulp of T (the search's tests),
    // else the search's.
    PairStates found;
    for (int i = 0; i + 1 < count; ++i) {
        const Mark& A = marks[i];
        const Mark& B = marks[i + 1];
        if ((A.g < 0) == (B.g < 0)) continue;
        double T = series_root(series, x, Q, A.T, A.g, B.T, B.g);
        const Property property = q == Quantity::h ? Property::enthalpy : Property::entropy;
        IF97_TRY(p, psat97(T));
        const double end[2] = {gibbs(region1, property, T, p), gibbs(region2, property, T, p)};
        const LineValue v = series_at(series, T);
        const double slope = v.a_T + Q * v.b_T;
        T -= (mixed(end, Q) - x) / slope;
        bool root = false;
        SaturatedPair best{};
        double best_g = HUGE_VAL;
        for (int step = 0; step < whole_trials && !root; ++step) {
            if (!(T > A.T && T < B.T)) return Verdict::not_mine;
            IF97_TRY(both, saturated_both(T));
            // The mixture's x as mixture() forms it (the whole mixture for the state accepted).
            const double xl = value_of(both.liquid, q), xv = value_of(both.vapour, q);
            const double g = (Q == 1 ? xv : xl + Q * (xv - xl)) - x;
            // x within the rounding of a mixture's x along the line, or the next step within an ulp
            // of T (the value's own rounding then bounds it).
            root = std::fabs(g) <= line_rounding * std::fabs(x) || std::fabs(g / slope) <= eps * T;
            if (root || std::fabs(g) < std::fabs(best_g)) {
                best = both;
                best_g = g;
            }
            T -= g / slope;
        }
        // Where the saturated states' rounding (some 10 eps of x near 600 K) leaves the steps
        // circling the root, the best trial within it.
        if (!root && !(std::fabs(best_g) <= line_rounding * std::fabs(x))) return Verdict::not_mine;
        append(found, mixture(best.liquid, best.vapour, Q));
        if (maybe_above) break;  // the lowest, which is all the call wants
    }
    if (found.count == 0) return Verdict::not_mine;  // none below: the search's (or says which value is out of range)
    for (int i = 0; i < found.count; ++i) append(out, found.state[i]);
    return Verdict::proven;
}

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

Error wet_trial(Quantity qx, double x, Quantity qy, double y, double T, WetTrial& w) {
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
    return Error::none;
}

#include "if97/states/wet_start.inc"

// A volume this far (relative) inside the series' saturated volumes is clearly wet: far beyond
// their error (2.4e-8 of v', 1.8e-9 of ln v'').
constexpr double clearly_wet_margin = 1e-7;

// The series' variable at T: -1 at 273.16 K, 1 at 623.15 K.
double series_variable(double T) {
    return (2 * T - wet_start_T_low - wet_start_T_high) / (wet_start_T_high - wet_start_T_low);
}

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
    const auto trial = [&](double T, Trial& at) {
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
        at = Trial{true, f < 0 && slope > 0, f, slope > 0 ? slope : nan, false};
        return Error::none;
    };
    Trial best{};
    const Result<BracketEnd> end =
        bracketed_root<bool>(wet_series_start, trial, 0.0, Bracket{low, high, nan, nan}, wet_series_first_T, best);
    if (!end.ok() || end.value().how != BracketEnd::How::converged) return nan;
    const double T = end.value().newton_point;
    return T > low && T < high ? T : nan;
}

bool clearly_wet(double T, double v) {
    if (std::isnan(T)) return false;
    const double t = series_variable(T);
    const double v_l = chebyshev_sum(wet_start_v_liquid, t),
                 v_g = elementary::exp(chebyshev_sum(wet_start_ln_v_vapour, t));
    return v > v_l * (1 + clearly_wet_margin) && v < v_g * (1 - clearly_wet_margin);
}

// The rounding of a wet root's x' and x'' (of x, plus 1e3) and of its temperature (of T), by which
// y' and y'' move (the spread within which y is a saturated phase's).
constexpr double wet_x_rounding = 16 * eps, wet_T_rounding = 64 * eps;

Result<bool> wet_root(Quantity qx, double x, Quantity qy, double y, double first_T, State& out) {
    using Trial = BracketTrial<WetTrial>;
    const auto trial = [&](double T, Trial& at) {
        WetTrial& w = at.kept;
        const Error e = wet_trial(qx, x, qy, y, T, w);
        at.has_value = w.inside;
        at.below = w.inside && !(w.excess > 0);
        at.g = w.excess;
        at.slope = w.slope;
        return e;
    };
    // The bracket's high end, Tc, lies outside the dome; its low end's value is tried where a step
    // needs it.
    Trial found{};
    IF97_TRY(end, bracketed_root<WetTrial>(wet_line_root, trial, x, Bracket{T_minimum, T_critical, nan, nan}, first_T,
                                           found));
    if (end.how == BracketEnd::How::not_mine || !found.has_value) return false;
    const WetTrial& best = found.kept;
    // The best trial, where it is a root (not where the path leaves the dome, whose excess lies
    // far above the rounding).
    if (!(std::fabs(best.excess) <= wet_root_tolerance * (std::fabs(x) + 1e3))) return false;
    // The root's temperature is fixed only to the rounding of x' and x'', some 1e-14 of T, and y'
    // and y'' with it; so a y within that of y' or y'' is the saturated phase's. It is fixed far
    // less well where the excess hardly changes with T: for a (u,v) near the saturated vapour,
    // whose u'' is nearly flat along the line, and for an (h,s) near the saturated liquid, where
    // h'' - h' = T (s'' - s') makes the slope vanish.
    const double rounding = wet_x_rounding * (std::fabs(x) + 1e3);
    const double T_spread = std::fmax(wet_T_rounding * best.liquid.T, 4 * rounding / std::fabs(best.slope));
    const double yl = value_of(best.liquid, qy), yg = value_of(best.vapour, qy);
    const double Q = yg - y <= saturated_y_margin * std::fabs(y) + T_spread * std::fabs(best.yg_T)   ? 1.0
                     : y - yl <= saturated_y_margin * std::fabs(y) + T_spread * std::fabs(best.yl_T) ? 0.0
                                                                                                     : best.Q;
    out = mixture(best.liquid, best.vapour, Q);
    return true;
}

}  // namespace IF97::States
