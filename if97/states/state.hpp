// The exact state of water: one evaluation of the fundamental equation of the state's region gives
// every property and the derivatives of that equation, from which every partial derivative among
// p, T, v, u, h, s (and rho) at constant any third one follows by the thermodynamic identities;
// transport is computed from the state, once. Units: K, Pa, kg/m3, m3/kg, J/kg, J/(kg K), m/s.
#pragma once

#include <cstdint>
#include <limits>

#include "if97/common/errors.hpp"
#include "if97/common/types.hpp"

namespace IF97 {
struct GibbsRegion;
using HelmholtzState = HelmholtzEvaluation;
}  // namespace IF97

namespace IF97::States {

// The quantities partial derivatives are taken of, by and at constant of.
enum class Quantity : std::uint8_t { p, T, v, u, h, s, rho };
constexpr int quantity_count = 7;

// What a state is, beside its region.
enum class Phase : std::uint8_t {
    liquid,         // compressed liquid, or the saturated liquid
    vapour,         // superheated vapour, or the saturated vapour; a gas above the critical temperature
    supercritical,  // above both the critical temperature and pressure
    critical,       // the critical point itself
    two_phase,      // a mixture of saturated liquid and vapour
};

// Remarks a state carries (bits of State::notes).
enum Note : unsigned {
    // Near the critical point on the saturation line's band (see saturation.hpp) the isotherm had
    // no root on the branch the pressure asks for; the state is the one root there is.
    single_root = 1,
    // A supercooled vapour: of IF97's metastable-vapour equation (its region is 2), or IAPWS-95's
    // vapour branch above the saturation pressure (an explicit option).
    metastable = 2,
    // A state of IAPWS-95 above 1273 K (to 2273.15 K at up to 50 MPa): the release's documented
    // extrapolation beyond its range of validity.
    extrapolated = 4,
    // A superheated liquid below the saturation pressure (IAPWS-95's metastable liquid branch, an
    // explicit option).
    superheated = 8,
};

// A state of one phase (or, for a two-phase state, the mixture's specific properties with the
// saturated phases apart).
struct State {
    Region region = Region::region1;
    Phase phase = Phase::liquid;
    double T = 0, p = 0, rho = 0, v = 0, u = 0, h = 0, s = 0, cp = 0, cv = 0, w = 0;
    double Q = std::numeric_limits<double>::quiet_NaN();  // vapour quality of a two-phase state, else NaN
    double drhodp_T = 0;                                  // (d rho/d p)_T by the region's own formula, the catalogue's
    // Of a saturated state and of a mixture: the slope dp/dT of the saturation line (of the
    // saturation-pressure equation, whose pressure the saturated states carry), and the rates of
    // the state's two variables (T and y, below) as T moves along the line: 1 and that slope for
    // a Gibbs state, 1 and d rho/d T for a Helmholtz one (within the near-critical band, its
    // rule's), 1 and 0 for a mixture. NaN elsewhere.
    double line_slope = std::numeric_limits<double>::quiet_NaN();
    double line_T_rate = std::numeric_limits<double>::quiet_NaN();
    double line_y_rate = std::numeric_limits<double>::quiet_NaN();
    // The equation the state was evaluated by: the Gibbs energy g(T, p) (Regions 1, 2, 5) or the
    // Helmholtz energy f(T, rho) (Region 3); `fundamental` holds g_T, g_p, g_TT, g_Tp, g_pp, or
    // f_rho, f_T, f_rhorho, f_rhoT, f_TT (J/kg per the units of the variables).
    bool helmholtz = false;
    double fundamental[5] = {};
    // The derivatives of each Quantity by the state's two variables: T and, as `y`, p (Gibbs), rho
    // (Helmholtz) or, for a two-phase mixture, its quality Q.
    double d_dT[quantity_count] = {};
    double d_dy[quantity_count] = {};
    // The derivatives of p v in the same two variables, from the equation's residual part where
    // the identities' ideal-gas terms cancel (partial() takes u = h - pv by them); NaN where not
    // known.
    double pv_dT = std::numeric_limits<double>::quiet_NaN();
    double pv_dy = std::numeric_limits<double>::quiet_NaN();
    unsigned notes = 0;
    // Made by IAPWS-95 (if97/iapws95) rather than IF97: its region then says only whether it is a
    // two-phase mixture.
    bool iapws95 = false;
};

// The value of the quantity q in the state.
double value_of(const State& state, Quantity q);

// (d of / d by) at constant `at_constant`, by the Jacobians of the three in the equation's two
// variables. NaN where the three are not independent (by == at_constant, say).
double partial(const State& state, Quantity of, Quantity by, Quantity at_constant);

// The same, or why there is none: Error::derivative_infinite where only the denominator vanishes
// (cp, or (d v/d p)_T, of a two-phase mixture), Error::derivative_undefined where both do,
// Error::no_finite_result where the value overflows or is NaN.
Result<double> partial_derivative(const State& state, Quantity of, Quantity by, Quantity at_constant);

// The derivatives engineers ask for by name.
double isothermal_compressibility(const State& state);     // kappa_T = -(1/v)(d v/d p)_T, 1/Pa
double isobaric_expansion(const State& state);             // alpha_v = (1/v)(d v/d T)_p, 1/K
double relative_pressure_coefficient(const State& state);  // beta_p = (1/p)(d p/d T)_v, 1/K
double isentropic_exponent(const State& state);            // kappa = -(v/p)(d p/d v)_s = rho w^2 / p
double joule_thomson(const State& state);                  // mu_JT = (d T/d p)_h, K/Pa
double isothermal_throttling(const State& state);          // delta_T = (d h/d p)_T, J/(kg Pa)
double drhodp_T(const State& state);                       // kg/(m3 Pa), the catalogue's formula
double drhodT_p(const State& state);                       // kg/(m3 K)
double drhodp_h(const State& state);                       // kg/(m3 Pa)
double drhodh_p(const State& state);                       // kg2/(m3 J)
double dhdT_p(const State& state);                         // cp, J/(kg K)
double dhdp_T(const State& state);                         // J/(kg Pa)

// All of the named derivatives of a state at once, each as its function above gives it within
// rounding: for a Gibbs state by closed forms in its (T, p) derivatives that share their
// divisions, for a Helmholtz state by the Jacobians.
struct NamedDerivatives {
    double kappa_T, alpha_v, beta_p, kappa_s, mu_JT, delta_T, drhodp_T, drhodT_p, drhodp_h, drhodh_p, dhdT_p, dhdp_T;
};
NamedDerivatives named_derivatives(const State& state);

// The transport properties of a state, computed once: dynamic viscosity (Pa s), thermal
// conductivity (W/(m K)), Prandtl number, kinematic viscosity (m2/s) and thermal diffusivity
// (m2/s); each of the first three the bits the catalogue's functions give at the same state.
struct Transport {
    double eta, lambda, Pr, nu, a;
};
Transport transport(const State& state);

// The state of one Gibbs region at (T, p), and of Region 3 at (T, rho): the equation alone, no
// range checked.
void gibbs_region_state(const GibbsRegion& region, double T, double p, State& state);
inline State gibbs_region_state(const GibbsRegion& region, double T, double p) {
    State state;
    gibbs_region_state(region, T, p, state);
    return state;
}
// (Region 3's at T near the critical point is relabelled: states.hpp, relabelling.)
State helmholtz_state_at(double T, double rho);
// The same by the double evaluation, for the trials of searches (helmholtz_state_double), but
// near the critical point (region3.hpp's near_critical) and within 1 mK of Tc (both states.cpp).
State helmholtz_trial_at(double T, double rho);
// The state of one evaluation of a Helmholtz equation at (T, rho): Region 3's, or IAPWS-95's.
State helmholtz_state_of(const HelmholtzState& evaluation, double T, double rho);

}  // namespace IF97::States
