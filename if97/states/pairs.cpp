#include "if97/states/pairs.hpp"

#include <cmath>
#include <limits>

#include "if97/backwards/hs_equations.hpp"
#include "if97/boundary23.hpp"
#include "if97/backwards/region_px.hpp"
#include "if97/constants.hpp"
#include "if97/gibbs.hpp"
#include "if97/elementary/elementary.hpp"
#include "if97/saturation.hpp"
#include "if97/states/states.hpp"
#include "if97/tp_driver.hpp"

namespace IF97::States {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double eps = std::numeric_limits<double>::epsilon();

// Returns the Error of `expression` (an Error) from the enclosing function unless it is none.
#define IF97_CHECK(expression)                                      \
    do {                                                            \
        const Error checked_error_ = (expression);                  \
        if (checked_error_ != Error::none) return checked_error_;   \
    } while (false)

// The lowest pressure of an isotherm's search (the (T,p) equations hold down to 0, where the
// volume is infinite).
constexpr double p_lowest = 1e-3;
// Bounds of every loop: refinement of one root (Newton converges in a handful; bisection of the
// widest bracket reaches one ulp in about 60, geometric bisection from 1 mPa to 100 MPa in about
// 70), the search of a turning point.
constexpr int refinement_steps = 200;
constexpr int turning_steps = 100;


Error out_of_range(Quantity q) {
    switch (q) {
        case Quantity::h: return Error::enthalpy_out_of_range;
        case Quantity::s: return Error::entropy_out_of_range;
        case Quantity::v: return Error::volume_out_of_range;
        case Quantity::rho: return Error::density_out_of_range;
        case Quantity::u: return Error::internal_energy_out_of_range;
        case Quantity::T: return Error::temperature_out_of_range;
        case Quantity::p: return Error::pressure_out_of_range;
    }
    return Error::no_finite_result;
}

// The highest temperature of an isobar and pressure of an isotherm: Region 5 up to 50 MPa.
double T_top(double p) { return p <= p_region5_maximum ? T_region5_maximum : T_maximum; }
double p_top(double T) { return T <= T_maximum ? p_maximum : p_region5_maximum; }

// ---- Paths ----

enum class PathKind : std::uint8_t { isobar, isotherm, saturation };

// A path and the quantity followed along it: its states by the path's variable t (T, p, or T of
// the saturation line at quality Q).
struct Path {
    PathKind kind;
    double fixed;  // p of an isobar, T of an isotherm, Q of the saturation line
    Quantity q;    // the quantity followed
    double x;      // its given value
};

// One state of a path with its excess over the given value and the excess's slope in t.
struct Point {
    State st;
    double t, g, slope;
};

// (d X/d t) along the saturation line of one saturated phase, by the Clapeyron slope of the line.
double along_line(const State& st, Quantity q, double dp_dT) {
    return partial(st, q, Quantity::T, Quantity::p) + partial(st, q, Quantity::p, Quantity::T) * dp_dT;
}

// The saturated liquid and vapour at T, psat97(T) computed once for both.
struct SaturatedPair {
    State liquid, vapour;
};

Result<SaturatedPair> saturated_both(double T) {
    if (!(T >= T_minimum && T <= T_critical)) return Error::temperature_out_of_range;
    IF97_TRY(p, psat97(T));
    IF97_TRY(l, saturated_T(T, p, Side::liquid));
    IF97_TRY(v, saturated_T(T, p, Side::vapour));
    return SaturatedPair{l, v};
}

Result<Point> evaluate(const Path& path, double t, Side side) {
    Point pt;
    pt.t = t;
    switch (path.kind) {
        case PathKind::isobar: {
            IF97_TRY(st, state_Tp_held(t, path.fixed, side));
            pt.st = st;
            pt.slope = partial(st, path.q, Quantity::T, Quantity::p);
            break;
        }
        case PathKind::isotherm: {
            IF97_TRY(st, state_Tp_held(path.fixed, t, side));
            pt.st = st;
            pt.slope = partial(st, path.q, Quantity::p, Quantity::T);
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
            break;
        }
    }
    pt.g = value_of(pt.st, path.q) - path.x;
    return pt;
}

bool geometric(const Path& path) { return path.kind == PathKind::isotherm; }

double middle(const Path& path, double lo, double hi) {
    if (geometric(path) && lo > 0 && hi > 4 * lo) return std::sqrt(lo * hi);
    return lo + (hi - lo) / 2;
}

// The root in [a, b] whose ends' excesses have opposite signs (or one is 0): Newton's method in
// the bracket, bisection where a step would leave it; the state of the smallest excess met when
// the bracket is one ulp wide.
Result<State> refine(const Path& path, Side side, Point a, Point b, double guess) {
    if (a.g == 0) return a.st;
    if (b.g == 0) return b.st;
    Point best = std::fabs(a.g) <= std::fabs(b.g) ? a : b;
    const double lo_sign = a.g;
    double lo = a.t, hi = b.t;
    if (lo > hi) {
        const double swap = lo;
        lo = hi;
        hi = swap;
    }
    const double sign_at_lo = a.t <= b.t ? lo_sign : b.g;
    double t = guess > lo && guess < hi ? guess : middle(path, lo, hi);
    double previous_g = HUGE_VAL;
    for (int step = 0; step < refinement_steps; ++step) {
        IF97_TRY(pt, evaluate(path, t, side));
        if (std::fabs(pt.g) < std::fabs(best.g)) best = pt;
        if (std::fabs(pt.g) <= 4 * eps * std::fabs(path.x)) return pt.st;
        if ((pt.g < 0) == (sign_at_lo < 0))
            lo = t;
        else
            hi = t;
        if (!(hi - lo > 2 * eps * std::fabs(hi))) return best.st;
        double next = t - pt.g / pt.slope;
        // Bisection where a step would leave the bracket, or where Newton's last step did not
        // halve the excess (a rough slope near the critical point).
        const bool stalled = std::fabs(pt.g) > previous_g / 2;
        previous_g = std::fabs(pt.g);
        if (stalled || !(next > lo && next < hi)) next = middle(path, lo, hi);
        if (std::fabs(next - t) <= eps * std::fabs(t)) return best.st;
        t = next;
    }
    return Error::no_convergence;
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

// A side of a path from t0 to t1 (t0 < t1) with its states at the ends (the saturated states
// where the side ends at the line).
struct Side_of_path {
    Side side;
    double t0, t1;
    Result<Point> end0, end1;
};

bool opposite(double a, double b) { return (a <= 0 && b >= 0) || (a >= 0 && b <= 0); }

// The roots on [p0, p1] of one side, appended to `out` in order of t.
Error roots_between(const Path& path, Side side, const Point& p0, const Point& p1, double guess, PairStates& out);

// A bracket [lo, hi] of a root of g (g_lo and g_hi of opposite signs, or one not finite where
// that end's value is unknown), narrowed by false position with the Illinois rule: the value of
// an end kept twice running is halved.
struct FalsePosition {
    double lo, hi, g_lo, g_hi;
    int run = 0;  // +n: hi replaced n times running (lo kept), -n: lo replaced

    // The false position point, NaN where an end's value is unknown.
    double point() const {
        return std::isfinite(g_lo) && std::isfinite(g_hi) && g_lo != g_hi ? lo - g_lo * (hi - lo) / (g_hi - g_lo) : nan;
    }
    void new_hi(double t, double g) {
        hi = t;
        g_hi = g;
        if (run > 0 && std::isfinite(g)) g_lo /= 2;
        run = run > 0 ? run + 1 : 1;
    }
    void new_lo(double t, double g) {
        lo = t;
        g_lo = g;
        if (run < 0 && std::isfinite(g_hi)) g_hi /= 2;
        run = run < 0 ? run - 1 : -1;
    }
};

// The turning point between two points whose slopes have opposite signs: false position on the
// slope, halving where that would not move inside or where a slope is not finite; the state
// there.
Result<Point> turning_point(const Path& path, Side side, Point a, Point b) {
    FalsePosition bracket{a.t, b.t, a.slope, b.slope};
    for (int step = 0; step < turning_steps; ++step) {
        double t = bracket.point();
        if (!(t > a.t && t < b.t)) t = middle(path, a.t, b.t);
        if (!(t > a.t && t < b.t)) break;
        IF97_TRY(pt, evaluate(path, t, side));
        if (pt.slope == 0) return pt;  // the turning point itself
        if (!std::isfinite(pt.slope) || opposite(pt.slope, a.slope)) {
            b = pt;
            bracket.new_hi(t, pt.slope);
        } else {
            a = pt;
            bracket.new_lo(t, pt.slope);
        }
        if (!(b.t - a.t > 1e-12 * std::fabs(b.t))) break;
    }
    return std::fabs(a.slope) <= std::fabs(b.slope) ? a : b;
}

void append(PairStates& out, const State& st) {
    if (out.count < max_states) out.state[out.count++] = st;
}

Error monotone_root(const Path& path, Side side, const Point& a, const Point& b, double guess, PairStates& out) {
    if (!opposite(a.g, b.g)) {
        // A value at the end of the range, reproduced there within its rounding, is that end's.
        const double tolerance = 4 * eps * std::fabs(path.x);
        const bool at_end = std::fabs(b.g) <= tolerance || std::fabs(a.g) <= tolerance;
        if (!at_end) return Error::none;
        const State& end = std::fabs(b.g) <= std::fabs(a.g) ? b.st : a.st;
        if (out.count > 0 && out.state[out.count - 1].T == end.T && out.state[out.count - 1].p == end.p)
            return Error::none;
        append(out, end);
        return Error::none;
    }
    // A root exactly at a shared end is found once, from the part it ends.
    if (b.g == 0 && out.count > 0) {
        const State& last = out.state[out.count - 1];
        if (last.T == b.st.T && last.p == b.st.p) return Error::none;
    }
    if (a.g == 0 && out.count > 0) {
        const State& last = out.state[out.count - 1];
        if (last.T == a.st.T && last.p == a.st.p) return Error::none;
    }
    // Without a guess, Newton's step from the end nearer the value, else from the other (refine
    // takes it where it lies inside the bracket, else halves).
    const double lo = std::fmin(a.t, b.t), hi = std::fmax(a.t, b.t);
    if (!(guess > lo && guess < hi)) {
        // In ln p for an entropy along an isotherm (a vapour's falls as R ln p).
        const bool in_log = geometric(path) && path.q == Quantity::s;
        const auto newton = [&](const Point& end) {
            if (!in_log) return end.t - end.g / end.slope;
            const double step = -end.g / (end.slope * end.t);
            return end.t * elementary::exp(std::fmin(std::fmax(step, -50.0), 50.0));
        };
        const Point& near = std::fabs(a.g) <= std::fabs(b.g) ? a : b;
        const Point& far = &near == &a ? b : a;
        guess = newton(near);
        if (!(guess > lo && guess < hi)) guess = newton(far);  // (a turning point's slope is 0)
    }
    IF97_TRY(st, refine(path, side, a, b, guess));
    append(out, st);
    return Error::none;
}

// The slope at an end of a side where it is not finite (at the critical point): that of the
// chord to a point just inside.
Result<double> end_slope(const Path& path, Side side, const Point& end, const Point& other) {
    if (std::isfinite(end.slope)) return end.slope;
    IF97_TRY(inside, evaluate(path, end.t + (other.t - end.t) * 1e-6, side));
    return (inside.g - end.g) / (inside.t - end.t);
}

Error roots_between(const Path& path, Side side, const Point& p0, const Point& p1, double guess, PairStates& out) {
    // Where the quantity can turn, it turns at most once along one side (where alpha_v, or
    // T alpha_v - 1, changes sign, or the saturated vapour's enthalpy has its maximum): the
    // slopes at the ends say whether it does, and the turning point splits the side.
    if (!may_turn(path)) return monotone_root(path, side, p0, p1, guess, out);
    IF97_TRY(slope0, end_slope(path, side, p0, p1));
    IF97_TRY(slope1, end_slope(path, side, p1, p0));
    if (slope0 * slope1 < 0) {
        Point a = p0, b = p1;
        a.slope = slope0;
        b.slope = slope1;
        IF97_TRY(turn, turning_point(path, side, a, b));
        IF97_CHECK(monotone_root(path, side, p0, turn, guess, out));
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
    return {st, t, value_of(st, path.q) - path.x, partial(st, path.q, by, at_constant)};
}

// The quality of the mixture whose quantity q is x, between the saturated values.
double quality_of(Quantity q, double x, const State& l, const State& v) {
    if (q == Quantity::rho) return (1 / x - l.v) / (v.v - l.v);
    const double xl = value_of(l, q), xv = value_of(v, q);
    return (x - xl) / (xv - xl);
}

// Every state of an isobar or isotherm pair, `guess` of the path's variable where one is known
// (NaN: none).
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
    if (side != Side::vapour) IF97_CHECK(one_side(Side::liquid, at_liquid));
    if (side == Side::none) {
        const double xl = value_of(line.liquid, path.q), xv = value_of(line.vapour, path.q);
        const bool inside = (path.x > xl && path.x < xv) || (path.x < xl && path.x > xv);
        if (inside) {
            // Along the dome the saturated ends themselves are the single phases' roots.
            append(out, mixture(line.liquid, line.vapour, quality_of(path.q, path.x, line.liquid, line.vapour)));
        }
    }
    if (side != Side::liquid) IF97_CHECK(one_side(Side::vapour, at_vapour));
    // A root at a saturated state itself is that state, with its quality.
    for (int i = 0; i < out.count; ++i) {
        State& st = out.state[i];
        if (st.T == line.liquid.T && st.p == line.liquid.p && st.rho == line.liquid.rho) st.Q = 0;
        if (st.T == line.vapour.T && st.p == line.vapour.p && st.rho == line.vapour.rho) st.Q = 1;
    }
    return Error::none;
}

// Every state of a saturation pair (h,Q) or (s,Q): along the line from 273.15 K to Tc.
Error line_states(const Path& path, PairStates& out) {
    IF97_TRY(a, evaluate(path, T_minimum, Side::none));
    IF97_TRY(b, evaluate(path, T_critical, Side::none));
    return roots_between(path, Side::none, a, b, nan, out);
}

// A state that is the given pair's, for a value the search found out of range: which end it lies
// beyond says nothing more than that no state in range has it.
Error none_found(const PairStates& out, Quantity q) { return out.count > 0 ? Error::none : out_of_range(q); }

Error check_finite(double x, Quantity q) { return std::isfinite(x) ? Error::none : out_of_range(q); }

Error isobar_pair(double p, double x, Quantity q, Side side, double guess, PairStates& out) {
    if (!(p > 0 && p <= p_maximum)) return Error::pressure_out_of_range;
    IF97_CHECK(check_finite(x, q));
    if (q == Quantity::rho && !(x > 0)) return Error::density_out_of_range;
    if (q == Quantity::v && !(x > 0)) return Error::volume_out_of_range;
    IF97_CHECK(path_states({PathKind::isobar, p, q, x}, side, guess, out));
    return none_found(out, q);
}

// A state of Region 3 from (T, rho) directly, by the Helmholtz equation: where its pressure puts
// (T, p) in Region 3 and the density lies on a stable branch outside the dome (along an isotherm
// the pressure rises with the density there, so it is the isotherm's one state of this density).
// False where it is not such a state.
Result<bool> region3_at(double T, double rho, State& out) {
    // Region 3's densities lie above 113.6 kg/m3 (its lightest states are the vapours on the
    // boundary with Region 2 just above 623.15 K): below 100, no evaluation is needed to say no.
    if (!(T > T_623 && T <= b23_temperature(p_maximum) && rho >= 100)) return false;
    const State st = helmholtz_state_at(T, rho);
    if (!(st.p > 0 && st.p <= p_maximum && st.d_dy[static_cast<int>(Quantity::p)] > 0)) return false;
    IF97_TRY(region, region_Tp(T, st.p));
    if (region != Region::region3) return false;
    Phase phase = st.p >= p_critical ? Phase::supercritical : Phase::vapour;
    if (T < T_critical - band_width && std::fabs(rho - rho_critical_helmholtz) > 40) {
        // Away from the critical point a stable state (d p/d rho > 0) denser than the critical
        // density lies on the liquid branch, a lighter one on the vapour branch, and along each
        // the pressure rises with the density: a liquid clearly above the saturation pressure is
        // denser than the saturated liquid, a vapour clearly below it lighter than the saturated
        // vapour, without the saturated states themselves (the same answer as below).
        IF97_TRY(p_line, saturation_pressure(T));
        const bool liquid_branch = rho > rho_critical_helmholtz;
        if (liquid_branch ? st.p > p_line * (1 + 1e-9) : st.p < p_line * (1 - 1e-9)) {
            out = st;
            out.phase = liquid_branch ? Phase::liquid : Phase::vapour;
            return true;
        }
    }
    if (T < T_critical) {
        IF97_TRY(both, saturated_both(T));
        if (rho <= both.liquid.rho && rho >= both.vapour.rho) return false;
        phase = rho > both.liquid.rho ? Phase::liquid : Phase::vapour;
    } else if (st.p < p_critical) {
        phase = Phase::vapour;
    }
    out = st;
    out.phase = phase;
    return true;
}

// (T, rho) by Newton's method on an isotherm where no Region 3 state has it: along each side of
// the saturation line one equation holds (Region 1 or 2 at or below 623.15 K, 2 or 5 at or above
// 863.15 K; between them the vapour of Region 2 below the boundary with Region 3) and the density
// rises with the pressure, so the state is the only one. Below 623.15 K the saturated states
// decide the side (or give the mixture). Newton's method in p on rho for a liquid, in ln p on
// ln rho for a vapour or gas (exact for an ideal gas), each trial on its side, from the
// saturated state or the ideal gas. False where it does not converge or the density lies beyond
// the side's end (or between 623.15 K and the critical temperature inside the dome): the caller
// searches.
constexpr int density_steps = 24;

Result<bool> isotherm_density(double T, double rho, State& out) {
    double low = p_lowest, high = p_top(T), p = rho * R_specific * T;
    bool liquid = false;
    if (T <= T_623) {
        // The saturated state of the side the density suggests first (its density and slope
        // alone): beyond it, the other is not needed.
        const Side first = rho > rho_critical ? Side::liquid : Side::vapour;
        IF97_TRY(p_line, psat97(T));
        const GibbsDensity near = gibbs_density(first == Side::liquid ? region1 : region2, T, p_line);
        const bool beyond = first == Side::liquid ? rho > near.rho : rho < near.rho;
        if (!beyond) {
            IF97_TRY(first_state, saturated_T(T, p_line, first));
            IF97_TRY(other, saturated_T(T, p_line, first == Side::liquid ? Side::vapour : Side::liquid));
            const State& l = first == Side::liquid ? first_state : other;
            const State& g = first == Side::liquid ? other : first_state;
            if (rho <= l.rho && rho >= g.rho) {
                out = mixture(l, g, rho == l.rho ? 0.0 : rho == g.rho ? 1.0 : quality_of(Quantity::rho, rho, l, g));
                return true;
            }
            return false;  // beyond the other saturated state: the search's
        }
        liquid = first == Side::liquid;
        (liquid ? low : high) = p_line;
        if (liquid) p = p_line + (rho - near.rho) / near.drhodp;
    } else if (T < b23_temperature(p_maximum)) {
        high = b23_pressure(T);
        if (T < T_critical) {
            IF97_TRY(ps, psat97(T));
            high = std::fmin(high, ps);
        }
    }
    bool last = false;
    const Side side = liquid ? Side::liquid : Side::vapour;
    for (int step = 0; step < density_steps; ++step) {
        p = std::fmin(std::fmax(p, low), high);
        // The trial's density and slope; the whole state where the step before was small (the
        // state is likely the last): the same values either way, by the (T,p) state's choice.
        State st;
        if (last) {
            if (state_Tp(T, p, side, st) != Error::none || st.helmholtz) return false;
        } else {
            const Result<Region> region = region_Tp(T, p);
            if (!region.ok() || region.value() == Region::region3) return false;
            const Region r = region.value() == Region::two_phase ? (liquid ? Region::region1 : Region::region2)
                                                                 : region.value();
            const GibbsDensity d = gibbs_density(r == Region::region1 ? region1 : r == Region::region2 ? region2 : region5, T, p);
            st.rho = d.rho;
            st.drhodp_T = d.drhodp;
        }
        const double f = liquid ? st.rho - rho : elementary::log(st.rho / rho);
        const double slope = liquid ? st.drhodp_T : p * st.drhodp_T / st.rho;  // by p, or ln rho by ln p
        const double dy = -f / slope;
        if (!std::isfinite(dy)) return false;
        if (last && std::fabs(st.rho - rho) <= 1e-14 * rho) {
            out = st;
            return true;
        }
        last = std::fabs(liquid ? dy / p : dy) <= 1e-8;
        if ((p == low && dy < 0) || (p == high && dy > 0)) return false;  // beyond the side's end
        p = liquid ? p + dy : p * elementary::exp(std::fmin(std::fmax(dy, -2.0), 2.0));
    }
    return false;
}

// (p,v), (p,rho) and (T,s) in Region 3 straight on the Helmholtz equation: the temperature at
// which p(T, rho) is the given p at the given density (p rises with T at constant density), or the
// density at which s(T, rho) is the given s (s falls as rho rises along an isotherm), by Newton's
// method. Along an isobar v rises with T and along an isotherm s falls with p, through every
// region and across the saturation line, so a stable Region 3 state outside the dome (as
// region3_at finds it) is the pair's only state; false where the root is not one (or does not
// converge): the caller searches.
constexpr int region3_steps = 30;

// The root by Newton's method in T at the density `fixed` (q = p, which rises with T), or in
// ln rho at the temperature `fixed` (q = s, which falls as rho rises), between `low` and `high` of
// that variable from `start`; the trial nearest x once the steps are down to the rounding of the
// Helmholtz terms (which cancel to some 1e-13 of p), where region3_at accepts it.
Result<bool> region3_root(bool in_T, double fixed, Quantity q, double x, double start, double low, double high,
                          State& out) {
    const int at_q = static_cast<int>(q);
    double t = start, best_t = nan, best_f = nan;
    for (int step = 0; step < region3_steps; ++step) {
        const State st = in_T ? helmholtz_state_at(t, fixed) : helmholtz_state_at(fixed, t);
        const double f = value_of(st, q) - x;
        const double slope = in_T ? st.d_dT[at_q] : st.d_dy[at_q] * t;  // by T, or by ln rho
        if (!(in_T ? slope > 0 : slope < 0)) return false;
        if (!(std::fabs(f) >= best_f)) {
            best_t = t;
            best_f = std::fabs(f);
        }
        const double d = -f / slope;
        if (std::fabs(f) <= 2 * eps * std::fabs(x) || std::fabs(d) <= 1e-13 * (in_T ? t : 1.0))
            return in_T ? region3_at(best_t, fixed, out) : region3_at(fixed, best_t, out);
        const double next = std::fmin(
            std::fmax(in_T ? t + std::fmin(std::fmax(d, -50.0), 50.0) : t * elementary::exp(std::fmin(std::fmax(d, -1.0), 1.0)),
                      low),
            high);
        if (next == t) return false;  // held at an end: Region 3 has no such state
        t = next;
    }
    return false;
}

Result<bool> region3_isobar(double p, double rho, State& out) {
    if (!(p > p_623 && p <= p_maximum && rho > 90 && rho < 800)) return false;
    const double T_low = std::nextafter(T_623, T_maximum), T_high = b23_temperature(p);
    IF97_TRY(found, region3_root(true, rho, Quantity::p, p, T_low + (T_high - T_low) / 2, T_low, T_high, out));
    if (found) out.p = p;  // the pressure given (the state's own reproduces it within its rounding)
    return found;
}

Result<bool> region3_isotherm(double T, double s, State& out) {
    if (!(T > T_623 && T <= b23_temperature(p_maximum))) return false;
    return region3_root(false, T, Quantity::s, s, rho_critical, 50, 800, out);
}

// One root on one side of the line by Newton's method from its saturated state `start`, along an
// isotherm at T (in p, or ln p where `in_log`) or an isobar at p (in T), the quantity's slope of
// the sign `sign` all along (0: any but 0), between `low` and `high` of the path's variable.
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

Result<bool> side_root(const SideRoot& r, const State& start, State& out) {
    const bool isotherm = r.kind == PathKind::isotherm;
    const int at_q = static_cast<int>(r.q);
    double t = isotherm ? start.p : start.T;
    State st = start;
    bool last = false;
    for (int step = 0; step < density_steps; ++step) {
        if (step > 0) {
            const Error e = isotherm ? state_Tp(r.fixed, t, r.side, st) : state_Tp(t, r.fixed, r.side, st);
            if (e != Error::none || st.helmholtz) return false;
        }
        const double f = value_of(st, r.q) - r.x;
        const double slope = isotherm ? st.d_dy[at_q] : st.d_dT[at_q];
        // Off the monotone part of the side (past a turning point) the search decides.
        if (!(r.sign > 0 ? slope > 0 : r.sign < 0 ? slope < 0 : slope != 0)) return false;
        const double dy = r.in_log ? -f / (slope * t) : -f / slope;
        if (!std::isfinite(dy)) return false;
        // Converged: after a small step, the value reproduced within 2 eps of itself, or the next
        // step within an ulp of the variable (the value's conditioning then bounds it).
        const double relative = r.in_log ? dy : dy / t;
        if (last && (std::fabs(f) <= 2 * eps * std::fabs(r.x) || std::fabs(relative) <= eps)) {
            if (t == r.low || t == r.high) return false;  // a root at the side's end: the search's
            out = st;
            return true;
        }
        last = std::fabs(relative) <= 1e-9;
        if ((t == r.low && dy < 0) || (t == r.high && dy > 0)) return false;  // beyond the side
        t = r.in_log ? t * elementary::exp(std::fmin(std::fmax(dy, -2.0), 2.0)) : t + dy;
        t = std::fmin(std::fmax(t, r.low), r.high);
    }
    return false;
}

// (T,h) and (T,s) up to 623.15 K, where the saturated states at T decide which states there are:
// along an isotherm a vapour's h and s fall as p rises; so does a liquid's s above 280 K (below
// it, near the density maximum, it can rise), while a liquid's h rises where T alpha_v < 1 and
// falls where it exceeds 1 (it turns at most once along the side: its slopes at psat and at
// 100 MPa tell whether it does). Each root by Newton's method on its side, from its saturated
// state: in p for a liquid, in ln p for a vapour. The states, in the search's order (the liquid,
// the mixture, the vapour), where the slopes prove the list complete; false where they do not
// (or a root does not converge): the caller searches.
Result<bool> isotherm_by_newton(double T, double x, Quantity q, PairStates& out) {
    if (!(T >= T_minimum && T <= T_623) || (q == Quantity::s && T < 280)) return false;
    IF97_TRY(both, saturated_both(T));
    const State& l = both.liquid;
    const State& v = both.vapour;
    const double xl = value_of(l, q), xv = value_of(v, q);
    // A value at a saturated state (or an end of a side) within its rounding is that state: the
    // search's, with its quality.
    const auto at = [&](double end) { return std::fabs(x - end) <= 4 * eps * std::fabs(x); };
    if (at(xl) || at(xv)) return false;
    State st;
    if (x > xv) {
        // A vapour (no liquid's h or s reaches the saturated vapour's below 623.15 K).
        IF97_TRY(found, side_root({PathKind::isotherm, T, q, x, Side::vapour, -1, true, p_lowest, v.p}, v, st));
        if (!found) return false;
        append(out, st);
        return true;
    }
    bool liquid_root = false;
    if (q == Quantity::s) {
        liquid_root = x < xl;
    } else {
        // Above 280 K (alpha_v > 0) a liquid's h rises with p by at most v dp, v at most v':
        // above h' + v' (100 MPa - psat) no liquid has it, and a mixture's is the only state.
        const double p_high = p_top(T);
        if (T >= 280 && x > xl && x < xv && x > xl + l.v * (p_high - l.p)) {
            append(out, mixture(l, v, quality_of(q, x, l, v)));
            return true;
        }
        // The liquid's h runs from h' at psat to h at 100 MPa, monotone where the slopes there
        // agree; with a minimum between, no liquid reaches above both ends; with a maximum, the
        // search's.
        IF97_TRY(top, state_Tp(T, p_high, Side::liquid));
        const int at_h = static_cast<int>(Quantity::h);
        const double slope_line = l.d_dy[at_h], slope_top = top.d_dy[at_h];
        if (at(top.h)) return false;
        if (slope_line * slope_top > 0)
            liquid_root = (x - xl) * (x - top.h) < 0;
        else if (!(slope_line < 0 && slope_top > 0 && x > std::fmax(xl, top.h)))
            return false;
    }
    if (liquid_root) {
        IF97_TRY(found, side_root({PathKind::isotherm, T, q, x, Side::liquid, q == Quantity::s ? -1 : 0, false, l.p, p_top(T)},
                                  l, st));
        if (!found) return false;
        append(out, st);
    }
    if (x > xl && x < xv) append(out, mixture(l, v, quality_of(q, x, l, v)));
    if (out.count == 0) return false;  // below every state: the search says which value is out of range
    return true;
}

// (p,v) and (p,rho) below 16.53 MPa, where the saturated states at p decide which states there
// are: along an isobar a vapour's volume rises with T, a liquid's falls from 273.15 K to its
// density maximum near 4 °C and rises from there to the saturated liquid's. So a volume above the
// saturated vapour's is a vapour's alone; one between the saturated states' (and above the
// liquid's at 273.15 K) the mixture's alone; one below the saturated liquid's and above that at
// 273.15 K the one liquid's on the rising part. Each root by Newton's method in T from its
// saturated state; false elsewhere (two liquids, none, or no convergence): the caller searches.
Result<bool> isobar_by_newton(double p, double x, Quantity q, PairStates& out) {
    if (!(p >= p_minimum && p < p_623)) return false;
    IF97_TRY(T_s, Tsat97(p));
    IF97_TRY(l, saturated_p(p, T_s, Side::liquid));
    IF97_TRY(g, saturated_p(p, T_s, Side::vapour));
    const double volume = q == Quantity::v ? x : 1 / x;
    const auto at = [&](double end) { return std::fabs(volume - end) <= 4 * eps * volume; };
    if (at(l.v) || at(g.v)) return false;  // a saturated state within its rounding: the search's
    const int sign = q == Quantity::v ? +1 : -1;  // of the slope in T, v's or rho's
    State st;
    if (volume > g.v) {
        IF97_TRY(found, side_root({PathKind::isobar, p, q, x, Side::vapour, sign, false, g.T, T_top(p)}, g, st));
        if (!found) return false;
        append(out, st);
        return true;
    }
    IF97_TRY(coldest, state_Tp_held(T_minimum, p, Side::liquid));
    if (!(volume > coldest.v) || at(coldest.v)) return false;
    if (volume > l.v) {
        append(out, mixture(l, g, quality_of(q, x, l, g)));
        return true;
    }
    IF97_TRY(found, side_root({PathKind::isobar, p, q, x, Side::liquid, sign, false, T_minimum, l.T}, l, st));
    if (!found) return false;
    append(out, st);
    return true;
}

Error isotherm_pair(double T, double x, Quantity q, Side side, PairStates& out) {
    if (!(T >= T_minimum && T <= T_region5_maximum)) return Error::temperature_out_of_range;
    IF97_CHECK(check_finite(x, q));
    // A volume is sought as its density, which rises almost linearly with p along an isotherm of
    // the vapour (Newton's method on v ~ 1/p would crawl).
    if (q == Quantity::v && x > 0) {
        const Error e = isotherm_pair(T, 1 / x, Quantity::rho, side, out);
        return e == Error::density_out_of_range ? Error::volume_out_of_range : e;
    }
    if (q == Quantity::rho && !(x > 0)) return Error::density_out_of_range;
    if (q == Quantity::v && !(x > 0)) return Error::volume_out_of_range;
    if (q == Quantity::rho || q == Quantity::v) {
        State st;
        IF97_TRY(direct, region3_at(T, q == Quantity::rho ? x : 1 / x, st));
        if (direct) {
            const bool liquid_side = st.phase == Phase::liquid || st.phase == Phase::supercritical;
            if (side == Side::none || (side == Side::liquid) == liquid_side) append(out, st);
            return none_found(out, q);
        }
        if (q == Quantity::rho && side == Side::none) {
            IF97_TRY(found, isotherm_density(T, x, st));
            if (found) {
                append(out, st);
                return Error::none;
            }
        }
    }
    if (side == Side::none && (q == Quantity::h || q == Quantity::s)) {
        IF97_TRY(found, isotherm_by_newton(T, x, q, out));
        if (found) return Error::none;
        out.count = 0;
        if (q == Quantity::s) {
            State st;
            IF97_TRY(direct, region3_isotherm(T, x, st));
            if (direct) {
                append(out, st);
                return Error::none;
            }
        }
    }
    IF97_CHECK(path_states({PathKind::isotherm, T, q, x}, side, nan, out));
    return none_found(out, q);
}

Error line_pair(double x, double Q, Quantity q, PairStates& out) {
    IF97_CHECK(check_finite(x, q));
    if (!(Q >= 0 && Q <= 1)) return Error::quality_out_of_range;
    IF97_CHECK(line_states({PathKind::saturation, Q, q, x}, out));
    return none_found(out, q);
}

// ---- From a guess: Newton's method in the equation's own variables ----

// Whether a backward temperature T at pressure p lies clearly off the saturation line (0.1 K,
// four times the backward equations' largest error): then the state is a single phase for certain,
// and the search for the exact saturated states can be skipped. T_saturation is Tsat97(p) where
// the caller has it, else NaN.
bool off_the_line(double p, double T, double T_saturation) {
    if (!(p >= p_minimum && p < p_critical)) return true;
    if (!std::isnan(T_saturation)) return std::fabs(T - T_saturation) > 0.1;
    const Result<double> T_s = Tsat97(p);
    return T_s.ok() && std::fabs(T - T_s.value()) > 0.1;
}

// The derivatives of quantity q by the equation's variables: (T, p) of a Gibbs state, (T, rho) of
// a Helmholtz state.
double by_T(const State& st, Quantity q) { return st.d_dT[static_cast<int>(q)]; }
double by_y(const State& st, Quantity q) { return st.d_dy[static_cast<int>(q)]; }

constexpr int newton_steps = 12;

// The single-phase state whose qa and qb are a and b, by Newton's method from (T0, p0): in (T, p)
// with each trial state the (T,p) choice's own (so that a state across the saturation line is
// the other phase's, never a metastable one), in (T, rho) by the Helmholtz equation once a trial
// lies in Region 3. Accepted where it converges, in Region 3 on the side of the saturation line
// `side` names (none above the critical temperature): the only state of water there with a and b
// (the caller's pairs have one state on each side). False where it does not converge: the caller
// searches.
Result<bool> from_guess(Quantity qa, double a, Quantity qb, double b, double T0, double p0, Side side, State& out) {
    if (!(T0 >= T_minimum && T0 <= T_region5_maximum && p0 > 0 && p0 <= p_maximum)) return false;
    double T = T0, p = p0, rho = 0;
    bool helmholtz = false;
    // A guess in Region 3 starts from the backward volume's density, by the Helmholtz equation.
    const Result<Region> start = region_Tp(T0, p0);
    if (start.ok() && start.value() == Region::region3) {
        const Result<double> guess = region3_backward_density(T0, p0, side);
        if (guess.ok()) {
            helmholtz = true;
            rho = guess.value();
        }
    }
    // The step before's variables, for a cycle of two at the rounding.
    double before_T = 0, before_y = 0, before_score = 0;
    bool have_before = false;
    for (int step = 0; step < newton_steps; ++step) {
        State st;
        if (!helmholtz) {
            if (state_Tp(T, p, Side::none, st) != Error::none) return false;
            if (st.helmholtz) {
                helmholtz = true;
                rho = st.rho;
            }
        } else {
            if (!(rho > 0 && T > T_623 && T <= T_maximum)) return false;
            st = helmholtz_state_at(T, rho);
        }
        const double fa = value_of(st, qa) - a, fb = value_of(st, qb) - b;
        const bool converged = std::fabs(fa) <= 4 * eps * std::fabs(a) && std::fabs(fb) <= 4 * eps * std::fabs(b);
        // The Newton step in (T, y): J (dT, dy) = -(fa, fb).
        const double j11 = by_T(st, qa), j12 = by_y(st, qa), j21 = by_T(st, qb), j22 = by_y(st, qb);
        const double det = j11 * j22 - j12 * j21;
        if (!(std::isfinite(det) && det != 0)) return false;
        const double dT = -(fa * j22 - fb * j12) / det, dy = -(j11 * fb - j21 * fa) / det;
        const double y = helmholtz ? rho : p;
        // Settled: the steps are down to the rounding of the equation's sums (in Region 3 hundreds
        // of ulps of p where the Helmholtz terms cancel; the pressure of a liquid's (h,s) wanders
        // by some 1e-12 of itself, as its h and s fix it only that well), the values reproduced
        // to 1e-12.
        const double floor = helmholtz ? 1e-12 : 2 * eps;
        const double floor_y = helmholtz ? 1e-12 : 1e-11;
        const bool reproduced = std::fabs(fa) <= 1e-12 * std::fabs(a) + 1e-12 && std::fabs(fb) <= 1e-12 * std::fabs(b) + 1e-12;
        const bool settled = std::fabs(dT) <= floor * T && std::fabs(dy) <= floor_y * std::fabs(y) && reproduced;
        // A cycle: the step leads back to the state before, both at the rounding of the sums (the
        // root between two neighbouring temperatures whose values straddle it by more than an
        // ulp): the one of the two nearer the given values.
        const double score = std::fabs(fa) / (std::fabs(a) + 1) + std::fabs(fb) / (std::fabs(b) + 1);
        const double y_next = qa == Quantity::p ? p : y + dy;
        const bool cycle = reproduced && have_before && T + dT == before_T && y_next == before_y;
        if (cycle && before_score < score) {
            // The state before once more (the same operations, the same bits).
            if (!helmholtz) {
                if (state_Tp(before_T, before_y, Side::none, st) != Error::none) return false;
            } else {
                st = helmholtz_state_at(before_T, before_y);
            }
        }
        if (converged || settled || cycle) {
            if (helmholtz) {
                // The stable side of the line: a liquid at or above the saturation pressure, a
                // vapour at or below it; and in Region 3 by the (T,p) choice.
                const Result<Region> region = region_Tp(st.T, st.p);
                if (!region.ok() || region.value() != Region::region3 || !(st.d_dy[static_cast<int>(Quantity::p)] > 0))
                    return false;
                if (st.T < T_critical) {
                    // Above the critical pressure (no side named) a state below Tc is a liquid.
                    const Result<double> p_line = saturation_pressure(st.T);
                    const Side on = side == Side::none ? Side::liquid : side;
                    if (!p_line.ok()) return false;
                    if (on == Side::liquid ? st.p < p_line.value() : st.p > p_line.value()) return false;
                    st.phase = on == Side::liquid ? Phase::liquid : Phase::vapour;
                } else {
                    st.phase = st.p >= p_critical ? Phase::supercritical : Phase::vapour;
                }
            }
            out = st;
            if (qa == Quantity::p) out.p = a;  // the pressure given (the state's own reproduces it)
            return true;
        }
        // Steps far from the guess are the general search's (a guess on the wrong side of a
        // boundary, a state across the line).
        if (!(std::fabs(dT) < 50 && std::fabs(dy) < 0.5 * std::fabs(y))) return false;
        before_T = T;
        before_y = y;
        before_score = score;
        have_before = true;
        T += dT;
        if (helmholtz)
            rho += dy;
        else
            p += dy;
        if (qa == Quantity::p) p = a;  // a given pressure stays exact
    }
    return false;
}

// ---- (h,s) along the isentrope and (u,v) along the isochore ----

// A state on a path of solves, or where there is none at t, on which side of t the path goes on:
// +1 above, -1 below.
struct Along {
    Result<State> state;
    int onwards;
};

// The state on the isentrope s at pressure p (the first of (p,s)). Where none: an entropy below
// that of the isobar's coldest state needs a higher pressure (s falls with p at 273.15 K but in
// the liquid below 4 °C), one above its hottest a lower one.
Along on_isentrope(double p, double s) {
    PairStates states;
    const Error e = path_states({PathKind::isobar, p, Quantity::s, s}, Side::none, nan, states);
    if (e != Error::none) return {e, -1};
    if (states.count > 0) return {states.state[0], 0};
    const Result<State> coldest = state_Tp_held(T_minimum, p, p < p_minimum ? Side::vapour : Side::liquid);
    return {Error::entropy_out_of_range, coldest.ok() && s < coldest.value().s ? +1 : -1};
}

// The state on the isochore v at temperature T (the first of (T,v)). Where none: a volume below
// that at 100 MPa needs a lower temperature, one above that at the lowest pressure a higher one.
Along on_isochore(double T, double v) {
    State direct;
    const Result<bool> r3 = region3_at(T, 1 / v, direct);
    if (r3.ok() && r3.value()) return {direct, 0};
    PairStates states;
    const Error e = path_states({PathKind::isotherm, T, Quantity::v, v}, Side::none, nan, states);
    if (e != Error::none) return {e, -1};
    if (states.count > 0) return {states.state[0], 0};
    const Result<State> densest = state_Tp_held(T, p_top(T), Side::none);
    return {Error::volume_out_of_range, densest.ok() && v < densest.value().v ? -1 : +1};
}

// The root in t of a quantity that rises with t along a path whose every state is itself a
// solve (`at(t)`), from a bracket [lo, hi] and a guess: Newton's method on `slope_of(state)`,
// bisection (geometric for a pressure) where a step would leave the bracket or where the path has
// no state (then by the side it goes on).
template <typename At, typename Slope>
Result<State> rising_root(At at, Slope slope_of, Quantity q, double x, double lo, double hi, double guess, bool log_scale,
                          Error no_path) {
    const auto mid = [&](double a, double b) {
        return log_scale && a > 0 && b > 4 * a ? std::sqrt(a * b) : a + (b - a) / 2;
    };
    double t = guess > lo && guess < hi ? guess : mid(lo, hi);
    bool have_best = false;
    State best;
    double best_g = 0;
    double previous_g = HUGE_VAL;
    for (int step = 0; step < refinement_steps; ++step) {
        const Along along = at(t);
        double next;
        if (!along.state.ok()) {
            if (along.onwards > 0)
                lo = t;
            else
                hi = t;
            next = mid(lo, hi);
        } else {
            const State& st = along.state.value();
            const double g = value_of(st, q) - x;
            if (!have_best || std::fabs(g) < std::fabs(best_g)) {
                best = st;
                best_g = g;
                have_best = true;
            }
            if (std::fabs(g) <= 4 * eps * std::fabs(x)) return st;
            if (g < 0)
                lo = t;
            else
                hi = t;
            next = t - g / slope_of(st);
            const bool stalled = std::fabs(g) > previous_g / 2;
            previous_g = std::fabs(g);
            if (stalled || !(next > lo && next < hi)) next = mid(lo, hi);
        }
        if (!(hi - lo > 2 * eps * std::fabs(hi)) || std::fabs(next - t) <= eps * std::fabs(t)) {
            // The bracket is one ulp wide: the best state met, if it is the pair's, or where the
            // path steps over the value at a boundary between regions (whose equations differ
            // there by up to the formulation's consistency, 0.2 kJ/kg in h) the nearest state;
            // no state of the path at all: its own value is out of range.
            if (have_best && std::fabs(best_g) <= 1e-4 * (std::fabs(x) + 1e3)) return best;
            return have_best ? out_of_range(q) : no_path;
        }
        t = next;
    }
    return Error::no_convergence;
}

// A wet state of a pair (x, y) with x = u, y = v or x = h, y = s: at a temperature T of the
// saturation line the mixture of y has the quality Q = (y - y')/(y'' - y') and x' + Q (x'' - x'),
// which rises with T along the line while y lies inside the dome (at constant v, (d u/d T)_v, the
// mixture's cv, is positive; at constant s, dh = v dp with p rising along the line). The root by
// Newton's method (the slope along the line by Clapeyron's dp/dT) in a bracket from 273.15 K,
// false position with the Illinois rule where a step would leave it, halving where a trial lies
// outside the dome (beyond where the path leaves it the state is single-phase). False where
// there is none: the caller searches.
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
    // Its slope in T along the line (Clapeyron's dp/dT), the quality moving with y' and y''.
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

// Where along the saturation line a mixture has the given h (qx, with y = s) or u (with y = v),
// by the series of wet_start.inc: the root of a(T) + s r(T) - h, or of ln w(T) - ln((u - u'(T)) /
// (v - v'(T))), each rising with T up to the root and beyond it while y exceeds the liquid's, by
// Newton's method kept in a bracket that each trial narrows (a trial of positive value, or of a
// slope not positive, or with u or v not above the liquid's, lies above the root; one of negative
// value below), halving where a step leaves it. A start for the exact root; NaN where the root
// lies outside the series' range or the steps do not settle.
double wet_start(Quantity qx, double x, double y) {
    constexpr double low = wet_start_T_low, high = wet_start_T_high;
    const bool hs = qx == Quantity::h;
    double lo = low, hi = high, T = 400;
    for (int step = 0; step < 16; ++step) {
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
        if (f < 0 && slope > 0)
            lo = T;
        else
            hi = T;
        // Newton's step where it lies inside the bracket (settled: the root), else halving (a
        // bracket halved to nothing holds no root: the maximum of a value that stays negative).
        double next = slope > 0 ? T - f / slope : nan;
        if (std::fabs(next - T) <= 1e-10 * T) return next > low && next < high ? next : nan;
        if (!(next > lo && next < hi)) {
            next = lo + (hi - lo) / 2;
            if (hi - lo <= 1e-10 * T) return nan;
        }
        T = next;
    }
    return nan;
}

// Whether the series place the mixture of (u, v) clearly inside the dome at T (wet_start's):
// v between v'(T) and v''(T), 1e-7 of itself from each (far beyond the series' error).
bool clearly_wet(double T, double v) {
    if (std::isnan(T)) return false;
    const double t = series_variable(T);
    const double v_l = chebyshev_sum(wet_start_v_liquid, t), v_g = elementary::exp(chebyshev_sum(wet_start_ln_v_vapour, t));
    return v > v_l * (1 + 1e-7) && v < v_g * (1 - 1e-7);
}

// The mixture along the saturation line whose qy is y and qx is x, by Newton's method in T from
// first_T (the series' start, or the caller's guess), in a bracket from 273.15 K to Tc.
Result<bool> wet_root(Quantity qx, double x, Quantity qy, double y, double first_T, State& out) {
    // The bracket's lower end, 273.15 K, is tried only where a step needs it (g_lo NaN till then).
    FalsePosition bracket{T_minimum, T_critical, nan, nan};  // g_hi NaN: hi lies outside the dome
    WetTrial best;
    best.inside = false;
    best.excess = nan;
    double last_T = nan, last_g = nan, last_slope = nan;
    // The rounding of x (and of x' and x'' with it), and the excess a converged trial reaches.
    const double rounding = 16 * eps * (std::fabs(x) + 1e3), tolerance = 2 * eps * (std::fabs(x) + 1e3);
    for (int step = 0; step < refinement_steps; ++step) {
        // The first trial where one is given; then Newton's step from the last trial, else false
        // position, else halving.
        double T = step == 0 && first_T > bracket.lo && first_T < bracket.hi ? first_T : last_T - last_g / last_slope;
        if (!(T > bracket.lo && T < bracket.hi) || !std::isfinite(T)) {
            if (std::isnan(bracket.g_lo)) {
                IF97_TRY(at_lo, wet_trial(qx, x, qy, y, T_minimum));
                if (!at_lo.inside || !(at_lo.excess < 0)) return false;
                bracket.g_lo = at_lo.excess;
                if (!best.inside || std::fabs(at_lo.excess) < std::fabs(best.excess)) best = at_lo;
                if (std::isnan(last_T)) {
                    last_T = T_minimum;
                    last_g = at_lo.excess;
                    last_slope = at_lo.slope;
                    T = last_T - last_g / last_slope;
                }
            }
            if (!(T > bracket.lo && T < bracket.hi) || !std::isfinite(T)) T = bracket.point();
        }
        const double lo = bracket.lo, hi = bracket.hi;
        if (!(T > lo && T < hi)) T = lo + (hi - lo) / 2;
        if (!(T > lo && T < hi)) break;  // the bracket one ulp wide
        IF97_TRY(w, wet_trial(qx, x, qy, y, T));
        last_T = T;
        last_g = w.excess;
        last_slope = w.slope;
        if (w.inside && (!best.inside || std::fabs(w.excess) < std::fabs(best.excess))) best = w;
        // Converged: x within 2 eps, or Newton's next step below an ulp of T.
        if (w.inside && (std::fabs(w.excess) <= tolerance || std::fabs(w.excess / w.slope) <= eps * T)) break;
        if (!w.inside || w.excess > 0)
            bracket.new_hi(T, w.inside ? w.excess : nan);
        else
            bracket.new_lo(T, w.excess);
    }
    // The best trial, where it is a root (not where the path leaves the dome, whose excess lies
    // far above the rounding).
    if (!(std::fabs(best.excess) <= 1e-9 * (std::fabs(x) + 1e3))) return false;
    // The root's temperature is fixed only to the rounding of x' and x'' (some 1e-14 of T; far
    // less well where the excess hardly changes with T: a (u,v) near the saturated vapour, whose
    // u'' is nearly flat along the line, an (h,s) near the saturated liquid, where h'' - h' =
    // T (s'' - s') makes the slope vanish), and y' and y'' with it: a y within that of y' or y''
    // is the saturated phase's.
    const double T_spread = std::fmax(64 * eps * best.liquid.T, 4 * rounding / std::fabs(best.slope));
    const double yl = value_of(best.liquid, qy), yg = value_of(best.vapour, qy);
    const double Q = yg - y <= 1e-13 * std::fabs(y) + T_spread * std::fabs(best.yg_T)   ? 1.0
                     : y - yl <= 1e-13 * std::fabs(y) + T_spread * std::fabs(best.yl_T) ? 0.0
                                                                                        : best.Q;
    out = mixture(best.liquid, best.vapour, Q);
    return true;
}

Error hs_pair(double h, double s, PairStates& out) {
    IF97_CHECK(check_finite(s, Quantity::s));
    IF97_CHECK(check_finite(h, Quantity::h));
    // The backward p(h,s) where it answers, a start; a single phase straight from the backward
    // T(p,h) at that pressure; where that names a wet state, its temperature starts the wet root.
    const Result<double> backward = Backwards::backward_hs(Backwards::HSOutput::pressure, h, s);
    const double guess = backward.ok() ? backward.value() : nan;
    double wet_hint = nan;
    if (backward.ok()) {
        const Result<Backwards::BackwardTemperature> T_back =
            Backwards::backward_T_and_region(guess, h, InputKind::enthalpy);
        if (T_back.ok() && T_back.value().choice.region == Region::two_phase) wet_hint = T_back.value().T;
        if (T_back.ok() && T_back.value().choice.region != Region::two_phase && off_the_line(guess, T_back.value().T, T_back.value().choice.T_saturation)) {
            State st;
            IF97_TRY(found, from_guess(Quantity::h, h, Quantity::s, s, T_back.value().T, guess, T_back.value().choice.side, st));
            if (found) {
                append(out, st);
                return Error::none;
            }
        }
    }
    // A wet state straight along the saturation line, from the series' start where it has one
    // (within some 1e-7 K of the root below 623.15 K).
    State wet;
    const double series_T = wet_start(Quantity::h, h, s);
    IF97_TRY(found_wet, wet_root(Quantity::h, h, Quantity::s, s, std::isnan(series_T) ? wet_hint : series_T, wet));
    if (found_wet) {
        append(out, wet);
        return Error::none;
    }
    // (d h/d p)_s = v, for the mixture too.
    IF97_TRY(st, rising_root([&](double p) { return on_isentrope(p, s); }, [](const State& x) { return x.v; }, Quantity::h,
                             h, p_lowest, p_maximum, guess, true, Error::entropy_out_of_range));
    append(out, st);
    return Error::none;
}

// A single-phase state of (u, v) by Newton's method, without the search along the isochores.
// Region 3's equation has the density as its variable: there the density is the given one and
// Newton's method in T alone (on u, whose slope is cv) finds the state, which region3_at
// accepts where it is one of Region 3 (outside the dome, on a stable branch).
constexpr int uv_steps = 24;
// A liquid's volume is close to linear in ln(p + B) (Tait's equation), B about 300 MPa.
constexpr double tait_B = 300e6;

Result<bool> uv_region3(double u, double v, double T, State& out) {
    const double rho = 1 / v;
    bool last = false;
    const double T_low = std::nextafter(T_623, HUGE_VAL), T_high = b23_temperature(p_maximum);
    for (int step = 0; step < uv_steps; ++step) {
        if (!(T >= T_low && T <= T_high)) return false;
        const State st = helmholtz_state_at(T, rho);
        const double fu = st.u - u, dT = -fu / st.cv;
        if (!std::isfinite(dT)) return false;
        if (last && std::fabs(fu) <= 1e-12 * (std::fabs(u) + 1e6)) return region3_at(T, rho, out);
        last = std::fabs(dT) <= 1e-8 * T;
        // Steps within Region 3's temperatures, at most 50 K; none from an end beyond it.
        if ((T == T_low && dT < 0) || (T == T_high && dT > 0)) return false;
        T = std::fmin(std::fmax(T + std::fmin(std::fmax(dT, -50.0), 50.0), T_low), T_high);
    }
    return false;
}

// Elsewhere Newton's method over the (T,p) states from a first trial (T, p): bounded steps until
// they converge; a trial in Region 3 hands over to uv_region3 once (where that finds no Region 3
// state, the steps go on). A volume above the critical one steps in (T, ln p) on (u, ln v), at
// most 100 K and a factor e in p; one below it in (T, ln(p + B)) on (u, v), at most 100 K and a
// factor e in p + B; each trial on the side of the saturation line the volume's phase lies on (a
// liquid's above the saturation pressure, a vapour's below it). False where that does not converge; `at_line` where
// the trials were held at the saturation line three times running (a wet state, most likely: no
// single phase has its u and v).
Result<bool> uv_newton(double u, double v, double T, double p, State& out, double& at_line) {
    const bool liquid_like = v < 1 / rho_critical;
    T = std::fmin(std::fmax(T, T_minimum), T_region5_maximum);
    bool tried_region3 = false, last = false;
    int on_line = 0;
    at_line = nan;
    for (int step = 0; step < uv_steps; ++step) {
        double low = p_lowest, high = p_top(T);
        if (T < T_critical) {
            const Result<double> ps = psat97(T);
            if (ps.ok()) {
                if (liquid_like)
                    low = ps.value() * (1 + 1e-9);
                else
                    high = ps.value() * (1 - 1e-9);
            }
        }
        const double wanted = p;
        p = std::fmin(std::fmax(p, low), high);
        // Held at the saturation line three times running: most likely a wet state.
        const bool held = p != wanted && (liquid_like ? p == low : p == high) && T < T_critical;
        on_line = held ? on_line + 1 : 0;
        if (on_line == 3) {
            at_line = T;
            return false;
        }
        State st;
        if (state_Tp(T, p, Side::none, st) != Error::none) return false;
        if (st.helmholtz && !tried_region3) {
            tried_region3 = true;
            IF97_TRY(found, uv_region3(u, v, T, out));
            if (found) return true;
        }
        // J (dT, dy) = -(u - u_given, v - v_given), y = ln(p + B) for a liquid, else y = ln p
        // with ln(v / v_given); the derivatives in (T, p) of the trial's equation, Gibbs or Helmholtz.
        const double u_T = partial(st, Quantity::u, Quantity::T, Quantity::p);
        const double u_p = partial(st, Quantity::u, Quantity::p, Quantity::T);
        const double v_T = partial(st, Quantity::v, Quantity::T, Quantity::p);
        const double v_p = partial(st, Quantity::v, Quantity::p, Quantity::T);
        const double fu = st.u - u, fv = liquid_like ? st.v - v : elementary::log(st.v / v);
        const double dp_dy = liquid_like ? p + tait_B : p;
        const double j11 = u_T, j12 = dp_dy * u_p;
        const double j21 = liquid_like ? v_T : v_T / st.v, j22 = liquid_like ? dp_dy * v_p : p * v_p / st.v;
        const double det = j11 * j22 - j12 * j21;
        if (!(std::isfinite(det) && det != 0)) return false;
        const double dT = -(fu * j22 - fv * j12) / det, dy = -(j11 * fv - j21 * fu) / det;
        if (!(std::isfinite(dT) && std::isfinite(dy))) return false;
        // Converged: the state after a step of less than 1e-8 (whose own error is of the order of
        // its square), u and v reproduced to the rounding of the sums.
        if (last && !st.helmholtz && std::fabs(fu) <= 1e-12 * (std::fabs(u) + 1e6) &&
            std::fabs(liquid_like ? fv / v : fv) <= 1e-14) {
            out = st;
            return out.p >= p_lowest;
        }
        last = std::fabs(dT) <= 1e-8 * T && std::fabs(dy) <= 1e-8;
        // Held at an end of the range by a step beyond it: no state of this start.
        if ((T == T_minimum && dT < 0) || (T == T_region5_maximum && dT > 0)) return false;
        T = std::fmin(std::fmax(T + std::fmin(std::fmax(dT, -100.0), 100.0), T_minimum), T_region5_maximum);
        const double factor = elementary::exp(std::fmin(std::fmax(dy, -1.0), 1.0));
        p = liquid_like ? (p + tait_B) * factor - tait_B : p * factor;
    }
    return false;
}

// The state of (u, v) without the search: Newton's method from a rough first trial (a volume
// above the critical one an ideal gas, u rising about 1.5 kJ/(kg K) from 2375 kJ/kg at the triple
// point; below it a liquid at 20 MPa, u about 4.2 kJ/(kg K) from 0); a wet state where that ends
// held at the saturation line; then, for a volume below 0.05 m3/kg, Newton's method from a start
// in the critical region, for the dense vapours the rough trial misses (a vapour near the
// critical point has far less u than an ideal gas); then a wet state. False where none is found.
Result<bool> uv_by_newton(double u, double v, State& out) {
    const bool liquid_like = v < 1 / rho_critical;
    const double T = liquid_like ? 273.16 + u / 4200 : 273.16 + (u - 2.375e6) / 1500;
    double at_line = nan;
    bool wet_tried = false;
    // A dense state (a liquid-like one above about 600 K, a vapour-like one denser than Region 2's
    // vapours at the boundary with Region 3, 110 kg/m3) is most likely one of Region 3.
    if (liquid_like ? T > T_623 - 20 : v < 1 / 110.0) {
        IF97_TRY(dense, uv_region3(u, v, std::fmin(std::fmax(liquid_like ? T : 700, T_623 + 1), 860.0), out));
        if (dense) return true;
    }
    // The series' start along the saturation line, computed where a wet root is tried.
    double series_T = nan;
    bool series_computed = false;
    const auto series = [&] {
        if (!series_computed) series_T = wet_start(Quantity::u, u, v);
        series_computed = true;
        return series_T;
    };
    // A state the series place clearly inside the dome is wet: the root along the line first
    // (the single-phase steps would only be held at the line). Only where it can be: a volume
    // above every liquid's below 623.15 K and an energy below the saturated vapours' largest.
    if (v > 2e-3 && u < 2.605e6 && clearly_wet(series(), v)) {
        IF97_TRY(wet, wet_root(Quantity::u, u, Quantity::v, v, series_T, out));
        if (wet) return true;
    }
    IF97_TRY(first, uv_newton(u, v, T, liquid_like ? 20e6 : R_specific * std::fmax(T, T_minimum) / v, out, at_line));
    if (first) return true;
    if (!std::isnan(at_line)) {
        wet_tried = true;
        IF97_TRY(wet, wet_root(Quantity::u, u, Quantity::v, v, std::isnan(series()) ? at_line : series_T, out));
        if (wet) return true;
    }
    if (v < 0.05) {  // a vapour of Region 2 dense enough for its u to lie far below an ideal gas's
        IF97_TRY(second, uv_newton(u, v, 700, std::fmin(0.6 * R_specific * 700 / v, p_maximum), out, at_line));
        if (second) return true;
    }
    if (wet_tried) return false;
    return wet_root(Quantity::u, u, Quantity::v, v, series(), out);
}

Error uv_pair(double u, double v, Quantity given, PairStates& out) {
    IF97_CHECK(check_finite(u, Quantity::u));
    if (!(v > 0 && std::isfinite(v))) return given == Quantity::rho ? Error::density_out_of_range : Error::volume_out_of_range;
    State single;
    IF97_TRY(found, uv_by_newton(u, v, single));
    if (found) {
        append(out, single);
        return Error::none;
    }
    // (d u/d T)_v = cv, for the mixture its own: the slope of the mixture's u at constant v.
    const auto slope = [](const State& x) { return std::isfinite(x.cv) ? x.cv : nan; };
    IF97_TRY(st, rising_root([&](double T) { return on_isochore(T, v); }, slope, Quantity::u, u, T_minimum,
                             T_region5_maximum, nan, false,
                             given == Quantity::rho ? Error::density_out_of_range : Error::volume_out_of_range));
    append(out, st);
    return Error::none;
}

}  // namespace

State mixture(const State& liquid, const State& vapour, double Q) {
    if (Q == 0 || Q == 1) {
        State saturated = Q == 0 ? liquid : vapour;
        saturated.Q = Q;
        return saturated;
    }
    State m;
    m.region = Region::two_phase;
    m.phase = Phase::two_phase;
    m.T = liquid.T;
    m.p = liquid.p;
    m.v = liquid.v + Q * (vapour.v - liquid.v);
    m.rho = 1 / m.v;
    m.u = liquid.u + Q * (vapour.u - liquid.u);
    m.h = liquid.h + Q * (vapour.h - liquid.h);
    m.s = liquid.s + Q * (vapour.s - liquid.s);
    m.cp = m.cv = m.w = m.drhodp_T = nan;
    for (double& f : m.fundamental) f = nan;
    for (int i = 0; i < quantity_count; ++i) m.d_dT[i] = m.d_dy[i] = nan;
    m.Q = Q;
    // At constant h the mixture follows the saturated states along the line, its quality moving:
    // (d v/d p)_h = v'_p + Q (v''_p - v'_p) - (v'' - v') (h'_p + Q (h''_p - h'_p)) / (h'' - h'),
    // and (d v/d h)_p = (v'' - v') / (h'' - h'), each X_p the derivative along the line. dT/dp of
    // the line is the saturation equation's, whose Tsat(p) the saturated states are at (by
    // Clapeyron from the regions' own equations it differs by up to 1e-4 near 0.2 bar).
    const double p = liquid.p, dp = p * 1e-6;
    const Result<double> up = Tsat97(p + dp), down = Tsat97(p - dp);
    const double dT_dp = up.ok() && down.ok() ? (up.value() - down.value()) / (2 * dp)
                                              : (vapour.v - liquid.v) / (vapour.s - liquid.s);
    const auto along = [&](const State& st, Quantity q) {
        return partial(st, q, Quantity::p, Quantity::T) + partial(st, q, Quantity::T, Quantity::p) * dT_dp;
    };
    const double vl_p = along(liquid, Quantity::v), vv_p = along(vapour, Quantity::v);
    const double hl_p = along(liquid, Quantity::h), hv_p = along(vapour, Quantity::h);
    const double dv = vapour.v - liquid.v, dh = vapour.h - liquid.h;
    const double dv_dp_h = vl_p + Q * (vv_p - vl_p) - dv * (hl_p + Q * (hv_p - hl_p)) / dh;
    m.mixture_drhodp_h = -(m.rho * m.rho) * dv_dp_h;
    m.mixture_drhodh_p = -(m.rho * m.rho) * (dv / dh);
    return m;
}

Error pair_states(Pair pair, double a, double b, Side side, PairStates& out) {
    out.count = 0;
    switch (pair) {
        case Pair::Tp: {
            if (side != Side::none) {
                IF97_TRY(st, state_Tp(a, b, side));
                append(out, st);
                return Error::none;
            }
            const Result<State> st = state_Tp(a, b, Side::none);
            if (st.ok()) {
                append(out, st.value());
                return Error::none;
            }
            if (st.error() != Error::region4_from_Tp) return st.error();
            IF97_TRY(l, state_Tp(a, b, Side::liquid));
            IF97_TRY(v, state_Tp(a, b, Side::vapour));
            append(out, l);
            append(out, v);
            return Error::none;
        }
        case Pair::ph:
        case Pair::ps: {
            const InputKind kind = pair == Pair::ph ? InputKind::enthalpy : InputKind::entropy;
            const Quantity q = pair == Pair::ph ? Quantity::h : Quantity::s;
            // The mixture at p whose q is b, where b lies strictly between the exact saturated
            // states' values at Tsat97(p) = T_s.
            const auto wet = [&](double T_s) -> Result<bool> {
                IF97_TRY(l, saturated_p(a, T_s, Side::liquid));
                IF97_TRY(v, saturated_p(a, T_s, Side::vapour));
                const double xl = value_of(l, q), xv = value_of(v, q);
                if (!(b > xl && b < xv)) return false;
                append(out, mixture(l, v, (b - xl) / (xv - xl)));
                return true;
            };
            if (side == Side::none && Backwards::may_be_two_phase(a, b, kind)) {
                // Near the dome below 623.15 K those states decide at once (the region choice
                // would compare b with the same values, from the same sums).
                IF97_TRY(T_s, Tsat97(a));
                IF97_TRY(is_wet, wet(T_s));
                if (is_wet) return Error::none;
            }
            const Result<Backwards::BackwardTemperature> backward = Backwards::backward_T_and_region(a, b, kind);
            if (backward.ok()) {
                // From the backward equation's temperature, where it names a single phase on the
                // side asked for; a wet state (above 623.15 K) straight from the exact saturated
                // states, at the Tsat97(p) the choice carries.
                const Backwards::PXRegion& choice = backward.value().choice;
                if (choice.region == Region::two_phase && side == Side::none) {
                    IF97_TRY(is_wet, wet(choice.T_saturation));
                    if (is_wet) return Error::none;
                } else if (choice.region != Region::two_phase && (side == Side::none || side == choice.side) &&
                           off_the_line(a, backward.value().T, choice.T_saturation)) {
                    State st;
                    IF97_TRY(found, from_guess(Quantity::p, a, q, b, backward.value().T, a, choice.side, st));
                    if (found) {
                        append(out, st);
                        return Error::none;
                    }
                }
            }
            return isobar_pair(a, b, q, side, backward.ok() ? backward.value().T : nan, out);
        }
        case Pair::pu: return isobar_pair(a, b, Quantity::u, side, nan, out);
        case Pair::pv:
        case Pair::prho: {
            const Quantity q = pair == Pair::pv ? Quantity::v : Quantity::rho;
            if (side == Side::none && b > 0 && std::isfinite(b)) {
                IF97_TRY(found, isobar_by_newton(a, b, q, out));
                if (found) return Error::none;
                out.count = 0;
                State st;
                IF97_TRY(direct, region3_isobar(a, q == Quantity::v ? 1 / b : b, st));
                if (direct) {
                    append(out, st);
                    return Error::none;
                }
            }
            return isobar_pair(a, b, q, side, nan, out);
        }
        case Pair::Th: return isotherm_pair(a, b, Quantity::h, side, out);
        case Pair::Ts: return isotherm_pair(a, b, Quantity::s, side, out);
        case Pair::Tv: return isotherm_pair(a, b, Quantity::v, side, out);
        case Pair::Trho: return isotherm_pair(a, b, Quantity::rho, side, out);
        case Pair::hQ: return line_pair(a, b, Quantity::h, out);
        case Pair::sQ: return line_pair(a, b, Quantity::s, out);
        case Pair::hs: return hs_pair(a, b, out);
        case Pair::uv: return uv_pair(a, b, Quantity::v, out);
        case Pair::urho: return uv_pair(a, b > 0 ? 1 / b : nan, Quantity::rho, out);
        case Pair::pQ: {
            IF97_TRY(st, state_pQ(a, b));
            append(out, st);
            return Error::none;
        }
        case Pair::TQ: {
            IF97_TRY(st, state_TQ(a, b));
            append(out, st);
            return Error::none;
        }
    }
    return Error::none;
}

Result<State> pair_state(Pair pair, double a, double b, Side side, Root root) {
    PairStates states;
    const Error error = pair_states(pair, a, b, side, states);
    if (error != Error::none) return error;
    if (states.count == 0) return Error::no_finite_result;
    if (root == Root::first || states.count == 1) return states.state[0];
    // The lower or the higher of the path's variable: T, or p for the pairs with T.
    const bool by_pressure = pair == Pair::Th || pair == Pair::Ts || pair == Pair::Tv || pair == Pair::Trho;
    int chosen = 0;
    for (int i = 1; i < states.count; ++i) {
        const double x = by_pressure ? states.state[i].p : states.state[i].T;
        const double y = by_pressure ? states.state[chosen].p : states.state[chosen].T;
        if (root == Root::lower ? x < y : x > y) chosen = i;
    }
    return states.state[chosen];
}

Result<State> state_pX(double p, double x, InputKind kind) {
    return pair_state(kind == InputKind::enthalpy ? Pair::ph : Pair::ps, p, x);
}

Result<State> state_hs(double h, double s) { return pair_state(Pair::hs, h, s); }

Result<State> state_pQ(double p, double Q) {
    if (!(p >= p_minimum && p <= p_critical)) return Error::pressure_out_of_range;
    if (!(Q >= 0 && Q <= 1)) return Error::quality_out_of_range;
    IF97_TRY(liquid, saturated_p(p, Side::liquid));
    IF97_TRY(vapour, saturated_p(p, Side::vapour));
    return mixture(liquid, vapour, Q);
}

Result<State> state_TQ(double T, double Q) {
    if (!(T >= T_minimum && T <= T_critical)) return Error::temperature_out_of_range;
    if (!(Q >= 0 && Q <= 1)) return Error::quality_out_of_range;
    IF97_TRY(liquid, saturated_T(T, Side::liquid));
    IF97_TRY(vapour, saturated_T(T, Side::vapour));
    return mixture(liquid, vapour, Q);
}

}  // namespace IF97::States
