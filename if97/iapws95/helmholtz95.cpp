#include "if97/iapws95/helmholtz95.hpp"

#include <cmath>
#include <initializer_list>

#include "if97/elementary/elementary.hpp"
#include "if97/numeric/double_double.hpp"
#include "if97/iapws95/helmholtz95_terms.hpp"
#include "if97/power/power.hpp"

namespace IF97::IAPWS95 {

namespace {

// A sum accumulated with its rounding errors (Neumaier): s + c, the same bits for the same terms
// in the same order.
// The error of each addition is exact (Knuth's two-sum, without a branch: the same error as the
// larger-first form), and the sum of the terms' magnitudes is kept beside.
struct Sum {
    double s = 0, c = 0, magnitude = 0;
    void add(double x) {
        const double t = s + x;
        const double bb = t - s;
        c += (s - (t - bb)) + (x - bb);
        s = t;
        magnitude += std::fabs(x);
    }
    double value() const { return s + c; }
};

// Which sums an evaluation takes: all six; delta phir_delta and delta^2 phir_deltadelta alone (a
// pressure and its slope); or phir with them (the phase equilibrium's p and g). Each sum has the
// same bits whichever else is taken.
enum class Taken { all, pressure, equilibrium };

template <Taken Which>
struct Sums {
    static constexpr bool with_phi = Which != Taken::pressure, with_tau = Which == Taken::all;
    Sum phi, d, dd, t, tt, dt;
    // A term v with its reduced derivatives v d, v dd, v t, v tt, v dt given as factors of v.
    void add(double v, double fd, double fdd, double ft, double ftt, double fdt) {
        if (with_phi) phi.add(v);
        d.add(v * fd);
        dd.add(v * fdd);
        if (with_tau) {
            t.add(v * ft);
            tt.add(v * ftt);
            dt.add(v * fdt);
        }
    }
    ReducedPhi value() const {
        return {phi.value(), d.value(), dd.value(), t.value(), tt.value(), dt.value(), phi.magnitude, d.magnitude};
    }
};

// tau^t: the power kernel's for a whole t, else the library's pow.
double tau_power(double tau, double t) { return power(tau, t); }

}  // namespace

ReducedPhi ideal(double delta, double tau) {
    // phi0 = ln delta + n1 + n2 tau + n3 ln tau + sum n_i ln(1 - exp(-gamma_i tau)).
    Sum phi, t, tt;
    phi.add(elementary::log(delta));
    phi.add(ideal_n[0]);
    phi.add(ideal_n[1] * tau);
    const double ln_tau = elementary::log(tau);
    phi.add(ideal_n[2] * ln_tau);
    t.add(ideal_n[1] * tau);
    t.add(ideal_n[2]);
    tt.add(-ideal_n[2]);
    for (int i = 0; i < 5; ++i) {
        const double n = ideal_n[3 + i], x = ideal_gamma[i] * tau;
        const double e = elementary::exp(-x);
        const double one_minus = 1 - e;
        phi.add(n * elementary::log(one_minus));
        // tau d/dtau ln(1 - e^-x) = x e^-x / (1 - e^-x); tau^2 d2/dtau2 = -x^2 e^-x / (1 - e^-x)^2.
        const double ratio = e / one_minus;
        t.add(n * (x * ratio));
        tt.add(-(n * ((x * x) * (ratio / one_minus))));
    }
    return {phi.value(), 1.0, -1.0, t.value(), tt.value(), 0.0, phi.magnitude, 1.0};
}

namespace {

// The whole exponents of delta (1 to 15) and of tau (the exponential terms', 1 to 50), planned at
// compile time so that one evaluation builds each power once, from earlier ones, correctly rounded
// (the values whole_power gives).
constexpr int delta_exponents[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr auto delta_plan = plan_exponents<order_zero_only>(delta_exponents, [](int e) { return e; });
constexpr auto tau_plan =
    plan_exponents<order_zero_only>(exponential_terms, [](const ExponentialTerm& e) { return static_cast<int>(e.t); });

// Whether tau^k is in the plan.
struct Planned {
    bool k[51] = {};
};
constexpr Planned planned_of() {
    Planned p{};
    for (const ExponentialTerm& e : exponential_terms) p.k[static_cast<int>(e.t)] = true;
    return p;
}
constexpr Planned tau_planned_set = planned_of();
constexpr const bool* tau_planned = tau_planned_set.k;

// The polynomial terms' t that are not whole.
constexpr double fractional_t[] = {-0.5, 0.875, 0.5, 0.75, 0.375};

}  // namespace

namespace {

TauPowers tau_powers_of(double tau) {
    TauPowers out{};
    out.tau = tau;
    const PlannedPowers whole(tau_plan, tau, 1);
    for (int k = 1; k <= 50; ++k)
        if (tau_planned[k]) out.whole[k] = whole.value[place_of(k)];
    for (int i = 0; i < 5; ++i) out.fraction[i] = tau_power(tau, fractional_t[i]);
    return out;
}

}  // namespace

TauPowers tau_powers_at(double T) { return tau_powers_of(T_critical / T); }

namespace {

// The powers of one evaluation, each computed once: delta^d, exp(-delta^c) and tau^t.
struct Powers {
    PlannedPowers delta_powers;
    const TauPowers& tau_powers;
    double exp_minus[7];  // exp(-delta^c) for c = 1, 2, 3, 4, 6

