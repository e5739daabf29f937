// IAPWS-95, the scientific formulation of the thermodynamic properties of ordinary water
// ([R6-95], IAPWS R6-95(2018)): the specific Helmholtz energy f(rho, T) = R T (phi0 + phir) of
// delta = rho / 322 kg/m3 and tau = 647.096 K / T, the ideal-gas part phi0 of Table 1 and the
// residual part phir of Table 2 (56 terms: polynomial, exponential, Gaussian, non-analytic), with
// their first and second derivatives from one pass over the terms, and the properties of a state
// (T, rho) by the relations of Table 3.
//
// Every power, exp and log is the library's own (correctly rounded, the same bits on every
// platform and processor path), and every sum runs in the order of the release's rows, with a
// compensated accumulation, so that a state's bits are fixed.
#pragma once

namespace IF97::IAPWS95 {

inline constexpr double T_critical = 647.096;    // K
inline constexpr double rho_critical = 322;      // kg/m3
inline constexpr double R_specific = 461.51805;  // J/(kg K), [R6-95] as printed (0.46151805 kJ/(kg K))
inline constexpr double T_triple = 273.16;       // K

// A part of the reduced Helmholtz energy and its derivatives, reduced by the variables:
// phi, delta phi_delta, delta^2 phi_deltadelta, tau phi_tau, tau^2 phi_tautau and
// delta tau phi_deltatau. (The reduced forms stay finite as delta goes to 0.)
struct ReducedPhi {
    double phi, d, dd, t, tt, dt;
    // The sums of the terms' magnitudes of phi and delta phi_delta: the scale of their rounding.
    double phi_magnitude = 0, d_magnitude = 0;
};

// The ideal-gas part phi0 at (delta, tau), [R6-95] Table 1 and Eq. 5; delta > 0, tau > 0.
ReducedPhi ideal(double delta, double tau);
// The residual part phir at (delta, tau), [R6-95] Table 2 and Eq. 6. At and near delta = 1,
// tau = 1 the non-analytic terms take their limits: finite wherever they are (delta = 1 with
// tau != 1), and phi_tautau without bound, as -infinity, at the critical point itself.
ReducedPhi residual(double delta, double tau);

// A state of IAPWS-95 at (T, rho), [R6-95] Table 3, SI units (Pa, J/kg, J/(kg K), m/s).
struct State {
    double T, rho;
    double p, u, h, s, g;  // g = h - T s
    double cv, cp, w;
    double dp_drho_T;  // (d p / d rho)_T, Pa m3/kg
    double dp_dT_rho;  // (d p / d T)_rho, Pa/K
    // Bounds of the rounding of p and g: a solver whose residual is below them has converged to
    // what the evaluation resolves (for a trial, from the magnitudes of its sums' terms).
    double p_rounding, g_rounding;
    // What p and g leave of their exact values once rounded (the double-double evaluation's low
    // parts; zero in a trial), for an equilibrium resolved beyond their doubles.
    double p_lo, g_lo;
    // The reduced parts it was made of, rounded to doubles.
    ReducedPhi ideal, residual;
};

// The state at (T, rho) in double-double (helmholtz95_exact.cpp): every property and reduced
// derivative within a few ulps of its exact value at the given T and rho, away from the critical
// point. This is the state the library gives.
State state_Trho(double T, double rho);

// The same in double, at a few times less: a solver's trial. Its sums carry the rounding of their
// terms times their cancellation (a liquid's p to some 1e3 ulps), which p_rounding and g_rounding
// bound.
State trial_Trho(double T, double rho);
// The powers of tau at T the double evaluation takes (the whole t of its terms, and the
// polynomial terms' -1/2, 7/8, 1/2, 3/4, 3/8), for a solver that evaluates many densities at one
// T: the values each evaluation would compute itself.
struct TauPowers {
    double tau;
    double whole[51];  // tau^k for the k of the terms
    double fraction[5];
};
TauPowers tau_powers_at(double T);

// p, (d p/d rho)_T and p_rounding alone at (T, rho) in double (trial_Trho's bits), from the
// powers of tau at T where given; the other fields are NaN.
State pressure_Trho(double T, double rho, const TauPowers* at_T = nullptr);
// p, g, (d p/d rho)_T and their roundings alone (trial_Trho's bits), for the phase equilibrium's
// steps; the other fields are NaN.
State equilibrium_Trho(double T, double rho, const TauPowers* at_T = nullptr);
// The state given at a trial's (T, rho): state_Trho's.
State completed(const State& trial);

}  // namespace IF97::IAPWS95
