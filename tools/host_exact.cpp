/*
 * Turns the results of the session's state calls into the host's own properties and states. A
 * single call passes through checked(), which throws on failure, while a batch keeps each failure
 * beside its point. compute_exact() sets aside a T and p on the saturation line, then looks up the
 * code of the given pair, asks for its state and fills either the two-phase or the single-phase
 * part of the result. Whatever the user should know about the choice made is added to the state's
 * notes on the way.
 */
#include "tools/host_exact.hpp"

#include <cmath>

#include "tools/host_wording.hpp"

namespace ombrix {

namespace {

// The quantities a two-phase state has of its own beside its saturated phases: T, p, v, rho = 1/v,
// h, u, s.
Properties own_quantities(const Properties& all) {
    // Starts from empty properties, so that cp, cv and the other quantities not copied here stay
    // without a value instead of showing a number for the mixture.
    Properties m = empty_properties();
    m.T = all.T;
    m.p = all.p;
    m.v = all.v;
    // Derived from the volume just copied, so v has to be set first.
    m.rho = 1 / m.v;
    m.h = all.h;
    m.u = all.u;
    m.s = all.s;
    return m;
}

}  // namespace

// Turns an infinity as well as a NaN into no_value, so that later code has one kind of missing
// value to deal with.
double finite_or_nan(double x) { return std::isfinite(x) ? x : no_value; }

// Copies the basic quantities as they are and passes the derivatives and transport properties
// through finite_or_nan, since those can be infinite or undefined, as cp is in a two-phase
// mixture.
Properties from_state(const if97_state& st) {
    Properties r = empty_properties();
    r.T = st.T;
    r.p = st.p;
    r.rho = st.rho;
    r.v = st.v;
    r.h = st.h;
    r.u = st.u;
    r.s = st.s;
    r.cp = finite_or_nan(st.cp);
    r.cv = finite_or_nan(st.cv);
    r.w = finite_or_nan(st.w);
    r.eta = finite_or_nan(st.eta);
    r.lambda = finite_or_nan(st.lambda);
    r.Pr = finite_or_nan(st.Pr);
    r.nu = finite_or_nan(st.nu);
    r.a = finite_or_nan(st.a);
    r.kappa_s = finite_or_nan(st.kappa_s);
    r.mu_JT = finite_or_nan(st.mu_JT);
    r.kappa_T = finite_or_nan(st.kappa_T);
    r.alpha_v = finite_or_nan(st.alpha_v);
    return r;
}

// The state call's result, or its failure as the plug-in's text (which the messages blame a given
// value by).
const if97_state& checked(const StateCall& call, const char* function) {
    // The reference returned below points into the call. A caller that passes a temporary has to
    // copy the state within the same expression, as the callers here do.
    if (!call.ok) throw EvaluationError(function, call.error);
    return call.state;
}

// The value is a temperature or a pressure as by_temperature says; the result is copied out before
// the call's own result goes away.
if97_state exact_saturated(const HostSession& session, double value, bool by_temperature, bool liquid) {
    const std::int32_t side = liquid ? IF97_SIDE_LIQUID : IF97_SIDE_VAPOUR;
    return by_temperature ? checked(session.saturated_T(value, side), "if97_saturated_T")
                          : checked(session.saturated_p(value, side), "if97_saturated_p");
}

// The name of the phase of a state call's state.
std::string phase_name(const if97_state& st) {
    // The notes are a set of bits. This one is tested first, because the phase code alone would
    // not tell the metastable vapour from an ordinary one.
    if (st.notes & 2) return "supercooled vapour (metastable)";
    switch (st.phase) {
        // Only a quality of exactly 0 counts as saturated here, and exactly 1 for the vapour;
        // compute_exact deals with values that miss by rounding.
        case IF97_LIQUID: return st.Q == 0 ? "saturated liquid" : "compressed liquid";
        case IF97_VAPOUR: return st.Q == 1 ? "saturated vapour" : "superheated vapour";
        case IF97_SUPERCRITICAL: return "supercritical fluid";
        case IF97_CRITICAL_POINT: return "critical point";
        default: return "two-phase (wet steam)";
    }
}

// Each pair stands here once, in the order in which the state call takes its two values. Both the
// lookup and the list of pairs read this table, so a new row reaches both.
constexpr struct {
    const char *first, *second;
    std::int32_t pair;
} pair_codes[] = {
    {"T", "p", IF97_PAIR_TP}, {"p", "h", IF97_PAIR_PH},     {"p", "s", IF97_PAIR_PS}, {"h", "s", IF97_PAIR_HS},
    {"p", "Q", IF97_PAIR_PQ}, {"T", "Q", IF97_PAIR_TQ},     {"T", "h", IF97_PAIR_TH}, {"T", "s", IF97_PAIR_TS},
    {"p", "v", IF97_PAIR_PV}, {"p", "rho", IF97_PAIR_PRHO}, {"T", "v", IF97_PAIR_TV}, {"T", "rho", IF97_PAIR_TRHO},
    {"u", "v", IF97_PAIR_UV}, {"u", "rho", IF97_PAIR_URHO}, {"p", "u", IF97_PAIR_PU}, {"h", "Q", IF97_PAIR_HQ},
    {"s", "Q", IF97_PAIR_SQ},
};

PairCode pair_code(const std::string& a, const std::string& b) {
    for (const auto& c : pair_codes) {
        if (a == c.first && b == c.second) return {c.pair, false};
        // The pair was given the other way round: h before p finds the row of p and h and reports
        // it as swapped, so that the caller exchanges the values.
        if (b == c.first && a == c.second) return {c.pair, true};
    }
    return {};
}

std::string pair_list() {
    std::string text;
    // Gives "T and p, p and h, ..." in the table's order, with the comma put before every pair but
    // the first.
    for (const auto& c : pair_codes) text += (text.empty() ? "" : ", ") + std::string(c.first) + " and " + c.second;
    return text;
}

// The exact state of the plug-in's state calls.
SteamState compute_exact(const HostSession& session, const Options& options, const Water& w, SteamState state,
                         const Given& a, const Given& b, const Given* T, const Given* p) {
    // On the saturation line T and p depend on each other and leave the quality open, so no single
    // state can be asked for. A chosen side or --metastable settles which state is meant and goes
    // on to the state call, as does the critical point itself.
    if (T && p && options.side == IF97_SIDE_NONE && !options.metastable &&
        on_saturation_line(session, w, T->value, p->value) && !(T->value == w.T_critical && p->value == w.p_critical)) {
        fill_on_line(session, false, w, state, T->value, p->value);
        if (p->value == w.p_critical)
            state.notes.push_back(
                "at the critical pressure the saturated liquid and vapour meet at the critical point");
        return state;
    }
    const PairCode code = pair_code(a.symbol, b.symbol);
    // Puts the values into the table's order: h = 3e6 given before p = 1e5 makes first 1e5 and
    // second 3e6. Without this the call would take an enthalpy for a pressure.
    const double first = code.swapped ? b.value : a.value, second = code.swapped ? a.value : b.value;
    const std::int32_t pair = code.pair;
    const if97_state st = checked(
        session.state_pair(pair, first, second, options.side, options.root, options.metastable), "if97_state_pair");
    state.T = st.T;
    state.p = st.p;
    state.region = st.region;
    state.iapws95 = session.formulation() == 1;
    // Each bit is tested by itself, so one state can collect several of these notes.
    if (st.notes & 2)
        state.notes.push_back(
            "a supercooled (metastable) vapour below the saturation line, by IF97's metastable-vapour "
            "equation (--metastable)");
    if (st.notes & 4)
        state.notes.push_back("above 1273 K IAPWS-95 is the release's extrapolation beyond its range of validity");
    if (st.notes & 1)
        state.notes.push_back(
            "within 1 mK of the critical temperature the isotherm has one root at this pressure: it is "
            "that state");
    // Some pairs are met by more than one state. The count is taken on the same side as the state
    // itself, so with --phase vapour the note speaks of that side only. The states are ordered by
    // p for the four pairs with T named below, which share their temperature, and by T for the
    // others.
    if (pair != IF97_PAIR_TP) {
        const int count = session.state_count(pair, first, second, options.side);
        if (count > 1)
            state.notes.push_back(
                "this pair has " + std::to_string(count) + " states" +
                (options.side
                     ? std::string(options.side == IF97_SIDE_LIQUID ? " on the liquid side" : " on the vapour side")
                     : std::string()) +
                "; shown: the " +
                (options.root == IF97_ROOT_HIGHER  ? "higher"
                 : options.root == IF97_ROOT_LOWER ? "lower"
                                                   : "first") +
                (pair == IF97_PAIR_TH || pair == IF97_PAIR_TS || pair == IF97_PAIR_TV || pair == IF97_PAIR_TRHO
                     ? " in p"
                     : " in T") +
                " (--phase liquid|vapour and --root lower|higher choose)");
    }
    // A mixture within rounding of a saturated state (Q a few ulps from 0 or 1, from a given h or
    // s of the saturated state's own) is that saturated state.
    double Q_state = st.Q;
    // The absolute values also catch a Q just outside the range: -2 eps becomes 0, and 1 + 3 eps
    // becomes 1. An exact 0 or 1 is left out, as nothing was rounded there and no note is due.
    const bool rounded_to_line = st.phase == IF97_TWO_PHASE && st.Q != 0 && st.Q != 1 &&
                                 (std::fabs(st.Q) <= 8 * eps || std::fabs(1 - st.Q) <= 8 * eps);
    if (rounded_to_line) Q_state = std::fabs(st.Q) <= 8 * eps ? 0 : 1;
    if (rounded_to_line)
        state.notes.push_back("the quality is " + format_significant(st.Q, 3) +
                              ", within the rounding of the given values of " + (Q_state == 0 ? "0" : "1") +
                              ": the saturated " + (Q_state == 0 ? "liquid" : "vapour"));
    // Saturated liquid and vapour take this branch too, by their quality, whatever phase the call
    // reports. They are then described beside both saturated phases, like a mixture.
    if (st.phase == IF97_TWO_PHASE || Q_state == 0 || Q_state == 1) {
        state.two_phase = true;
        state.region = 4;
        state.Q = Q_state;
        state.phase = Q_state == 0 ? "saturated liquid" : Q_state == 1 ? "saturated vapour" : "two-phase (wet steam)";
        fill_saturation(session, false, state, st.T, st.p, pair == IF97_PAIR_TQ);
        const Properties all = from_state(st);
        state.mixture = own_quantities(all);
        if (st.phase == IF97_TWO_PHASE) {
            // Its derivatives along the saturated states: those that are finite.
            state.mixture.kappa_s = finite_or_nan(st.kappa_s);
            state.mixture.mu_JT = finite_or_nan(st.mu_JT);
            state.notes.push_back(
                "in a two-phase mixture T and p are not independent: its cp, kappa_T and alpha_v "
                "are infinite, its mu_JT is 1/(dp/dT) of the saturation line");
        }
        return state;
    }
    // A single phase from here on, where the full set of properties has a meaning.
    state.mixture = from_state(st);
    state.phase = phase_name(st);
    // Only in this range of pressures is there a saturation temperature to compare with; elsewhere
    // the three fields below are left as they came in.
    if (st.p >= w.p_minimum && st.p < w.p_critical) {
        const Properties liquid = saturated_by_p(session, false, st.p, true);
        const Properties vapour = saturated_by_p(session, false, st.p, false);
        state.T_saturation = liquid.T;
        // Negative for a compressed liquid: water at 300 K and 1 bar, which boils at about 372.8
        // K, gets about -72.8 K.
        state.superheat = st.T - liquid.T;
        state.latent_heat = vapour.h - liquid.h;
        // A single phase within rounding of the saturation temperature (the saturated state's own
        // h or s given back, say) is that saturated state.
        if (std::fabs(st.T - liquid.T) <= 8 * eps * liquid.T && (st.phase == IF97_LIQUID || st.phase == IF97_VAPOUR)) {
            // Only the name and the flag change; the properties stay those of the single phase
            // already computed.
            state.phase = st.phase == IF97_LIQUID ? "saturated liquid" : "saturated vapour";
            state.saturated = true;
        }
    }
    // A given value the state does not reproduce: the formulation has no state of it there (its
    // regions' equations do not meet exactly at their boundaries); the nearest state is shown.
    for (const Given* g : {&a, &b}) {
        // T, p and Q have no entry and give a null pointer, so only h, s, u, v and rho are
        // compared with what was given.
        const double* value = g->symbol == "h"     ? &state.mixture.h
                              : g->symbol == "s"   ? &state.mixture.s
                              : g->symbol == "u"   ? &state.mixture.u
                              : g->symbol == "v"   ? &state.mixture.v
                              : g->symbol == "rho" ? &state.mixture.rho
                                                   : nullptr;
        // The tolerance is relative: an h of 3e6 J/kg may differ by 0.003 J/kg before a note is
        // made. Written with the negation, the test also passes over a NaN without a note.
        if (value == nullptr || !(std::fabs(*value - g->value) > 1e-9 * std::fabs(g->value))) continue;
        const Dimension d = dimension_of_symbol(g->symbol);
        state.notes.push_back("no state of the formulation has " + g->symbol + " = " +
                              in_given_unit(g->value, g->unit, d) +
                              " here (a gap between the equations of two regions at their boundary): shown is the "
                              "nearest, whose " +
                              g->symbol + " differs by " +
                              in_given_unit(*value - g->value, g->unit,
                                            d == Dimension::temperature ? Dimension::temperature_difference : d));
    }
    return state;
}

// The exact states of a batch of state calls, as checked() and from_state() give each.
std::vector<PointState> exact_states(const std::vector<StateCall>& calls, const char* function) {
    // Result i belongs to call i. A failure is stored as an exception and not thrown, so one bad
    // point does not cost the rest of the batch.
    std::vector<PointState> out(calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].ok)
            out[i].properties = from_state(calls[i].state);
        else
            out[i].error = std::make_exception_ptr(EvaluationError(function, calls[i].error));
    }
    return out;
}

}  // namespace ombrix
