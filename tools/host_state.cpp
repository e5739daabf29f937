/*
 * Turns two given quantities into a whole state of water and prints it, and supplies single states
 * and batches of them for tables and charts. The work forks on as_host: one side goes through the
 * catalogue's functions, the other through the session's state calls, whose results become
 * Properties by way of from_state. For the state command, control runs from the switches to
 * given_state and then to a printer; compute_state checks the pair, computes, explains failures
 * and puts the given values back. The formulation lives in the session rather than in the options,
 * so whoever switches it affects the state calls that follow.
 */
#include "tools/host_state.hpp"

#include <cmath>
#include <cstdio>

#include "tools/host_exact.hpp"
#include "tools/host_given.hpp"
#include "tools/host_output.hpp"
#include "tools/host_replay.hpp"
#include "tools/host_water.hpp"
#include "tools/host_wording.hpp"

namespace ombrix {

// One literal, joined by the compiler from the adjacent pieces. The header's extern declaration
// gives this const pointer external linkage; without it the name would be local to this source
// file.
const char* const state_help =
    "usage: ombrix-host state NAME=VALUE NAME=VALUE [--phase liquid|vapour] [--root lower|higher]\n"
    "                         [--metastable] [--compare] [--csv | --json]\n"
    "\n"
    "Prints the whole state of water given by two values: region and phase, T, p, density,\n"
    "specific volume, h, u, s, cp, cv, speed of sound, viscosity, thermal conductivity, Prandtl\n"
    "number, kinematic viscosity and thermal diffusivity; below the critical pressure also the\n"
    "saturation temperature, the degree of superheat or subcooling and the latent heat h'' - h'\n"
    "at that pressure. For a two-phase state, and for a state given exactly on the saturation\n"
    "line, the values of saturated liquid and vapour stand beside it, with the surface tension.\n"
    "The pairs: T and p, p and h, p and s, h and s, p and Q, T and Q, T and h, T and s, p and v,\n"
    "p and rho, T and v, T and rho, u and v, u and rho, p and u, h and Q, s and Q (Q: vapour\n"
    "quality, 0 to 1). Values may carry units (550C, 10bar, 2.8MJ/kg, 6.5kJ/(kg K), 1200psig,\n"
    "999.9kg/m3); a bare number is in the units of --units (SI base units unless given: p=10\n"
    "is 10 Pa, under --units engineering 10 bar). The state is the exact one of the basic\n"
    "equations that reproduces the two given values (--as-host: what the catalogue's functions\n"
    "give, for the first six pairs). Where a pair has several states (liquid water has 999.9\n"
    "kg/m3 at about 1 and 7 °C at 1 bar), the first is shown (liquid side first, then lower T,\n"
    "or lower p for the pairs with T) with a note; --phase keeps one side of the saturation line,\n"
    "--root the lower or higher one. --metastable: a (T,p) state below the saturation line is\n"
    "the supercooled vapour of IF97's metastable-vapour equation.\n"
    "The phase is named by where the state lies, whatever the region of its equation: above the\n"
    "critical pressure a supercritical fluid at or above Tc and a compressed liquid below it;\n"
    "below it a compressed liquid or a superheated vapour, or a saturated liquid or vapour where\n"
    "T lies within rounding of Tsat (a saturated state's own h or s given back). A given h, s, u,\n"
    "v or rho that no state reproduces (between two regions' equations at their boundary) is\n"
    "noted with how far the nearest state's lies.\n"
    "--compare: the state by IAPWS-IF97 and by IAPWS-95 side by side, with their relative\n"
    "difference (for the pairs IAPWS-95 offers; --json: an object of both).\n"
    "--csv: a header and one row; --json: one object; both with every number as the shortest\n"
    "text that reads back as the same double unless --digits is given. The block prints 7\n"
    "significant digits unless --digits says otherwise, in the units --units chooses.\n"
    "examples: ombrix-host state p=10bar T=550C\n"
    "          ombrix-host --units engineering state p=0.1MPa h=2.8MJ/kg\n";

namespace {

// Checks the pair before asking the plug-in for anything, so a pair that cannot be taken ends as a
// UsageError and not as a failed evaluation. EvaluationError is left to compute_state, which adds
// the explanation.
SteamState compute(const HostSession& session, const Options& options, const Given& a, const Given& b,
                   const std::string& hint) {
    // Looks a quantity up by symbol whichever of the two it was given as, so p, T and T, p take
    // the same path. The result points at a or b, or is null when that quantity was not given.
    const auto find = [&](const char* symbol) -> const Given* {
        if (is(a, symbol)) return &a;
        if (is(b, symbol)) return &b;
        return nullptr;
    };
    const Given *T = find("T"), *p = find("p"), *h = find("h"), *s = find("s"), *Q = find("Q");
    // The six pairs the catalogue can answer, in either order. For p and s the second clause
    // holds; for T and s the pointers p, h and Q are null, so no clause holds and --as-host
    // refuses the pair.
    const bool catalogue_pair = (T && p) || (p && (h || s)) || (h && s) || (Q && (p || T));
    if (options.as_host && !catalogue_pair)
        throw UsageError(
            "the pair " + a.symbol + ", " + b.symbol +
                " is not one the catalogue answers (--as-host): T and p, p and h, p and s, h and s, p and Q, "
                "T and Q",
            hint);
    // A pair code of 0 means the state calls have no such pair.
    if (!options.as_host && pair_code(a.symbol, b.symbol).pair == 0)
        throw UsageError("the pair " + a.symbol + ", " + b.symbol + " is not one the library answers: " + pair_list(),
                         hint);
    if (options.metastable && !(T && p)) throw UsageError("--metastable goes with a state from T and p", hint);
    const Water w = water(session);
    // Starts from blank_state because T_saturation, latent_heat, superheat and surface_tension
    // have no default in SteamState and would be indeterminate in a plain declaration.
    SteamState state = blank_state();
    state.given = {a, b};
    state.exact = !options.as_host;
    // given and exact are set beforehand because the chosen function receives the state and its
    // result replaces it.
    state = options.as_host ? compute_catalogue(session, w, state, T, p, h, s, Q)
                            : compute_exact(session, options, w, state, a, b, T, p);
    critical_notes(w, state);
    // Exact comparison on purpose of the computed T and p with the plug-in's own critical
    // constants: a state a rounding step away does not count as the critical point.
    state.at_critical_point = state.T == w.T_critical && state.p == w.p_critical;
    return state;
}

// The points one by one through `single` (the catalogue's states, whose functions branch).
template <typename Single>
std::vector<PointState> one_by_one(std::size_t n, Single single) {
    // Sized up front so that element i belongs to point i even when earlier points fail.
    std::vector<PointState> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        try {
            out[i].properties = single(i);
        } catch (const EvaluationError&) {
            // Keeps the failure with its point, for PointState::get to rethrow, and the loop goes
            // on. Exceptions of other types are not caught and end the whole batch.
            out[i].error = std::current_exception();
        }
    }
    return out;
}

}  // namespace

