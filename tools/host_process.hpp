// The processes of the stand-in host on its states: expand, compress, pump and throttle
// (host_process.cpp), heat and the Rankine cycle (host_cycle.cpp), and the pieces they share.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/host_chart.hpp"
#include "tools/host_cli.hpp"
#include "tools/host_session.hpp"
#include "tools/host_state.hpp"

namespace ombrix {

int command_expand(const HostSession& session, Arguments& args, const Options& options);
int command_throttle(const HostSession& session, Arguments& args, const Options& options);
int command_compress(const HostSession& session, Arguments& args, const Options& options);
int command_pump(const HostSession& session, Arguments& args, const Options& options);
int command_heat(const HostSession& session, Arguments& args, const Options& options);
int command_cycle(const HostSession& session, Arguments& args, const Options& options);

extern const char* const expand_help;
extern const char* const throttle_help;
extern const char* const compress_help;
extern const char* const heat_help;
extern const char* const cycle_help;

// --to P of a process.
Given outlet_pressure(Arguments& args, const std::string& command, const std::string& hint);

// --chart KIND --out FILE of a process: the chart to draw its states on, or "".
struct ProcessChart {
    std::string kind, out;
};
ProcessChart process_chart(Arguments& args, const std::string& hint);
ChartState chart_state(const SteamState& state, const std::string& label, const std::string& title);
// The states of a process's real path for its chart: at(t) the two given values at t = 0, 1/steps,
// ..., 1 (those whose state fails left out).
std::vector<ChartState> states_along(const HostSession& session, const Options& options, int steps,
                                     const std::function<std::pair<Given, Given>(double)>& at, const std::string& hint);

// --efficiency E, a fraction or a percentage (0.85, 85%) above 0 and at most 1; 1 where not given.
double efficiency_option(Arguments& args, const std::string& name, const std::string& hint);

}  // namespace ombrix
