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
#include "tools/host_process.hpp"
#include "tools/host_session.hpp"
#include "tools/host_state.hpp"

namespace {

using namespace ombrix;

// clang-format off
const Command commands[] = {
    {"state", "the whole state of water from two values (p=10bar T=550C)", state_help, command_state},
    {"expand", "expansion of a state to a pressure, with an isentropic efficiency", expand_help, command_expand},
    {"compress", "compression of a state to a higher pressure, with an isentropic efficiency", compress_help, command_compress},
    {"pump", "the same for a liquid (compress)", compress_help, command_pump},
    {"throttle", "throttling of a state to a pressure (constant enthalpy)", throttle_help, command_throttle},
    {"heat", "heating or cooling at constant pressure to a temperature, enthalpy or quality", heat_help, command_heat},
    {"cycle", "the Rankine cycle, with reheat: every state, work, heat and efficiency", cycle_help, command_cycle},
    {"table", "steam tables: saturation, superheated vapour, compressed liquid", table_help, command_table},
    {"chart", "a T-s, h-s or p-h diagram as SVG", chart_help, command_chart},
    {"call", "evaluate one catalogue function", call_help, command_call},
    {"sweep", "one function over a grid of arguments, as CSV", sweep_help, command_sweep},
    {"list", "the function catalogue (--markdown: the function reference)", list_help, command_list},
};
// clang-format on

void print_main_help() {
    // This text is passed as the format string itself, so a literal percent sign added to it must
    // be doubled. The same holds for the options text below.
    std::printf(
        "usage: ombrix-host [--plugin PATH] [--units si|engineering|us] [--digits N] [--atmosphere P]\n"
        "                   [--as-host | --formulation 95|97] COMMAND [ARGS]\n"
        "\n"
        "A steam-table program on the water and steam property plug-in, which it loads as the\n"
        "Ombrix host does.\n"
        "\n"
        "commands:\n");
    // The rows come from the `commands` table that `main` also dispatches on, so a new entry shows
    // up here without further work. The name column is nine wide; the longest names now, such as
    // "throttle", have eight letters, and a name above nine would push its summary out of line.
    for (const Command& c : commands) std::printf("  %-9s %s\n", c.name, c.summary);
    std::printf(
        "\n"
        "options:\n"
        "  --plugin PATH   the plug-in to load (default: the one beside this program); a bare\n"
        "                  name is the file in the current folder, else beside this program,\n"
        "                  else in the installed plug-in folder\n"
        "  --units SYSTEM  how results are printed: si (K, Pa, J/kg, J/(kg K); the default),\n"
        "                  engineering (°C, bar, kJ/kg, kJ/(kg K); density kg/m3, speed m/s,\n"
        "                  viscosity Pa s and conductivity W/(m K) as in si), or us (°F, psia,\n"
        "                  Btu/lb, Btu/(lb °F), lb/ft3, ft3/lb, ft/s, cP, Btu/(h ft °F), lbf/ft)\n"
        "  --digits N      print numbers with N significant digits (default: 7 in state blocks\n"
        "                  and tables; in call and sweep, and in every --csv and --json, the\n"
        "                  shortest text that reads back as the same double, or 10 digits in\n"
        "                  call and sweep once converted from SI units)\n"
        "  --atmosphere P  the atmospheric pressure gauge pressures are relative to (barg, kPag,\n"
        "                  psig); default the standard atmosphere, 101325 Pa\n"
        "  --as-host       states, tables and charts as the host's catalogue functions give them\n"
        "                  (backward equations, Region 3 by the backward volume, saturation by\n"
        "                  the saturated-state functions) instead of the exact states of the\n"
        "                  basic equations\n"
        "  --formulation F the exact states by IAPWS-95, the scientific formulation (95), or by\n"
        "                  IAPWS-IF97 (97, the default): every pair and the saturated states,\n"
        "                  each property within an ulp of the equation's exact value\n"
        "  --version       the versions of this program and of the plug-in\n"
        "  --help          this text; COMMAND --help tells more about a command\n"
        "\n"
        "Values on the command line may carry units:\n"
        "  temperature  K; C, °C, degC or deg C; F, °F or degF\n"
        "  pressure     Pa, hPa, kPa, MPa, mbar, bar, atm, psi or psia; gauge barg, kPag, psig\n"
        "  h, u         J/kg, kJ/kg, MJ/kg, Btu/lb\n"
        "  s, cp        J/(kg K), kJ/(kg K) (or kJ/kgK, kJ/kg-K, kJ/kg/K), Btu/(lb °F)\n"
        "  density      kg/m3, g/cm3, lb/ft3;  specific volume m3/kg, dm3/kg, L/kg, ft3/lb\n"
        "A bare number is in the units --units prints in: SI base units unless it is given (p=10\n"
        "is 10 Pa; with --units engineering 10 bar, with --units us 10 psia). The decimal\n"
        "separator is a point. Unit names may be written in any case where that is unambiguous\n"
        "(kpa, MPA, bara), and apart from their number (T=200 C).\n"
        "Options may be written --name VALUE or --name=VALUE; after -- every argument is a value.\n"
        "\n"
        "examples:\n"
        "  ombrix-host --units engineering state p=10MPa T=550C\n"
        "  ombrix-host --units engineering expand p=10MPa T=550C --to 10kPa --efficiency 0.85\n"
        "  ombrix-host table saturation --p 1bar,10bar,100bar\n"
        "  ombrix-host chart hs --state p=10MPa,T=550C --state p=10kPa,s=6.757kJ/(kg K) --out hs.svg\n"
        "\n"
        "exit status: 0 success; 1 an evaluation or load failure (in a table or sweep: every row\n"
        "failed); 2 a usage error; 3 a table or sweep of which some rows failed (each printed with\n"
        "the reason on the row)\n");
}

// Loads the plug-in into a session of its own, apart from the one `main` opens for a command. A
// plug-in that cannot be loaded is reported on the version output and still gives success, since
// the program's own version has been told.
int print_version(const std::string& plugin_path) {
    std::printf("ombrix-host %s\n", IF97_VERSION);
    HostSession session;
    if (!session.start(plugin_path, true)) {
        std::printf("plug-in: not loaded (%s)\n", session.error().c_str());
        return exit_ok;
    }
    std::printf("plug-in: %s, interface version %d, function set %d, %zu functions\n", plugin_path.c_str(),
                session.interface_version(), session.function_set_version(), session.catalogue().size());
    return exit_ok;
}

// The exit status of a command that printed to standard output: 1 where the output could not be
// written in full, whatever the command returned.
int written(int status) {
    // Standard output is buffered, so a full disk may show only when the buffer is flushed. The
    // flush therefore comes first, and `ferror` then catches a write that failed earlier, while
    // the command was still printing.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "ombrix-host: cannot write the output: %s\n", std::strerror(errno));
        return exit_failure;
    }
    return status;
}

