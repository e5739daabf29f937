#include "tools/host_replay.hpp"

#include <cmath>

#include "tools/host_exact.hpp"

namespace ombrix {

// The single phase at (T, p) by the catalogue's (T,p) functions; NaN for what they refuse.
Properties catalogue_Tp(const HostSession& session, double T, double p) {
    Properties r = empty_properties();
    r.T = T;
    r.p = p;
    r.rho = evaluate_or_nan(session, "rhomass_Tp", {T, p});
    r.v = 1 / r.rho;
    r.h = evaluate_or_nan(session, "hmass_Tp", {T, p});
    r.u = evaluate_or_nan(session, "umass_Tp", {T, p});
    r.s = evaluate_or_nan(session, "smass_Tp", {T, p});
    r.cp = evaluate_or_nan(session, "cpmass_Tp", {T, p});
    r.cv = evaluate_or_nan(session, "cvmass_Tp", {T, p});
    r.w = evaluate_or_nan(session, "speed_sound_Tp", {T, p});
    r.eta = evaluate_or_nan(session, "visc_Tp", {T, p});
    r.lambda = evaluate_or_nan(session, "tcond_Tp", {T, p});
    r.Pr = evaluate_or_nan(session, "prandtl_Tp", {T, p});
    complete(r);
    return r;
}

// The saturated phase at p by the catalogue's saturated-state functions.
Properties catalogue_saturated(const HostSession& session, double p, const std::string& side) {
    Properties r = empty_properties();
    r.p = p;
    r.T = evaluate(session, "Tsat97", {p});
    r.rho = evaluate(session, "rho" + side + "_p", {p});
    r.v = 1 / r.rho;
    r.h = evaluate(session, "h" + side + "_p", {p});
    r.u = evaluate(session, "u" + side + "_p", {p});
    r.s = evaluate(session, "s" + side + "_p", {p});
    r.cp = evaluate_or_nan(session, "cp" + side + "_p", {p});
    r.cv = evaluate_or_nan(session, "cv" + side + "_p", {p});
    r.w = evaluate_or_nan(session, "speed_sound" + side + "_p", {p});
    r.eta = evaluate_or_nan(session, "visc" + side + "_p", {p});
    r.lambda = evaluate_or_nan(session, "tcond" + side + "_p", {p});
    r.Pr = evaluate_or_nan(session, "prandtl" + side + "_p", {p});
    complete(r);
    return r;
}

// The catalogue's saturated phase at temperature T and pressure p: the saturated-pressure
// functions, or where those refuse p (below the triple-point pressure, which the saturation line
// reaches from 273.15 K to 273.16 K) the (T,p) functions one ulp of pressure above p for the
// liquid and one below for the vapour.
Properties catalogue_saturated_at(const HostSession& session, double T, double p, bool liquid) {
    try {
        return catalogue_saturated(session, p, liquid ? "liq" : "vap");
    } catch (const EvaluationError& error) {
        if (error.text() != "Pressure out of range") throw;
        Properties r = catalogue_Tp(session, T, std::nextafter(p, liquid ? HUGE_VAL : 0.0));
        if (std::isnan(r.h)) throw;
        return r;
    }
}

// A two-phase state of the catalogue at p with quality Q; T is the saturation temperature (given,
// or Tsat97(p)).
void catalogue_two_phase(const HostSession& session, const Water& w, SteamState& state, double T, double p, double Q,
                         bool by_temperature) {
    state.two_phase = true;
    state.region = 4;
    state.p = p;
    state.Q = Q;
    state.T = T;
    state.phase = Q == 0 ? "saturated liquid" : Q == 1 ? "saturated vapour" : "two-phase (wet steam)";
    fill_saturation(session, true, state, T, p, by_temperature);
    if (p >= w.p_triple) {
        Properties& m = state.mixture;
        m = empty_properties();
        m.h = evaluate(session, "hmass_pQ", {p, Q});
        m.u = evaluate(session, "umass_pQ", {p, Q});
        m.s = evaluate(session, "smass_pQ", {p, Q});
        m.v = evaluate(session, "v_pQ", {p, Q});
        m.rho = evaluate(session, "rhomass_pQ", {p, Q});
    } else {
        // Below the triple-point pressure (273.15 K to 273.16 K) the (p,Q) functions do not reach:
        // the library's own mixture at (T, Q), from its exact state.
        const if97_state st = checked(session.state_pair(IF97_PAIR_TQ, T, Q), "if97_state_pair");
        Properties& m = state.mixture;
        m = empty_properties();
        m.h = st.h;
        m.u = st.u;
        m.s = st.s;
        m.v = st.v;
        m.rho = st.rho;
        state.notes.push_back(
            "below the triple-point pressure the catalogue's (p,Q) functions do not answer: the "
            "mixture's v, rho, h, u and s are the library's exact state at (T, Q)");
    }
    if (p == w.p_critical) {
        state.notes.push_back(
            "at the critical pressure the saturated liquid and vapour of the formulation do not meet (they differ "
            "by " +
            format_significant(state.vapour.h - state.liquid.h, 3) + " J/kg in h): neither is the critical state");
        state.latent_heat = no_value;
    }
}

// A single phase of the catalogue: the (T,p) functions at the given or backward temperature T, in
// the region the region functions name. Where the backward temperature lies outside what the
// (T,p) functions take (a few millikelvins across the saturation line, or below 273.15 K), they
// have no answer, and the state says so.
void catalogue_single_phase(const HostSession& session, const Water& w, SteamState& state, double T, double p,
                            int region, bool backward) {
    state.region = region;
    state.T = T;
    state.p = p;
    state.mixture = catalogue_Tp(session, T, p);
    double T_saturation = no_value;
    if (p >= w.p_minimum && p < w.p_critical) T_saturation = evaluate(session, "Tsat97", {p});
    const bool liquid_side = region == 1 || (region == 3 && T < T_saturation);
    state.phase = phase_name(w, T, p, T_saturation, liquid_side);
    if (!std::isnan(T_saturation)) {
        state.T_saturation = T_saturation;
        state.superheat = T - T_saturation;
        state.latent_heat = evaluate(session, "hvap_p", {p}) - evaluate(session, "hliq_p", {p});
    }
    if (backward && std::isnan(state.mixture.cp))
        state.notes.push_back("the catalogue's (T,p) functions do not answer at the backward temperature " +
                              format_shortest(T) + " K of this state: its other properties are not shown");
}

SteamState compute_catalogue(const HostSession& session, const Water& w, SteamState state, const Given* T,
                             const Given* p, const Given* h, const Given* s, const Given* Q) {
    if (T && p) {
        const double h_Tp = evaluate(session, "hmass_Tp", {T->value, p->value});
        if (on_saturation_line(session, w, T->value, p->value) &&
            !(T->value == w.T_critical && p->value == w.p_critical)) {
            fill_on_line(session, true, w, state, T->value, p->value);
            return state;
        }
        int region = 5;
        if (T->value <= w.T_maximum) {
            region = region_of(session, "Region_ph", p->value, h_Tp);
            // A state on the saturation line: Region 3 above its 623.15 K point, else 1 or 2.
            if (region == 4)
                region = p->value > evaluate(session, "psat97", {623.15})  ? 3
                         : h_Tp <= evaluate(session, "hliq_p", {p->value}) ? 1
                                                                           : 2;
        }
        catalogue_single_phase(session, w, state, T->value, p->value, region, false);
    } else if (p && (h || s)) {
        const Given& x = h ? *h : *s;
        const std::string suffix = h ? "ph" : "ps";
        const int region = region_of(session, "Region_" + suffix, p->value, x.value);
        if (region == 4) {
            catalogue_two_phase(session, w, state, evaluate(session, "Tsat97", {p->value}), p->value,
                                evaluate(session, "Q_" + suffix + "mass", {p->value, x.value}), false);
        } else {
            catalogue_single_phase(session, w, state, evaluate(session, "T_" + suffix + "mass", {p->value, x.value}),
                                   p->value, region, true);
            state.mixture.rho = evaluate(session, "rhomass_" + suffix + "mass", {p->value, x.value});
            state.mixture.v = 1 / state.mixture.rho;
            complete(state.mixture);
        }
    } else if (h && s) {
        const double pressure = evaluate(session, "p_hsmass", {h->value, s->value});
        const int region = region_of(session, "Region_ph", pressure, h->value);
        if (region == 4)
            catalogue_two_phase(session, w, state, evaluate(session, "Tsat97", {pressure}), pressure,
                                evaluate(session, "Q_phmass", {pressure, h->value}), false);
        else
            catalogue_single_phase(session, w, state, evaluate(session, "T_hsmass", {h->value, s->value}), pressure,
                                   region, true);
    } else {
        if (!(Q->value >= 0 && Q->value <= 1)) throw EvaluationError("hmass_pQ", "Quality out of range");
        // At the critical temperature the saturation pressure is the critical pressure, which
        // psat97 rounds a little above.
        const double pressure = p                          ? p->value
                                : T->value == w.T_critical ? w.p_critical
                                                           : evaluate(session, "psat97", {T->value});
        if (p && pressure < w.p_triple) throw EvaluationError("hmass_pQ", "Pressure out of range");
        catalogue_two_phase(session, w, state, T ? T->value : evaluate(session, "Tsat97", {pressure}), pressure,
                            Q->value, T != nullptr);
    }
    return state;
}

Properties catalogue_ps(const HostSession& session, double p, double s) {
    Properties r = empty_properties();
    r.p = p;
    r.s = s;
    if (region_of(session, "Region_ps", p, s) == 4) {
        r.T = evaluate(session, "Tsat97", {p});
        r.h = evaluate(session, "hmass_pQ", {p, evaluate(session, "Q_psmass", {p, s})});
    } else {
        r.T = evaluate(session, "T_psmass", {p, s});
        r.h = evaluate(session, "hmass_Tp", {r.T, p});
    }
    return r;
}

Properties catalogue_pQ(const HostSession& session, double p, double Q) {
    Properties r = empty_properties();
    r.p = p;
    r.T = evaluate(session, "Tsat97", {p});
    r.h = evaluate(session, "hmass_pQ", {p, Q});
    r.s = evaluate(session, "smass_pQ", {p, Q});
    return r;
}

std::vector<PointState> catalogue_states_Tp(const HostSession& session, const std::vector<double>& T,
                                            const std::vector<double>& p) {
    std::vector<PointState> out(T.size());
    const auto column = [&](const char* name, double Properties::*member) {
        const std::vector<Evaluation> values = session.evaluate_all(find_function(session, name), T, p);
        for (std::size_t i = 0; i < T.size(); ++i)
            out[i].properties.*member = values[i].ok ? values[i].value : no_value;
    };
    for (std::size_t i = 0; i < T.size(); ++i) {
        out[i].properties = empty_properties();
        out[i].properties.T = T[i];
        out[i].properties.p = p[i];
    }
    column("rhomass_Tp", &Properties::rho);
    column("hmass_Tp", &Properties::h);
    column("umass_Tp", &Properties::u);
    column("smass_Tp", &Properties::s);
    column("cpmass_Tp", &Properties::cp);
    column("cvmass_Tp", &Properties::cv);
    column("speed_sound_Tp", &Properties::w);
    column("visc_Tp", &Properties::eta);
    column("tcond_Tp", &Properties::lambda);
    column("prandtl_Tp", &Properties::Pr);
    for (PointState& point : out) {
        point.properties.v = 1 / point.properties.rho;
        complete(point.properties);
    }
    return out;
}

}  // namespace ombrix
