// The root kit of the pair code: every iteration that finds a state of a pair is one of these, each
// driven by a named policy (roots_policies.hpp) that says when a trial is accepted, how far a step
// may go and how many there may be.
//   newton_in_range  Newton's method in one variable, held in a range (or its logarithm)
//   bracketed_root   Newton's method in a bracket of the root, false position or halving where a
//                    step would leave it
//   turning_point    the point of a bracket where a slope changes sign (false position on it)
//   newton_2d        Newton's method in two variables
// Each is bounded by its policy's most steps. The trials are the caller's functions: they may
// evaluate as little as a step needs (a density and its slope alone) and keep what they made (the
// state of the accepted trial). Nothing here knows a state of water.
#pragma once

#include <cmath>
#include <limits>

#include "if97/elementary/elementary.hpp"
#include "if97/common/errors.hpp"

namespace IF97::States {

// ---- Newton's method in one variable ----

// When a trial of newton_in_range is accepted, how far a step goes, and how many there are.
struct NewtonPolicy {
    // Accepted: the value within value_tolerance (|target| + value_offset) of the target, or the
    // next step (relative, in the variable or its logarithm) at most step_tolerance; a negative
    // tolerance is never met.
    double value_tolerance, value_offset, step_tolerance;
    // A trial is accepted only after a relative step below confirm_step (its error then is of the
    // order of that step squared); infinite: any trial, from the first.
    double confirm_step;
    int most_steps;
    double largest_step;  // in the variable, or in its logarithm
    bool log_variable;    // steps in ln t (t > 0)
    bool log_value;       // the equation ln(value / target) = 0 (value > 0) instead of value = target
    bool keep_best;       // the result is the trial nearest the target, not the one accepted
    bool end_not_a_root;  // a trial accepted at an end of the range is not this attempt's root
};

// One trial of newton_in_range at t: off the attempt's ground (a region it is not for, a slope of
// the wrong sign: the attempt's answer is "not mine"), or the value and its derivative in t.
struct NewtonTrial {
    bool on;
    double value, slope;
};

// What newton_in_range found: the root's variable, or nothing (not converged, or not the attempt's:
// the caller searches).
struct NewtonRoot {
    bool found;
    double t;
};

// The root of value(t) = target from `start`, t held in [low, high] (each step clamped there; a
// step from an end beyond it ends the attempt). trial(t, confirming) gives the value at t, where
// `confirming` says the trial may be the one accepted (the caller's whole evaluation; otherwise as
// much as a step needs).
template <typename Trial>
Result<NewtonRoot> newton_in_range(const NewtonPolicy& policy, Trial trial, double target, double start, double low,
                                   double high) {
    double t = std::fmin(std::fmax(start, low), high);
    bool confirming = policy.confirm_step == HUGE_VAL;
    double best_t = std::numeric_limits<double>::quiet_NaN(), best_f = best_t;
    for (int step = 0; step < policy.most_steps; ++step) {
        IF97_TRY(at, trial(t, confirming));
        if (!at.on) return NewtonRoot{false, t};
        const double f = policy.log_value ? elementary::log(at.value / target) : at.value - target;
        double slope = policy.log_variable ? t * at.slope : at.slope;
        if (policy.log_value) slope = slope / at.value;
        const double d = -f / slope;
        if (!std::isfinite(d)) return NewtonRoot{false, t};
        if (policy.keep_best && !(std::fabs(f) >= best_f)) {
            best_t = t;
            best_f = std::fabs(f);
        }
        const double relative = policy.log_variable ? d : d / t;
        if (confirming &&
            (std::fabs(at.value - target) <= policy.value_tolerance * (std::fabs(target) + policy.value_offset) ||
             std::fabs(relative) <= policy.step_tolerance)) {
            if (policy.end_not_a_root && (t == low || t == high)) return NewtonRoot{false, t};
            return NewtonRoot{true, policy.keep_best ? best_t : t};
        }
        confirming = std::fabs(relative) <= policy.confirm_step;
        if ((t == low && d < 0) || (t == high && d > 0)) return NewtonRoot{false, t};  // beyond the range
        const double bounded = std::fmin(std::fmax(d, -policy.largest_step), policy.largest_step);
        t = policy.log_variable ? t * elementary::exp(bounded) : t + bounded;
        t = std::fmin(std::fmax(t, low), high);
    }
    return NewtonRoot{false, t};
}

// ---- A root in a bracket ----

// A bracket [lo, hi] of a root with the values there (NaN where a value is not known), narrowed by
// false position with the Illinois rule: the value of an end kept twice running is halved.
struct Bracket {
    double lo, hi, g_lo, g_hi;
    int run = 0;  // +n: hi replaced n times running (lo kept), -n: lo replaced