SteamState compute_state(const HostSession& session, const Options& options, const Given& a, const Given& b,
                         const std::string& hint) {
    // Compares symbols only, so T given twice is refused even when the two values agree.
    if (a.symbol == b.symbol) throw UsageError("give two different quantities, not " + a.symbol + " twice", hint);
    SteamState state;
    try {
        state = compute(session, options, a, b, hint);
    } catch (const EvaluationError& error) {
        // Only plug-in failures are reworded with the given values; a UsageError from compute
        // passes through unchanged.
        throw explain(session, !options.as_host, {a, b}, error);
    }
    // The given values are shown as given, not as computed back.
    for (const Given& g : state.given) {
        if (g.symbol == "T") state.T = g.value;
        if (g.symbol == "p") state.p = g.value;
        // On the saturation line the state may be either phase and mixture is left empty, so a
        // given h, s, u, v or rho is not written there; T and p are put back regardless.
        if (g.symbol == "h" && !state.on_line) state.mixture.h = g.value;
        if (g.symbol == "s" && !state.on_line) state.mixture.s = g.value;
        if (g.symbol == "u" && !state.on_line) state.mixture.u = g.value;
        // Only the given one of v and rho is replaced. The other stays as computed, so their
        // product can differ slightly from 1.
        if (g.symbol == "v" && !state.on_line) state.mixture.v = g.value;
        if (g.symbol == "rho" && !state.on_line) state.mixture.rho = g.value;
    }
    return state;
}