    Powers(double delta, const TauPowers& tau) : delta_powers(delta_plan, delta, 1), tau_powers(tau) {
        for (int c : {1, 2, 3, 4, 6}) exp_minus[c] = elementary::exp(-delta_power(c));
    }
    double delta_power(int d) const { return d == 0 ? 1.0 : delta_powers.value[place_of(d)]; }
    double tau_to(double t) const {
        const int k = static_cast<int>(t);
        if (t == k && k >= 1 && k <= 50 && tau_planned[k]) return tau_powers.whole[k];
        if (t == 0) return 1;
        for (int i = 0; i < 5; ++i)
            if (t == fractional_t[i]) return tau_powers.fraction[i];
        return tau_power(tau_powers.tau, t);
    }
};

}  // namespace

// A Gaussian or non-analytic term whose exponential's argument lies below -80 is left out: with
// its largest factors (n delta^3 tau^4 below 1e7, its derivatives' factors below 2e6) it stays
// below 1e-21 of the sums, far below their rounding in double.
constexpr double negligible_argument = -80;

template <Taken Which>
ReducedPhi residual_sums(double delta, const TauPowers& at_T) {
    const double tau = at_T.tau;
    Sums<Which> sums;
    Powers powers(delta, at_T);
    for (const PolynomialTerm& term : polynomial_terms) {
        const double v = term.n * powers.delta_power(term.d) * powers.tau_to(term.t);
        const double d = term.d, t = term.t;
        sums.add(v, d, d * (d - 1), t, t * (t - 1), d * t);
    }
    for (const ExponentialTerm& term : exponential_terms) {
        const double dc = powers.delta_power(term.c);
        const double v = term.n * powers.delta_power(term.d) * powers.tau_to(term.t) * powers.exp_minus[term.c];
        const double d = term.d, t = term.t, c = term.c;
        const double k = d - c * dc;  // delta d/ddelta of ln v
        // k - 1 from d - 1 (exact), not from k: for d = 1 it is -c delta^c, not a difference.
        sums.add(v, k, k * ((d - 1) - c * dc) - (c * c) * dc, t, t * (t - 1), k * t);
    }
    for (const GaussianTerm& term : gaussian_terms) {
        const double dd = delta - term.epsilon, td = tau - term.gamma;
        const double argument = -(term.alpha * (dd * dd)) - term.beta * (td * td);
        if (argument < negligible_argument) continue;
        const double v = term.n * powers.delta_power(term.d) * powers.tau_to(term.t) * elementary::exp(argument);
        const double d = term.d, t = term.t;
        const double kd = d - 2 * term.alpha * delta * dd;  // delta d/ddelta of ln v
        const double kt = t - 2 * term.beta * tau * td;     // tau d/dtau of ln v
        sums.add(v, kd, kd * kd - d - 2 * term.alpha * (delta * delta), kt, kt * kt - t - 2 * term.beta * (tau * tau),
                 kd * kt);
    }
    // n Delta^b delta psi, Delta = theta^2 + B X^a, theta = (1 - tau) + A X^q, psi =
    // exp(-C X - D (tau - 1)^2), X = (delta - 1)^2, q = 1/(2 beta). The delta-derivatives of
    // Delta are written in powers of X with positive exponents (X^(q-1), X^(2q-1), X^(a-1)), the
    // release's (delta - 1)^-1 and X^(q-2) folded in, so that they take their limits at delta = 1.
    for (const NonAnalyticTerm& term : nonanalytic_terms) {
        const double e = delta - 1, X = e * e, u = tau - 1;
        // Far from the critical point psi is negligible, and so is every part of the term.
        const double argument = -(term.C * X) - term.D * (u * u);
        if (argument < negligible_argument) continue;
        const double psi = elementary::exp(argument);
        const double q = 1 / (2 * term.beta);
        const double Xq = elementary::pow(X, q), Xq1 = elementary::pow(X, q - 1);
        const double Xa = elementary::pow(X, term.a), Xa1 = elementary::pow(X, term.a - 1);
        const double X2q1 = elementary::pow(X, 2 * q - 1);
        const double theta = (1 - tau) + term.A * Xq;
        const double Delta = theta * theta + term.B * Xa;
        // Delta_delta = (delta - 1) g; Delta_deltadelta = g + A (2/beta) (2 A q X^(2q-1) + 2 theta
        // (q - 1) X^(q-1)) + 4 B a (a - 1) X^(a-1).
        const double g = term.A * theta * (2 / term.beta) * Xq1 + 2 * term.B * term.a * Xa1;
        const double Delta_d = e * g;
        const double Delta_dd = g + term.A * (2 / term.beta) * (2 * term.A * q * X2q1 + 2 * theta * (q - 1) * Xq1) +
                                4 * term.B * term.a * (term.a - 1) * Xa1;
        const double psi_d = -2 * term.C * e * psi, psi_dd = (2 * term.C * X - 1) * 2 * term.C * psi;
        const double psi_t = -2 * term.D * u * psi, psi_tt = (2 * term.D * (u * u) - 1) * 2 * term.D * psi;
        const double psi_dt = 4 * term.C * term.D * e * u * psi;
        const double b = term.b;
        double Db, Db_d, Db_dd, Db_t, Db_tt, Db_dt;
        if (Delta > 0) {
            Db = elementary::pow(Delta, b);
            const double Db1 = Db / Delta, Db2 = Db1 / Delta;  // Delta^(b-1), Delta^(b-2)
            Db_d = b * Db1 * Delta_d;
            Db_dd = b * (Db1 * Delta_dd + (b - 1) * Db2 * (Delta_d * Delta_d));
            Db_t = -2 * theta * b * Db1;
            Db_tt = 2 * b * Db1 + 4 * (theta * theta) * b * (b - 1) * Db2;
            Db_dt = -(term.A * b * (2 / term.beta) * Db1 * e * Xq1) - 2 * theta * b * (b - 1) * Db2 * Delta_d;
        } else {
            // The critical point itself (delta = 1, tau = 1): Delta^b and its derivatives in delta
            // and across vanish along delta = 1; Delta^(b-1) grows without bound.
            Db = Db_d = Db_dd = Db_t = Db_dt = 0;
            Db_tt = HUGE_VAL;
        }
        // phi = n delta Delta^b psi, and its derivatives by the product rule.
        const double n = term.n;
        const double phi = n * delta * Db * psi;
        const double phi_d = n * (Db * (psi + delta * psi_d) + delta * Db_d * psi);
        const double phi_dd =
            n * (Db * (2 * psi_d + delta * psi_dd) + 2 * Db_d * (psi + delta * psi_d) + Db_dd * delta * psi);
        const double phi_t = n * delta * (Db_t * psi + Db * psi_t);
        const double phi_tt =
            Db_tt == HUGE_VAL ? n * HUGE_VAL : n * delta * (Db_tt * psi + 2 * Db_t * psi_t + Db * psi_tt);
        const double phi_dt = n * (Db * psi_t + delta * Db_d * psi_t + delta * Db_t * psi_d + Db_t * psi +
                                   delta * Db_dt * psi + delta * Db * psi_dt);
        if (sums.with_phi) sums.phi.add(phi);
        sums.d.add(delta * phi_d);
        sums.dd.add((delta * delta) * phi_dd);
        if (sums.with_tau) {
            sums.t.add(tau * phi_t);
            sums.tt.add((tau * tau) * phi_tt);
            sums.dt.add(delta * tau * phi_dt);
        }
    }
    ReducedPhi r = sums.value();
    // At the critical point the term of the lower b (55) outgrows the other: -infinity.
    if (!(r.tt == r.tt)) r.tt = -HUGE_VAL;
    return r;
}

ReducedPhi residual(double delta, double tau) { return residual_sums<Taken::all>(delta, tau_powers_of(tau)); }

namespace {

// The bounds of the rounding of p and g: some eight roundings of each term, summed.
constexpr double rounding = 0x1p-49;

// The state at (T, rho) from its residual part (the ideal part computed here).
State state_of(double T, double rho, const ReducedPhi& r) {
    const double delta = rho / rho_critical, tau = T_critical / T;
    const ReducedPhi o = ideal(delta, tau);
    const double RT = R_specific * T;
    State s{};
    s.T = T;
    s.rho = rho;
    s.p = rho * RT * (1 + r.d);
    s.u = RT * (o.t + r.t);
    s.h = RT * ((1 + o.t + r.t) + r.d);
    s.s = R_specific * ((o.t + r.t) - o.phi - r.phi);
    s.g = RT * ((1 + o.phi + r.phi) + r.d);
    s.cv = -R_specific * (o.tt + r.tt);
    const double across = 1 + r.d - r.dt;     // (d p/d T)_rho / (rho R)
    const double along = 1 + 2 * r.d + r.dd;  // (d p/d rho)_T / (R T)
    if (o.tt + r.tt == -HUGE_VAL) {
        // The critical point itself: cv and cp without bound, and w^2 = R T along - (...)/cv -> 0
        // (along, (d p/d rho)_T / (R T), is zero there to the rounding of its sums).
        s.cp = HUGE_VAL;
        s.w = 0;
    } else {
        s.cp = s.cv + R_specific * (across * across) / along;
        s.w = std::sqrt(RT * (along - (across * across) / (o.tt + r.tt)));
    }
    s.dp_drho_T = RT * along;
    s.dp_dT_rho = rho * R_specific * across;
    s.p_rounding = rho * RT * (rounding * (1 + r.d_magnitude));
    s.g_rounding = RT * (rounding * (1 + o.phi_magnitude + r.phi_magnitude + r.d_magnitude));
    s.ideal = o;
    s.residual = r;
    return s;
}

}  // namespace

State trial_Trho(double T, double rho) { return state_of(T, rho, residual(rho / rho_critical, T_critical / T)); }

State pressure_Trho(double T, double rho, const TauPowers* at_T) {
    const double delta = rho / rho_critical;
    const ReducedPhi r = residual_sums<Taken::pressure>(delta, at_T ? *at_T : tau_powers_at(T));  // two sums
    const double RT = R_specific * T;
    const double nan = __builtin_nan("");
    State s{T, rho, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, 0, 0, {}, {}};
    s.p = rho * RT * (1 + r.d);
    s.dp_drho_T = RT * (1 + 2 * r.d + r.dd);
    s.p_rounding = rho * RT * (rounding * (1 + r.d_magnitude));
    s.residual = r;
    return s;
}

State equilibrium_Trho(double T, double rho, const TauPowers* at_T) {
    const double delta = rho / rho_critical, tau = T_critical / T;
    const ReducedPhi r = residual_sums<Taken::equilibrium>(delta, at_T ? *at_T : tau_powers_at(T));
    const ReducedPhi o = ideal(delta, tau);
    const double RT = R_specific * T;
    const double nan = __builtin_nan("");
    State s{T, rho, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, 0, 0, {}, {}};
    s.p = rho * RT * (1 + r.d);
    s.g = RT * ((1 + o.phi + r.phi) + r.d);
    s.dp_drho_T = RT * (1 + 2 * r.d + r.dd);
    s.p_rounding = rho * RT * (rounding * (1 + r.d_magnitude));
    s.g_rounding = RT * (rounding * (1 + o.phi_magnitude + r.phi_magnitude + r.d_magnitude));
    return s;
}

}  // namespace IF97::IAPWS95
