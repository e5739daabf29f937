// How the stand-in host prints states and processes: the aligned block for the eye, CSV and JSON
// for programs (host_state.cpp), and the pieces the process commands share (host_state.cpp,
// host_cycle.cpp).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/host_cli.hpp"
#include "tools/host_commands.hpp"
#include "tools/host_session.hpp"
#include "tools/host_state.hpp"

namespace ombrix {

enum class Format { text, csv, json };
// --csv or --json (or neither: the block).
Format output_format(Arguments& args, const std::string& hint);

// A cell for the eye (`digits` significant digits) or for programs (0: the shortest exact text).
std::string cell(double value_si, Dimension dimension, const Options& options, int digits);
// One line of a state's block: quantity, symbol, values, unit.
void print_line(const std::string& quantity, const std::string& symbol, const std::vector<std::string>& values,
                const char* unit);
// A state's block, under its title ("inlet"; "" for a state on its own).
void print_block(const SteamState& state, const Options& options, const std::string& title);
std::vector<std::string> csv_header(const Options& options, const std::vector<std::string>& leading);
std::vector<std::string> csv_row(const SteamState& state, const Options& options, const std::vector<std::string>& leading);
std::string joined_notes(const SteamState& state);
std::string json_string(const std::string& text);
std::string json_number(double value_si, Dimension dimension, const Options& options);
std::string json_state(const SteamState& state, const Options& options, const std::string& indent);
// The units of every key of a state's JSON (and of a process's own values).
struct Extra;
std::string json_units(const Options& options, const std::vector<Extra>& extras = {});

// The state given by the command's two NAME=VALUE arguments ("T=200 C" with a space is one).
SteamState given_state(const HostSession& session, const Options& options, Arguments& args, const std::string& command,
                       const std::string& hint);

// A value of a process beside its states (name, symbol, value, dimension).
struct Extra {
    const char* quantity;
    const char* symbol;
    double value;
    Dimension dimension;
};

// One state of a process with its name ("inlet", "isentropic outlet", "outlet").
struct ProcessPoint {
    std::string name;
    const SteamState* state;
};

// The states of a process and its values, as a block each, CSV rows or one JSON object.
void print_process(const std::vector<ProcessPoint>& points, const std::string& process, const std::vector<Extra>& extras,
                   Format format, const Options& options);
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
