#include "if97/iapws95/saturation95.hpp"

#include <cmath>

#include "if97/catalogue/tp_driver.hpp"
#include "if97/elementary/elementary.hpp"
#include "if97/industrial/saturation/saturation.hpp"

namespace IF97::IAPWS95 {

namespace {

constexpr double eps = 0x1p-52;

// Within continuation_width of Tc, IF97's densities are no start for IAPWS-95's equilibrium:
// the equilibrium is followed there from Tc - continuation_width towards Tc, the distance to Tc
// shrinking by continuation_ratio a step, each step's start predicted from the two before it (the
// width rho' - rho'' as a power of Tc - T, the mean density linear in it), and the last step
// landing on T.
constexpr double continuation_width = 0.5;  // K
constexpr double continuation_ratio = 0.25;
// Within exact_width of Tc each step is solved on the exact evaluation alone.
constexpr double exact_width = 1e-3;  // K

// Newton's method on the two densities at T from a start: the pressures and Gibbs energies of
// both branches (scaled by R T) made equal. The Jacobian of (p_l - p_v, g_l - g_v) in
// (rho_l, rho_v) has (d p/d rho)_T and (d g/d rho)_T = (d p/d rho)_T / rho on each branch.
//
// Converged where both steps are below 4 eps of their density. Where the residuals reach the
// evaluation's rounding first, the steps stop shrinking: then the iterate with the least
// residuals is the equilibrium. That happens at low T (the liquid's p = rho R T (1 + delta
// phir_delta) carries the rounding of rho R T, far above p) and near Tc, where the Jacobian
// vanishes (within 2e-3 K of Tc the densities are fixed only to some 1e-8 of themselves). False
// where the branches meet or the steps do not settle below 1e-6 of the densities.
//
// The iterates are trials (trial_Trho); the states returned are `finish`'s at the densities found,
// and where that is the exact evaluation (state_Trho) the densities are first polished on it.
using Evaluation = State (*)(double T, double rho);

// Newton's step from the branches' states l and v at T, and the residual it starts from.
struct Step {
    double d_l, d_v, residual;
};

bool newton_step(double T, const State& l, const State& v, Step& step) {
    const double RT = R_specific * T;
    const double f1 = ((l.p - v.p) + (l.p_lo - v.p_lo)) / RT, f2 = ((l.g - v.g) + (l.g_lo - v.g_lo)) / RT;
    step.residual = std::fabs(f1) / l.rho + std::fabs(f2);
    const double a = l.dp_drho_T / RT, b = v.dp_drho_T / RT;
    // [a, -b; a / rho_l, -b / rho_v] (d_l, d_v) = -(f1, f2).
    const double det = a * b * (1 / l.rho - 1 / v.rho);
    if (!(det != 0) || !std::isfinite(det)) return false;
    step.d_l = (-f1 * (-b / v.rho) + b * (-f2)) / det;
    step.d_v = (a * (-f2) - (a / l.rho) * (-f1)) / det;
    return true;
}

// The equilibrium on the exact evaluation from the trials' densities (within some 1e-12 of it):
// Newton's steps, each from the exact residuals, so that one step lands within rounding of the
// equilibrium and the next leaves the doubles as they are. A step beyond 1e-9 of the densities
// (a trial far off, near Tc) is taken only where it lowers the residual. (The residual itself
// cannot judge the last steps: the liquid's p moves by many of its ulps with one ulp of its
// density.)
void polish(double T, double& rho_l, double& rho_v, State& l, State& v) {
    l = state_Trho(T, rho_l);
    v = state_Trho(T, rho_v);
    for (int k = 0; k < 3; ++k) {
        Step step;
        if (!newton_step(T, l, v, step)) return;
        const double next_l = rho_l + step.d_l, next_v = rho_v + step.d_v;
        if ((next_l == rho_l && next_v == rho_v) || !(next_l > next_v && next_v > 0)) return;
        const State nl = state_Trho(T, next_l), nv = state_Trho(T, next_v);
        const double size = std::fmax(std::fabs(step.d_l) / rho_l, std::fabs(step.d_v) / rho_v);
        if (size > 1e-9) {
            Step at_next;
            newton_step(T, nl, nv, at_next);
            if (!(at_next.residual < step.residual)) return;
        }
        rho_l = next_l;
        rho_v = next_v;
        l = nl;
        v = nv;
    }
}

// The line's pressure from its states: the vapour's p, with what its density's rounding leaves
// of the equilibrium (the vapour's part of one more Newton step, below an ulp of rho'', times
// (d p/d rho)_T), so that the pressure is the equilibrium's to its rounding, not its state's.
double line_pressure(double T, const State& l, const State& v) {
    Step step;
    if (!newton_step(T, l, v, step) || !(std::fabs(step.d_v) <= 1e-9 * v.rho)) return v.p;
    return v.p + (v.p_lo + v.dp_drho_T * step.d_v);
}

// The states of a line whose densities were found: trials, or the exact states, polished on the
// exact evaluation (within exact_width of Tc the exact evaluation found them itself).
void finish_line(double T, double& rho_l, double& rho_v, State& l, State& v, Evaluation finish) {
    if (finish == trial_Trho) {
        l = trial_Trho(T, rho_l);
        v = trial_Trho(T, rho_v);
    } else if (T_critical - T < exact_width) {
        l = state_Trho(T, rho_l);
        v = state_Trho(T, rho_v);
    } else {
        polish(T, rho_l, rho_v, l, v);
    }
}

// Newton's method on the exact evaluation alone, from a prediction close to Tc, where the trials
// no longer resolve the equilibrium (some 1e-3 K) but the exact evaluation does. Each step is
// halved until it keeps at least half the width rho' - rho'' (so that the iterates stay off the
// trivial root, one density for both). Converged where both steps are below 4 eps; where the
// residual reaches the evaluation's own rounding first (within some 1e-5 K of Tc the common shift
// of both densities is fixed only to some 1e-13 of them), the iterate of the least residual once
// three steps bring none lower, if it lies 1e6 below the start's or below 1e-18 (the residual is relative:
// (p' - p'') / (rho' R T) and (g' - g'') / (R T)).
bool exact_equilibrium(double T, double& rho_l, double& rho_v, State& l, State& v) {
    l = state_Trho(T, rho_l);
    v = state_Trho(T, rho_v);
    Step step;
    if (!newton_step(T, l, v, step)) return false;
    const double start = step.residual;
    double best = step.residual, best_l = rho_l, best_v = rho_v;
    State keep_l = l, keep_v = v;
    int since_best = 0;
    for (int k = 0; k < 40 && since_best < 3; ++k) {
        const double width = rho_l - rho_v;
        double scale = 1;
        while (scale > 0x1p-10 && !((rho_l + scale * step.d_l) - (rho_v + scale * step.d_v) >= width / 2)) scale /= 2;
        const double next_l = rho_l + scale * step.d_l, next_v = rho_v + scale * step.d_v;
        if (!(next_l > next_v && next_v > 0)) break;
        if (next_l == rho_l && next_v == rho_v) return true;
        const double size = std::fmax(std::fabs(next_l - rho_l) / rho_l, std::fabs(next_v - rho_v) / rho_v);
        rho_l = next_l;
        rho_v = next_v;
        l = state_Trho(T, rho_l);
        v = state_Trho(T, rho_v);
        if (size <= 4 * eps) return true;
        if (!newton_step(T, l, v, step)) break;
        if (step.residual < best) {
            best = step.residual;
            best_l = rho_l;
            best_v = rho_v;
            keep_l = l;
            keep_v = v;
            since_best = 0;
        } else {
            ++since_best;
        }
    }
    rho_l = best_l;
    rho_v = best_v;
    l = keep_l;
    v = keep_v;
    return best <= 1e-6 * start || best <= 1e-18;
}

bool equilibrium(double T, double& rho_l, double& rho_v, State& l, State& v, Evaluation finish) {
    const TauPowers at_T = tau_powers_at(T);
    double last = HUGE_VAL, best = HUGE_VAL, best_l = rho_l, best_v = rho_v;
    int stalled = 0;
    for (int k = 0; k < 80; ++k) {
        l = equilibrium_Trho(T, rho_l, &at_T);
        v = equilibrium_Trho(T, rho_v, &at_T);
        Step step;
        const bool stepped = newton_step(T, l, v, step);
        if (step.residual < best) {
            best = step.residual;
            best_l = rho_l;
            best_v = rho_v;
        }
        // Equal to what the evaluation resolves: the equilibrium, where the residuals fix the
        // densities (not near Tc, where the Jacobian vanishes and the steps decide).
        if (T < T_critical - continuation_width && std::fabs(l.p - v.p) <= l.p_rounding + v.p_rounding &&
            std::fabs(l.g - v.g) <= l.g_rounding + v.g_rounding) {
            finish_line(T, rho_l, rho_v, l, v, finish);
            return true;
        }
        if (!stepped) return false;
        double next_l = rho_l + step.d_l, next_v = rho_v + step.d_v;
        // Keep the branches apart and the vapour's density positive.
        if (!(next_v > 0)) next_v = rho_v / 2;
        if (!(next_l > next_v)) return false;
        const double size = std::fmax(std::fabs(step.d_l) / rho_l, std::fabs(step.d_v) / rho_v);
        if (size <= 4 * eps) {
            rho_l = next_l;
            rho_v = next_v;
            finish_line(T, rho_l, rho_v, l, v, finish);
            return true;
        }
        stalled = size <= 1e-6 && size >= last / 2 ? stalled + 1 : 0;
        last = size;
        if (stalled >= 3) break;
        rho_l = next_l;
        rho_v = next_v;
    }
    if (!(last <= 1e-6)) return false;
    rho_l = best_l;
    rho_v = best_v;
    finish_line(T, rho_l, rho_v, l, v, finish);
    return true;
}

// The start: IF97's saturated densities at T (within 0.01 K of Tc, those at 647.09 K).
bool start_densities(double T, double& rho_l, double& rho_v) {
    double p;
    return if97_saturation(T < 647.09 ? T : 647.09, p, rho_l, rho_v);
}

Saturated critical_point() {
    const State c = state_Trho(T_critical, rho_critical);
    Saturated s{T_critical, p_critical, c, c, false};
    return s;
}

bool near_critical(double T, double& rho_l, double& rho_v, State& l, State& v, Evaluation finish) {
    double dT_a = continuation_width, dT_b = 0;
    double T_a = T_critical - dT_a;
    double a_l, a_v;
    if (!start_densities(T_a, a_l, a_v) || !equilibrium(T_a, a_l, a_v, l, v, trial_Trho)) return false;
    const double target = T_critical - T;
    // The second point: a first step with the width's exponent 1/2.
    double b_l = 0, b_v = 0;
    bool have_b = false;
    double dT = dT_a;
    while (dT > target) {
        double next = dT * continuation_ratio;
        if (next < target * 1.0000001) next = target;
        double exponent = 0.5, mean_slope = 0;
        double w_ref = a_l - a_v, mean_ref = (a_l + a_v) / 2, dT_ref = dT_a;
        if (have_b) {
            exponent = elementary::log((a_l - a_v) / (b_l - b_v)) / elementary::log(dT_a / dT_b);
            mean_slope = ((a_l + a_v) / 2 - (b_l + b_v) / 2) / (dT_a - dT_b);
            w_ref = b_l - b_v;
            mean_ref = (b_l + b_v) / 2;
            dT_ref = dT_b;
        }
        const double width = w_ref * elementary::pow(next / dT_ref, exponent);
        const double mean = mean_ref + mean_slope * (next - dT_ref);
        double c_l = mean + width / 2, c_v = mean - width / 2;
        const double T_c = next == target ? T : T_critical - next;
        const bool solved = next >= exact_width ? equilibrium(T_c, c_l, c_v, l, v, T_c == T ? finish : trial_Trho)
                                                : exact_equilibrium(T_c, c_l, c_v, l, v);
        if (!solved) {
            // Closer to Tc than the exact evaluation resolves the equilibrium: the law of the
            // last two solved steps carried to T, the width a power of Tc - T and the mean density
            // running linearly into rho_c, so that both branches meet at the critical point.
            if (!have_b) return false;
            const double law = elementary::log((a_l - a_v) / (b_l - b_v)) / elementary::log(dT_a / dT_b);
            const double w = (b_l - b_v) * elementary::pow(target / dT_b, law);
            const double m = rho_critical + ((b_l + b_v) / 2 - rho_critical) * (target / dT_b);
            rho_l = m + w / 2;
            rho_v = m - w / 2;
            finish_line(T, rho_l, rho_v, l, v, finish);
            return true;
        }
        if (have_b) {
            a_l = b_l;
            a_v = b_v;
            dT_a = dT_b;
        }
        b_l = c_l;
        b_v = c_v;
        dT_b = next;
        have_b = true;
        dT = next;
    }
    rho_l = b_l;
    rho_v = b_v;
    if (have_b && dT_b < exact_width && finish == trial_Trho) {
        l = trial_Trho(T, rho_l);
        v = trial_Trho(T, rho_v);
    }
    return have_b;
}

// The saturated states at T, made by `finish`.
Result<Saturated> saturated_at(double T, Evaluation finish) {
    if (!(T >= T_triple && T <= T_critical)) return Error::temperature_out_of_range;
    if (T == T_critical) return critical_point();
    double rho_l, rho_v;
    Saturated s{};
    if (T < T_critical - continuation_width) {
        if (!start_densities(T, rho_l, rho_v)) return Error::no_convergence;
        if (!equilibrium(T, rho_l, rho_v, s.liquid, s.vapour, finish)) return Error::no_convergence;
    } else if (!near_critical(T, rho_l, rho_v, s.liquid, s.vapour, finish)) {
        return Error::no_convergence;
    }
    s.T = T;
    // The vapour's (the liquid's carries the rounding of rho R T, far above p at low T).
    s.p = finish == trial_Trho ? s.vapour.p : line_pressure(T, s.liquid, s.vapour);
    return s;
}

}  // namespace

Result<Saturated> saturated_T(double T) { return saturated_at(T, state_Trho); }

Result<Saturated> saturated_T_trial(double T) { return saturated_at(T, trial_Trho); }

Result<Saturated> saturated_T_trial_from(double T, double rho_l, double rho_v) {
    if (!(T >= T_triple && T < T_critical - continuation_width)) return saturated_T_trial(T);
    Saturated s{};
    if (!equilibrium(T, rho_l, rho_v, s.liquid, s.vapour, trial_Trho)) return saturated_T_trial(T);
    s.T = T;
    s.p = s.vapour.p;
    return s;
}

Saturated completed(const Saturated& trial_line) {
    if (trial_line.T == T_critical) return trial_line;  // the critical point, made exact
    Saturated s = trial_line;
    double rho_l = s.liquid.rho, rho_v = s.vapour.rho;
    finish_line(s.T, rho_l, rho_v, s.liquid, s.vapour, state_Trho);
    if (!s.p_given) s.p = line_pressure(s.T, s.liquid, s.vapour);
    return s;
}

Result<Saturated> saturated_p(double p) {
    IF97_TRY(line, saturated_p_trial(p));
    return completed(line);
}

Result<Saturated> saturated_p_trial(double p) {
    if (!(p >= p_triple && p <= p_critical)) return Error::pressure_out_of_range;
    if (p == p_critical) {
        Saturated c = critical_point();
        c.p_given = true;
        return c;
    }
    // Newton in T on the equilibrium's pressure, by Clausius-Clapeyron:
    // dp/dT = (s'' - s') / (1/rho'' - 1/rho'), from IF97's saturation temperature.
    const Result<double> T_start = Tsat97(p);
    if (!T_start.ok()) return Error::no_convergence;
    double T = T_start.value();
    if (T < T_triple) T = T_triple;
    if (T > T_critical) T = T_critical;
    // Converged where the step is below 2 eps of T; where the equilibrium's pressure reaches its
    // rounding first, the steps stop shrinking below 1e-12 of T: then the iterate nearest to p.
    double last = HUGE_VAL, best = HUGE_VAL;
    Saturated nearest{};
    int stalled = 0;
    // Each step's equilibrium starts from the last one's densities carried along the line
    // (d rho/d T = (dp/dT - p_T) / p_rho on each branch), away from Tc.
    bool warm = false;
    double rho_l = 0, rho_v = 0;
    for (int k = 0; k < 40; ++k) {
        Saturated at{};
        if (warm && T < T_critical - continuation_width &&
            equilibrium(T, rho_l, rho_v, at.liquid, at.vapour, trial_Trho)) {
            at.T = T;
            at.p = at.vapour.p;
        } else {
            const Result<Saturated> s = saturated_at(T, trial_Trho);
            if (!s.ok()) return s.error();
            at = s.value();
        }
        if (std::fabs(at.p - p) < best) {
            best = std::fabs(at.p - p);
            nearest = at;
        }
        const double slope = (at.vapour.s - at.liquid.s) / (1 / at.vapour.rho - 1 / at.liquid.rho);
        const double step = (p - at.p) / slope;
        double next = T + step;
        if (next > T_critical) next = (T + T_critical) / 2;
        if (next < T_triple) next = T_triple;
        const double size = std::fabs(step) / T;
        stalled = size <= 1e-12 && size >= last / 2 ? stalled + 1 : 0;
        last = size;
        if (size <= 2 * eps || next == T || stalled >= 2 || std::fabs(at.p - p) <= at.vapour.p_rounding) {
            nearest.p = p;
            nearest.p_given = true;
            return nearest;
        }
        rho_l = at.liquid.rho + (slope - at.liquid.dp_dT_rho) / at.liquid.dp_drho_T * (next - T);
        rho_v = at.vapour.rho + (slope - at.vapour.dp_dT_rho) / at.vapour.dp_drho_T * (next - T);
        warm = rho_l > rho_v && rho_v > 0;
        T = next;
    }
    return Error::no_convergence;
}

bool if97_saturation(double T, double& p, double& rho_l, double& rho_v) {
    const Result<double> psat = psat97(T);
    if (!psat.ok()) return false;
    const Result<double> l = evaluate_Tp(Property::density, T, psat.value(), Side::liquid);
    const Result<double> v = evaluate_Tp(Property::density, T, psat.value(), Side::vapour);
    if (!l.ok() || !v.ok()) return false;
    p = psat.value();
    rho_l = l.value();
    rho_v = v.value();
    return true;
}

}  // namespace IF97::IAPWS95
