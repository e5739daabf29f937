#include "tools/host_state.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

#include "tools/host_commands.hpp"
#include "tools/host_output.hpp"

namespace ombrix {

const char* const state_help =
    "usage: ombrix-host state NAME=VALUE NAME=VALUE [--phase liquid|vapour] [--root lower|higher]\n"
    "                         [--metastable] [--csv | --json]\n"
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
    "--csv: a header and one row; --json: one object; both with every number as the shortest\n"
    "text that reads back as the same double unless --digits is given. The block prints 7\n"
    "significant digits unless --digits says otherwise, in the units --units chooses.\n"
    "examples: ombrix-host state p=10bar T=550C\n"
    "          ombrix-host --units engineering state p=0.1MPa h=2.8MJ/kg\n";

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

namespace {

constexpr double no_value = std::numeric_limits<double>::quiet_NaN();
constexpr double eps = std::numeric_limits<double>::epsilon();
// The Region 5 limits of IF97: 1073.15 K < T <= 2273.15 K at p <= 50 MPa.
constexpr double T_region5_maximum = 2273.15;
constexpr double p_region5_maximum = 50e6;

// The constants the host needs, from the plug-in itself.
struct Water {
    double T_critical, p_critical, T_minimum, T_maximum, p_minimum, p_maximum, p_triple;
};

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

// ---- The catalogue's answers (--as-host) ----

// The transport quantities that follow from the others.
void complete(Properties& r) {
    r.nu = r.eta / r.rho;
    r.a = r.lambda / (r.rho * r.cp);
}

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

// The mixture of the saturated phases at quality Q.
Properties mixed(const Properties& liquid, const Properties& vapour, double Q) {
    Properties m = empty_properties();
    m.T = liquid.T;
    m.p = liquid.p;
    m.v = liquid.v + Q * (vapour.v - liquid.v);
    m.rho = 1 / m.v;
    m.h = liquid.h + Q * (vapour.h - liquid.h);
    m.u = liquid.u + Q * (vapour.u - liquid.u);
    m.s = liquid.s + Q * (vapour.s - liquid.s);
    return m;
}

// ---- The exact states ----

double finite_or_nan(double x) { return std::isfinite(x) ? x : no_value; }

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
    if (!call.ok) throw EvaluationError(function, call.error);
    return call.state;
}

if97_state exact_saturated(const HostSession& session, double value, bool by_temperature, bool liquid) {
    const std::int32_t side = liquid ? IF97_SIDE_LIQUID : IF97_SIDE_VAPOUR;
    return by_temperature ? checked(session.saturated_T(value, side), "if97_saturated_T")
                          : checked(session.saturated_p(value, side), "if97_saturated_p");
}

std::string phase_name(const Water& w, double T, double p, double T_saturation, bool liquid_side) {
    if (T == w.T_critical && p == w.p_critical) return "critical point";
    if (T >= w.T_critical && p >= w.p_critical) return "supercritical fluid";
    if (p > w.p_critical) return "compressed liquid";
    if (T > w.T_critical || std::isnan(T_saturation)) return "superheated vapour";
    return liquid_side ? "compressed liquid" : "superheated vapour";
}

std::string phase_name(const if97_state& st) {
    if (st.notes & 2) return "supercooled vapour (metastable)";
    switch (st.phase) {
        case IF97_LIQUID: return st.Q == 0 ? "saturated liquid" : "compressed liquid";
        case IF97_VAPOUR: return st.Q == 1 ? "saturated vapour" : "superheated vapour";
        case IF97_SUPERCRITICAL: return "supercritical fluid";
        case IF97_CRITICAL_POINT: return "critical point";
        default: return "two-phase (wet steam)";
    }
}

// What a state near or at the critical point does not say by its numbers.
void critical_notes(const Water& w, SteamState& state) {
    const double T = state.T, p = state.p;
    if (T == w.T_critical && p == w.p_critical) {
        state.notes.push_back(state.exact ? "at the critical point cp, the compressibility, the expansion coefficient and the "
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

// ---- What went wrong, told in the user's terms ----

// A value in the unit the user wrote it in (SI base units for a bare number), as text with its unit.
std::string in_given_unit(double value_si, const std::string& unit, Dimension dimension) {
    const double v = in_unit(value_si, unit);
    const std::string text = unit.empty() ? format_shortest(v) : format_significant(v, 10);
    const std::string name = unit.empty() ? unit_name(dimension, UnitSystem::si) : unit;
    return name.empty() ? text : text + " " + name;
}

// The range of one given value in a pair, in SI units; NaN where it has no simple one.
struct Range {
    double low = no_value, high = no_value;
    std::string remark;  // a condition on the other value, in its own unit
};

// The extremes of h or s (`symbol`) of the mixture of quality Q along the saturation line from
// 273.15 K to Tc, with the temperatures of each: the line sampled, each extreme between samples
// refined by golden-section search. False where the saturated states fail.
bool line_extremes(const HostSession& session, const Water& w, const std::string& symbol, double Q, double& low,
                   double& high) {
    const auto value = [&](double T, bool& ok) {
        const StateCall l = session.saturated_T(T, IF97_SIDE_LIQUID), v = session.saturated_T(T, IF97_SIDE_VAPOUR);
        ok = ok && l.ok && v.ok;
        const double a = symbol == "h" ? l.state.h : l.state.s, b = symbol == "h" ? v.state.h : v.state.s;
        return a + Q * (b - a);
    };
    bool ok = true;
    constexpr int samples = 96;
    std::vector<double> Ts, xs;
    for (int i = 0; i <= samples; ++i) {
        Ts.push_back(w.T_minimum + (w.T_critical - w.T_minimum) * i / samples);
        xs.push_back(value(Ts.back(), ok));
    }
    if (!ok) return false;
    low = *std::min_element(xs.begin(), xs.end());
    high = *std::max_element(xs.begin(), xs.end());
    // An interior extreme: the sample's neighbourhood searched for the true one.
    for (int i = 1; i < samples; ++i) {
        const bool maximum = xs[i] >= xs[i - 1] && xs[i] >= xs[i + 1], minimum = xs[i] <= xs[i - 1] && xs[i] <= xs[i + 1];
        if (!maximum && !minimum) continue;
        double a = Ts[i - 1], b = Ts[i + 1];
        const double ratio = 0.6180339887498949;
        for (int k = 0; k < 60; ++k) {
            const double c = b - ratio * (b - a), d = a + ratio * (b - a);
            const double fc = value(c, ok), fd = value(d, ok);
            if (maximum ? fc > fd : fc < fd)
                b = d;
            else
                a = c;
        }
        const double extreme = value((a + b) / 2, ok);
        if (maximum) high = std::max(high, extreme);
        if (minimum) low = std::min(low, extreme);
    }
    return ok;
}

Range range_of(const HostSession& session, const Water& w, bool exact, const Given& g, const Given* T, const Given* p,
               const Given* h, const Given* s, const Given* Q) {
    Range r;
    // In the unit of the given value, or the units the values print in where it is not given.
    const auto pressure_text = [&](double value) {
        return in_given_unit(value, p ? p->unit : unit_name(Dimension::pressure, input_unit_system()), Dimension::pressure);
    };
    const auto temperature_text = [&](double value) {
        return in_given_unit(value, T ? T->unit : unit_name(Dimension::temperature, input_unit_system()),
                             Dimension::temperature);
    };
    if (g.symbol == "Q") return {0, 1, ""};
    if (g.symbol == "T" && p) {
        r.low = w.T_minimum;
        r.high = p->value > p_region5_maximum ? w.T_maximum : T_region5_maximum;
        r.remark = p->value > p_region5_maximum ? "above " + pressure_text(p_region5_maximum)
                                                : "above " + temperature_text(w.T_maximum) + " only up to " +
                                                      pressure_text(p_region5_maximum);
        return r;
    }
    if (g.symbol == "T") return {w.T_minimum, w.T_critical, "where water has a saturation pressure"};
    if (g.symbol == "p" && T)
        return {0, T->value > w.T_maximum ? p_region5_maximum : w.p_maximum,
                T->value > w.T_maximum ? "above " + temperature_text(w.T_maximum) : ""};
    if (g.symbol == "p" && (h || s)) return {exact ? 0.0 : w.p_minimum, w.p_maximum, ""};
    // The exact saturated states reach down to 273.15 K, the catalogue's (p,Q) functions to the triple point.
    if (g.symbol == "p") {
        const double low = exact ? w.p_minimum : w.p_triple;
        return {low, w.p_critical,
                g.value < low ? "below the triple point no liquid and vapour coexist: no wet state exists there"
                              : "where water has a saturation temperature"};
    }
    if (exact && (g.symbol == "h" || g.symbol == "s") && p && p->value > 0 && p->value <= w.p_maximum) {
        // The isobar's coldest and hottest states: liquid (vapour below 611.213 Pa) at 273.15 K,
        // and 2273.15 K up to 50 MPa, 1073.15 K above.
        const double T_high = p->value <= p_region5_maximum ? T_region5_maximum : w.T_maximum;
        const StateCall low = session.state_pair(IF97_PAIR_TP, w.T_minimum, p->value,
                                                 p->value < w.p_minimum ? IF97_SIDE_VAPOUR : IF97_SIDE_LIQUID);
        const StateCall high = session.state_pair(IF97_PAIR_TP, T_high, p->value);
        if (low.ok && high.ok)
            return {g.symbol == "h" ? low.state.h : low.state.s, g.symbol == "h" ? high.state.h : high.state.s,
                    "at p = " + pressure_text(p->value) + ", from " + temperature_text(w.T_minimum) + " to " +
                        temperature_text(T_high)};
    }
    if (exact && (g.symbol == "h" || g.symbol == "s") && T && !p && T->value >= w.T_minimum &&
        T->value <= T_region5_maximum) {
        // The isotherm from 100 MPa (50 MPa above 1073.15 K) to 1e-3 Pa, the lowest pressure of
        // the pairs; h and s fall with p along it but for a liquid's h below some 280 K and the
        // turn of a liquid's h where T alpha_v = 1 (taken in by the saturated liquid's).
        const double p_top = T->value <= w.T_maximum ? w.p_maximum : p_region5_maximum, p_bottom = 1e-3;
        const StateCall top = session.state_pair(IF97_PAIR_TP, T->value, p_top);
        const StateCall bottom = session.state_pair(IF97_PAIR_TP, T->value, p_bottom);
        if (top.ok && bottom.ok) {
            double low = g.symbol == "h" ? top.state.h : top.state.s, high = g.symbol == "h" ? bottom.state.h : bottom.state.s;
            if (T->value <= w.T_critical) {
                const StateCall liquid = session.saturated_T(T->value, IF97_SIDE_LIQUID);
                if (liquid.ok) low = std::min(low, g.symbol == "h" ? liquid.state.h : liquid.state.s);
            }
            return {low, high,
                    "at T = " + temperature_text(T->value) + ", from " + pressure_text(p_top) + " down to " +
                        pressure_text(p_bottom)};
        }
    }
    if (exact && (g.symbol == "h" || g.symbol == "s") && Q && !T && !p && Q->value >= 0 && Q->value <= 1) {
        double low, high;
        if (line_extremes(session, w, g.symbol, Q->value, low, high))
            return {low, high,
                    "at Q = " + format_significant(Q->value, 7) + " along the saturation line from " +
                        temperature_text(w.T_minimum) + " to " + temperature_text(w.T_critical)};
    }
    if (!exact && (g.symbol == "h" || g.symbol == "s") && p && p->value >= w.p_minimum && p->value <= w.p_maximum) {
        const std::string function = g.symbol == "h" ? "hmass_Tp" : "smass_Tp";
        const Evaluation low = session.evaluate(find_function(session, function), {w.T_minimum, p->value});
        const Evaluation high = session.evaluate(find_function(session, function), {w.T_maximum, p->value});
        if (low.ok && high.ok)
            return {low.value, high.value,
                    "at p = " + pressure_text(p->value) + ", from " + temperature_text(w.T_minimum) + " to " +
                        temperature_text(w.T_maximum)};
    }
    return r;
}

// Which quantity a failure of the plug-in speaks of, by its text ("Pressure out of range": p).
std::string quantity_of(const std::string& text) {
    const std::pair<const char*, const char*> texts[] = {{"Temperature out of range", "T"},
                                                         {"Pressure out of range", "p"},
                                                         {"Enthalpy out of range", "h"},
                                                         {"Entropy out of range", "s"},
                                                         {"Quality out of range", "Q"}};
    for (const auto& t : texts)
        if (text == t.first) return t.second;
    return "";
}

// A bare number that is out of range where it would not be with the unit people mostly mean:
// "a bare number is in SI base units" and how to write it so.
std::string bare_hint(const Given& g, const Range& range) {
    const Dimension d = dimension_of_symbol(g.symbol);
    if (!g.unit.empty() || std::isnan(range.low) || d == Dimension::none) return "";
    if (g.symbol == "T") return celsius_hint(g.value);
    const struct {
        Dimension dimension;
        const char* unit;
        double factor;
    } meant[] = {{Dimension::pressure, "bar", 1e5},   {Dimension::pressure, "MPa", 1e6},
                 {Dimension::pressure, "kPa", 1e3},   {Dimension::energy, "kJ/kg", 1e3},
                 {Dimension::energy, "MJ/kg", 1e6},   {Dimension::entropy, "kJ/(kg K)", 1e3}};
    std::string hint = "  a bare number is in SI base units: " + g.symbol + " = " + in_given_unit(g.value, "", d) + "\n";
    for (const auto& m : meant) {
        const double value = g.value * m.factor;
        if (m.dimension != d || !(value >= range.low && value <= range.high)) continue;
        const std::string number = format_shortest(g.value);
        return hint + "  if you meant " + number + " " + m.unit + ", write " + g.symbol + "=" + number + m.unit + "\n";
    }
    return hint;
}

std::string given_list(const std::vector<Given>& given) {
    std::string text;
    for (const Given& g : given)
        text += (text.empty() ? "" : ", ") + g.symbol + " = " +
                in_given_unit(g.value, g.unit, dimension_of_symbol(g.symbol));
    return text;
}

// The failure of a state told in the user's terms: which given value is out of which range, in
// the unit it was written in; or, where no single value is to blame, the pair and the plug-in's text.
EvaluationError explain(const HostSession& session, bool exact, const std::vector<Given>& given,
                        const EvaluationError& error) {
    const Water w = water(session);
    const auto find = [&](const char* symbol) -> const Given* {
        for (const Given& g : given)
            if (g.symbol == symbol) return &g;
        return nullptr;
    };
    const std::string symbol = quantity_of(error.text());
    const Given* culprit = symbol.empty() ? nullptr : find(symbol.c_str());
    if (culprit == nullptr)
        return error.explained("no state of water at " + given_list(given) + ": " + error.text() + " (in " +
                                   error.function() + ")",
                               error.details());
    const Range range = range_of(session, w, exact, *culprit, find("T"), find("p"), find("h"), find("s"), find("Q"));
    const Dimension d = dimension_of_symbol(culprit->symbol);
    std::string message = culprit->symbol + " = " + in_given_unit(culprit->value, culprit->unit, d) + " is out of range";
    if (!std::isnan(range.low)) {
        message += ": " + in_given_unit(range.low, culprit->unit, d) + " <= " + culprit->symbol + " <= " +
                   in_given_unit(range.high, culprit->unit, d);
        if (!range.remark.empty()) message += " (" + range.remark + ")";
    } else if (given.size() == 2) {
        message += " with " + given_list({given[0].symbol == culprit->symbol ? given[1] : given[0]});
    }
    std::string details = bare_hint(*culprit, range);
    if (std::isnan(range.low)) details = error.details() + details;
    // A bare number beside it that would make sense with the unit people mostly mean.
    for (const Given& other : given) {
        if (other.symbol == culprit->symbol) continue;
        const std::string hint =
            bare_hint(other, range_of(session, w, exact, other, find("T"), find("p"), find("h"), find("s"), find("Q")));
        if (hint.find("if you meant") != std::string::npos) details += hint;
    }
    return error.explained(message, details);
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
        // Below the triple-point pressure (273.15 K to 273.16 K) the (p,Q) functions do not reach.
        state.mixture = mixed(state.liquid, state.vapour, Q);
    }
    if (p == w.p_critical) {
        state.notes.push_back(
            "at the critical pressure the saturated liquid and vapour of the formulation do not meet (they differ "
            "by " + format_significant(state.vapour.h - state.liquid.h, 3) +
            " J/kg in h): neither is the critical state");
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
        if (on_saturation_line(session, w, T->value, p->value) && !(T->value == w.T_critical && p->value == w.p_critical)) {
            fill_on_line(session, true, w, state, T->value, p->value);
            return state;
        }
        int region = 5;
        if (T->value <= w.T_maximum) {
            region = region_of(session, "Region_ph", p->value, h_Tp);
            // A state on the saturation line: Region 3 above its 623.15 K point, else 1 or 2.
            if (region == 4)
                region = p->value > evaluate(session, "psat97", {623.15})                 ? 3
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
        const double pressure = p                             ? p->value
                                : T->value == w.T_critical ? w.p_critical
                                                            : evaluate(session, "psat97", {T->value});
        if (p && pressure < w.p_triple) throw EvaluationError("hmass_pQ", "Pressure out of range");
        catalogue_two_phase(session, w, state, T ? T->value : evaluate(session, "Tsat97", {pressure}), pressure, Q->value,
                            T != nullptr);
    }
    return state;
}

// The pairs of the state calls by the symbols given (in either order).
struct PairCode {
    std::int32_t pair = 0;  // 0: none
    bool swapped = false;   // given in the other order than the pair's name
};

constexpr struct {
    const char *first, *second;
    std::int32_t pair;
} pair_codes[] = {
    {"T", "p", IF97_PAIR_TP},   {"p", "h", IF97_PAIR_PH},   {"p", "s", IF97_PAIR_PS},     {"h", "s", IF97_PAIR_HS},
    {"p", "Q", IF97_PAIR_PQ},   {"T", "Q", IF97_PAIR_TQ},   {"T", "h", IF97_PAIR_TH},     {"T", "s", IF97_PAIR_TS},
    {"p", "v", IF97_PAIR_PV},   {"p", "rho", IF97_PAIR_PRHO}, {"T", "v", IF97_PAIR_TV},   {"T", "rho", IF97_PAIR_TRHO},
    {"u", "v", IF97_PAIR_UV},   {"u", "rho", IF97_PAIR_URHO}, {"p", "u", IF97_PAIR_PU},   {"h", "Q", IF97_PAIR_HQ},
    {"s", "Q", IF97_PAIR_SQ},
};

PairCode pair_code(const std::string& a, const std::string& b) {
    for (const auto& c : pair_codes) {
        if (a == c.first && b == c.second) return {c.pair, false};
        if (b == c.first && a == c.second) return {c.pair, true};
    }
    return {};
}

std::string pair_list() {
    std::string text;
    for (const auto& c : pair_codes) text += (text.empty() ? "" : ", ") + std::string(c.first) + " and " + c.second;
    return text;
}

// The exact state of the plug-in's state calls.
SteamState compute_exact(const HostSession& session, const Options& options, const Water& w, SteamState state,
                         const Given& a, const Given& b, const Given* T, const Given* p) {
    if (T && p && options.side == IF97_SIDE_NONE && !options.metastable && on_saturation_line(session, w, T->value, p->value) &&
        !(T->value == w.T_critical && p->value == w.p_critical)) {
        fill_on_line(session, false, w, state, T->value, p->value);
        if (p->value == w.p_critical)
            state.notes.push_back("at the critical pressure the saturated liquid and vapour meet at the critical point");
        return state;
    }
    const PairCode code = pair_code(a.symbol, b.symbol);
    const double first = code.swapped ? b.value : a.value, second = code.swapped ? a.value : b.value;
    const std::int32_t pair = code.pair;
    const if97_state st = checked(session.state_pair(pair, first, second, options.side, options.root, options.metastable),
                                  "if97_state_pair");
    state.T = st.T;
    state.p = st.p;
    state.region = st.region;
    if (st.notes & 2)
        state.notes.push_back("a supercooled (metastable) vapour below the saturation line, by IF97's metastable-vapour "
                              "equation (--metastable)");
    if (st.notes & 1)
        state.notes.push_back("within 1 mK of the critical temperature the isotherm has one root at this pressure: it is "
                              "that state");
    if (pair != IF97_PAIR_TP) {
        const int count = session.state_count(pair, first, second, options.side);
        if (count > 1)
            state.notes.push_back(
                "this pair has " + std::to_string(count) + " states" +
                (options.side ? std::string(options.side == IF97_SIDE_LIQUID ? " on the liquid side" : " on the vapour side")
                              : std::string()) +
                "; shown: the " +
                (options.root == IF97_ROOT_HIGHER ? "higher" : options.root == IF97_ROOT_LOWER ? "lower" : "first") +
                (pair == IF97_PAIR_TH || pair == IF97_PAIR_TS || pair == IF97_PAIR_TV || pair == IF97_PAIR_TRHO
                     ? " in p"
                     : " in T") +
                " (--phase liquid|vapour and --root lower|higher choose)");
    }
    // A mixture within rounding of a saturated state (Q a few ulps from 0 or 1, from a given h or
    // s of the saturated state's own) is that saturated state.
    double Q_state = st.Q;
    const bool rounded_to_line = st.phase == IF97_TWO_PHASE && st.Q != 0 && st.Q != 1 &&
                                 (std::fabs(st.Q) <= 8 * eps || std::fabs(1 - st.Q) <= 8 * eps);
    if (rounded_to_line) Q_state = std::fabs(st.Q) <= 8 * eps ? 0 : 1;
    if (rounded_to_line)
        state.notes.push_back("the quality is " + format_significant(st.Q, 3) +
                              ", within the rounding of the given values of " + (Q_state == 0 ? "0" : "1") +
                              ": the saturated " + (Q_state == 0 ? "liquid" : "vapour"));
    if (st.phase == IF97_TWO_PHASE || Q_state == 0 || Q_state == 1) {
        state.two_phase = true;
        state.region = 4;
        state.Q = Q_state;
        state.phase = Q_state == 0 ? "saturated liquid" : Q_state == 1 ? "saturated vapour" : "two-phase (wet steam)";
        fill_saturation(session, false, state, st.T, st.p, pair == IF97_PAIR_TQ);
        const Properties all = from_state(st);
        state.mixture = mixed(all, all, 0);  // the mixture's own quantities: v, rho, h, u, s
        if (st.phase == IF97_TWO_PHASE) {
            // Its derivatives along the saturated states: those that are finite.
            state.mixture.kappa_s = finite_or_nan(st.kappa_s);
            state.mixture.mu_JT = finite_or_nan(st.mu_JT);
            state.notes.push_back("in a two-phase mixture T and p are not independent: its cp, kappa_T and alpha_v "
                                  "are infinite, its mu_JT is 1/(dp/dT) of the saturation line");
        }
        return state;
    }
    state.mixture = from_state(st);
    state.phase = phase_name(st);
    if (st.p >= w.p_minimum && st.p < w.p_critical) {
        const Properties liquid = saturated_by_p(session, false, st.p, true);
        const Properties vapour = saturated_by_p(session, false, st.p, false);
        state.T_saturation = liquid.T;
        state.superheat = st.T - liquid.T;
        state.latent_heat = vapour.h - liquid.h;
        // A single phase within rounding of the saturation temperature (the saturated state's own
        // h or s given back, say) is that saturated state.
        if (std::fabs(st.T - liquid.T) <= 8 * eps * liquid.T && (st.phase == IF97_LIQUID || st.phase == IF97_VAPOUR)) {
            state.phase = st.phase == IF97_LIQUID ? "saturated liquid" : "saturated vapour";
            state.saturated = true;
        }
    }
    // A given value the state does not reproduce: the formulation has no state of it there (its
    // regions' equations do not meet exactly at their boundaries); the nearest state is shown.
    for (const Given* g : {&a, &b}) {
        const double* value = g->symbol == "h"     ? &state.mixture.h
                              : g->symbol == "s"   ? &state.mixture.s
                              : g->symbol == "u"   ? &state.mixture.u
                              : g->symbol == "v"   ? &state.mixture.v
                              : g->symbol == "rho" ? &state.mixture.rho
                                                   : nullptr;
        if (value == nullptr || !(std::fabs(*value - g->value) > 1e-9 * std::fabs(g->value))) continue;
        const Dimension d = dimension_of_symbol(g->symbol);
        state.notes.push_back("no state of the formulation has " + g->symbol + " = " + in_given_unit(g->value, g->unit, d) +
                              " here (a gap between the equations of two regions at their boundary): shown is the "
                              "nearest, whose " + g->symbol + " differs by " +
                              in_given_unit(*value - g->value, g->unit, d == Dimension::temperature ? Dimension::temperature_difference : d));
    }
    return state;
}

SteamState compute(const HostSession& session, const Options& options, const Given& a, const Given& b,
                   const std::string& hint) {
    const auto find = [&](const char* symbol) -> const Given* {
        if (is(a, symbol)) return &a;
        if (is(b, symbol)) return &b;
        return nullptr;
    };
    const Given *T = find("T"), *p = find("p"), *h = find("h"), *s = find("s"), *Q = find("Q");
    const bool catalogue_pair = (T && p) || (p && (h || s)) || (h && s) || (Q && (p || T));
    if (options.as_host && !catalogue_pair)
        throw UsageError("the pair " + a.symbol + ", " + b.symbol +
                             " is not one the catalogue answers (--as-host): T and p, p and h, p and s, h and s, p and Q, "
                             "T and Q",
                         hint);
    if (!options.as_host && pair_code(a.symbol, b.symbol).pair == 0)
        throw UsageError("the pair " + a.symbol + ", " + b.symbol + " is not one the library answers: " + pair_list(), hint);
    if (options.metastable && !(T && p)) throw UsageError("--metastable goes with a state from T and p", hint);
    const Water w = water(session);
    SteamState state = blank_state();
    state.given = {a, b};
    state.exact = !options.as_host;
    state = options.as_host ? compute_catalogue(session, w, state, T, p, h, s, Q)
                            : compute_exact(session, options, w, state, a, b, T, p);
    critical_notes(w, state);
    state.at_critical_point = state.T == w.T_critical && state.p == w.p_critical;
    return state;
}

}  // namespace

Given shown_given(const std::string& symbol, double value_si, const Options& options) {
    return {symbol, value_si, unit_name(dimension_of_symbol(symbol), options.units)};
}

Given parse_given(const std::string& text, const std::string& hint) {
    const auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        throw UsageError("'" + text + "' is not NAME=VALUE (T=550C, p=10bar, h=2.8MJ/kg, s=6.5kJ/(kg K), Q=0.9)", hint);
    std::string symbol = text.substr(0, equals);
    if (symbol == "t") symbol = "T";
    if (symbol == "P") symbol = "p";
    if (symbol == "H") symbol = "h";
    if (symbol == "S") symbol = "s";
    if (symbol == "x" || symbol == "q") symbol = "Q";
    if (symbol == "U") symbol = "u";
    if (symbol == "V") symbol = "v";
    if (symbol == "d" || symbol == "D" || symbol == "Rho") symbol = "rho";
    if (symbol != "T" && symbol != "p" && symbol != "h" && symbol != "s" && symbol != "Q" && symbol != "u" &&
        symbol != "v" && symbol != "rho")
        throw UsageError("unknown quantity '" + symbol + "' in '" + text + "': T, p, h, s, u, v, rho or Q", hint);
    Given given{symbol, 0, ""};
    given.value = parse_value(symbol, text.substr(equals + 1), dimension_of_symbol(symbol), hint, &given.unit);
    return given;
}

SteamState compute_state(const HostSession& session, const Options& options, const Given& a, const Given& b,
                         const std::string& hint) {
    if (a.symbol == b.symbol) throw UsageError("give two different quantities, not " + a.symbol + " twice", hint);
    SteamState state;
    try {
        state = compute(session, options, a, b, hint);
    } catch (const EvaluationError& error) {
        throw explain(session, !options.as_host, {a, b}, error);
    }
    // The given values are shown as given, not as computed back.
    for (const Given& g : state.given) {
        if (g.symbol == "T") state.T = g.value;
        if (g.symbol == "p") state.p = g.value;
        if (g.symbol == "h" && !state.on_line) state.mixture.h = g.value;
        if (g.symbol == "s" && !state.on_line) state.mixture.s = g.value;
        if (g.symbol == "u" && !state.on_line) state.mixture.u = g.value;
        if (g.symbol == "v" && !state.on_line) state.mixture.v = g.value;
        if (g.symbol == "rho" && !state.on_line) state.mixture.rho = g.value;
    }
    return state;
}

SteamState state_from_text(const HostSession& session, const Options& options, const std::string& text,
                           const std::string& hint) {
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        throw UsageError("a state is NAME=VALUE,NAME=VALUE (p=10MPa,T=550C), not '" + text + "'", hint);
    const std::string second = text.substr(comma + 1);
    // "p=10,5bar,T=300C": a decimal comma.
    if (second.find('=') == std::string::npos || (!second.empty() && std::isdigit(static_cast<unsigned char>(second[0])) &&
                                                   comma > 0 && std::isdigit(static_cast<unsigned char>(text[comma - 1]))))
        throw UsageError("'" + text + "': a state is NAME=VALUE,NAME=VALUE, and the decimal separator is a point "
                         "(p=10.5bar,T=300C)",
                         hint);
    return compute_state(session, options, parse_given(text.substr(0, comma), hint), parse_given(second, hint), hint);
}

Properties saturated_by_p(const HostSession& session, bool as_host, double p, bool liquid) {
    if (as_host) return catalogue_saturated_at(session, evaluate(session, "Tsat97", {p}), p, liquid);
    return from_state(exact_saturated(session, p, false, liquid));
}

Properties saturated_by_T(const HostSession& session, bool as_host, double T, bool liquid) {
    if (!as_host) return from_state(exact_saturated(session, T, true, liquid));
    // At the critical temperature the saturation pressure is the critical pressure, which psat97
    // rounds a little above.
    const double T_critical = evaluate(session, "get_Tcrit", {});
    const double p = T == T_critical ? evaluate(session, "get_pcrit", {}) : evaluate(session, "psat97", {T});
    Properties r = catalogue_saturated_at(session, T, p, liquid);
    r.T = T;
    return r;
}

Properties state_Tp(const HostSession& session, bool as_host, double T, double p) {
    if (as_host) return catalogue_Tp(session, T, p);
    return from_state(checked(session.state_pair(IF97_PAIR_TP, T, p), "if97_state_pair"));
}

Properties state_ps(const HostSession& session, bool as_host, double p, double s) {
    if (!as_host) return from_state(checked(session.state_pair(IF97_PAIR_PS, p, s), "if97_state_pair"));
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

Properties state_pQ(const HostSession& session, bool as_host, double p, double Q) {
    if (!as_host) return from_state(checked(session.state_pair(IF97_PAIR_PQ, p, Q), "if97_state_pair"));
    Properties r = empty_properties();
    r.p = p;
    r.T = evaluate(session, "Tsat97", {p});
    r.h = evaluate(session, "hmass_pQ", {p, Q});
    r.s = evaluate(session, "smass_pQ", {p, Q});
    return r;
}

namespace {

// The points one by one through `single` (the catalogue's states, whose functions branch).
template <typename Single>
std::vector<PointState> one_by_one(std::size_t n, Single single) {
    std::vector<PointState> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        try {
            out[i].properties = single(i);
        } catch (const EvaluationError&) {
            out[i].error = std::current_exception();
        }
    }
    return out;
}

// The exact states of a batch of state calls, as checked() and from_state() give each.
std::vector<PointState> exact_states(const std::vector<StateCall>& calls, const char* function) {
    std::vector<PointState> out(calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].ok)
            out[i].properties = from_state(calls[i].state);
        else
            out[i].error = std::make_exception_ptr(EvaluationError(function, calls[i].error));
    }
    return out;
}

}  // namespace

std::vector<PointState> saturated_all(const HostSession& session, bool as_host, bool by_temperature,
                                      const std::vector<double>& values, bool liquid) {
    if (as_host)
        return one_by_one(values.size(), [&](std::size_t i) {
            return by_temperature ? saturated_by_T(session, true, values[i], liquid)
                                  : saturated_by_p(session, true, values[i], liquid);
        });
    return exact_states(session.saturated_all(by_temperature, values, liquid ? IF97_SIDE_LIQUID : IF97_SIDE_VAPOUR),
                        by_temperature ? "if97_saturated_T" : "if97_saturated_p");
}

std::vector<PointState> states_Tp(const HostSession& session, bool as_host, const std::vector<double>& T,
                                  const std::vector<double>& p) {
    if (!as_host) return exact_states(session.state_pairs(IF97_PAIR_TP, T, p), "if97_state_pair");
    // The catalogue's functions of (T,p), each over every point at once (NaN where one fails).
    std::vector<PointState> out(T.size());
    const auto column = [&](const char* name, double Properties::*member) {
        const std::vector<Evaluation> values = session.evaluate_all(find_function(session, name), T, p);
        for (std::size_t i = 0; i < T.size(); ++i) out[i].properties.*member = values[i].ok ? values[i].value : no_value;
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

std::vector<PointState> states_ps(const HostSession& session, bool as_host, const std::vector<double>& p,
                                  const std::vector<double>& s) {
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
    if (options.as_host || options.side != IF97_SIDE_NONE || options.metastable || T.empty()) return rows;
    const std::vector<StateCall> calls = session.state_pairs(IF97_PAIR_TP, T, std::vector<double>(T.size(), p));
    const Water w = water(session);
    for (std::size_t i = 0; i < T.size(); ++i) {
        const if97_state& st = calls[i].state;
        if (!calls[i].ok || st.phase == IF97_TWO_PHASE || st.Q == 0 || st.Q == 1 || on_saturation_line(session, w, T[i], p))
            continue;
        rows[i] = from_state(st);
    }
    return rows;
}

// ---- Printing ----

namespace {

struct Row {
    const char* quantity;
    const char* symbol;
    Dimension dimension;
    double Properties::*member;
    bool exact_only;  // a derivative of the exact state, which --as-host has not
};

bool shown(const Row& row, const Options& options) { return !(row.exact_only && options.as_host); }

constexpr Row property_rows[] = {
    {"density", "rho", Dimension::density, &Properties::rho, false},
    {"specific volume", "v", Dimension::volume, &Properties::v, false},
    {"specific enthalpy", "h", Dimension::energy, &Properties::h, false},
    {"specific internal energy", "u", Dimension::energy, &Properties::u, false},
    {"specific entropy", "s", Dimension::entropy, &Properties::s, false},
    {"isobaric heat capacity", "cp", Dimension::entropy, &Properties::cp, false},
    {"isochoric heat capacity", "cv", Dimension::entropy, &Properties::cv, false},
    {"speed of sound", "w", Dimension::speed, &Properties::w, false},
    {"dynamic viscosity", "eta", Dimension::viscosity, &Properties::eta, false},
    {"thermal conductivity", "lambda", Dimension::conductivity, &Properties::lambda, false},
    {"Prandtl number", "Pr", Dimension::none, &Properties::Pr, false},
    {"kinematic viscosity", "nu", Dimension::kinematic_viscosity, &Properties::nu, false},
    {"thermal diffusivity", "a", Dimension::diffusivity, &Properties::a, false},
    {"isentropic exponent", "kappa_s", Dimension::none, &Properties::kappa_s, true},
    {"Joule-Thomson coefficient", "mu_JT", Dimension::joule_thomson, &Properties::mu_JT, true},
    {"isothermal compressibility", "kappa_T", Dimension::compressibility, &Properties::kappa_T, true},
    {"expansion coefficient", "alpha_v", Dimension::expansion, &Properties::alpha_v, true},
};

// The quantities of saturation at the state's pressure, beside the properties.
struct SaturationRow {
    const char* symbol;  // CSV and JSON
    Dimension dimension;
    double SteamState::*member;
};

constexpr SaturationRow saturation_rows[] = {
    {"T_saturation", Dimension::temperature, &SteamState::T_saturation},
    {"superheat", Dimension::temperature_difference, &SteamState::superheat},
    {"latent_heat", Dimension::energy, &SteamState::latent_heat},
    {"sigma", Dimension::surface_tension, &SteamState::surface_tension},
};

}  // namespace

// A cell for the eye (`digits` significant digits) or for programs (0: the shortest exact text).
std::string cell(double value_si, Dimension dimension, const Options& options, int digits) {
    return std::isnan(value_si) ? "" : format_quantity(value_si, dimension, options, digits);
}

std::string given_text(const SteamState& state, const Options& options) {
    std::string text;
    for (const Given& g : state.given) {
        const Dimension d = dimension_of_symbol(g.symbol);
        const std::string unit = unit_name(d, options.units);
        text += (text.empty() ? "" : ", ") + g.symbol + " = " + format_quantity(g.value, d, options, table_digits) +
                (unit.empty() ? "" : " " + unit);
    }
    return text;
}

// One line of a block: quantity, symbol, values in columns, unit.
void print_line(const std::string& quantity, const std::string& symbol, const std::vector<std::string>& values,
                const char* unit) {
    std::string text = "  " + pad(quantity, 27, false) + " " + pad(symbol, 7, false) + " ";
    for (const std::string& v : values) text += pad(v, 13, false) + " ";
    text += unit;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    std::printf("%s\n", text.c_str());
}

void print_block(const SteamState& state, const Options& options, const std::string& title) {
    std::printf("%s: region %d, %s (%s)\n", title.empty() ? "state" : title.c_str(), state.region, state.phase.c_str(),
                given_text(state, options).c_str());
    const auto line = [&](const std::string& quantity, const std::string& symbol, const std::vector<std::string>& values,
                          Dimension dimension) { print_line(quantity, symbol, values, unit_name(dimension, options.units)); };
    const auto value = [&](double v, Dimension d) { return cell(v, d, options, table_digits); };
    if (state.two_phase) {
        line("", "", {state.on_line ? "" : "mixture", "sat. liquid", "sat. vapour"}, Dimension::none);
        line("vapour quality", "Q", {state.on_line ? "" : value(state.Q, Dimension::none), "0", "1"}, Dimension::none);
    }
    line("temperature", "T", {value(state.T, Dimension::temperature)}, Dimension::temperature);
    line("pressure", "p", {value(state.p, Dimension::pressure)}, Dimension::pressure);
    for (const Row& row : property_rows) {
        if (!shown(row, options)) continue;
        std::vector<std::string> values = {value(state.mixture.*row.member, row.dimension)};
        if (state.two_phase) {
            values.push_back(value(state.liquid.*row.member, row.dimension));
            values.push_back(value(state.vapour.*row.member, row.dimension));
        }
        line(row.quantity, row.symbol, values, row.dimension);
    }
    if (!state.two_phase && !std::isnan(state.T_saturation)) {
        line("saturation temperature", "Tsat", {value(state.T_saturation, Dimension::temperature)}, Dimension::temperature);
        if (state.superheat >= 0)
            line("degree of superheat", "T-Tsat", {value(state.superheat, Dimension::temperature_difference)},
                 Dimension::temperature_difference);
        else
            line("degree of subcooling", "Tsat-T", {value(-state.superheat, Dimension::temperature_difference)},
                 Dimension::temperature_difference);
    }
    if (!std::isnan(state.latent_heat))
        line(state.two_phase ? "latent heat" : "latent heat at p", "h''-h'", {value(state.latent_heat, Dimension::energy)},
             Dimension::energy);
    if (!std::isnan(state.surface_tension))
        line("surface tension", "sigma", {value(state.surface_tension, Dimension::surface_tension)},
             Dimension::surface_tension);
    if (state.exact && state.at_critical_point)
        line("critical point", "Tc,pc", {"liquid and vapour are one here"}, Dimension::none);
    for (const std::string& note : state.notes) std::printf("  note: %s\n", note.c_str());
}

// The CSV columns: the same for every state, the two-phase ones empty for a single phase.
std::vector<std::string> csv_header(const Options& options, const std::vector<std::string>& leading) {
    std::vector<std::string> header = leading;
    header.insert(header.end(), {"region", "phase", "Q", heading("T", Dimension::temperature, options),
                                 heading("p", Dimension::pressure, options)});
    for (const Row& row : property_rows)
        if (shown(row, options)) header.push_back(heading(row.symbol, row.dimension, options));
    for (const SaturationRow& row : saturation_rows) header.push_back(heading(row.symbol, row.dimension, options));
    for (const char* side : {"liq", "vap"})
        for (const Row& row : property_rows)
            if (shown(row, options)) header.push_back(heading(std::string(row.symbol) + "_" + side, row.dimension, options));
    return header;
}

std::string joined_notes(const SteamState& state) {
    std::string text;
    for (const std::string& note : state.notes) text += (text.empty() ? "" : "; ") + note;
    return text;
}

std::vector<std::string> csv_row(const SteamState& state, const Options& options, const std::vector<std::string>& leading) {
    const auto value = [&](double v, Dimension d) { return cell(v, d, options, 0); };
    std::vector<std::string> row = leading;
    row.insert(row.end(), {std::to_string(state.region), state.phase,
                           state.two_phase && !state.on_line ? value(state.Q, Dimension::none) : "",
                           value(state.T, Dimension::temperature), value(state.p, Dimension::pressure)});
    for (const Row& r : property_rows)
        if (shown(r, options)) row.push_back(value(state.mixture.*r.member, r.dimension));
    for (const SaturationRow& r : saturation_rows) row.push_back(value(state.*r.member, r.dimension));
    for (const Properties* side : {&state.liquid, &state.vapour})
        for (const Row& r : property_rows)
            if (shown(r, options)) row.push_back(state.two_phase ? value(side->*r.member, r.dimension) : "");
    return row;
}

std::string json_string(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string json_number(double value_si, Dimension dimension, const Options& options) {
    return std::isnan(value_si) ? "null" : format_quantity(value_si, dimension, options, 0);
}

std::string json_properties(const Properties& p, const Options& options, const std::string& indent) {
    std::string out = "{";
    bool first = true;
    for (const Row& r : property_rows) {
        if (!shown(r, options)) continue;
        out += (first ? "\n" : ",\n") + indent + "  " + json_string(r.symbol) + ": " + json_number(p.*r.member, r.dimension, options);
        first = false;
    }
    return out + "\n" + indent + "}";
}

std::string json_state(const SteamState& state, const Options& options, const std::string& indent) {
    std::string out = "{\n";
    const std::string in = indent + "  ";
    out += in + "\"given\": {";
    for (std::size_t i = 0; i < state.given.size(); ++i) {
        const Given& g = state.given[i];
        out += (i ? ", " : "") + json_string(g.symbol) + ": " + json_number(g.value, dimension_of_symbol(g.symbol), options);
    }
    out += "},\n";
    out += in + "\"region\": " + std::to_string(state.region) + ",\n";
    out += in + "\"phase\": " + json_string(state.phase) + ",\n";
    out += in + "\"T\": " + json_number(state.T, Dimension::temperature, options) + ",\n";
    out += in + "\"p\": " + json_number(state.p, Dimension::pressure, options) + ",\n";
    out += in + "\"properties\": " + json_properties(state.mixture, options, in);
    for (const SaturationRow& r : saturation_rows)
        out += ",\n" + in + json_string(r.symbol) + ": " + json_number(state.*r.member, r.dimension, options);
    // On the line: given there by (T,p), a saturated state (Q = 0 or 1), or a single phase within
    // rounding of its saturated state.
    const bool on_line = state.saturated || (state.two_phase && (state.on_line || state.Q == 0 || state.Q == 1));
    out += ",\n" + in + "\"on_saturation_line\": " + (on_line ? "true" : "false");
    if (state.two_phase) {
        out += ",\n" + in + "\"Q\": " + (state.on_line ? "null" : json_number(state.Q, Dimension::none, options));
        out += ",\n" + in + "\"saturated_liquid\": " + json_properties(state.liquid, options, in);
        out += ",\n" + in + "\"saturated_vapour\": " + json_properties(state.vapour, options, in);
    }
    out += ",\n" + in + "\"notes\": [";
    for (std::size_t i = 0; i < state.notes.size(); ++i) out += (i ? ", " : "") + json_string(state.notes[i]);
    out += "]";
    return out + "\n" + indent + "}";
}

std::string json_units(const Options& options, const std::vector<Extra>& extras) {
    // Every key with a unit: T and p, each property (those of the exact state alone without
    // --as-host), the quantities of saturation, and a process's own values.
    std::vector<std::pair<std::string, Dimension>> keys = {{"T", Dimension::temperature}, {"p", Dimension::pressure}};
    for (const Row& r : property_rows)
        if (shown(r, options) && r.dimension != Dimension::none) keys.push_back({r.symbol, r.dimension});
    for (const SaturationRow& r : saturation_rows) keys.push_back({r.symbol, r.dimension});
    for (const Extra& e : extras)
        if (e.dimension != Dimension::none) keys.push_back({e.symbol, e.dimension});
    std::string out = "{";
    for (std::size_t i = 0; i < keys.size(); ++i)
        out += std::string(i ? ", " : "") + json_string(keys[i].first) + ": " +
               json_string(unit_name(keys[i].second, options.units));
    return out + "}";
}

Format output_format(Arguments& args, const std::string& hint) {
    const bool csv = args.flag("csv");
    const bool json = args.flag("json");
    if (csv && json) throw UsageError("give --csv or --json, not both", hint);
    return csv ? Format::csv : json ? Format::json : Format::text;
}

SteamState given_state(const HostSession& session, const Options& options, Arguments& args, const std::string& command,
                       const std::string& hint) {
    // "T=200 C": a unit written apart from its number (a word of its own without "=") joins it.
    std::vector<std::string> pair;
    for (const std::string& word : args.take_positionals()) {
        if (!pair.empty() && word.find('=') == std::string::npos && !word.empty() &&
            !std::isdigit(static_cast<unsigned char>(word[0])) && word[0] != '-' && word[0] != '+' && word[0] != '.')
            pair.back() += " " + word;
        else
            pair.push_back(word);
    }
    args.expect_empty(hint);
    if (pair.size() != 2)
        throw UsageError(command + " needs two values, NAME=VALUE NAME=VALUE (p=10bar T=550C)", hint);
    return compute_state(session, options, parse_given(pair[0], hint), parse_given(pair[1], hint), hint);
}

void print_process(const std::vector<ProcessPoint>& points, const std::string& process, const std::vector<Extra>& extras,
                   Format format, const Options& options) {
    if (format == Format::csv) {
        std::vector<std::string> header = csv_header(options, {"point"});
        if (!process.empty()) header.push_back("process");
        for (const Extra& e : extras) header.push_back(heading(e.symbol, e.dimension, options));
        TableWriter table(header, true, 0, true);
        for (std::size_t i = 0; i < points.size(); ++i) {
            std::vector<std::string> row = csv_row(*points[i].state, options, {points[i].name});
            const bool last = i + 1 == points.size();
            if (!process.empty()) row.push_back(last ? process : "");
            for (const Extra& e : extras) row.push_back(last ? cell(e.value, e.dimension, options, 0) : "");
            table.row(row, joined_notes(*points[i].state));
        }
        return;
    }
    if (format == Format::json) {
        std::string out = "{\n  \"units\": " + json_units(options, extras);
        for (const ProcessPoint& p : points) {
            std::string key = p.name;
            std::replace(key.begin(), key.end(), ' ', '_');
            out += ",\n  " + json_string(key) + ": " + json_state(*p.state, options, "  ");
        }
        if (!process.empty()) out += ",\n  \"process\": " + json_string(process);
        for (const Extra& e : extras) out += ",\n  " + json_string(e.symbol) + ": " + json_number(e.value, e.dimension, options);
        std::printf("%s\n}\n", out.c_str());
        return;
    }
    for (const ProcessPoint& p : points) {
        print_block(*p.state, options, p.name);
        std::printf("\n");
    }
    if (!process.empty()) std::printf("process: %s\n", process.c_str());
    for (const Extra& e : extras)
        print_line(e.quantity, e.symbol, {cell(e.value, e.dimension, options, table_digits)},
                   unit_name(e.dimension, options.units));
}

Given outlet_pressure(Arguments& args, const std::string& command, const std::string& hint) {
    const std::string to = args.value("to", hint);
    if (to.empty()) throw UsageError(command + " needs --to P, the outlet pressure", hint);
    Given p{"p", 0, ""};
    p.value = parse_value("--to", to, Dimension::pressure, hint, &p.unit);
    return p;
}

ProcessChart process_chart(Arguments& args, const std::string& hint) {
    ProcessChart chart{args.value("chart", hint), args.value("out", hint)};
    if (!chart.kind.empty() && chart.kind != "ts" && chart.kind != "hs" && chart.kind != "ph")
        throw UsageError("--chart takes ts, hs or ph", hint);
    if (!chart.kind.empty() && chart.out.empty()) throw UsageError("--chart needs --out FILE.svg", hint);
    if (chart.kind.empty() && !chart.out.empty()) throw UsageError("--out goes with --chart ts|hs|ph", hint);
    check_chart_output(chart.out, hint);
    return chart;
}

ChartState chart_state(const SteamState& state, const std::string& label, const std::string& title) {
    return {state.T, state.p, state.mixture.h, state.mixture.s, label, title};
}

std::vector<ChartState> states_along(const HostSession& session, const Options& options, int steps,
                                     const std::function<std::pair<Given, Given>(double)>& at, const std::string& hint) {
    std::vector<ChartState> curve;
    for (int i = 0; i <= steps; ++i) {
        const std::pair<Given, Given> given = at(static_cast<double>(i) / steps);
        try {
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
    if (!text.empty() && (!parse_quantity(text, Dimension::none, efficiency, error) || !(efficiency > 0 && efficiency <= 1)))
        throw UsageError("--" + name + " needs a number above 0 and at most 1 (or a percentage, 85%)", hint);
    return efficiency;
}

int command_state(const HostSession& session, Arguments& args, const Options& common) {
    const std::string hint = "try: ombrix-host state --help";
    const Format format = output_format(args, hint);
    Options options = common;
    const std::string phase = args.value("phase", hint);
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
    if (options.as_host && (options.side || options.root || options.metastable))
        throw UsageError("--phase, --root and --metastable are for the exact states, not --as-host", hint);
    const SteamState state = given_state(session, options, args, "state", hint);
    if (format == Format::csv) {
        TableWriter table(csv_header(options, {}), true, 0, true);
        table.row(csv_row(state, options, {}), joined_notes(state));
    } else if (format == Format::json) {
        std::string out = json_state(state, options, "");
        out.insert(2, "  \"units\": " + json_units(options) + ",\n");
        std::printf("%s\n", out.c_str());
    } else {
        print_block(state, options, "");
    }
    return exit_ok;
}

namespace {

// The states from pressure p1 to p2 (logarithmically spaced, both ends included) at the value
// `fixed` (s of an isentrope, h of a throttle), for a chart's path.
std::vector<ChartState> curve_between(const HostSession& session, const Options& options, double p1, double p2,
                                      const Given& fixed, const std::string& hint) {
    return states_along(session, options, 48, [&](double t) {
        return std::make_pair(shown_given("p", p1 * std::pow(p2 / p1, t), options), fixed);
    }, hint);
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
    if (p_out.value == inlet.p)
        throw UsageError("the outlet pressure equals the inlet pressure: nothing to expand or compress", hint);
    const bool compression = p_out.value > inlet.p;
    if (compression_only && !compression)
        throw UsageError(command + " raises the pressure: --to lies below the inlet's (expand lowers it)", hint);
    const SteamState isentropic = compute_state(session, options, p_out, shown_given("s", inlet.mixture.s, options), hint);
    const double h1 = inlet.mixture.h, h2s = isentropic.mixture.h;
    // An expansion yields less than the isentropic work, a compression needs more.
    const double h_out = compression ? h1 + (h2s - h1) / efficiency : h1 - efficiency * (h1 - h2s);
    const SteamState outlet = compute_state(session, options, p_out, shown_given("h", h_out, options), hint);
    const std::string process = compression ? "compression" : "expansion";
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

int command_pump(const HostSession& session, Arguments& args, const Options& options) {
    return process_with_efficiency(session, args, options, "pump", true);
}


int command_throttle(const HostSession& session, Arguments& args, const Options& options) {
    const std::string hint = "try: ombrix-host throttle --help";
    const Format format = output_format(args, hint);
    const Given p_out = outlet_pressure(args, "throttle", hint);
    const ProcessChart chart = process_chart(args, hint);
    const SteamState inlet = given_state(session, options, args, "throttle", hint);
    // A throttle only lowers the pressure (the flow runs from the higher to the lower).
    if (p_out.value > inlet.p)
        throw UsageError("a throttle lowers the pressure: --to " + limit_text(p_out.value, Dimension::pressure, options) +
                             " lies above the inlet's " + limit_text(inlet.p, Dimension::pressure, options) +
                             " (expand compresses to a higher pressure)",
                         hint);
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
