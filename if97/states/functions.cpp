/*
 * Gives single properties of water from a pair of inputs, each function solving for a full State
 * and then reading or deriving one number from it. The pair functions share of_pair, which solves
 * the pair and hands the State to a small reader; the last two start from T and p and call
 * state_Tp directly. Nothing is kept between calls, so asking for T and then p at the same u and v
 * solves the pair twice.
 */
#include "if97/states/functions.hpp"

#include "if97/states/pairs.hpp"
#include "if97/states/states.hpp"

namespace IF97 {

namespace {

using States::Pair;
using States::Phase;
using States::State;

// The reader returns a Result because it can refuse a solved state, as quality does.
template <typename Of>
Result<double> of_pair(Pair pair, double a, double b, Of of) {
    IF97_TRY(st, States::pair_state(pair, a, b));
    return of(st);
}

// The stored Q is read only for a two-phase state. Any phase not tested before the last line gives
// 1, so a state marked vapour above the critical temperature but below the critical pressure
// yields 1, not an error.
Result<double> quality(const State& st) {
    if (st.phase == Phase::two_phase) return st.Q;
    if (st.phase == Phase::supercritical || st.phase == Phase::critical) return Error::quality_supercritical;
    return st.phase == Phase::liquid ? 0.0 : 1.0;
}

Result<double> T_of(const State& st) { return st.T; }
Result<double> p_of(const State& st) { return st.p; }
Result<double> h_of(const State& st) { return st.h; }
Result<double> s_of(const State& st) { return st.s; }

}  // namespace

Result<double> T_uvmass(double u, double v) { return of_pair(Pair::uv, u, v, T_of); }
Result<double> p_uvmass(double u, double v) { return of_pair(Pair::uv, u, v, p_of); }
Result<double> Q_uvmass(double u, double v) { return of_pair(Pair::uv, u, v, quality); }
Result<double> hmass_uvmass(double u, double v) { return of_pair(Pair::uv, u, v, h_of); }
Result<double> smass_uvmass(double u, double v) { return of_pair(Pair::uv, u, v, s_of); }
// Density is passed on as it is under its own pair, not inverted to a volume.
Result<double> T_urhomass(double u, double rho) { return of_pair(Pair::urho, u, rho, T_of); }
Result<double> p_urhomass(double u, double rho) { return of_pair(Pair::urho, u, rho, p_of); }
Result<double> Q_urhomass(double u, double rho) { return of_pair(Pair::urho, u, rho, quality); }
Result<double> hmass_urhomass(double u, double rho) { return of_pair(Pair::urho, u, rho, h_of); }
Result<double> smass_urhomass(double u, double rho) { return of_pair(Pair::urho, u, rho, s_of); }

Result<double> drhodp_phmass(double p, double h) {
    return of_pair(Pair::ph, p, h,
                   [](const State& st) -> Result<double> { return States::named_derivatives(st).drhodp_h; });
}

Result<double> drhodh_phmass(double p, double h) {
    return of_pair(Pair::ph, p, h,
                   [](const State& st) -> Result<double> { return States::named_derivatives(st).drhodh_p; });
}

Result<double> T_phmass_exact(double p, double h) { return of_pair(Pair::ph, p, h, T_of); }

Result<double> rhomass_phmass_exact(double p, double h) {
    return of_pair(Pair::ph, p, h, [](const State& st) -> Result<double> { return st.rho; });
}

Result<double> isentropic_exponent_Tp(double T, double p) {
    IF97_TRY(st, States::state_Tp(T, p, Side::none));
    return States::isentropic_exponent(st);
}

Result<double> joule_thomson_Tp(double T, double p) {
    IF97_TRY(st, States::state_Tp(T, p, Side::none));
    return States::joule_thomson(st);
}

}  // namespace IF97
