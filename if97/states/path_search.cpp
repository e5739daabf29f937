#include "if97/states/path_search.hpp"

#include <cmath>

#include "if97/elementary/elementary.hpp"
#include "if97/states/pair_policies.hpp"
#include "if97/states/states.hpp"

namespace IF97::States {

Result<Point> evaluate(const Path& path, double t, Side side) {
    Point pt;
    const Error e = evaluate_into(path, t, side, pt);
    if (e != Error::none) return e;
    return pt;
}

Error evaluate_into(const Path& path, double t, Side side, Point& pt) {
    pt.t = t;
    switch (path.kind) {
        case PathKind::isobar: {
            IF97_TRY(st, state_Tp_held(t, path.fixed, side));
            pt.st = st;
            pt.slope = pt.rate = partial(st, path.q, Quantity::T, Quantity::p);
            break;
        }
        case PathKind::isotherm: {
            IF97_TRY(st, state_Tp_held(path.fixed, t, side));
            pt.st = st;
            pt.slope = pt.rate = partial(st, path.q, Quantity::p, Quantity::T);
            break;
        }
        case PathKind::saturation: {
            IF97_TRY(both, saturated_both(t));
            const State& l = both.liquid;
            const State& v = both.vapour;
            pt.st = mixture(l, v, path.fixed);
            const double dp_dT = (v.s - l.s) / (v.v - l.v);
            const double dl = along_line(l, path.q, dp_dT), dv = along_line(v, path.q, dp_dT);
            pt.slope = dl + path.fixed * (dv - dl);
            const double rl = saturated_rate(l, path.q), rv = saturated_rate(v, path.q);
            pt.rate = rl + path.fixed * (rv - rl);
            break;
        }
    }
    pt.g = value_of(pt.st, path.q) - path.x;
    return Error::none;
}

namespace {

bool geometric(const Path& path) { return path.kind == PathKind::isotherm; }

bool opposite(double a, double b) { return (a <= 0 && b >= 0) || (a >= 0 && b <= 0); }

bool same_state(const State& a, const State& b) { return a.T == b.T && a.p == b.p; }

// The root in [a, b] whose ends' excesses have opposite signs (neither 0): the path's refinement
// from `guess`, the ends competing as the best state met; into `root`.
Error refine(const Path& path, Side side, const Point& a, const Point& b, double guess, State& root) {
    const double sign_at_lo = a.t <= b.t ? a.g : b.g;
    using Trial = BracketTrial<Point>;
    const auto trial = [&](double t, Trial& at) {
        const Error e = evaluate_into(path, t, side, at.kept);
        at.has_value = true;
        at.below = (at.kept.g < 0) == (sign_at_lo < 0);
        at.g = at.kept.g;
        at.slope = at.kept.slope;
        return e;
    };
    const Point& nearer = std::fabs(a.g) <= std::fabs(b.g) ? a : b;
    Trial best{true, false, nearer.g, nearer.slope, nearer};
    const Bracket bracket{std::fmin(a.t, b.t), std::fmax(a.t, b.t), nan, nan};
    IF97_TRY(end, bracketed_root<Point>(path_root(geometric(path)), trial, path.x, bracket, guess, best));
    (void)end;
    root = best.kept.st;
    return Error::none;
}

// Whether the quantity may turn along this side of the path (where it does not, its slope keeps
// its sign, from the thermodynamic inequalities: cp > 0, kappa_T > 0).
bool may_turn(const Path& path) {
    switch (path.kind) {
        case PathKind::isobar: return path.q == Quantity::v || path.q == Quantity::rho;
        case PathKind::isotherm: return path.q == Quantity::h || path.q == Quantity::s || path.q == Quantity::u;
        case PathKind::saturation: return true;
    }
    return true;
}

// The roots on [p0, p1] of one side, appended to `out` in order of t. Where the quantity can turn,
// it turns at most once along one side of an isobar or isotherm (where alpha_v, or T alpha_v - 1,
// changes sign): the slopes at the ends say whether it does, and the turning point splits the side.
Error roots_between(const Path& path, Side side, const Point& p0, const Point& p1, double guess, PairStates& out) {
    if (!may_turn(path)) return monotone_root(path, side, p0, p1, guess, out);
    IF97_TRY(rate0, end_rate(path, side, p0, p1));
    IF97_TRY(rate1, end_rate(path, side, p1, p0));
    if (rate0 * rate1 < 0) {
        Point a = p0, b = p1;
        a.rate = rate0;
        b.rate = rate1;
        IF97_TRY(turn, turning_point_of(path, side, a, b));
        const Error first = monotone_root(path, side, p0, turn, guess, out);
        if (first != Error::none) return first;
        return monotone_root(path, side, turn, p1, guess, out);
    }
    return monotone_root(path, side, p0, p1, guess, out);
}

// The saturated states at the path's fixed value, where the path crosses the line.
struct Line {
    bool crosses = false;
    State liquid, vapour;
    double t;  // the path's variable there: Tsat of an isobar, psat of an isotherm
};

Result<Line> line_of(const Path& path) {
    Line line;
    if (path.kind == PathKind::isobar) {
        if (!(path.fixed >= p_minimum && path.fixed < p_critical)) return line;
        IF97_TRY(l, saturated_p(path.fixed, Side::liquid));
        IF97_TRY(v, saturated_p(path.fixed, Side::vapour));
        line.liquid = l;
        line.vapour = v;
        line.t = l.T;
    } else {
        if (!(path.fixed < T_critical)) return line;
        IF97_TRY(both, saturated_both(path.fixed));
        line.liquid = both.liquid;
        line.vapour = both.vapour;
        line.t = both.liquid.p;
    }
    line.crosses = true;
    return line;
}

Point point_of(const Path& path, const State& st, double t, Quantity by, Quantity at_constant) {
    const double slope = partial(st, path.q, by, at_constant);
    return {st, t, value_of(st, path.q) - path.x, slope, slope};
}

}  // namespace

Result<double> end_rate(const Path& path, Side side, const Point& end, const Point& other) {
    if (std::isfinite(end.rate)) return end.rate;
    IF97_TRY(inside, evaluate(path, end.t + (other.t - end.t) * chord_fraction, side));
    return (inside.g - end.g) / (inside.t - end.t);
}

Result<Point> turning_point_of(const Path& path, Side side, const Point& a, const Point& b) {
    // On the points' rates along the path.
    return turning_point(
        path_turning(geometric(path)), [&](double t) { return evaluate(path, t, side); }, a, b,
        [](const Point& p) { return p.rate; });
}

Error monotone_root(const Path& path, Side side, const Point& a, const Point& b, double guess, PairStates& out) {
    if (!opposite(a.g, b.g)) {
        // A value at the end of the range, reproduced there within its rounding, is that end's.
        const double tolerance = 4 * eps * std::fabs(path.x);
        const bool at_end = std::fabs(b.g) <= tolerance || std::fabs(a.g) <= tolerance;
        if (!at_end) return Error::none;
        const State& end = std::fabs(b.g) <= std::fabs(a.g) ? b.st : a.st;
        if (out.count > 0 && same_state(out.state[out.count - 1], end)) return Error::none;
        append(out, end);
        return Error::none;
    }
    // A root exactly at a shared end is found once, from the part it ends.
    if (b.g == 0 && out.count > 0 && same_state(out.state[out.count - 1], b.st)) return Error::none;
    if (a.g == 0 && out.count > 0 && same_state(out.state[out.count - 1], a.st)) return Error::none;
    if (a.g == 0) {
        append(out, a.st);
        return Error::none;
    }
    if (b.g == 0) {
        append(out, b.st);
        return Error::none;
    }
    // Without a guess, Newton's step from the end nearer the value, else from the other (the
    // refinement takes it where it lies inside the bracket, else halves).
    const double lo = std::fmin(a.t, b.t), hi = std::fmax(a.t, b.t);
    if (!(guess > lo && guess < hi)) {
        // In ln p for an entropy along an isotherm (a vapour's falls as R ln p).
        const bool in_log = geometric(path) && path.q == Quantity::s;
        const auto newton = [&](const Point& end) {
            if (!in_log) return end.t - end.g / end.slope;
            const double step = -end.g / (end.slope * end.t);
            return end.t * elementary::exp(std::fmin(std::fmax(step, -largest_log_guess), largest_log_guess));
        };
        const Point& near = std::fabs(a.g) <= std::fabs(b.g) ? a : b;
        const Point& far = &near == &a ? b : a;
        guess = newton(near);
        if (!(guess > lo && guess < hi)) guess = newton(far);  // (a turning point's slope is 0)
    }
    if (out.count >= max_states) return Error::none;
    const Error e = refine(path, side, a, b, guess, out.state[out.count]);
    if (e != Error::none) return e;
    ++out.count;
    return Error::none;
}

Error path_states(const Path& path, Side side, double guess, PairStates& out) {
    const bool isobar = path.kind == PathKind::isobar;
    const double t_low = isobar ? T_minimum : p_lowest;
    const double t_high = isobar ? T_top(path.fixed) : p_top(path.fixed);
    const Quantity by = isobar ? Quantity::T : Quantity::p, at_constant = isobar ? Quantity::p : Quantity::T;
    IF97_TRY(line, line_of(path));
    const auto end = [&](double t, Side s) { return evaluate(path, t, s); };
    if (!line.crosses) {
        if (side == Side::vapour) return Error::none;
        // One phase all along (above the critical point, or an isobar below 611.213 Pa).
        const Side whole = isobar && path.fixed < p_minimum ? Side::vapour : Side::none;
        IF97_TRY(a, end(t_low, whole));
        IF97_TRY(b, end(t_high, whole));
        return roots_between(path, whole, a, b, guess, out);
    }
    // Along an isobar the liquid lies below Tsat; along an isotherm above psat.
    const Point at_liquid = point_of(path, line.liquid, line.t, by, at_constant);
    const Point at_vapour = point_of(path, line.vapour, line.t, by, at_constant);
    // One side, between its end of the path and its saturated state, in order of t: the line is
    // the upper end of the liquid side of an isobar and of the vapour side of an isotherm.
    const auto one_side = [&](Side s, const Point& at_line) -> Error {
        const bool line_above = isobar == (s == Side::liquid);
        IF97_TRY(far, end(line_above ? t_low : t_high, s));
        return line_above ? roots_between(path, s, far, at_line, guess, out)
                          : roots_between(path, s, at_line, far, guess, out);
    };
    const auto at_line = [](const State& st, const State& saturated) {
        return st.T == saturated.T && st.p == saturated.p && st.rho == saturated.rho;
    };
    // A value strictly between the exact saturated states' is a mixture's, however close to one of
    // them: not that saturated state within its rounding as well (the side's root at its end).
    const double xl = value_of(line.liquid, path.q), xv = value_of(line.vapour, path.q);
    const bool inside = side == Side::none && ((path.x > xl && path.x < xv) || (path.x < xl && path.x > xv));
    if (side != Side::vapour) {
        const Error liquid = one_side(Side::liquid, at_liquid);
        if (liquid != Error::none) return liquid;
        if (inside && out.count > 0 && at_line(out.state[out.count - 1], line.liquid)) --out.count;
    }
    // Along the dome the saturated ends themselves are the single phases' roots.
    if (inside) append(out, mixture(line.liquid, line.vapour, quality_of(path.q, path.x, line.liquid, line.vapour)));
    if (side != Side::liquid) {
        const int first_vapour = out.count;
        const Error vapour = one_side(Side::vapour, at_vapour);
        if (vapour != Error::none) return vapour;
        if (inside && out.count > first_vapour && at_line(out.state[first_vapour], line.vapour)) {
            for (int i = first_vapour; i + 1 < out.count; ++i) out.state[i] = out.state[i + 1];
            --out.count;
        }
    }
    // A root at a saturated state itself is that state, with its quality.
    for (int i = 0; i < out.count; ++i) {
        State& st = out.state[i];
        if (at_line(st, line.liquid)) st.Q = 0;
        if (at_line(st, line.vapour)) st.Q = 1;
    }
    return Error::none;
}

Result<bool> side_root(const SideRoot& r, const State& start, State& out) {
    const bool isotherm = r.kind == PathKind::isotherm;
    const int at_q = static_cast<int>(r.q);
    State st = start;
    bool first = true;  // the first trial is the start itself
    const auto trial = [&](double t, bool) -> Result<NewtonTrial> {
        if (!first) {
            const Error e = isotherm ? state_Tp(r.fixed, t, r.side, st) : state_Tp(t, r.fixed, r.side, st);
            if (e != Error::none || st.helmholtz) return NewtonTrial{false, 0, 0};
        }
        first = false;
        const double slope = isotherm ? st.d_dy[at_q] : st.d_dT[at_q];
        const bool on = r.sign > 0 ? slope > 0 : r.sign < 0 ? slope < 0 : slope != 0;
        return NewtonTrial{on, value_of(st, r.q), slope};
    };
    IF97_TRY(root, newton_in_range(r.in_log ? side_root_log : side_root_linear, trial, r.x,
                                   isotherm ? start.p : start.T, r.low, r.high));
    if (!root.found) return false;
    out = st;
    return true;
}

}  // namespace IF97::States
