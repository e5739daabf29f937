// Whole states of water from any pair the catalogue can answer, (T,p), (p,h), (p,s), (h,s), (p,Q),
// (T,Q), computed through the plug-in's functions; and the two processes built on them, an
// expansion with an isentropic efficiency and a throttle.
#pragma once

#include <string>
#include <vector>

#include "tools/host_cli.hpp"
#include "tools/host_session.hpp"

namespace ombrix {

// One given value of a state: "T", "p", "h", "s" or "Q", in SI units.
struct Given {
    std::string symbol;
    double value = 0;
};

// The properties of one phase; NaN where the plug-in has none (cp of a two-phase mixture).
struct Properties {
    double rho, v, h, u, s, cp, cv, w, eta, lambda, Pr;
};

struct SteamState {
    std::vector<Given> given;
    int region = 0;
    std::string phase;
    double T = 0, p = 0;
    Properties mixture{};      // the state itself
    bool two_phase = false;
    double Q = 0;              // vapour quality, two-phase only
    Properties liquid{}, vapour{};  // the saturated phases, two-phase only
};

// Parses "NAME=VALUE" (VALUE with an optional unit); throws UsageError.
Given parse_given(const std::string& text, const std::string& hint);
// The state of two given values; throws UsageError for a pair it cannot take and
// EvaluationError where the plug-in fails.
SteamState compute_state(const HostSession& session, const Given& first, const Given& second, const std::string& hint);
// The state given as "NAME=VALUE,NAME=VALUE" (charts' --state).
SteamState state_from_text(const HostSession& session, const std::string& text, const std::string& hint);
// The specific enthalpy at (p, s), through the (p,s) functions: the isentropic end of an expansion.
double enthalpy_ps(const HostSession& session, double p, double s);

int command_state(const HostSession& session, Arguments& args, const Options& options);
int command_expand(const HostSession& session, Arguments& args, const Options& options);
int command_throttle(const HostSession& session, Arguments& args, const Options& options);

extern const char* const state_help;
extern const char* const expand_help;
extern const char* const throttle_help;

}  // namespace ombrix
