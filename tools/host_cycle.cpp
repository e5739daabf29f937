// The stand-in host's heat exchange at constant pressure and its Rankine cycle, built on the
// exact states as the other processes (host_process.cpp) are.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/host_chart.hpp"
#include "tools/host_given.hpp"
#include "tools/host_output.hpp"
#include "tools/host_process.hpp"
#include "tools/host_state.hpp"

namespace ombrix {

// The text names the targets that command_heat accepts after --to, so a symbol added to or dropped
// from the check there has to change here too.
const char* const heat_help =
    "usage: ombrix-host heat NAME=VALUE NAME=VALUE --to T=VALUE|h=VALUE|Q=VALUE [--csv | --json]\n"
    "                        [--chart ts|hs|ph --out FILE.svg]\n"
    "\n"
    "Heats (or cools) the given state at its own pressure to a temperature, an enthalpy or a\n"
    "quality, and prints the inlet, the outlet and the heat q = h2 - h1 (negative: heat given\n"
    "off). --chart draws the process along its isobar.\n"
    "example: ombrix-host --units engineering heat p=150bar T=50C --to T=600C\n";

// The numbering promised here is the one command_cycle builds: six points with --reheat, four
// without, the isentropic ones being listed as 2s, 4s and 6s.
const char* const cycle_help =
    "usage: ombrix-host cycle rankine --boiler P --boiler-T T [--reheat P --reheat-T T]\n"
    "                                 (--condenser P | --condenser-T T) [--turbine E] [--pump E]\n"
    "                                 [--csv | --json] [--chart ts|hs|ph --out FILE.svg]\n"
    "\n"
    "The Rankine cycle: 1 saturated liquid at the condenser pressure (given, or the saturation\n"
    "pressure of --condenser-T); 2 after the pump to the boiler pressure (isentropic efficiency\n"
    "--pump, default 1); 3 at the boiler pressure and --boiler-T; 4 after the turbine to the\n"
    "reheat pressure, 5 reheated to --reheat-T there, 6 after the second turbine to the\n"
    "condenser pressure (without --reheat: 4 after the turbine to the condenser pressure). The\n"
    "turbines' isentropic efficiency is --turbine (default 1); efficiencies are fractions or\n"
    "percentages (0.85, 85%). Prints every state point, the pump and turbine work, the heat\n"
    "added and rejected, the net work, the thermal efficiency, the back-work ratio (pump work\n"
    "over turbine work) and the steam rate (kg of steam per kWh of net work); --csv and --json\n"
    "give every state whole. --chart draws the cycle: heat exchange along its isobars, the\n"
    "pump and the turbines as straight dashed lines between their states.\n"
    "example: ombrix-host --units engineering cycle rankine --boiler 150bar --boiler-T 600C\n"
    "             --reheat 40bar --reheat-T 600C --condenser 10kPa --turbine 0.85 --pump 0.85\n";

namespace {

// The states along an isobar from enthalpy h1 to h2 (both ends included), for a chart.
std::vector<ChartState> isobar_curve(const HostSession& session, const Options& options, double p, double h1, double h2,
                                     const std::string& hint) {
    // The curve is stepped in enthalpy, not temperature: inside the two-phase region an isobar
    // keeps its T while h still changes, so only p with h tells its points apart. h2 may lie below
    // h1, as in a condenser; the step is then negative and the curve runs downwards.
    return states_along(
        session, options, 64,
        [&](double t) {
            return std::make_pair(shown_given("p", p, options), shown_given("h", h1 + (h2 - h1) * t, options));
        },
        hint);
}

SteamState state_of(const HostSession& session, const Options& options, const char* a, double a_si, const char* b,
                    double b_si, const std::string& hint) {
    // Each number travels with the symbol just before it, so the two must stay together. The cycle
    // asks for p with s, h, T or Q, and for T with Q.
    return compute_state(session, options, shown_given(a, a_si, options), shown_given(b, b_si, options), hint);
}

// A value of an option with a unit of `dimension`, or NaN where it is not given.
double optional_value(Arguments& args, const std::string& name, Dimension dimension, const std::string& hint) {
    // An option that is not given comes back as empty text. The NaN returned for it compares false
    // with everything, so callers have to ask std::isnan before they use the value.
    const std::string text = args.value(name, hint);
    return text.empty() ? std::nan("") : parse_value("--" + name, text, dimension, hint);
}

}  // namespace

// Reads the options first, then the inlet from the remaining arguments, then finds the outlet at
// the inlet's pressure. Nothing is printed until both states are known, so a failure in either
// leaves no half-written result.
int command_heat(const HostSession& session, Arguments& args, const Options& options) {
    const std::string hint = "try: ombrix-host heat --help";
    const Format format = output_format(args, hint);
    const std::string to = args.value("to", hint);
    if (to.empty()) throw UsageError("heat needs --to T=VALUE, h=VALUE or Q=VALUE, the outlet's", hint);
    const Given target = parse_given(to, hint);
    // The pressure is already fixed by the inlet, so the target has to supply the second,
    // independent quantity of the outlet.
    if (target.symbol != "T" && target.symbol != "h" && target.symbol != "Q")
        throw UsageError("heat --to takes a temperature, an enthalpy or a quality (T=600C, h=3MJ/kg, Q=1)", hint);
    const ProcessChart chart = process_chart(args, hint);
    const SteamState inlet = given_state(session, options, args, "heat", hint);
    const SteamState outlet = compute_state(session, options, shown_given("p", inlet.p, options), target, hint);
    // At constant pressure, with no shaft work, the heat is just the rise in enthalpy. From 210 to
    // 3580 kJ/kg, q is 3370 kJ/kg and the process is called heating; the other way round it is
    // -3370 and cooling. A q of exactly 0 counts as heating.
    const double q = outlet.mixture.h - inlet.mixture.h;
    print_process({{"inlet", &inlet}, {"outlet", &outlet}}, q >= 0 ? "heating" : "cooling",
                  {{"heat q = h2 - h1", "q", q, Dimension::energy}}, format, options);
    // The path's 0 and 1 are positions in the list of marked states, inlet and outlet. Its curve
    // is computed only when a chart is asked for, as it takes many more states than the two
    // printed.
    if (!chart.kind.empty())
        write_chart(session, chart.kind, options,
                    {chart_state(inlet, "1", "1: inlet"), chart_state(outlet, "2", "2: outlet")},
                    {{{0, 1},
                      false,
                      isobar_curve(session, options, inlet.p, inlet.mixture.h, outlet.mixture.h, hint),
                      "isobaric"}},
                    chart.out, hint, {inlet.p});
    return exit_ok;
}

// Reads and checks every option, then solves the states in flow order, since each step starts from
// an earlier one: the entropy of 1 gives 2s, that gives 2, and each turbine's inlet gives its
// outlet. The energies, the output and the chart are all taken from these same states.
int command_cycle(const HostSession& session, Arguments& args, const Options& options) {
    const std::string hint = "try: ombrix-host cycle --help";
    if (!args.has_positional()) throw UsageError("cycle needs a kind: rankine", hint);
    const std::string kind = args.take_positional();
    if (kind != "rankine") throw UsageError("unknown cycle '" + kind + "': rankine", hint);
    const Format format = output_format(args, hint);
    const double p_boiler = optional_value(args, "boiler", Dimension::pressure, hint);
    const double T_boiler = optional_value(args, "boiler-T", Dimension::temperature, hint);
    const double p_reheat = optional_value(args, "reheat", Dimension::pressure, hint);
    const double T_reheat = optional_value(args, "reheat-T", Dimension::temperature, hint);
    double p_condenser = optional_value(args, "condenser", Dimension::pressure, hint);
    const double T_condenser = optional_value(args, "condenser-T", Dimension::temperature, hint);
    const double turbine = efficiency_option(args, "turbine", hint);
    const double pump = efficiency_option(args, "pump", hint);
    const ProcessChart chart = process_chart(args, hint);
    // Has to follow the last option read: whatever is still in args at this point counts as
    // unexpected. A new option must be read above this line.
    args.expect_empty(hint);
    if (std::isnan(p_boiler) || std::isnan(T_boiler))
        throw UsageError("cycle rankine needs --boiler P and --boiler-T T", hint);
    // The two tests are equal when neither option is given and also when both are, so this one
    // comparison refuses both cases.
    if (std::isnan(p_condenser) == std::isnan(T_condenser))
        throw UsageError("cycle rankine needs --condenser P or --condenser-T T (one of them)", hint);
    if (std::isnan(p_reheat) != std::isnan(T_reheat)) throw UsageError("--reheat P and --reheat-T T go together", hint);
    const bool reheat = !std::isnan(p_reheat);
    // 1: the saturated liquid leaving the condenser.
    const SteamState s1 = std::isnan(p_condenser) ? state_of(session, options, "T", T_condenser, "Q", 0, hint)
                                                  : state_of(session, options, "p", p_condenser, "Q", 0, hint);
    // From here on the condenser pressure is a number, also when only its temperature was given.
    // The comparisons below need that, as a NaN would fail them all.
    p_condenser = s1.p;
    // Equal pressures are refused as well, and the negated form also refuses a NaN. With no
    // pressure ratio there would be no work to divide by in the ratios further down.
    if (!(p_boiler > p_condenser)) throw UsageError("the boiler pressure must lie above the condenser's", hint);
    // Both bounds are strict: with a boiler at 150 bar and a condenser at 0.1 bar, a reheat at 40
    // bar passes and one at 150 bar does not.
    if (reheat && !(p_reheat > p_condenser && p_reheat < p_boiler))
        throw UsageError("the reheat pressure must lie between the condenser's and the boiler's", hint);
    // 2: the pump.
    const SteamState s2s = state_of(session, options, "p", p_boiler, "s", s1.mixture.s, hint);
    // A real pump needs more work than the isentropic one, so the ideal rise is divided by the
    // efficiency: 15 kJ/kg at 0.85 becomes about 17.6 kJ/kg. With an efficiency of 1, point 2 has
    // the enthalpy of 2s.
    const double h2 = s1.mixture.h + (s2s.mixture.h - s1.mixture.h) / pump;
    const SteamState s2 = state_of(session, options, "p", p_boiler, "h", h2, hint);
    // 3: the boiler's outlet; then each turbine from its inlet to its outlet pressure.
    const SteamState s3 = state_of(session, options, "p", p_boiler, "T", T_boiler, hint);
    // One turbine with its inlet, its ideal outlet and its real outlet. The states are held by
    // value, and the lists of points below keep pointers to them.
    struct Stage {
        SteamState in, isentropic, out;
    };
    const auto expansion = [&](const SteamState& in, double p_out) {
        // The real outlet starts empty because it can be found only once the enthalpy of the
        // isentropic one is known.
        Stage stage{in, state_of(session, options, "p", p_out, "s", in.mixture.s, hint), {}};
        // A real turbine gives less work than the ideal one, so here the drop is multiplied by the
        // efficiency, where the pump divides: from 3500 kJ/kg with an ideal outlet at 2500, 0.85
        // gives 3500 - 850 = 2650 kJ/kg.
        const double h_out = in.mixture.h - turbine * (in.mixture.h - stage.isentropic.mixture.h);
        // Pressure and enthalpy fix the outlet even when it is wet steam, where pressure and
        // temperature would leave the quality open.
        stage.out = state_of(session, options, "p", p_out, "h", h_out, hint);
        return stage;
    };
    // Holds one stage, or two with reheat. It must not grow once the addresses of its elements are
    // taken below, since a reallocation would leave those pointers dangling.
    std::vector<Stage> stages;
    if (reheat) {
        stages.push_back(expansion(s3, p_reheat));
        // The second turbine starts from the reheated state at the first one's outlet pressure, so
        // no pressure is lost in the reheater.
        stages.push_back(expansion(state_of(session, options, "p", p_reheat, "T", T_reheat, hint), p_condenser));
    } else {
        stages.push_back(expansion(s3, p_condenser));
    }
    // The cycle's energies per kg of water.
    const double w_pump = s2.mixture.h - s1.mixture.h;
    // The heat added starts with the boiler's share, from 2 to 3; the loop adds the reheater's,
    // from the first turbine's outlet to the second one's inlet.
    double w_turbine = 0, q_in = s3.mixture.h - s2.mixture.h;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        w_turbine += stages[i].in.mixture.h - stages[i].out.mixture.h;
        if (i > 0) q_in += stages[i].in.mixture.h - stages[i - 1].out.mixture.h;
    }
    // Counted as a positive number, from the last turbine's outlet down to the saturated liquid at
    // 1.
    const double q_out = stages.back().out.mixture.h - s1.mixture.h;
    // The enthalpies cancel so that w_net equals q_in - q_out up to rounding, a handy check after
    // a change. The steam rate below divides the 3.6e6 J of a kWh by this value in J/kg: 1.2e6
    // J/kg gives 3 kg/kWh.
    const double w_net = w_turbine - w_pump;
    // The points in order: 1, 2s, 2, 3, 4s, 4 (, 5, 6s, 6).
    std::vector<ProcessPoint> points = {{"1", &s1}, {"2s", &s2s}, {"2", &s2}, {"3", &s3}};
    // The number of the next point. Without reheat the loop adds 4s and 4; with it 4s, 4, 5, 6s
    // and 6. The isentropic point uses the number without raising it, so that it shares it with
    // the real outlet after it.
    int number = 4;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        if (i > 0) points.push_back({std::to_string(number++), &stages[i].in});
        points.push_back({std::to_string(number) + "s", &stages[i].isentropic});
        points.push_back({std::to_string(number++), &stages[i].out});
    }
    // clang-format off
    const std::vector<Extra> extras = {
        {"pump work h2 - h1", "w_pump", w_pump, Dimension::energy},
        {"turbine work", "w_turbine", w_turbine, Dimension::energy},
        {"heat added", "q_in", q_in, Dimension::energy},
        {"heat rejected", "q_out", q_out, Dimension::energy},
        {"net work", "w_net", w_net, Dimension::energy},
        {"thermal efficiency", "eta_th", w_net / q_in, Dimension::none},
        {"back-work ratio", "bwr", w_pump / w_turbine, Dimension::none},
        {"steam rate, kg/kWh", "steam_rate", 3.6e6 / w_net, Dimension::none},
    };
    // clang-format on
    if (format != Format::text) {
        // These formats go through the printer shared with the heat command; the text form has its
        // own table below, with one row for each point.
        print_process(points, "rankine cycle", extras, format, options);
    } else {
        std::printf("Rankine cycle%s\n", reheat ? " with reheat" : "");
        const auto heading_of = [&](const char* symbol, Dimension d) { return heading(symbol, d, options); };
        TableWriter table({"point", heading_of("p", Dimension::pressure), heading_of("T", Dimension::temperature),
                           heading_of("h", Dimension::energy), heading_of("s", Dimension::entropy), "x", "phase"},
                          false, options.digits > 0 ? options.digits : table_digits, false);
        for (const ProcessPoint& point : points) {
            const SteamState& st = *point.state;
            // The quality column is filled only for a two-phase state with a known Q; a single
            // phase, or a state flagged on_line, leaves the cell empty.
            const bool wet = st.two_phase && !st.on_line;
            table.row({point.name, cell(st.p, Dimension::pressure, options, table_digits),
                       cell(st.T, Dimension::temperature, options, table_digits),
                       cell(st.mixture.h, Dimension::energy, options, table_digits),
                       cell(st.mixture.s, Dimension::entropy, options, table_digits),
                       wet ? cell(st.Q, Dimension::none, options, table_digits) : "", st.phase});
        }
        std::printf("\n");
        for (const Extra& e : extras)
            print_line(e.quantity, e.symbol, {cell(e.value, e.dimension, options, table_digits)},
                       unit_name(e.dimension, options.units));
    }
    if (!chart.kind.empty()) {
        // The states 1, 2, 3, 4 (, 5, 6) marked; heat exchange along the isobars, the machines
        // as straight dashed lines between their states.
        std::vector<ChartState> marked;
        // Only the real states are charted, without the isentropic ones. Position i holds the
        // point labelled i + 1, and the paths below use positions, not labels.
        std::vector<const SteamState*> cycle_states = {&s1, &s2, &s3};
        for (std::size_t i = 0; i < stages.size(); ++i) {
            if (i > 0) cycle_states.push_back(&stages[i].in);
            cycle_states.push_back(&stages[i].out);
        }
        for (std::size_t i = 0; i < cycle_states.size(); ++i)
            marked.push_back(chart_state(*cycle_states[i], std::to_string(i + 1),
                                         std::to_string(i + 1) + ": " + cycle_states[i]->phase));
        // The pump, from position 0 to 1. It has no curve of its own, so it is drawn as a straight
        // dashed line.
        const ChartPath machine{{0, 1}, true, {}, "machines"};
        std::vector<ChartPath> paths = {machine};
        // Takes the pressure from the end state b, so it suits only two states on one isobar,
        // never the two ends of a pump or turbine.
        const auto along = [&](std::size_t a, std::size_t b) {
            return ChartPath{{a, b},
                             false,
                             isobar_curve(session, options, cycle_states[b]->p, cycle_states[a]->mixture.h,
                                          cycle_states[b]->mixture.h, hint),
                             "isobaric"};
        };
        // The boiler, from point 2 to point 3.
        paths.push_back(along(1, 2));
        // Without reheat there are four states and only k = 2 runs, the single turbine. With six,
        // k = 2 is the first turbine, k = 3 the reheater and k = 4 the second turbine.
        for (std::size_t k = 2; k + 1 < cycle_states.size(); ++k) {
            // A turbine (from 3, and from 5), or the reheater (4 to 5).
            const bool turbine_stage = k == 2 || (reheat && k == 4);
            paths.push_back(turbine_stage ? ChartPath{{k, k + 1}, true, {}, "machines"} : along(k, k + 1));
        }
        // Closes the cycle through the condenser, from the last turbine's outlet back to point 1,
        // with falling enthalpy.
        paths.push_back(along(cycle_states.size() - 1, 0));
        // The pressures of the isobars the cycle runs along, handed to the chart beside the paths.
        std::vector<double> pressures = {p_boiler, p_condenser};
        if (reheat) pressures.push_back(p_reheat);
        write_chart(session, chart.kind, options, marked, paths, chart.out, hint, pressures);
    }
    return exit_ok;
}

}  // namespace ombrix