Properties saturated_by_p(const HostSession& session, bool as_host, double p, bool liquid) {
    if (as_host) return catalogue_saturated_at(session, evaluate(session, "Tsat97", {p}), p, liquid);
    // The false says that the value is a pressure; saturated_by_T passes true for a temperature.
    return from_state(exact_saturated(session, p, false, liquid));
}

Properties saturated_by_T(const HostSession& session, bool as_host, double T, bool liquid) {
    if (!as_host) return from_state(exact_saturated(session, T, true, liquid));
    // At the critical temperature the saturation pressure is the critical pressure, which psat97
    // rounds a little above.
    const double T_critical = evaluate(session, "get_Tcrit", {});
    // The exact match sends only the plug-in's own critical temperature to get_pcrit; a
    // temperature just below it still goes through psat97.
    const double p = T == T_critical ? evaluate(session, "get_pcrit", {}) : evaluate(session, "psat97", {T});
    Properties r = catalogue_saturated_at(session, T, p, liquid);
    // Makes the result carry exactly the temperature asked for.
    r.T = T;
    return r;
}

Properties state_Tp(const HostSession& session, bool as_host, double T, double p) {
    if (as_host) return catalogue_Tp(session, T, p);
    // checked stands between the call and from_state, so a failed call surfaces as an error and
    // the properties are not read from an unfilled struct. Side and root keep their defaults here,
    // so --phase and --root have no effect on these states.
    return from_state(checked(session.state_pair(IF97_PAIR_TP, T, p), "if97_state_pair"));
}

Properties state_ps(const HostSession& session, bool as_host, double p, double s) {
    if (as_host) return catalogue_ps(session, p, s);
    return from_state(checked(session.state_pair(IF97_PAIR_PS, p, s), "if97_state_pair"));
}

Properties state_pQ(const HostSession& session, bool as_host, double p, double Q) {
    if (as_host) return catalogue_pQ(session, p, Q);
    return from_state(checked(session.state_pair(IF97_PAIR_PQ, p, Q), "if97_state_pair"));
}

std::vector<PointState> saturated_all(const HostSession& session, bool as_host, bool by_temperature,
                                      const std::vector<double>& values, bool liquid) {
    if (as_host)
        return one_by_one(values.size(), [&](std::size_t i) {
            // The single functions are called with as_host fixed to true, so a point by
            // temperature asks for the critical temperature each time.
            return by_temperature ? saturated_by_T(session, true, values[i], liquid)
                                  : saturated_by_p(session, true, values[i], liquid);
        });
    return exact_states(session.saturated_all(by_temperature, values, liquid ? IF97_SIDE_LIQUID : IF97_SIDE_VAPOUR),
                        by_temperature ? "if97_saturated_T" : "if97_saturated_p");
}

std::vector<PointState> states_Tp(const HostSession& session, bool as_host, const std::vector<double>& T,
                                  const std::vector<double>& p) {
    // For (T, p) the catalogue has a many-point function of its own; the (p, s) and (p, Q) states
    // below go one by one.
    if (as_host) return catalogue_states_Tp(session, T, p);
    return exact_states(session.state_pairs(IF97_PAIR_TP, T, p), "if97_state_pair");
}

std::vector<PointState> states_ps(const HostSession& session, bool as_host, const std::vector<double>& p,
                                  const std::vector<double>& s) {
    // The number of points comes from p, so s must be at least as long.
    if (as_host) return one_by_one(p.size(), [&](std::size_t i) { return state_ps(session, true, p[i], s[i]); });
    return exact_states(session.state_pairs(IF97_PAIR_PS, p, s), "if97_state_pair");
}

std::vector<PointState> states_pQ(const HostSession& session, bool as_host, const std::vector<double>& p,
                                  const std::vector<double>& Q) {
    if (as_host) return one_by_one(p.size(), [&](std::size_t i) { return state_pQ(session, true, p[i], Q[i]); });
    return exact_states(session.state_pairs(IF97_PAIR_PQ, p, Q), "if97_state_pair");
}