// Both lines go to standard error, so a redirected table or CSV never has them mixed into its
// rows.
int usage_error(const std::string& message, const std::string& hint) {
    std::fprintf(stderr, "ombrix-host: %s\n%s\n", message.c_str(), hint.c_str());
    return exit_usage;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before the arguments are read and the plug-in is loaded, so that both already run with
    // the guard in place.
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
        // A bare name is looked for in the current folder, then beside the program and, where the
        // build sets one, in the installed plug-in folder. When none has it, the path in the
        // current folder comes back, and the load failure names that file.
        if (!plugin.empty()) plugin_path = find_plugin(plugin);
        const std::string units = all.value("units", hint);
        // An explicit "si" and a missing option both fall through this chain and leave the default
        // of `options.units` as it is.
        if (units == "engineering")
            options.units = UnitSystem::engineering;
        else if (units == "us")
            options.units = UnitSystem::us;
        else if (!units.empty() && units != "si")
            throw UsageError("--units takes si, engineering or us", hint);
        // Has to come before --atmosphere is parsed, because a bare number is read in these units:
        // with --units engineering, --atmosphere 1 means 1 bar, which is 100000 Pa, and not 1 Pa.
        set_input_units(options.units);
        const std::string atmosphere = all.value("atmosphere", hint);
        if (!atmosphere.empty()) {
            const double p = parse_value("--atmosphere", atmosphere, Dimension::pressure, hint);
            // The test is written as a negated range so that NaN, for which both comparisons are
            // false, is refused as well. The limits are in Pa and both excluded: 1e7 Pa is the 100
            // bar of the message.
            if (!(p > 0 && p < 1e7)) throw UsageError("--atmosphere needs a pressure above 0 and below 100 bar", hint);
            set_atmospheric_pressure(p);
        }
        options.as_host = all.flag("as-host");
        const std::string formulation = all.value("formulation", hint);
        // 0 stands for IAPWS-IF97 and 1 for IAPWS-95. The number is handed to the session after
        // the load, and `explain` compares the session's formulation with 1 before it quotes IF97
        // ranges.
        int formulation_code = 0;
        if (formulation == "95" || formulation == "IAPWS-95" || formulation == "iapws-95")
            formulation_code = 1;
        else if (!formulation.empty() && formulation != "97" && formulation != "IF97" && formulation != "if97")
            throw UsageError("--formulation takes 95 (IAPWS-95) or 97 (IAPWS-IF97, the default)", hint);
        if (formulation_code == 1 && options.as_host)
            throw UsageError(
                "--as-host gives the catalogue's answers, which are IAPWS-IF97's: not with --formulation 95", hint);
        // The flag is read here but acted on only after --digits has been checked, so --version
        // together with --digits 0 is still a usage error.
        const bool version = all.flag("version");
        const std::string digits = all.value("digits", hint);
        if (!digits.empty()) {
            // Digits only (no sign, point, exponent, nan or inf), before any conversion.
            const bool whole = digits.size() <= 2 && digits.find_first_not_of("0123456789") == std::string::npos;
            // With at most two digits let through, `stoi` can neither throw nor overflow. Text
            // that is not whole becomes 0, which the range test below refuses: "07" gives 7, while
            // "007" is too long and gives 0.
            const int n = whole ? std::stoi(digits) : 0;
            // 17 significant digits are enough to write any double so that it reads back
            // unchanged; more would add nothing.
            if (n < 1 || n > 17) throw UsageError("--digits needs a whole number from 1 to 17", hint);
            options.digits = n;
        }
        // Answered before a command is looked for, so --version needs none, and one given beside
        // it is not run.
        if (version) return written(print_version(plugin_path));
        // Without a command, --help is a success and prints to standard output; an empty command
        // line is a usage error.
        if (!all.has_positional()) {
            if (all.help()) {
                print_main_help();
                return written(exit_ok);
            }
            throw UsageError("no command given", hint);
        }
        // The command name is taken off first, so the positional arguments that remain in `all`
        // are the command's own.
        const std::string name = all.take_positional();
        const Command* command = nullptr;
        for (const Command& c : commands)
            if (name == c.name) command = &c;
        if (command == nullptr) throw UsageError("unknown command '" + name + "'", hint);
        // Answered before the plug-in is loaded, so a command's help can be read even where no
        // plug-in can be found.
        if (all.help()) {
            // `fputs` prints the text as it stands, so percent signs in a command's help need no
            // doubling.
            std::fputs(command->help, stdout);
            return written(exit_ok);
        }
        // Declared inside the try block, so when a command throws, the session is destroyed before
        // the handler below runs. Handlers can use only what the exception itself carries.
        HostSession session;
        if (!session.start(plugin_path, true)) {
            std::fprintf(stderr, "ombrix-host: %s\n", session.error().c_str());
            return exit_failure;
        }
        session.set_formulation(formulation_code);
        // The exact states need the plug-in's state calls, whose entry points may stay null in an
        // older build. Here that is refused once for the commands that compute states; list, call
        // and sweep are let through, as they work on the catalogue's functions, and so is anything
        // run with --as-host.
        if (!options.as_host && !session.has_states() && name != "list" && name != "call" && name != "sweep") {
            std::fprintf(stderr,
                         "ombrix-host: the plug-in %s has no state calls (an older build): give --as-host for the "
                         "catalogue's answers\n",
                         plugin_path.c_str());
            return exit_failure;
        }
        std::fflush(stdout);
        // Output that could not be written in full is a failure, never a file that looks complete.
        return written(command->run(session, all, options));
    } catch (const UsageError& error) {
        // Handlers are tried from top to bottom, so the specific types have to stay above
        // `std::exception`, which would otherwise take any of them derived from it and lose the
        // hint or the details.
        return usage_error(error.what(), error.hint());
    } catch (const OutputError& error) {
        std::fprintf(stderr, "ombrix-host: %s\n", error.what());
        return exit_failure;
    } catch (const EvaluationError& error) {
        // Rows already printed may still sit in the buffer, while standard error is written at
        // once. Flushing first keeps the failure after them where both go to the same terminal or
        // file.
        std::fflush(stdout);
        // The details follow without an added newline, as they bring their own: the hints
        // `explain` puts together end each line with one.
        std::fprintf(stderr, "%s\n%s", error.what(), error.details().c_str());
        return exit_failure;
    } catch (const std::exception& error) {
        // The last resort for failures of the standard library, such as memory running out; they
        // end with the same status as a failed evaluation.
        std::fprintf(stderr, "ombrix-host: %s\n", error.what());
        return exit_failure;
    }
}
