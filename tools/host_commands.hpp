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

extern const char* const list_help;
extern const char* const call_help;
extern const char* const table_help;
extern const char* const sweep_help;
extern const char* const chart_help;

}  // namespace ombrix
