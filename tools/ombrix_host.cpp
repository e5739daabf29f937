// ombrix-host: a stand-in for the Ombrix host. It loads the plug-in the way the host does and
// lets a person list its catalogue and evaluate its functions from the command line.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/crash_guard.hpp"
#include "tools/host_session.hpp"

namespace {

using ombrix::FunctionInfo;
using ombrix::HostSession;

constexpr int exit_ok = 0;
constexpr int exit_failure = 1;
constexpr int exit_usage = 2;

const char* const main_help =
    "usage: ombrix-host [--plugin PATH] COMMAND [ARGS]\n"
    "\n"
    "Loads the water and steam property plug-in as the Ombrix host does and drives it.\n"
    "\n"
    "commands:\n"
    "  list                 the function catalogue: number, name, argument text, argument count\n"
    "  call NAME [ARG...]   evaluate one catalogue function (SI units: K, Pa, kg/m3, J/kg, ...)\n"
    "\n"
    "options:\n"
    "  --plugin PATH        the plug-in to load (default: the one beside this program)\n"
    "  --help               this text; COMMAND --help tells more about a command\n"
    "\n"
    "exit status: 0 success, 1 evaluation or load failure, 2 usage error\n";

const char* const list_help =
    "usage: ombrix-host list\n"
    "\n"
    "Prints the catalogue the plug-in hands out, one row per function: number, name,\n"
    "argument text and argument count.\n";

const char* const call_help =
    "usage: ombrix-host call NAME [ARG...]\n"
    "\n"
    "Evaluates catalogue function NAME on the given arguments (as many as its argument count,\n"
    "in the order of its argument text) and prints the result as the shortest text that reads\n"
    "back as the same double. On failure the plug-in's error text goes to stderr, exit status 1.\n"
    "example: ombrix-host call rhomass_Tp 300 3e6\n";

int usage_error(const std::string& message, const char* hint) {
    std::fprintf(stderr, "ombrix-host: %s\n%s", message.c_str(), hint);
    return exit_usage;
}

bool is_help(const std::string& argument) { return argument == "--help" || argument == "-h"; }

bool parse_double(const std::string& text, double& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && errno != ERANGE;
}

int command_list(const HostSession& session, const std::vector<std::string>& args) {
    if (!args.empty() && is_help(args[0])) {
        std::fputs(list_help, stdout);
        return exit_ok;
    }
    if (!args.empty()) return usage_error("list takes no arguments", "try: ombrix-host list --help\n");
    std::size_t name_width = 4, text_width = 9;
    for (const FunctionInfo& f : session.catalogue()) {
        name_width = std::max(name_width, f.name.size());
        text_width = std::max(text_width, f.argument_text.size());
    }
    std::printf("%3s  %-*s  %-*s  %s\n", "No.", static_cast<int>(name_width), "Name",
                static_cast<int>(text_width), "Arguments", "Count");
    for (const FunctionInfo& f : session.catalogue())
        std::printf("%3d  %-*s  %-*s  %d\n", f.number, static_cast<int>(name_width), f.name.c_str(),
                    static_cast<int>(text_width), f.argument_text.c_str(), f.argument_count);
    return exit_ok;
}

int command_call(const HostSession& session, const std::vector<std::string>& args) {
    if (args.empty()) return usage_error("call needs a function name", "try: ombrix-host call --help\n");
    if (is_help(args[0])) {
        std::fputs(call_help, stdout);
        return exit_ok;
    }
    const FunctionInfo* function = session.find(args[0]);
    if (function == nullptr)
        return usage_error("no function called '" + args[0] + "' in the catalogue",
                           "try: ombrix-host list\n");
    if (args.size() - 1 != static_cast<std::size_t>(function->argument_count))
        return usage_error(function->name + " takes " + std::to_string(function->argument_count) +
                               " argument(s):" + function->argument_text,
                           "try: ombrix-host call --help\n");
    std::vector<double> values;
    for (std::size_t i = 1; i < args.size(); ++i) {
        double value = 0.0;
        if (!parse_double(args[i], value))
            return usage_error("'" + args[i] + "' is not a number", "try: ombrix-host call --help\n");
        values.push_back(value);
    }
    const ombrix::Evaluation result = session.evaluate(*function, values);
    if (!result.ok) {
        std::fprintf(stderr, "%s: %s\n", function->name.c_str(), result.error.c_str());
        return exit_failure;
    }
    std::printf("%s\n", ombrix::format_shortest(result.value).c_str());
    return exit_ok;
}

}  // namespace

int main(int argc, char** argv) {
    ombrix::install_crash_guard();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string plugin_path = ombrix::default_plugin_path();
    while (!args.empty() && args[0].rfind("--", 0) == 0) {
        if (is_help(args[0])) {
            std::fputs(main_help, stdout);
            return exit_ok;
        }
        if (args[0] == "--plugin" && args.size() >= 2) {
            plugin_path = args[1];
            args.erase(args.begin(), args.begin() + 2);
            continue;
        }
        return usage_error("unknown option " + args[0], "try: ombrix-host --help\n");
    }
    if (args.empty()) return usage_error("no command given", "try: ombrix-host --help\n");
    const std::string command = args[0];
    args.erase(args.begin());
    if (command != "list" && command != "call")
        return usage_error("unknown command '" + command + "'", "try: ombrix-host --help\n");
    if (!args.empty() && is_help(args[0])) {
        std::fputs(command == "list" ? list_help : call_help, stdout);
        return exit_ok;
    }

    HostSession session;
    if (!session.start(plugin_path)) {
        std::fprintf(stderr, "ombrix-host: %s\n", session.error().c_str());
        return exit_failure;
    }
    return command == "list" ? command_list(session, args) : command_call(session, args);
}