    // The false position point, NaN where an end's value is not known.
    double false_position() const {
        return std::isfinite(g_lo) && std::isfinite(g_hi) && g_lo != g_hi ? lo - g_lo * (hi - lo) / (g_hi - g_lo)
                                                                          : std::numeric_limits<double>::quiet_NaN();
    }
    bool inside(double t) const { return t > lo && t < hi; }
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

// How bracketed_root steps where Newton's step would leave the bracket, and when it ends.
struct BracketPolicy {
    // Converged: the excess within value_tolerance (|target| + value_offset) (a negative tolerance
    // with a positive offset: never).
    double value_tolerance, value_offset;
    // Converged where Newton's next step is small (0: not tested): its size |g / slope| at most
    // newton_step |t| (the best trial is the result), or the point it moves to within newton_step
    // |t| of t (that point is the result).
    enum class NewtonTest { none, step, moved } newton_test;
    double newton_step;
    // Ended (the best trial met is the result): the bracket narrower than stop_width |hi|, or the
    // next trial within stop_step |t| of the last.
    double stop_width, stop_step;
    bool halve_when_stalled;    // halve where Newton's step did not halve the excess
    bool false_position;        // where Newton's step leaves the bracket, false position before halving
    bool geometric;             // halving at the geometric mean (for a variable over decades)
    bool lazy_low;              // the low end's value is tried only where a step needs it
    bool converged_gives_best;  // a converged trial gives the best one met, not itself
    int most_steps;
    bool exhausted_is_error;  // most steps taken: "No convergence" (else the best trial met)
};

// One trial of bracketed_root: whether the root lies above t (`below`: t is short of it); where the
// path has a value at t, its excess over the target and its slope in t, and what the caller keeps
// of it (`kept`: a state, say).
template <typename Kept>
struct BracketTrial {
    bool has_value;
    bool below;
    double g, slope;
    Kept kept;
};

// How a bracketed root ended: converged, or stopped where the bracket or the steps closed (the
// caller says whether the best trial met is a root), or not the attempt's (a lazily tried low end
// that lies above the root); the Newton point where it converged by that test; the bracket as it
// was narrowed.
struct BracketEnd {
    enum class How { converged, stopped, not_mine } how;
    double newton_point;
    Bracket bracket;
};

// The root of the excess g(t) in `bracket`, from `guess` where it lies inside (else a fallback
// point). trial(t, at) fills the BracketTrial `at` for t (its Error, or none). `best` is the result:
// the converged trial (or the best met, by the policy), else the best trial met (with a value);
// where it holds a value on entry, that competes as the best met.
template <typename Kept, typename Trial>
Result<BracketEnd> bracketed_root(const BracketPolicy& policy, Trial trial, double target, Bracket bracket,
                                  double guess, BracketTrial<Kept>& best) {
    constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
    BracketTrial<Kept> at{};
    const auto keep_best = [&] {
        if (at.has_value && (!best.has_value || std::fabs(at.g) < std::fabs(best.g))) best = at;
    };
    const auto halving = [&] {
        const double lo = bracket.lo, hi = bracket.hi;
        return policy.geometric && lo > 0 && hi > 4 * lo ? std::sqrt(lo * hi) : lo + (hi - lo) / 2;
    };
    const auto ended = [&](BracketEnd::How how, double newton_point) { return BracketEnd{how, newton_point, bracket}; };
    bool tried = false;  // a trial made (the lazy low end aside)
    bool off = false;    // the lazy low end lies above the root
    // Where Newton's step `next` leaves the bracket: the low end's value (lazily), Newton's step
    // from it where nothing else has been tried, false position, halving.
    const auto fallback = [&](double next) -> Result<double> {
        if (policy.lazy_low && std::isnan(bracket.g_lo)) {
            const Error e = trial(bracket.lo, at);
            if (e != Error::none) return e;
            if (!(at.has_value && at.below && at.g != 0)) {
                off = true;
                return next;
            }
            bracket.g_lo = at.g;
            keep_best();
            if (!tried) next = bracket.lo - at.g / at.slope;
        }
        if (!(bracket.inside(next) && std::isfinite(next)) && policy.false_position) next = bracket.false_position();
        if (!bracket.inside(next)) next = halving();
        return next;
    };
    double t = guess;
    if (!bracket.inside(t)) {
        IF97_TRY(first, fallback(nan_value));
        if (off) return ended(BracketEnd::How::not_mine, nan_value);
        t = first;
    }
    double previous = HUGE_VAL;
    for (int step = 0; step < policy.most_steps; ++step) {
        if (!bracket.inside(t)) return ended(BracketEnd::How::stopped, nan_value);  // no other double inside
        const Error e = trial(t, at);
        if (e != Error::none) return e;
        tried = true;
        if (at.has_value && std::fabs(at.g) <= policy.value_tolerance * (std::fabs(target) + policy.value_offset)) {
            if (policy.converged_gives_best)
                keep_best();
            else
                best = at;
            return ended(BracketEnd::How::converged, nan_value);
        }
        keep_best();
        if (at.below)
            bracket.new_lo(t, at.has_value ? at.g : nan_value);
        else
            bracket.new_hi(t, at.has_value ? at.g : nan_value);
        const double newton = at.has_value ? t - at.g / at.slope : nan_value;
        if (policy.newton_test == BracketPolicy::NewtonTest::step && at.has_value &&
            std::fabs(at.g / at.slope) <= policy.newton_step * t)
            return ended(BracketEnd::How::converged, nan_value);
        if (policy.newton_test == BracketPolicy::NewtonTest::moved && std::fabs(newton - t) <= policy.newton_step * t)
            return ended(BracketEnd::How::converged, newton);
        if (!(bracket.hi - bracket.lo > policy.stop_width * std::fabs(bracket.hi)))
            return ended(BracketEnd::How::stopped, nan_value);
        const bool stalled = policy.halve_when_stalled && at.has_value && std::fabs(at.g) > previous / 2;
        if (at.has_value) previous = std::fabs(at.g);
        double next = newton;
        if (stalled) next = halving();
        if (!bracket.inside(next)) {
            IF97_TRY(fallen, fallback(next));
            if (off) return ended(BracketEnd::How::not_mine, nan_value);
            next = fallen;
        }
        if (std::fabs(next - t) <= policy.stop_step * std::fabs(t)) return ended(BracketEnd::How::stopped, nan_value);
        t = next;
    }
    if (policy.exhausted_is_error) return Error::no_convergence;
    return ended(BracketEnd::How::stopped, nan_value);
}

// ---- The least of a function by golden sections ----

// Where f is least over [a, b] (f with one minimum there) and its value there, with the interval
// it was narrowed to, by golden sections until the interval is narrower than `width` of |b| or
// `steps` are taken; f(t) returns a double.
struct Least {
    double at, value, low, high;
};
template <typename F>
Least golden_least(F f, double a, double b, double width, int steps) {
    const double r = 0.6180339887498949;  // (5^(1/2) - 1)/2
    double c = b - r * (b - a), d = a + r * (b - a);
    double fc = f(c), fd = f(d);
    for (int i = 0; i < steps && b - a > width * std::fabs(b); ++i) {
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - r * (b - a);
            fc = f(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + r * (b - a);
            fd = f(d);
        }
    }
    return fc < fd ? Least{c, fc, a, b} : Least{d, fd, a, b};
}

// ---- A turning point ----

// How turning_point narrows its bracket: at most most_steps trials, until the bracket is narrower
// than width |b|.
struct TurningPolicy {
    int most_steps;
    double width;
    bool geometric;  // halving at the geometric mean
};

// The point between a and b (whose slopes have opposite signs) where the slope is 0: false position
// on the slope, halving where that would not move inside or where a slope is not finite; the point
// of the smaller slope at the end. Point has a member t; slope_of(point) is its slope; at(t) gives
// the point at t.
template <typename Point, typename At, typename SlopeOf>
Result<Point> turning_point(const TurningPolicy& policy, At at, Point a, Point b, SlopeOf slope_of) {
    Bracket bracket{a.t, b.t, slope_of(a), slope_of(b)};
    for (int step = 0; step < policy.most_steps; ++step) {
        double t = bracket.false_position();
        if (!(t > a.t && t < b.t))
            t = policy.geometric && a.t > 0 && b.t > 4 * a.t ? std::sqrt(a.t * b.t) : a.t + (b.t - a.t) / 2;
        if (!(t > a.t && t < b.t)) break;
        IF97_TRY(pt, at(t));
        const double slope = slope_of(pt), slope_a = slope_of(a);
        if (slope == 0) return pt;  // the turning point itself
        const bool same_as_a = !((slope <= 0 && slope_a >= 0) || (slope >= 0 && slope_a <= 0));
        if (!std::isfinite(slope) || !same_as_a) {
            b = pt;
            bracket.new_hi(t, slope);
        } else {
            a = pt;
            bracket.new_lo(t, slope);
        }
        if (!(b.t - a.t > policy.width * std::fabs(b.t))) break;
    }
    return std::fabs(slope_of(a)) <= std::fabs(slope_of(b)) ? a : b;
}

// ---- Newton's method in two variables ----

// How a variable of newton_2d steps: by adding (linear), by a factor e^d (log, x > 0), by a factor
// of x + offset (log of x + offset), or not at all (held: a given value).
enum class Scale { linear, log, log_offset, held };

// When a trial of newton_2d is accepted, and how far a step goes.
struct Newton2Policy {
    // Accepted alone: each excess within tight_relative times its scale (negative: never).
    double tight_relative;
    // Accepted once settled: each excess within loose_relative[i] times its scale plus
    // loose_absolute[i], and the step small: the current step (settle_on_current) or the one before
    // (the trial confirms it), each at most settle[i] of its variable (of 1 for a logarithm).
    double loose_relative[2], loose_absolute[2];
    double settle[2];
    bool settle_on_current;
    // A cycle of two at the rounding (the step leads back to the trial before, the excesses within
    // the loose tolerances) is accepted: the better of the two (by the trials' scores).
    bool accept_cycle;
    // The largest steps (of 1 in a variable relative to it, else absolute in the step variable):
    // clamped to, or refused beyond (reject_large: the attempt is not for this start).
    double largest[2];
    bool largest_relative[2];
    bool reject_large;
    int most_steps;
};

// One trial of newton_2d: off the attempt's ground; or found already (a trial handed over to another
// attempt that found the state); or the excesses (f, for the step, in the step variables' terms),
// their Jacobian j in the step variables, the excesses the tests compare (e) with their scales, a
// score (smaller is nearer), whether this trial may be accepted at all, the policy of its equation
// where it is not the call's (the settle tolerances differ by equation), and the scale of the
// second variable.
struct Newton2Trial {
    enum class Kind { off, found, trial } kind;
    double f[2], j[2][2], e[2], scale[2], score;
    bool acceptable;
    const Newton2Policy* policy;
    Scale second;
    double offset;  // of Scale::log_offset
};

// How newton_2d ended: accepted (the trial made last, or the one before it at (x1, x2) where a cycle
// makes that the better), found by a hand-over, or not (not converged, not the attempt's).
struct Newton2End {
    enum class How { accepted, accepted_before, found, none } how;
    double x1, x2;  // of the trial before (accepted_before)
};

// Newton's method from (x1, x2) (variable 1 linear, held in [low1, high1]; a step from an end beyond
// it ends the attempt), at most call_policy.most_steps trials. trial(x1, x2) gives a Newton2Trial
// (and may move x2 where the attempt holds it in a range of its own, or change its meaning, as from
// p to a density).
template <typename Trial>
Result<Newton2End> newton_2d(const Newton2Policy& call_policy, Trial trial, double x1, double x2, double low1,
                             double high1) {
    constexpr Newton2End none{Newton2End::How::none, 0, 0};
    bool confirming = false, have_before = false;
    double before[2] = {0, 0}, before_score = 0;
    for (int step = 0; step < call_policy.most_steps; ++step) {
        IF97_TRY(at, trial(x1, x2));
        if (at.kind == Newton2Trial::Kind::off) return none;
        if (at.kind == Newton2Trial::Kind::found) return Newton2End{Newton2End::How::found, x1, x2};
        const Newton2Policy& policy = at.policy != nullptr ? *at.policy : call_policy;
        // J d = -f by Cramer's rule.
        const double det = at.j[0][0] * at.j[1][1] - at.j[0][1] * at.j[1][0];
        if (!(std::isfinite(det) && det != 0)) return none;
        const double d1 = -(at.f[0] * at.j[1][1] - at.f[1] * at.j[0][1]) / det;
        const double d2 = -(at.j[0][0] * at.f[1] - at.j[1][0] * at.f[0]) / det;
        if (!(std::isfinite(d1) && std::isfinite(d2))) return none;
        const double x[2] = {x1, x2}, d[2] = {d1, d2};
        const bool logarithm[2] = {false, at.second == Scale::log || at.second == Scale::log_offset};
        const auto within = [&](const double* relative, const double* absolute) {
            for (int i = 0; i < 2; ++i)
                if (!(std::fabs(at.e[i]) <= relative[i] * at.scale[i] + absolute[i])) return false;
            return true;
        };
        const double tight[2] = {policy.tight_relative, policy.tight_relative}, zero[2] = {0, 0};
        const bool small = std::fabs(d[0]) <= policy.settle[0] * (logarithm[0] ? 1.0 : std::fabs(x[0])) &&
                           std::fabs(d[1]) <= policy.settle[1] * (logarithm[1] ? 1.0 : std::fabs(x[1]));
        const bool loose = within(policy.loose_relative, policy.loose_absolute);
        const bool settled = loose && (policy.settle_on_current ? small : confirming);
        // The point the step leads to, before any bound (for a cycle).
        const double next2 = at.second == Scale::held ? x2 : x2 + d2;
        const bool cycle = policy.accept_cycle && loose && have_before && x1 + d1 == before[0] && next2 == before[1];
        if (at.acceptable && (within(tight, zero) || settled || cycle)) {
            if (cycle && before_score < at.score)
                return Newton2End{Newton2End::How::accepted_before, before[0], before[1]};
            return Newton2End{Newton2End::How::accepted, x1, x2};
        }
        confirming = small;
        if (policy.reject_large) {
            for (int i = 0; i < 2; ++i)
                if (!(std::fabs(d[i]) < policy.largest[i] * (policy.largest_relative[i] ? std::fabs(x[i]) : 1.0)))
                    return none;
        }
        if ((x1 == low1 && d1 < 0) || (x1 == high1 && d1 > 0)) return none;
        before[0] = x1;
        before[1] = x2;
        before_score = at.score;
        have_before = true;
        const auto bounded = [&](int i) {
            if (policy.reject_large) return d[i];
            const double limit = policy.largest[i] * (policy.largest_relative[i] ? std::fabs(x[i]) : 1.0);
            return std::fmin(std::fmax(d[i], -limit), limit);
        };
        x1 = std::fmin(std::fmax(x1 + bounded(0), low1), high1);
        switch (at.second) {
            case Scale::linear: x2 = x2 + bounded(1); break;
            case Scale::log: x2 = x2 * elementary::exp(bounded(1)); break;
            case Scale::log_offset: x2 = (x2 + at.offset) * elementary::exp(bounded(1)) - at.offset; break;
            case Scale::held: break;
        }
    }
    return none;
}

}  // namespace IF97::States