std::vector<std::optional<Properties>> single_phase_rows(const HostSession& session, const Options& options,
                                                         const std::vector<double>& T, double p) {
    std::vector<std::optional<Properties>> rows(T.size());
    // Returns the rows all empty, which tells the caller to use compute_state for each of them.
    if (options.as_host || options.side != IF97_SIDE_NONE || options.metastable || T.empty()) return rows;
    // The one pressure is repeated for each temperature because the batch call pairs its two lists
    // by index.
    const std::vector<StateCall> calls = session.state_pairs(IF97_PAIR_TP, T, std::vector<double>(T.size(), p));
    const Water w = water(session);
    for (std::size_t i = 0; i < T.size(); ++i) {
        const if97_state& st = calls[i].state;
        // Failed, two-phase and saturated points stay empty. A quality of exactly 0 or 1 is a
        // saturated phase, and on_saturation_line also catches a (T, p) that lies on the line,
        // where compute_state would show both phases.
        if (!calls[i].ok || st.phase == IF97_TWO_PHASE || st.Q == 0 || st.Q == 1 ||
            on_saturation_line(session, w, T[i], p))
            continue;
        rows[i] = from_state(st);
    }
    return rows;
}

int command_state(const HostSession& session, Arguments& args, const Options& common) {
    const std::string hint = "try: ombrix-host state --help";
    const Format format = output_format(args, hint);
    // A copy, because the switches of this command must not change the common options.
    Options options = common;
    const std::string phase = args.value("phase", hint);
    // An empty text counts as not given and leaves the side as the common options have it. The
    // spelling vapor is accepted as well.
    if (phase == "liquid")
        options.side = IF97_SIDE_LIQUID;
    else if (phase == "vapour" || phase == "vapor")
        options.side = IF97_SIDE_VAPOUR;
    else if (!phase.empty())
        throw UsageError("--phase takes liquid or vapour", hint);
    const std::string root = args.value("root", hint);
    if (root == "lower")
        options.root = IF97_ROOT_LOWER;
    else if (root == "higher")
        options.root = IF97_ROOT_HIGHER;
    else if (!root.empty())
        throw UsageError("--root takes lower or higher", hint);
    options.metastable = args.flag("metastable");
    const bool compare = args.flag("compare");
    // Refused before the formulation is touched, so a wrong combination of switches leaves the
    // session as it was.
    if (compare && (options.as_host || options.metastable))
        throw UsageError(
            "--compare sets the exact states of IAPWS-IF97 and IAPWS-95 side by side: not with --as-host "
            "or --metastable",
            hint);
    if (compare && format == Format::csv) throw UsageError("--compare prints a block or --json, not --csv", hint);
    if (compare) {
        const std::int32_t own = session.formulation();
        // Set explicitly, since the session may already be on IAPWS-95 and the first column must
        // be IF97.
        session.set_formulation(0);
        const SteamState if97 = given_state(session, options, args, "state", hint);
        session.set_formulation(1);
        SteamState iapws95;
        try {
            // Reuses the two values already read for the first state, so both formulations start
            // from identical numbers.
            iapws95 = compute_state(session, options, if97.given[0], if97.given[1], hint);
        } catch (...) {
            // The session belongs to the caller, so its formulation is put back before the error
            // travels on, for example when IAPWS-95 does not offer the pair.
            session.set_formulation(own);
            throw;
        }
        session.set_formulation(own);
        print_comparison(if97, iapws95, options, format);
        return exit_ok;
    }
    // Counts a nonzero side or root as chosen, which relies on the constants for no side and first
    // root being zero.
    if (options.as_host && (options.side || options.root || options.metastable))
        throw UsageError("--phase, --root and --metastable are for the exact states, not --as-host", hint);
    const SteamState state = given_state(session, options, args, "state", hint);
    if (format == Format::csv) {
        TableWriter table(csv_header(options, {}), true, 0, true);
        table.row(csv_row(state, options, {}), joined_notes(state));
    } else if (format == Format::json) {
        std::string out = json_state(state, options, "");
        // Position 2 is just after the opening brace and its line break, so units becomes the
        // first member. This depends on json_state starting with exactly those two characters and
        // having a member to follow the comma.
        out.insert(2, "  \"units\": " + json_units(options) + ",\n");
        std::printf("%s\n", out.c_str());
    } else {
        print_block(state, options, "");
    }
    return exit_ok;
}

}  // namespace ombrix
