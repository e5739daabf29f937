// The commands of the stand-in host. Each takes the session with the loaded plug-in, the
// arguments after its name and the common options, prints to standard output and returns the
// exit status; a wrong command line throws UsageError, a failed evaluation EvaluationError.
#pragma once

#include <string>
#include <vector>

#include "tools/host_cli.hpp"
#include "tools/host_session.hpp"

namespace ombrix {

struct Command {
    const char* name;
    const char* summary;  // one line for the main help
    const char* help;     // the command's own --help
    int (*run)(const HostSession& session, Arguments& args, const Options& options);
};

int command_list(const HostSession& session, Arguments& args, const Options& options);
int command_call(const HostSession& session, Arguments& args, const Options& options);
int command_table(const HostSession& session, Arguments& args, const Options& options);
int command_sweep(const HostSession& session, Arguments& args, const Options& options);
int command_chart(const HostSession& session, Arguments& args, const Options& options);

// A state marked on a chart, in SI units, with its label ("1") and its title ("1: inlet").
struct ChartState {
    double T, p, h, s;
    std::string label, title;
};
// A line through marked states (by index), solid or dashed: straight between them, or along
// `curve` where given, the states (T, p, h, s in SI units) of the real path from the first to the
// last (heating along its isobar, an isentropic stage along its isentrope).
struct ChartPath {
    std::vector<std::size_t> states;
    bool dashed;
    std::vector<ChartState> curve = {};
    std::string name = "";  // its title and legend entry ("" : "process", or "isentropic" dashed)
};
// Draws chart `kind` ("ts", "hs" or "ph") in its default window with `states` marked and `paths`
// drawn through them, and writes it to `out` ("-": standard output). Throws UsageError,
// OutputError.
// `isobars` (SI) are drawn besides the chart's own (the pressures of a process or cycle).
void write_chart(const HostSession& session, const std::string& kind, const Options& options,
                 const std::vector<ChartState>& states, const std::vector<ChartPath>& paths, const std::string& out,
                 const std::string& hint, const std::vector<double>& isobars = {});

// Refuses an --out that is no chart file: .svg, .png or .pdf (or "-", standard output).
void check_chart_output(const std::string& out, const std::string& hint);

extern const char* const list_help;
extern const char* const call_help;
extern const char* const table_help;
extern const char* const sweep_help;
extern const char* const chart_help;

}  // namespace ombrix
