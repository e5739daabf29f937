// The Gibbs-energy regions of IAPWS-IF97: Region 1 (compressed liquid, [R7-97] Section 5),
// Region 2 (vapour, Section 6) and Region 5 (high-temperature vapour, Section 9). g/(RT) = gamma
// of pi = p/p* and tau = T*/T, split into an ideal-gas and a residual part.
#pragma once

#include <cstdint>
#include <vector>

#include "if97/constants.hpp"
#include "if97/power.hpp"
#include "if97/transport.hpp"

namespace IF97 {

// The sums, their derivatives and every property of one Gibbs-energy region from temperature T
// (K) and pressure p (Pa); results in kg/m3, J/kg, J/(kg K), m/s, kg/(m3 Pa). Computes for any
// state: choosing the region and checking ranges is the caller's business.
class BaseRegion : public TransportProperties {
public:
    // Residual derivatives of gamma, [R7-97] Tables 4, 14 and 40.
    double gam_r(double T, double p) const;
    double gam_r_pi(double T, double p) const;
    double gam_r_tau(double T, double p) const;
    double gam_r_pipi(double T, double p) const;
    double gam_r_pitau(double T, double p) const;
    double gam_r_tautau(double T, double p) const;
    // Ideal-gas part, [R7-97] Tables 13 and 39 (all 0 for an empty ideal-gas table).
    double gam_0(double T, double p) const;
    double gam_0_pi(double T, double p) const;
    double gam_0_tau(double T, double p) const;
    double gam_0_tautau(double T, double p) const;

    double density(double T, double p) const;
    double enthalpy(double T, double p) const;
    double entropy(double T, double p) const;
    double internal_energy(double T, double p) const;
    double isobaric_heat(double T, double p) const;
    // Gas forms (Regions 2 and 5) unless the region has its own (Region 1's liquid forms).
    double isochoric_heat(double T, double p) const;
    double sound_velocity(double T, double p) const;
    double density_slope(double T, double p) const;

    // Bases of the powers: the shifted reduced pressure and temperatures.
    virtual double pi_shift(double p) const = 0;
    virtual double tau_shift(double T) const = 0;
    virtual double tau_ideal(double T) const = 0;

    // The quantity named by `key` (taken as unsigned); key_T and key_p return the argument.
    // Throws out_of_range "Unable to match input parameters" for a key above key_tcond.
    double evaluate(std::int32_t key, double T, double p) const;

    // The temperature powers of one region at one fixed temperature, computed once, so that
    // evaluations along that isotherm compute only their pressure powers (same results).
    class Isotherm {
    public:
        Isotherm(const BaseRegion& region, double T);

    private:
        friend class BaseRegion;
        double T;
        IntegerPowers Theta, Theta_ideal;
    };

    // evaluate(key, T, p) at the temperature of `isotherm`, which belongs to this region.
    double evaluate(std::int32_t key, const Isotherm& isotherm, double p) const;

    // [R15-11] Eq. 10 with the region's own cp, cv and (d rho/d p)_T; W/(m K).
    double conductivity(double T, double p, double rho) const;
    double tcond_critical(double T, double p, double rho) const;

protected:
    BaseRegion(std::vector<RegionResidualElement> residual, std::vector<RegionIdealElement> ideal);
    BaseRegion(const BaseRegion&) = default;
    ~BaseRegion() = default;

    // One state (T, p) with the powers of its three bases, shared by all the sums that one
    // property needs; each power is computed at most once.
    struct State {
        State(const BaseRegion& region, double T, double p);
        State(const BaseRegion& region, const Isotherm& isotherm, double p);
        double T, p;
        double pi, tau;  // p/p*, T*/T
        IntegerPowers P, Theta, Theta_ideal;
    };

    // Evaluates `sum_or_property` at a new State of (T, p).
    double at(double T, double p, double (BaseRegion::*sum_or_property)(State&) const) const {
        State s(*this, T, p);
        return (this->*sum_or_property)(s);
    }

    double gam_r(State& s) const;
    double gam_r_pi(State& s) const;
    double gam_r_tau(State& s) const;
    double gam_r_pipi(State& s) const;
    double gam_r_pitau(State& s) const;
    double gam_r_tautau(State& s) const;
    double gam_0(State& s) const;
    double gam_0_pi(State& s) const;
    double gam_0_tau(State& s) const;
    double gam_0_tautau(State& s) const;
    double density(State& s) const;
    double enthalpy(State& s) const;
    double entropy(State& s) const;
    double internal_energy(State& s) const;
    double isobaric_heat(State& s) const;
    virtual double isochoric_heat(State& s) const;
    virtual double sound_velocity(State& s) const;
    virtual double density_slope(State& s) const;
    double evaluate(std::int32_t key, State& s) const;

    std::vector<int> res_I;
    std::vector<int> res_J;
    std::vector<double> res_n;
    std::vector<int> ideal_J;
    std::vector<double> ideal_n;
    double T_reducing = 0;
    double p_reducing = 0;
    double R_gas;
};

// [R7-97] Eq. 7, Table 2: compressed liquid, 273.15 K to 623.15 K up to 100 MPa.
// T* = 1386 K, p* = 16.53 MPa; no ideal-gas part.
class Region1 final : public BaseRegion {
public:
    Region1();
    using BaseRegion::density_slope;
    using BaseRegion::isochoric_heat;
    using BaseRegion::sound_velocity;
    double pi_shift(double p) const override;
    double tau_shift(double T) const override;
    double tau_ideal(double T) const override;

private:
    double isochoric_heat(State& s) const override;
    double sound_velocity(State& s) const override;
    double density_slope(State& s) const override;
};

// [R7-97] Eq. 15, Tables 10 and 11: vapour, up to 1073.15 K. T* = 540 K, p* = 1 MPa.
class Region2 final : public BaseRegion {
public:
    Region2();
    double pi_shift(double p) const override;
    double tau_shift(double T) const override;
    double tau_ideal(double T) const override;
};

// [R7-97] Eq. 32, Tables 37 and 38: 1073.15 K to 2273.15 K up to 50 MPa. T* = 1000 K, p* = 1 MPa.
class Region5 final : public BaseRegion {
public:
    Region5();
    double pi_shift(double p) const override;
    double tau_shift(double T) const override;
    double tau_ideal(double T) const override;
};

}  // namespace IF97
