// Region 3 of IAPWS-IF97, the near-critical states: the Helmholtz energy f/(RT) = phi(delta, tau),
// delta = rho/322 kg/m3, tau = 647.096 K/T, [R7-97] Section 7, Eq. 28 with Table 30.
#pragma once

#include <cstdint>
#include <vector>

#include "if97/power.hpp"
#include "if97/transport.hpp"

namespace IF97 {

// Properties from temperature T (K) and density rho (kg/m3); and from (T, p) through the
// backward volume equations v(T, p) of the subregions, without iteration.
class Region3 final : public TransportProperties {
public:
    Region3();

    // phi and its scaled derivatives: delta phi_delta, delta^2 phi_deltadelta,
    // delta tau phi_deltatau, tau phi_tau, tau^2 phi_tautau ([R7-97] Table 31).
    double phi(double T, double rho) const;
    double phi_d(double T, double rho) const;
    double phi_dd(double T, double rho) const;
    double phi_dt(double T, double rho) const;
    double phi_t(double T, double rho) const;
    double phi_tt(double T, double rho) const;

    // [R7-97] Table 31; Pa, J/kg, J/(kg K), m/s, kg/(m3 Pa).
    double pressure(double T, double rho) const;
    double enthalpy(double T, double rho) const;
    double entropy(double T, double rho) const;
    double internal_energy(double T, double rho) const;
    double isobaric_heat(double T, double rho) const;
    double isochoric_heat(double T, double rho) const;
    double sound_velocity(double T, double rho) const;
    double density_slope(double T, double rho) const;

    // [R15-11] Eq. 10 with this region's cp, cv and (d rho/d p)_T; W/(m K). p is not used.
    double conductivity(double T, double p, double rho) const;
    double tcond_critical(double T, double p, double rho) const;

    // The quantity named by `key` at (T, p) on saturated side `side`: the subregion of (T, p),
    // adjusted for the side, gives the density, and the Helmholtz equation the rest. Throws
    // invalid_argument "Bad key to output" for key_T, key_p and keys above key_tcond, after any
    // failure of the subregion choice.
    double evaluate(std::int32_t key, double T, double p, std::int32_t side) const;

private:
    // The powers of delta and tau at one state, shared by the sums of one property.
    struct State {
        State(double T, double rho);
        double T, rho;
        IntegerPowers delta, tau;
    };

    // Evaluates `sum_or_property` at a new State of (T, rho).
    double at(double T, double rho, double (Region3::*sum_or_property)(State&) const) const {
        State s(T, rho);
        return (this->*sum_or_property)(s);
    }

    template <typename Factor>
    double sum(State& s, double start, Factor factor) const;
    double phi(State& s) const;
    double phi_d(State& s) const;
    double phi_dd(State& s) const;
    double phi_dt(State& s) const;
    double phi_t(State& s) const;
    double phi_tt(State& s) const;
    double isobaric_heat(State& s) const;
    double isochoric_heat(State& s) const;
    double density_slope(State& s) const;

    std::vector<int> res_I;
    std::vector<int> res_J;
    std::vector<double> res_n;  // res_n[0] is the coefficient of ln(delta)
    double R_gas;
};

}  // namespace IF97
