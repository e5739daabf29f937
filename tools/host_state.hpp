// Whole states of water for the stand-in host: from any pair of the state calls, or with --as-host
// from the pairs the catalogue answers ((T,p), (p,h), (p,s), (h,s), (p,Q), (T,Q)) through its
// functions; one state, or many at once for tables and charts; and the state command.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "tools/host_cli.hpp"
#include "tools/host_session.hpp"

namespace ombrix {

// One given value of a state: "T", "p", "h", "s" or "Q", in SI units, with the unit it was written
// in ("" for a bare number, which is in SI base units).
struct Given {
    std::string symbol;
    double value = 0;
    std::string unit;
};

// The properties of one phase; NaN where the plug-in has none (cp of a two-phase mixture).
struct Properties {
    double rho, v, h, u, s, cp, cv, w, eta, lambda, Pr;
    double nu;  // kinematic viscosity eta / rho
    double a;   // thermal diffusivity lambda / (rho cp)
    // The derivatives of the exact state (NaN with --as-host: the catalogue has none of them).
    double kappa_s;  // isentropic exponent
    double mu_JT;    // Joule-Thomson coefficient, K/Pa
    double kappa_T;  // isothermal compressibility, 1/Pa
    double alpha_v;  // isobaric expansion coefficient, 1/K
    double T, p;     // where the state is (a saturated state's own)
};

struct SteamState {
    std::vector<Given> given;
    int region = 0;
    std::string phase;
    double T = 0, p = 0;
    Properties mixture{};            // the state itself (empty on the saturation line: either phase)
    bool two_phase = false;          // wet steam, or a state on the saturation line
    bool on_line = false;            // given exactly on the saturation line: no quality
    bool saturated = false;          // a single phase within rounding of its saturated state
    double Q = 0;                    // vapour quality of wet steam
    Properties liquid{}, vapour{};   // the saturated phases, two-phase only
    double T_saturation;             // Tsat(p) below the critical pressure, else NaN
    double latent_heat;              // h'' - h' at p below the critical pressure, else NaN
    double superheat;                // T - Tsat(p) of a single phase below the critical pressure, else NaN
    double surface_tension;          // of the saturated states, else NaN
    bool exact = true;               // the plug-in's exact state (not --as-host)
    bool iapws95 = false;            // made by IAPWS-95 (--formulation 95): its region is not IF97's
    bool at_critical_point = false;  // T = Tc and p = pc
    std::vector<std::string> notes;  // what the numbers do not say by themselves
};

// The state of two given values: the plug-in's exact state, or with options.as_host what the
// catalogue's functions give; throws UsageError for a pair it cannot take and EvaluationError
// where the plug-in fails, saying which given value lies outside which range.
SteamState compute_state(const HostSession& session, const Options& options, const Given& first, const Given& second,
                         const std::string& hint);

// Where the states of tables and charts come from: the exact states, or with `as_host` the
// catalogue's functions. Each throws EvaluationError.
// The saturated liquid (`liquid`) or vapour at pressure p, or at temperature T (T and p of the
// result are the state's).
Properties saturated_by_p(const HostSession& session, bool as_host, double p, bool liquid);
Properties saturated_by_T(const HostSession& session, bool as_host, double T, bool liquid);
// The single phase at (T, p), and the states at (p, s) and at (p, Q).
Properties state_Tp(const HostSession& session, bool as_host, double T, double p);
Properties state_ps(const HostSession& session, bool as_host, double p, double s);
Properties state_pQ(const HostSession& session, bool as_host, double p, double Q);

// The same over many points at once, through the plug-in's batch calls: element i is what the
// single function gives at point i (get() returns it or throws its EvaluationError).
struct PointState {
    Properties properties{};
    std::exception_ptr error;
    Properties get() const {
        if (error) std::rethrow_exception(error);
        return properties;
    }
};
std::vector<PointState> saturated_all(const HostSession& session, bool as_host, bool by_temperature,
                                      const std::vector<double>& values, bool liquid);
std::vector<PointState> states_Tp(const HostSession& session, bool as_host, const std::vector<double>& T,
                                  const std::vector<double>& p);
std::vector<PointState> states_ps(const HostSession& session, bool as_host, const std::vector<double>& p,
                                  const std::vector<double>& s);
std::vector<PointState> states_pQ(const HostSession& session, bool as_host, const std::vector<double>& p,
                                  const std::vector<double>& Q);

// The single-phase states of a table's rows at (T[i], p), by one batch call: row i the
// properties compute_state gives for T[i] and p, where the exact state there is one phase off the
// saturation line; empty where it is not, with options.as_host, a side or the metastable vapour
// (then compute_state answers, with its notes and the failure's explanation).
std::vector<std::optional<Properties>> single_phase_rows(const HostSession& session, const Options& options,
                                                         const std::vector<double>& T, double p);

int command_state(const HostSession& session, Arguments& args, const Options& options);

extern const char* const state_help;

}  // namespace ombrix
