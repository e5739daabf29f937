#include "tools/host_water.hpp"

#include <cmath>

namespace ombrix {

Water water(const HostSession& session) {
    return {evaluate(session, "get_Tcrit", {}), evaluate(session, "get_pcrit", {}), evaluate(session, "get_Tmin", {}),
            evaluate(session, "get_Tmax", {}),  evaluate(session, "get_Pmin", {}),  evaluate(session, "get_Pmax", {}),
            evaluate(session, "get_ptrip", {})};
}

Properties empty_properties() {
    Properties r{};
    for (double* x : {&r.rho, &r.v, &r.h, &r.u, &r.s, &r.cp, &r.cv, &r.w, &r.eta, &r.lambda, &r.Pr, &r.nu, &r.a,
                      &r.kappa_s, &r.mu_JT, &r.kappa_T, &r.alpha_v, &r.T, &r.p})
        *x = no_value;
    return r;
}

// The transport quantities that follow from the others.
void complete(Properties& r) {
    r.nu = r.eta / r.rho;
    r.a = r.lambda / (r.rho * r.cp);
}

std::string phase_name(const Water& w, double T, double p, double T_saturation, bool liquid_side) {
    if (T == w.T_critical && p == w.p_critical) return "critical point";
    if (T >= w.T_critical && p >= w.p_critical) return "supercritical fluid";
    if (p > w.p_critical) return "compressed liquid";
    if (T > w.T_critical || std::isnan(T_saturation)) return "superheated vapour";
    return liquid_side ? "compressed liquid" : "superheated vapour";
}

// What a state near or at the critical point does not say by its numbers.
void critical_notes(const Water& w, SteamState& state) {
    const double T = state.T, p = state.p;
    if (T == w.T_critical && p == w.p_critical) {
        state.notes.push_back(state.exact
                                  ? "at the critical point cp, the compressibility, the expansion coefficient and the "
                                    "thermal conductivity diverge: none of them (nor Pr, the thermal diffusivity "
                                    "and the derivatives that divide by (dp/drho)_T) is shown; the speed of sound "
                                    "and cv stay finite"
                                  : "at the critical point cp and the thermal conductivity diverge: neither (nor Pr "
                                    "and the thermal diffusivity) is shown");
        for (Properties* r : {&state.mixture, &state.liquid, &state.vapour})
            r->cp = r->lambda = r->Pr = r->a = r->kappa_T = r->alpha_v = no_value;
    } else if (std::fabs(T - w.T_critical) <= 1 && std::fabs(p - w.p_critical) <= 0.01 * w.p_critical) {
        state.notes.push_back(
            "near the critical point cp, the compressibility and the thermal conductivity grow without bound: "
            "these values change fast with T and p");
    }
}

// The saturated states of the state (the quantities of saturation that follow from them too): at
// its temperature where that was given, else at its pressure.
void fill_saturation(const HostSession& session, bool as_host, SteamState& state, double T_saturation, double p,
                     bool by_temperature) {
    state.T_saturation = T_saturation;
    state.liquid = by_temperature ? saturated_by_T(session, as_host, T_saturation, true)
                                  : saturated_by_p(session, as_host, p, true);
    state.vapour = by_temperature ? saturated_by_T(session, as_host, T_saturation, false)
                                  : saturated_by_p(session, as_host, p, false);
    state.latent_heat = state.vapour.h - state.liquid.h;
    state.surface_tension = evaluate_or_nan(session, "sigma97", {T_saturation});
}

bool is(const Given& g, const char* symbol) { return g.symbol == symbol; }

// Of (h,s) and the single-phase (p,X) states, the region the (p,X) functions name.
int region_of(const HostSession& session, const std::string& function, double p, double x) {
    return static_cast<int>(evaluate(session, function, {p, x}));
}

SteamState blank_state() {
    SteamState state;
    state.mixture = state.liquid = state.vapour = empty_properties();
    state.T_saturation = state.latent_heat = state.superheat = state.surface_tension = no_value;
    return state;
}

// A (T,p) state given exactly on the saturation line: T = Tsat97(p) or p = psat97(T).
bool on_saturation_line(const HostSession& session, const Water& w, double T, double p) {
    if (p >= w.p_minimum && p <= w.p_critical && evaluate(session, "Tsat97", {p}) == T) return true;
    return T >= w.T_minimum && T <= w.T_critical && evaluate(session, "psat97", {T}) == p;
}

// A state on the saturation line (both phases shown, no quality).
void fill_on_line(const HostSession& session, bool as_host, const Water& w, SteamState& state, double T, double p) {
    state.two_phase = state.on_line = true;
    state.region = 4;
    state.T = T;
    state.p = p;
    state.Q = no_value;
    state.phase = "on the saturation line (saturated liquid and vapour)";
    fill_saturation(session, as_host, state, T, p, false);
    state.mixture = empty_properties();
    if (as_host && p == w.p_critical) state.latent_heat = no_value;
}

}  // namespace ombrix
