#include "if97/states/from_guess.hpp"

#include <cmath>

#include "if97/states/pair_policies.hpp"
#include "if97/states/states.hpp"
#include "if97/catalogue/tp_driver.hpp"

namespace IF97::States {

Result<bool> from_guess(Quantity qa, double a, Quantity qb, double b, double T0, double p0, Side side, State& out) {
    if (!(T0 >= T_minimum && T0 <= T_region5_maximum && p0 > 0 && p0 <= p_maximum)) return false;
    double y0 = p0;
    bool helmholtz = false;
    // A guess in Region 3 starts from the backward volume's density, by the Helmholtz equation.
    const Result<Region> start = region_Tp(T0, p0);
    if (start.ok() && start.value() == Region::region3) {
        const Result<double> guess = region3_backward_density(T0, p0, side);
        if (guess.ok()) {
            helmholtz = true;
            y0 = guess.value();
        }
    }
    const bool p_given = qa == Quantity::p;
    State st;
    // A trial at (T, y), y the pressure or (once a trial lies in Region 3) the density.
    const auto trial = [&](double T, double& y) -> Result<Newton2Trial> {
        Newton2Trial at{};
        at.kind = Newton2Trial::Kind::off;
        if (!helmholtz) {
            if (state_Tp(T, y, Side::none, st) != Error::none) return at;
            if (st.helmholtz) {
                helmholtz = true;
                y = st.rho;
            }
        } else {
            if (!(y > 0 && T > T_623 && T <= T_maximum)) return at;
            st = helmholtz_trial_at(T, y);
        }
        const double fa = value_of(st, qa) - a, fb = value_of(st, qb) - b;
        const int ia = static_cast<int>(qa), ib = static_cast<int>(qb);
        at.kind = Newton2Trial::Kind::trial;
        at.f[0] = at.e[0] = fa;
        at.f[1] = at.e[1] = fb;
        at.j[0][0] = st.d_dT[ia];
        at.j[0][1] = st.d_dy[ia];
        at.j[1][0] = st.d_dT[ib];
        at.j[1][1] = st.d_dy[ib];
        at.scale[0] = std::fabs(a);
        at.scale[1] = std::fabs(b);
        at.score = std::fabs(fa) / (std::fabs(a) + 1) + std::fabs(fb) / (std::fabs(b) + 1);
        at.acceptable = true;
        at.policy = !helmholtz ? &from_guess_gibbs : p_given ? &from_guess_helmholtz_at_p : &from_guess_helmholtz;
        // A given pressure stays exact.
        at.second = !helmholtz && p_given ? Scale::held : Scale::linear;
        return at;
    };
    IF97_TRY(end, newton_2d(from_guess_gibbs, trial, T0, y0, -HUGE_VAL, HUGE_VAL));
    if (end.how == Newton2End::How::none) return false;
    if (helmholtz) {
        // The end by the compensated evaluation (the trials took the double one).
        st = helmholtz_state_at(end.x1, end.x2);
    } else if (end.how == Newton2End::How::accepted_before) {
        // The trial before once more (the same operations, the same bits).
        if (state_Tp(end.x1, end.x2, Side::none, st) != Error::none) return false;
    }
    if (helmholtz) {
        // The stable side of the line: a liquid at or above the saturation pressure, a vapour at or
        // below it; and in Region 3 by the (T,p) choice.
        // (At and above Tc every state is one phase, the loop of the isotherms up to T_cH too.)
        const Result<Region> region = region_Tp(st.T, st.p);
        if (!region.ok() || region.value() != Region::region3 ||
            !(st.d_dy[static_cast<int>(Quantity::p)] > 0 || st.T >= T_critical))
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
    if (p_given) out.p = a;  // the pressure given (the state's own reproduces it)
    return true;
}

}  // namespace IF97::States
