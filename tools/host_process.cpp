// The processes of the stand-in host on the exact states: an expansion or compression with an
// isentropic efficiency, a pump, and a throttle; and the pieces they share with the heat exchange
// and the cycle (host_cycle.cpp).
#include "tools/host_process.hpp"

#include <cmath>
#include <utility>

#include "tools/host_chart.hpp"
#include "tools/host_given.hpp"
#include "tools/host_output.hpp"
#include "tools/host_units.hpp"

namespace ombrix {

const char* const expand_help =
    "usage: ombrix-host expand NAME=VALUE NAME=VALUE --to P [--efficiency E] [--csv | --json]\n"
    "                          [--chart ts|hs|ph --out FILE.svg]\n"
    "\n"
    "Expands the given state to a lower pressure P, or compresses it to a higher one, with\n"
    "isentropic efficiency E (default 1, isentropic). h2s is the enthalpy at P and the inlet\n"
    "entropy; an expansion ends at h2 = h1 - E (h1 - h2s), a compression at\n"
    "h2 = h1 + (h2s - h1) / E. Prints the inlet, the isentropic outlet and the outlet like state,\n"
    "the process (expansion or compression) and the specific work h1 - h2 (negative for a\n"
    "compression: work done on the water). --chart draws the three states, joined, on a chart.\n"
    "example: ombrix-host --units engineering expand p=10MPa T=550C --to 10kPa --efficiency 0.85\n";

const char* const compress_help =
    "usage: ombrix-host compress NAME=VALUE NAME=VALUE --to P [--efficiency E] [--csv | --json]\n"
    "                            [--chart ts|hs|ph --out FILE.svg]\n"
    "       ombrix-host pump ... (the same, for a liquid)\n"
    "\n"
    "Compresses the given state to a higher pressure P with isentropic efficiency E (default 1;\n"
    "a fraction or a percentage, 0.85 or 85%): h2 = h1 + (h2s - h1) / E, h2s at P and the inlet\n"
    "entropy. Prints the inlet, the isentropic outlet and the outlet, and the specific work\n"
    "h1 - h2 (negative: work done on the water). A lower P is refused (expand lowers it).\n"
    "example: ombrix-host --units engineering pump p=10kPa Q=0 --to 15MPa --efficiency 85%\n";

const char* const throttle_help =
    "usage: ombrix-host throttle NAME=VALUE NAME=VALUE --to P [--csv | --json]\n"
    "                            [--chart ts|hs|ph --out FILE.svg]\n"
    "\n"
    "Throttles the given state to pressure P at constant enthalpy and prints the inlet and the\n"
    "outlet like state. --chart draws both, joined, on a chart.\n"
    "example: ombrix-host --units engineering throttle p=10MPa T=300C --to 1bar\n";

Given outlet_pressure(Arguments& args, const std::string& command, const std::string& hint) {
    const std::string to = args.value("to", hint);
    if (to.empty()) throw UsageError(command + " needs --to P, the outlet pressure", hint);
    Given p{"p", 0, ""};
    p.value = parse_value("--to", to, Dimension::pressure, hint, &p.unit);
    return p;
}

// The two options are valid together or not at all: a kind without a path and a path without a
// kind both throw. Callers can therefore test chart.kind alone and rely on chart.out being set.
ProcessChart process_chart(Arguments& args, const std::string& hint) {
    ProcessChart chart{args.value("chart", hint), args.value("out", hint)};
    if (!chart.kind.empty() && chart.kind != "ts" && chart.kind != "hs" && chart.kind != "ph")
        throw UsageError("--chart takes ts, hs or ph", hint);
    if (!chart.kind.empty() && chart.out.empty()) throw UsageError("--chart needs --out FILE.svg", hint);
    if (chart.kind.empty() && !chart.out.empty()) throw UsageError("--out goes with --chart ts|hs|ph", hint);
    // Runs while the options are read, before the callers compute or print a state, so a path
    // refused here leaves no half-finished output.
    check_chart_output(chart.out, hint);
    return chart;
}

// Takes h and s from state.mixture, so a wet state is placed at its mixture values and not at
// those of its saturated liquid or vapour.
ChartState chart_state(const SteamState& state, const std::string& label, const std::string& title) {
    return {state.T, state.p, state.mixture.h, state.mixture.s, label, title};
}

// Evaluates steps + 1 points, so steps must be at least 1 (0 would divide 0 by 0). The curve can
// come back shorter, or empty, so an index in it does not tell the value of t.
std::vector<ChartState> states_along(const HostSession& session, const Options& options, int steps,
                                     const std::function<std::pair<Given, Given>(double)>& at,
                                     const std::string& hint) {
    std::vector<ChartState> curve;
    for (int i = 0; i <= steps; ++i) {
        const std::pair<Given, Given> given = at(static_cast<double>(i) / steps);
        try {
            // Labels stay empty because these points only shape a line. An EvaluationError drops
            // this one point; other exceptions still leave the loop.
            curve.push_back(chart_state(compute_state(session, options, given.first, given.second, hint), "", ""));
        } catch (const EvaluationError&) {
        }
    }
    return curve;
}

double efficiency_option(Arguments& args, const std::string& name, const std::string& hint) {
    const std::string text = args.value(name, hint);
    double efficiency = 1;
    std::string error;
    // The negated range test also refuses NaN, for which both comparisons are false. Zero has to
    // be excluded because a compression divides by the efficiency.
    if (!text.empty() &&
        (!parse_quantity(text, Dimension::none, efficiency, error) || !(efficiency > 0 && efficiency <= 1)))
        throw UsageError("--" + name + " needs a number above 0 and at most 1 (or a percentage, 85%)", hint);
    return efficiency;
}

namespace {

// The states from pressure p1 to p2 (logarithmically spaced, both ends included) at the value
// `fixed` (s of an isentrope, h of a throttle), for a chart's path.
std::vector<ChartState> curve_between(const HostSession& session, const Options& options, double p1, double p2,
                                      const Given& fixed, const std::string& hint) {
    // Steps of equal pressure ratio: from 10 MPa to 10 kPa the ratio is 0.001, so t = 0.5 gives
    // 316 kPa and each of the 48 steps multiplies p by about 0.866. Equal differences of 208 kPa
    // would leave a single step for everything below 218 kPa.
    return states_along(
        session, options, 48,
        [&](double t) { return std::make_pair(shown_given("p", p1 * std::pow(p2 / p1, t), options), fixed); }, hint);
}

// expand (either way), compress and pump (to a higher pressure only).
int process_with_efficiency(const HostSession& session, Arguments& args, const Options& options,
                            const std::string& command, bool compression_only) {
    const std::string hint = "try: ombrix-host " + command + " --help";
    const Format format = output_format(args, hint);
    const Given p_out = outlet_pressure(args, command, hint);
    const ProcessChart chart = process_chart(args, hint);
    const double efficiency = efficiency_option(args, "efficiency", hint);
    const SteamState inlet = given_state(session, options, args, command, hint);
    // The direction follows from comparing the two pressures, and equal ones give none. The test
    // is exact: pressures that differ in the last bit go on.
    if (p_out.value == inlet.p)
        throw UsageError("the outlet pressure equals the inlet pressure: nothing to expand or compress", hint);
    const bool compression = p_out.value > inlet.p;
    if (compression_only && !compression)
        throw UsageError(command + " raises the pressure: --to lies below the inlet's (expand lowers it)", hint);
    // The ideal end point: the outlet pressure with the entropy the inlet had. Its enthalpy h2s is
    // the reference for the efficiency below.
    const SteamState isentropic =
        compute_state(session, options, p_out, shown_given("s", inlet.mixture.s, options), hint);
    // Expanding from h1 = 3500 to h2s = 2100 kJ/kg with an efficiency of 0.85 gives h_out = 3500 -
    // 0.85 * 1400 = 2310 and a work of 1190. Compressing from 200 to h2s = 215 with 0.75 gives 200
    // + 15 / 0.75 = 220 and a work of -20. At 1 both forms come to h2s.
    const double h1 = inlet.mixture.h, h2s = isentropic.mixture.h;
    // An expansion yields less than the isentropic work, a compression needs more.
    const double h_out = compression ? h1 + (h2s - h1) / efficiency : h1 - efficiency * (h1 - h2s);
    // The outlet is fixed by p and h, which also determine a wet state; there p and T would leave
    // the vapour fraction open.
    const SteamState outlet = compute_state(session, options, p_out, shown_given("h", h_out, options), hint);
    const std::string process = compression ? "compression" : "expansion";
    // Printed before the chart is made, so the results still appear if drawing fails.
    print_process({{"inlet", &inlet}, {"isentropic outlet", &isentropic}, {"outlet", &outlet}}, process,
                  {{"isentropic outlet enthalpy", "h2s", h2s, Dimension::energy},
                   {"isentropic efficiency", "eta_s", efficiency, Dimension::none},
                   {"specific work h1 - h2", "w_t", h1 - h_out, Dimension::energy}},
                  format, options);
    if (!chart.kind.empty()) {
        // As textbooks draw it: the isentropic stage along its isentrope, the real one as a
        // straight dashed line between its states.
        const std::vector<ChartState> isentrope =
            curve_between(session, options, inlet.p, p_out.value, shown_given("s", inlet.mixture.s, options), hint);
        // The index pairs refer to the order of the state list: {0, 1} runs from the inlet to the
        // isentropic outlet, {0, 2} from the inlet to the outlet. The actual line gets no curve,
        // as just its two end states are computed.
        write_chart(session, chart.kind, options,
                    {chart_state(inlet, "1", "1: inlet"), chart_state(isentropic, "2s", "2s: isentropic outlet"),
                     chart_state(outlet, "2", "2: outlet")},
                    {{{0, 1}, false, isentrope, "isentropic"}, {{0, 2}, true, {}, "actual"}}, chart.out, hint,
                    {inlet.p, p_out.value});
    }
    return exit_ok;
}

}  // namespace

int command_expand(const HostSession& session, Arguments& args, const Options& options) {
    return process_with_efficiency(session, args, options, "expand", false);
}

int command_compress(const HostSession& session, Arguments& args, const Options& options) {
    return process_with_efficiency(session, args, options, "compress", true);
}

// The same path as compress; just the command name passed along differs.
int command_pump(const HostSession& session, Arguments& args, const Options& options) {
    return process_with_efficiency(session, args, options, "pump", true);
}

// Needs no efficiency and yields no work: the inlet enthalpy is carried over and, with the outlet
// pressure, fixes the outlet. An outlet pressure equal to the inlet's passes, unlike in
// process_with_efficiency.
int command_throttle(const HostSession& session, Arguments& args, const Options& options) {
    const std::string hint = "try: ombrix-host throttle --help";
    const Format format = output_format(args, hint);
    const Given p_out = outlet_pressure(args, "throttle", hint);
    const ProcessChart chart = process_chart(args, hint);
    const SteamState inlet = given_state(session, options, args, "throttle", hint);
    // A throttle only lowers the pressure (the flow runs from the higher to the lower).
    if (p_out.value > inlet.p)
        throw UsageError("a throttle lowers the pressure: --to " +
                             limit_text(p_out.value, Dimension::pressure, options) + " lies above the inlet's " +
                             limit_text(inlet.p, Dimension::pressure, options) +
                             " (expand compresses to a higher pressure)",
                         hint);
    // In the example of the help text h is about 1343 kJ/kg, which at 1 bar lies between saturated
    // liquid (417) and vapour (2675), so the outlet is wet, with about 41% vapour.
    const SteamState outlet = compute_state(session, options, p_out, shown_given("h", inlet.mixture.h, options), hint);
    print_process({{"inlet", &inlet}, {"outlet", &outlet}}, "", {}, format, options);
    if (!chart.kind.empty()) {
        // Along its line of constant h.
        const std::vector<ChartState> isenthalp =
            curve_between(session, options, inlet.p, p_out.value, shown_given("h", inlet.mixture.h, options), hint);
        write_chart(session, chart.kind, options,
                    {chart_state(inlet, "1", "1: inlet"), chart_state(outlet, "2", "2: outlet")},
                    {{{0, 1}, false, isenthalp, "constant h"}}, chart.out, hint, {inlet.p, p_out.value});
    }
    return exit_ok;
}

}  // namespace ombrix
