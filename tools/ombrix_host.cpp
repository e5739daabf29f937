// ombrix-host: a stand-in for the Ombrix host. It loads the plug-in the way the host does and
// lets a person list its catalogue, evaluate its functions, print steam tables and sweeps, and
// draw diagrams, from the command line.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/crash_guard.hpp"
#include "tools/host_cli.hpp"
#include "tools/host_commands.hpp"
#include "tools/host_session.hpp"

namespace {

using namespace ombrix;

const Command commands[] = {
    {"list", "the function catalogue (--markdown: the function reference)", list_help, command_list},
    {"call", "evaluate one catalogue function", call_help, command_call},
    {"table", "a saturation table, or a table of superheated states at one pressure", table_help, command_table},
    {"sweep", "one function over a grid of arguments, as CSV", sweep_help, command_sweep},
    {"chart", "a T-s, h-s or p-h diagram as SVG", chart_help, command_chart},
};

void print_main_help() {
    std::printf(
        "usage: ombrix-host [--plugin PATH] [--digits N] COMMAND [ARGS]\n"
        "\n"
        "Loads the water and steam property plug-in as the Ombrix host does and drives it.\n"
        "All quantities are in SI units: K, Pa, kg/m3, J/kg, J/(kg K), m/s, Pa s, W/(m K).\n"
        "\n"
        "commands:\n");
    for (const Command& c : commands) std::printf("  %-6s %s\n", c.name, c.summary);
    std::printf(
        "\n"
        "options:\n"
        "  --plugin PATH   the plug-in to load (default: the one beside this program)\n"
        "  --digits N      print numbers with N significant digits (default: the shortest text\n"
        "                  that reads back as the same double)\n"
        "  --help          this text; COMMAND --help tells more about a command\n"
        "\n"
        "exit status: 0 success, 1 evaluation or load failure, 2 usage error\n");
}

int usage_error(const std::string& message, const std::string& hint) {
    std::fprintf(stderr, "ombrix-host: %s\n%s\n", message.c_str(), hint.c_str());
    return exit_usage;
}

}  // namespace

int main(int argc, char** argv) {
    install_crash_guard();
#ifdef SIGXFSZ
    // Past a file-size limit a write fails (and is reported) instead of killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    std::vector<std::string> raw(argv + 1, argv + argc);
    std::string plugin_path = default_plugin_path();
    Options options;
    const std::string hint = "try: ombrix-host --help";
    try {
        Arguments all(raw);
        const std::string plugin = all.value("plugin", hint);
        if (!plugin.empty()) plugin_path = plugin;
        const std::string digits = all.value("digits", hint);
        if (!digits.empty()) {
            // Digits only (no sign, point, exponent, nan or inf), before any conversion.
            const bool whole = digits.size() <= 2 && digits.find_first_not_of("0123456789") == std::string::npos;
            const int n = whole ? std::stoi(digits) : 0;
            if (n < 1 || n > 17) throw UsageError("--digits needs a whole number from 1 to 17", hint);
            options.digits = n;
        }
        std::vector<std::string>& args = all.rest();
        if (args.empty()) throw UsageError("no command given", hint);
        if (args[0] == "--help" || args[0] == "-h") {
            print_main_help();
            return exit_ok;
        }
        const Command* command = nullptr;
        for (const Command& c : commands)
            if (args[0] == c.name) command = &c;
        if (command == nullptr) throw UsageError("unknown command '" + args[0] + "'", hint);
        args.erase(args.begin());
        if (all.help()) {
            std::fputs(command->help, stdout);
            return exit_ok;
        }
        HostSession session;
        if (!session.start(plugin_path)) {
            std::fprintf(stderr, "ombrix-host: %s\n", session.error().c_str());
            return exit_failure;
        }
        std::fflush(stdout);
        const int status = command->run(session, all, options);
        // Output that could not be written in full is a failure, never a file that looks complete.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fprintf(stderr, "ombrix-host: cannot write the output: %s\n", std::strerror(errno));
            return exit_failure;
        }
        return status;
    } catch (const UsageError& error) {
        return usage_error(error.what(), error.hint());
    } catch (const OutputError& error) {
        std::fprintf(stderr, "ombrix-host: %s\n", error.what());
        return exit_failure;
    } catch (const EvaluationError& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", error.what());
        return exit_failure;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ombrix-host: %s\n", error.what());
        return exit_failure;
    }
}
