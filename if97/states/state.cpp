#include "if97/states/state.hpp"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "if97/industrial/regions/gibbs.hpp"
#include "if97/industrial/regions/helmholtz.hpp"
#include "if97/industrial/transport/transport.hpp"

namespace IF97::States {

namespace {

// The enumerator's value is the subscript into d_dT and d_dy, so both columns must have room for
// the largest one.
int at(Quantity q) { return static_cast<int>(q); }

// The derivatives of v by the two variables, and those of rho from them: d rho = -rho^2 d v.
void set_density(State& st) {
    // Reads the entries of v, which must be set first. With rho = 1000 and v_T = 2e-7 this gives
    // -1e6 * 2e-7 = -0.2 kg/(m3 K).
    st.d_dT[at(Quantity::rho)] = -(st.rho * st.rho) * st.d_dT[at(Quantity::v)];
    st.d_dy[at(Quantity::rho)] = -(st.rho * st.rho) * st.d_dy[at(Quantity::v)];
}

}  // namespace

void gibbs_region_state(const GibbsRegion& region, double T, double p, State& st) {
    const GibbsState g = gibbs_state(region, T, p);
    st.phase = Phase::liquid;
    st.Q = std::numeric_limits<double>::quiet_NaN();
    st.notes = 0;
    st.region = region.number == 1 ? Region::region1 : region.number == 5 ? Region::region5 : Region::region2;
    st.T = T;
    st.p = p;
    st.rho = g.rho;
    st.v = 1 / g.rho;
    st.u = g.u;
    st.h = g.h;
    st.s = g.s;
    st.cp = g.cp;
    st.cv = g.cv;
    st.w = g.w;
    st.drhodp_T = g.drhodp;
    st.helmholtz = false;
    const double f[5] = {g.g_T, g.g_p, g.g_TT, g.g_Tp, g.g_pp};
    for (int i = 0; i < 5; ++i) st.fundamental[i] = f[i];
    // In T and p: v = g_p, s = -g_T, h = g - T g_T, u = h - p v.
    const auto set = [&](Quantity q, double by_T, double by_p) {
        st.d_dT[at(q)] = by_T;
        st.d_dy[at(q)] = by_p;
    };
    set(Quantity::p, 0, 1);
    set(Quantity::T, 1, 0);
    set(Quantity::v, g.g_Tp, g.g_pp);
    set(Quantity::s, -g.g_TT, -g.g_Tp);
    // (d h/d p)_T and (d u/d p)_T of a region with an ideal-gas part from its residual sums (the
    // identities' ideal-gas terms cancel); Region 1's by the identities.
    const bool ideal = !region.ideal.empty();
    set(Quantity::h, -T * g.g_TT, ideal ? g.h_p : g.g_p - T * g.g_Tp);
    set(Quantity::u, -T * g.g_TT - p * g.g_Tp, ideal ? g.u_p : -T * g.g_Tp - p * g.g_pp);
    st.pv_dT = g.pv_T;
    st.pv_dy = g.pv_p;
    set_density(st);
}

State helmholtz_state_of(const HelmholtzState& f, double T, double rho) {
    State st;
    st.region = Region::region3;
    st.T = T;
    st.p = f.p;
    st.rho = rho;
    st.v = 1 / rho;
    st.u = f.u;
    st.h = f.h;
    st.s = f.s;
    st.cp = f.cp;
    st.cv = f.cv;
    st.w = f.w;
    st.drhodp_T = f.drhodp;
    st.helmholtz = true;
    const double d[5] = {f.f_rho, f.f_T, f.f_rhorho, f.f_rhoT, f.f_TT};
    for (int i = 0; i < 5; ++i) st.fundamental[i] = d[i];
    // In T and rho (p = rho^2 f_rho, s = -f_T, u = f - T f_T, h = u + p/rho): each derivative from
    // the evaluation's own sums, where the identities' terms would cancel.
    const auto set = [&](Quantity q, double by_T, double by_rho) {
        st.d_dT[at(q)] = by_T;
        st.d_dy[at(q)] = by_rho;
    };
    set(Quantity::p, f.p_T, f.p_rho);
    set(Quantity::T, 1, 0);
    set(Quantity::v, 0, -1 / (rho * rho));
    set(Quantity::s, f.s_T, f.s_rho);
    set(Quantity::u, f.u_T, f.u_rho);
    set(Quantity::h, f.h_T, f.h_rho);
    st.pv_dT = f.pv_T;
    st.pv_dy = f.pv_rho;
    set(Quantity::rho, 0, 1);
    return st;
}

namespace {

// J(a, b) = a_T b_y - a_y b_T of two quantities in the state's two variables. Where one is u and
// the state has the derivatives of pv, u is taken as h - pv: J(u, b) = J(h, b) - J(pv, b), and
// J(x, x) = 0 exactly, so that (d u/d p)_h, say, is -J(pv, h)/J(p, h) without the cancellation of
// its h terms.
double jacobian(double a_T, double a_y, double b_T, double b_y) { return a_T * b_y - a_y * b_T; }

double jacobian(const State& st, Quantity a, Quantity b) {
    const int x = at(a), z = at(b), h = at(Quantity::h);
    const bool split = !std::isnan(st.pv_dT) && !std::isnan(st.pv_dy);
    if (a == b || !split || (a != Quantity::u && b != Quantity::u))
        return jacobian(st.d_dT[x], st.d_dy[x], st.d_dT[z], st.d_dy[z]);
    // One of them u (the other not).
    const bool u_first = a == Quantity::u;
    const int other = u_first ? z : x;
    double sum = 0;
    if (other != h)
        sum += u_first ? jacobian(st.d_dT[h], st.d_dy[h], st.d_dT[z], st.d_dy[z])
                       : jacobian(st.d_dT[x], st.d_dy[x], st.d_dT[h], st.d_dy[h]);
    sum -= u_first ? jacobian(st.pv_dT, st.pv_dy, st.d_dT[z], st.d_dy[z])
                   : jacobian(st.d_dT[x], st.d_dy[x], st.pv_dT, st.pv_dy);
    return sum;
}

// The Jacobians of (of, at_constant) and (by, at_constant) in the state's two variables.
struct Jacobians {
    double numerator, denominator;
};
Jacobians jacobians(const State& st, Quantity of, Quantity by, Quantity at_constant) {
    return {jacobian(st, of, at_constant), jacobian(st, by, at_constant)};
}

}  // namespace

double partial(const State& st, Quantity of, Quantity by, Quantity at_constant) {
    const Jacobians j = jacobians(st, of, by, at_constant);
    if (j.denominator == 0) return std::numeric_limits<double>::quiet_NaN();
    return j.numerator / j.denominator;
}

Result<double> partial_derivative(const State& st, Quantity of, Quantity by, Quantity at_constant) {
    const Jacobians j = jacobians(st, of, by, at_constant);
    if (j.denominator == 0) return j.numerator == 0 ? Error::derivative_undefined : Error::derivative_infinite;
    const double value = j.numerator / j.denominator;
    if (!std::isfinite(value)) return Error::no_finite_result;
    return value;
}

double isothermal_compressibility(const State& st) {
    return -partial(st, Quantity::v, Quantity::p, Quantity::T) / st.v;
}
double isobaric_expansion(const State& st) { return partial(st, Quantity::v, Quantity::T, Quantity::p) / st.v; }
double relative_pressure_coefficient(const State& st) {
    return partial(st, Quantity::p, Quantity::T, Quantity::v) / st.p;
}
double isentropic_exponent(const State& st) {
    return -partial(st, Quantity::p, Quantity::v, Quantity::s) * st.v / st.p;
}
double joule_thomson(const State& st) { return partial(st, Quantity::T, Quantity::p, Quantity::h); }
double isothermal_throttling(const State& st) { return partial(st, Quantity::h, Quantity::p, Quantity::T); }
double drhodp_T(const State& st) { return st.drhodp_T; }
double drhodT_p(const State& st) { return partial(st, Quantity::rho, Quantity::T, Quantity::p); }
double drhodp_h(const State& st) { return partial(st, Quantity::rho, Quantity::p, Quantity::h); }
double drhodh_p(const State& st) { return partial(st, Quantity::rho, Quantity::h, Quantity::p); }
double dhdT_p(const State& st) { return st.cp; }
double dhdp_T(const State& st) { return partial(st, Quantity::h, Quantity::p, Quantity::T); }

NamedDerivatives named_derivatives(const State& st) {
    if (st.phase == Phase::two_phase) {
        // In T and Q: those that are finite in a mixture (beta_p, kappa_s, mu_JT, (d rho/d p)_h,
        // (d rho/d h)_p), the others NaN (infinite: T and p are not independent there).
        const auto finite = [&](Quantity of, Quantity by, Quantity at_constant) {
            const Result<double> x = partial_derivative(st, of, by, at_constant);
            return x.ok() ? x.value() : std::numeric_limits<double>::quiet_NaN();
        };
        const double kappa_T = finite(Quantity::v, Quantity::p, Quantity::T),
                     alpha_v = finite(Quantity::v, Quantity::T, Quantity::p);
        const double delta_T = finite(Quantity::h, Quantity::p, Quantity::T);
        return {-kappa_T / st.v,
                alpha_v / st.v,
                finite(Quantity::p, Quantity::T, Quantity::v) / st.p,
                -finite(Quantity::p, Quantity::v, Quantity::s) * st.v / st.p,
                finite(Quantity::T, Quantity::p, Quantity::h),
                delta_T,
                st.drhodp_T,
                finite(Quantity::rho, Quantity::T, Quantity::p),
                finite(Quantity::rho, Quantity::p, Quantity::h),
                finite(Quantity::rho, Quantity::h, Quantity::p),
                st.cp,
                delta_T};
    }
    if (st.helmholtz)
        return {isothermal_compressibility(st),
                isobaric_expansion(st),
                relative_pressure_coefficient(st),
                isentropic_exponent(st),
                joule_thomson(st),
                isothermal_throttling(st),
                drhodp_T(st),
                drhodT_p(st),
                drhodp_h(st),
                drhodh_p(st),
                dhdT_p(st),
                dhdp_T(st)};
    // In T and p: (d X/d p)_T and (d X/d T)_p are the state's own; at constant h by
    // (d X/d p)_h = (d X/d p)_T - (d X/d T)_p (d h/d p)_T / cp, with (d h/d T)_p = cp.
    const double v_T = st.d_dT[at(Quantity::v)], v_p = st.d_dy[at(Quantity::v)];
    const double rho_T = st.d_dT[at(Quantity::rho)], rho_p = st.d_dy[at(Quantity::rho)];
    const double h_p = st.d_dy[at(Quantity::h)];
    const double cp = st.d_dT[at(Quantity::h)];
    return {-v_p / st.v,
            v_T / st.v,
            -(v_T / v_p) / st.p,
            st.rho * (st.w * st.w) / st.p,
            -h_p / cp,
            h_p,
            st.drhodp_T,
            rho_T,
            rho_p - rho_T * (h_p / cp),
            rho_T / cp,
            st.cp,
            h_p};
}

Transport transport(const State& st) {
    const ViscosityAndConductivity both = viscosity_and_conductivity(st.T, st.rho, st.cp, st.cv, st.drhodp_T);
    // The last three are the Prandtl number, kinematic viscosity and thermal diffusivity. With mu
    // = 1e-3, cp = 4200 and lambda = 0.6 the first of them is 7. A NaN cp, as in a mixture,
    // carries into the third and fifth.
    return {both.mu, both.lambda, both.mu * st.cp / both.lambda, both.mu / st.rho, both.lambda / (st.rho * st.cp)};
}

double value_of(const State& st, Quantity q) {
    switch (q) {
        case Quantity::p: return st.p;
        case Quantity::T: return st.T;
        case Quantity::v: return st.v;
        case Quantity::u: return st.u;
        case Quantity::h: return st.h;
        case Quantity::s: return st.s;
        case Quantity::rho: return st.rho;
    }
    // Reached only by a value outside the enumerators handled above.
    return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace IF97::States
