#include "tools/host_state.hpp"

#include <cctype>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace ombrix {

const char* const state_help =
    "usage: ombrix-host state NAME=VALUE NAME=VALUE [--csv | --json]\n"
    "\n"
    "Prints the whole state of water given by two values: region and phase, T, p, density,\n"
    "specific volume, h, u, s, cp, cv, speed of sound, viscosity, thermal conductivity and\n"
    "Prandtl number, and for a two-phase state the quality with the values of saturated liquid\n"
    "and vapour. The pairs: T and p, p and h, p and s, h and s, p and Q, T and Q (Q: vapour\n"
    "quality, 0 to 1). Values may carry units (550C, 10bar, 2.8MJ/kg, 6.5kJ/(kg K)); a bare\n"
    "number is in SI base units. Where T comes from a backward equation ((p,h), (p,s), (h,s)),\n"
    "the properties other than the given two are those at that T and p.\n"
    "--csv: a header and one row; --json: one object. Numbers have 7 significant digits unless\n"
    "--digits says otherwise, in the units --units chooses.\n"
    "examples: ombrix-host state p=10bar T=550C\n"
    "          ombrix-host --units engineering state p=0.1MPa h=2.8MJ/kg\n";

const char* const expand_help =
    "usage: ombrix-host expand NAME=VALUE NAME=VALUE --to P [--efficiency E] [--csv | --json]\n"
    "\n"
    "Expands (or compresses) the given state to pressure P with isentropic efficiency E (default\n"
    "1, isentropic): the outlet enthalpy is h1 - E (h1 - h2s), h2s at P and the inlet entropy.\n"
    "Prints the inlet and the outlet like state, and the specific work h1 - h2.\n"
    "example: ombrix-host --units engineering expand p=10MPa T=550C --to 10kPa --efficiency 0.85\n";

const char* const throttle_help =
    "usage: ombrix-host throttle NAME=VALUE NAME=VALUE --to P [--csv | --json]\n"
    "\n"
    "Throttles the given state to pressure P at constant enthalpy and prints the inlet and the\n"
    "outlet like state.\n"
    "example: ombrix-host --units engineering throttle p=10MPa T=300C --to 1bar\n";

namespace {

constexpr double no_value = std::numeric_limits<double>::quiet_NaN();

// The constants the host needs, from the plug-in itself.
struct Water {
    double T_critical, p_critical, p_lowest_saturation;
};

Water water(const HostSession& session) {
    // The saturation line of IF97 starts at 611.213 Pa, psat97(273.15 K).
    return {evaluate(session, "get_Tcrit", {}), evaluate(session, "get_pcrit", {}),
            evaluate(session, "psat97", {273.15})};
}

Properties single_phase(const HostSession& session, double T, double p) {
    Properties r{};
    r.rho = evaluate(session, "rhomass_Tp", {T, p});
    r.v = 1 / r.rho;
    r.h = evaluate(session, "hmass_Tp", {T, p});
    r.u = evaluate_or_nan(session, "umass_Tp", {T, p});
    r.s = evaluate(session, "smass_Tp", {T, p});
    r.cp = evaluate_or_nan(session, "cpmass_Tp", {T, p});
    r.cv = evaluate_or_nan(session, "cvmass_Tp", {T, p});
    r.w = evaluate_or_nan(session, "speed_sound_Tp", {T, p});
    r.eta = evaluate_or_nan(session, "visc_Tp", {T, p});
    r.lambda = evaluate_or_nan(session, "tcond_Tp", {T, p});
    r.Pr = evaluate_or_nan(session, "prandtl_Tp", {T, p});
    return r;
}

Properties saturated(const HostSession& session, double p, const std::string& side) {
    Properties r{};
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
    return r;
}

std::string phase_name(const Water& w, double T, double p, double T_saturation, bool liquid_side) {
    if (p > w.p_critical) return T < w.T_critical ? "compressed liquid" : "supercritical fluid";
    if (std::isnan(T_saturation)) return "superheated vapour";  // below the saturation line's pressures
    if (T == T_saturation) return liquid_side ? "saturated liquid" : "saturated vapour";
    return liquid_side ? "compressed liquid" : "superheated vapour";
}

// A two-phase state at p with quality Q.
void fill_two_phase(const HostSession& session, SteamState& state, double p, double Q) {
    state.two_phase = true;
    state.region = 4;
    state.p = p;
    state.Q = Q;
    state.T = evaluate(session, "Tsat97", {p});
    state.phase = Q == 0 ? "saturated liquid" : Q == 1 ? "saturated vapour" : "two-phase (wet steam)";
    Properties& m = state.mixture;
    m.h = evaluate(session, "hmass_pQ", {p, Q});
    m.u = evaluate(session, "umass_pQ", {p, Q});
    m.s = evaluate(session, "smass_pQ", {p, Q});
    m.v = evaluate(session, "v_pQ", {p, Q});
    m.rho = evaluate(session, "rhomass_pQ", {p, Q});
    m.cp = m.cv = m.w = m.eta = m.lambda = m.Pr = no_value;
    state.liquid = saturated(session, p, "liq");
    state.vapour = saturated(session, p, "vap");
}

// Where T lies against the saturation line at p.
struct Side {
    double T;             // the temperature, held on the side `liquid` names
    bool liquid;          // on the liquid side of the line (or at T = Tsat, answered for the liquid)
    double T_saturation;  // NaN outside the pressures of the saturation line
};

// With `x_name` "h" or "s", T comes from a backward equation of (p, x): it is held on the side of
// the saturation line that x is on, so that the forward (T,p) functions evaluate the phase the
// user gave. Without, T is a given temperature and its side is where it lies.
Side side_of(const HostSession& session, const Water& w, double T, double p, const std::string& x_name, double x) {
    Side side{T, false, no_value};
    if (!(p >= w.p_lowest_saturation && p <= w.p_critical)) return side;
    side.T_saturation = evaluate(session, "Tsat97", {p});
    if (x_name.empty()) {
        // On the line itself the (T,p) functions answer for one of the phases: say which.
        side.liquid = T < side.T_saturation ||
                      (T == side.T_saturation && evaluate(session, "hmass_Tp", {T, p}) <= evaluate(session, "hliq_p", {p}));
        return side;
    }
    side.liquid = x <= evaluate(session, x_name + "liq_p", {p});
    if (side.liquid && T >= side.T_saturation) side.T = std::nextafter(side.T_saturation, 0.0);
    if (!side.liquid && T <= side.T_saturation) side.T = std::nextafter(side.T_saturation, 1e4);
    return side;
}

// The (T,p) functions take 273.15 K to 1073.15 K (2273.15 K in Region 5); a backward
// temperature may lie a little outside.
double forward_temperature(double T, int region) { return std::min(std::max(T, 273.15), region == 5 ? 2273.15 : 1073.15); }

void fill_single_phase(const HostSession& session, const Water& w, SteamState& state, double T, double p,
                       int region, const std::string& x_name, double x) {
    state.region = region;
    state.T = T;
    state.p = p;
    const Side side = side_of(session, w, T, p, x_name, x);
    state.mixture = single_phase(session, forward_temperature(side.T, region), p);
    state.phase = phase_name(w, T, p, side.T_saturation, side.liquid);
}

bool is(const Given& g, const char* symbol) { return g.symbol == symbol; }

// Of (h,s) and the single-phase (p,X) states, the region the (p,X) functions name.
int region_of(const HostSession& session, const std::string& function, double p, double x) {
    return static_cast<int>(evaluate(session, function, {p, x}));
}

}  // namespace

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
    if (symbol != "T" && symbol != "p" && symbol != "h" && symbol != "s" && symbol != "Q")
        throw UsageError("unknown quantity '" + symbol + "' in '" + text + "': T, p, h, s or Q", hint);
    return {symbol, parse_value(symbol, text.substr(equals + 1), dimension_of_symbol(symbol), hint)};
}

SteamState compute_state(const HostSession& session, const Given& a, const Given& b, const std::string& hint) {
    const auto find = [&](const char* symbol) -> const Given* {
        if (is(a, symbol)) return &a;
        if (is(b, symbol)) return &b;
        return nullptr;
    };
    const Given *T = find("T"), *p = find("p"), *h = find("h"), *s = find("s"), *Q = find("Q");
    const Water w = water(session);
    SteamState state;
    state.given = {a, b};
    if (a.symbol == b.symbol) throw UsageError("give two different quantities, not " + a.symbol + " twice", hint);
    if (T && p) {
        const double h_Tp = evaluate(session, "hmass_Tp", {T->value, p->value});
        int region = 5;
        if (T->value <= 1073.15) {
            region = region_of(session, "Region_ph", p->value, h_Tp);
            // A state on the saturation line: Region 3 above its 623.15 K point, else 1 or 2.
            if (region == 4)
                region = p->value > evaluate(session, "psat97", {623.15})                 ? 3
                         : h_Tp <= evaluate(session, "hliq_p", {p->value}) ? 1
                                                                            : 2;
        }
        fill_single_phase(session, w, state, T->value, p->value, region, "", 0);
    } else if (p && (h || s)) {
        const Given& x = h ? *h : *s;
        const std::string suffix = h ? "ph" : "ps";
        const int region = region_of(session, "Region_" + suffix, p->value, x.value);
        if (region == 4) {
            fill_two_phase(session, state, p->value, evaluate(session, "Q_" + suffix + "mass", {p->value, x.value}));
        } else {
            fill_single_phase(session, w, state, evaluate(session, "T_" + suffix + "mass", {p->value, x.value}), p->value,
                              region, h ? "h" : "s", x.value);
            state.mixture.rho = evaluate(session, "rhomass_" + suffix + "mass", {p->value, x.value});
            state.mixture.v = 1 / state.mixture.rho;
        }
    } else if (h && s) {
        const double pressure = evaluate(session, "p_hsmass", {h->value, s->value});
        const int region = region_of(session, "Region_ph", pressure, h->value);
        if (region == 4)
            fill_two_phase(session, state, pressure, evaluate(session, "Q_phmass", {pressure, h->value}));
        else
            fill_single_phase(session, w, state, evaluate(session, "T_hsmass", {h->value, s->value}), pressure, region,
                              "h", h->value);
    } else if (Q && (p || T)) {
        // At the critical temperature the saturation pressure is the critical pressure, which
        // psat97 rounds a little above.
        const double pressure = p                             ? p->value
                                : T->value == w.T_critical ? w.p_critical
                                                            : evaluate(session, "psat97", {T->value});
        fill_two_phase(session, state, pressure, Q->value);
        if (T) state.T = T->value;
    } else {
        throw UsageError("the pair " + a.symbol + ", " + b.symbol +
                             " is not one the library answers: T and p, p and h, p and s, h and s, p and Q, T and Q",
                         hint);
    }
    // The given values are shown as given, not as computed back.
    for (const Given& g : state.given) {
        if (g.symbol == "T") state.T = g.value;
        if (g.symbol == "p") state.p = g.value;
        if (g.symbol == "h") state.mixture.h = g.value;
        if (g.symbol == "s") state.mixture.s = g.value;
    }
    return state;
}

SteamState state_from_text(const HostSession& session, const std::string& text, const std::string& hint) {
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        throw UsageError("a state is NAME=VALUE,NAME=VALUE (p=10MPa,T=550C), not '" + text + "'", hint);
    return compute_state(session, parse_given(text.substr(0, comma), hint), parse_given(text.substr(comma + 1), hint),
                         hint);
}

double enthalpy_ps(const HostSession& session, double p, double s) {
    const int region = region_of(session, "Region_ps", p, s);
    if (region == 4) return evaluate(session, "hmass_pQ", {p, evaluate(session, "Q_psmass", {p, s})});
    const Side side = side_of(session, water(session), evaluate(session, "T_psmass", {p, s}), p, "s", s);
    return evaluate(session, "hmass_Tp", {forward_temperature(side.T, region), p});
}

// ---- Printing ----

namespace {

struct Row {
    const char* quantity;
    const char* symbol;
    Dimension dimension;
    double Properties::*member;
};

constexpr Row property_rows[] = {
    {"density", "rho", Dimension::density, &Properties::rho},
    {"specific volume", "v", Dimension::volume, &Properties::v},
    {"specific enthalpy", "h", Dimension::energy, &Properties::h},
    {"specific internal energy", "u", Dimension::energy, &Properties::u},
    {"specific entropy", "s", Dimension::entropy, &Properties::s},
    {"isobaric heat capacity", "cp", Dimension::entropy, &Properties::cp},
    {"isochoric heat capacity", "cv", Dimension::entropy, &Properties::cv},
    {"speed of sound", "w", Dimension::speed, &Properties::w},
    {"dynamic viscosity", "eta", Dimension::viscosity, &Properties::eta},
    {"thermal conductivity", "lambda", Dimension::conductivity, &Properties::lambda},
    {"Prandtl number", "Pr", Dimension::none, &Properties::Pr},
};

std::string cell(double value_si, Dimension dimension, const Options& options) {
    return std::isnan(value_si) ? "" : format_quantity(value_si, dimension, options, table_digits);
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
    std::printf("%s%s: region %d, %s (%s)\n", title.c_str(), title.empty() ? "state" : "", state.region,
                state.phase.c_str(), given_text(state, options).c_str());
    const auto line = [&](const std::string& quantity, const std::string& symbol, const std::vector<std::string>& values,
                          Dimension dimension) { print_line(quantity, symbol, values, unit_name(dimension, options.units)); };
    if (state.two_phase) {
        line("", "", {"mixture", "sat. liquid", "sat. vapour"}, Dimension::none);
        line("vapour quality", "Q", {cell(state.Q, Dimension::none, options), "0", "1"}, Dimension::none);
    }
    line("temperature", "T", {cell(state.T, Dimension::temperature, options)}, Dimension::temperature);
    line("pressure", "p", {cell(state.p, Dimension::pressure, options)}, Dimension::pressure);
    for (const Row& row : property_rows) {
        std::vector<std::string> values = {cell(state.mixture.*row.member, row.dimension, options)};
        if (state.two_phase) {
            values.push_back(cell(state.liquid.*row.member, row.dimension, options));
            values.push_back(cell(state.vapour.*row.member, row.dimension, options));
        }
        line(row.quantity, row.symbol, values, row.dimension);
    }
}

// The CSV columns: the same for every state, the two-phase ones empty for a single phase.
std::vector<std::string> csv_header(const Options& options, const std::vector<std::string>& leading) {
    std::vector<std::string> header = leading;
    header.insert(header.end(), {"region", "phase", "Q", heading("T", Dimension::temperature, options),
                                 heading("p", Dimension::pressure, options)});
    for (const Row& row : property_rows) header.push_back(heading(row.symbol, row.dimension, options));
    for (const char* side : {"liq", "vap"})
        for (const Row& row : property_rows)
            header.push_back(heading(std::string(row.symbol) + "_" + side, row.dimension, options));
    return header;
}

std::vector<std::string> csv_row(const SteamState& state, const Options& options, const std::vector<std::string>& leading) {
    std::vector<std::string> row = leading;
    row.insert(row.end(), {std::to_string(state.region), state.phase,
                           state.two_phase ? cell(state.Q, Dimension::none, options) : "",
                           cell(state.T, Dimension::temperature, options), cell(state.p, Dimension::pressure, options)});
    for (const Row& r : property_rows) row.push_back(cell(state.mixture.*r.member, r.dimension, options));
    for (const Properties* side : {&state.liquid, &state.vapour})
        for (const Row& r : property_rows)
            row.push_back(state.two_phase ? cell(side->*r.member, r.dimension, options) : "");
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
    return std::isnan(value_si) ? "null" : format_quantity(value_si, dimension, options, table_digits);
}

std::string json_properties(const Properties& p, const Options& options, const std::string& indent) {
    std::string out = "{";
    for (std::size_t i = 0; i < sizeof property_rows / sizeof property_rows[0]; ++i) {
        const Row& r = property_rows[i];
        out += (i ? ",\n" : "\n") + indent + "  " + json_string(r.symbol) + ": " + json_number(p.*r.member, r.dimension, options);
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
    if (state.two_phase) {
        out += ",\n" + in + "\"Q\": " + json_number(state.Q, Dimension::none, options);
        out += ",\n" + in + "\"saturated_liquid\": " + json_properties(state.liquid, options, in);
        out += ",\n" + in + "\"saturated_vapour\": " + json_properties(state.vapour, options, in);
    }
    return out + "\n" + indent + "}";
}

std::string json_units(const Options& options) {
    std::string out = "{";
    const std::pair<const char*, Dimension> quantities[] = {
        {"T", Dimension::temperature}, {"p", Dimension::pressure},  {"rho", Dimension::density},
        {"v", Dimension::volume},      {"h", Dimension::energy},    {"s", Dimension::entropy},
        {"w", Dimension::speed},       {"eta", Dimension::viscosity}, {"lambda", Dimension::conductivity}};
    for (std::size_t i = 0; i < sizeof quantities / sizeof quantities[0]; ++i)
        out += std::string(i ? ", " : "") + json_string(quantities[i].first) + ": " +
               json_string(unit_name(quantities[i].second, options.units));
    return out + "}";
}

enum class Format { text, csv, json };

Format output_format(Arguments& args, const std::string& hint) {
    const bool csv = args.flag("csv");
    const bool json = args.flag("json");
    if (csv && json) throw UsageError("give --csv or --json, not both", hint);
    return csv ? Format::csv : json ? Format::json : Format::text;
}

SteamState given_state(const HostSession& session, Arguments& args, const std::string& command, const std::string& hint) {
    const std::vector<std::string> pair = args.take_positionals();
    args.expect_empty(hint);
    if (pair.size() != 2)
        throw UsageError(command + " needs two values, NAME=VALUE NAME=VALUE (p=10bar T=550C)", hint);
    return compute_state(session, parse_given(pair[0], hint), parse_given(pair[1], hint), hint);
}

// Prints the inlet and outlet of a process; `extra` are lines (name, symbol, value, dimension).
struct Extra {
    const char* quantity;
    const char* symbol;
    double value;
    Dimension dimension;
};

void print_process(const SteamState& inlet, const SteamState& outlet, const std::vector<Extra>& extras,
                   Format format, const Options& options) {
    if (format == Format::csv) {
        std::vector<std::string> header = csv_header(options, {"point"});
        for (const Extra& e : extras) header.push_back(heading(e.symbol, e.dimension, options));
        std::vector<std::string> in = csv_row(inlet, options, {"inlet"});
        std::vector<std::string> out = csv_row(outlet, options, {"outlet"});
        for (const Extra& e : extras) {
            in.push_back("");
            out.push_back(cell(e.value, e.dimension, options));
        }
        print_table(header, {in, out}, true);
        return;
    }
    if (format == Format::json) {
        std::string out = "{\n  \"units\": " + json_units(options) + ",\n  \"inlet\": " + json_state(inlet, options, "  ") +
                          ",\n  \"outlet\": " + json_state(outlet, options, "  ");
        for (const Extra& e : extras) out += ",\n  " + json_string(e.symbol) + ": " + json_number(e.value, e.dimension, options);
        std::printf("%s\n}\n", out.c_str());
        return;
    }
    print_block(inlet, options, "inlet");
    std::printf("\n");
    print_block(outlet, options, "outlet");
    std::printf("\n");
    if (!extras.empty()) std::printf("process:\n");
    for (const Extra& e : extras)
        print_line(e.quantity, e.symbol, {cell(e.value, e.dimension, options)}, unit_name(e.dimension, options.units));
}

double outlet_pressure(Arguments& args, const std::string& command, const std::string& hint) {
    const std::string to = args.value("to", hint);
    if (to.empty()) throw UsageError(command + " needs --to P, the outlet pressure", hint);
    return parse_value("--to", to, Dimension::pressure, hint);
}

}  // namespace

int command_state(const HostSession& session, Arguments& args, const Options& options) {
    const std::string hint = "try: ombrix-host state --help";
    const Format format = output_format(args, hint);
    const SteamState state = given_state(session, args, "state", hint);
    if (format == Format::csv) {
        print_table(csv_header(options, {}), {csv_row(state, options, {})}, true);
    } else if (format == Format::json) {
        std::string out = json_state(state, options, "");
        out.insert(2, "  \"units\": " + json_units(options) + ",\n");
        std::printf("%s\n", out.c_str());
    } else {
        print_block(state, options, "");
    }
    return exit_ok;
}

int command_expand(const HostSession& session, Arguments& args, const Options& options) {
    const std::string hint = "try: ombrix-host expand --help";
    const Format format = output_format(args, hint);
    const double p_out = outlet_pressure(args, "expand", hint);
    const std::string efficiency_text = args.value("efficiency", hint);
    double efficiency = 1;
    if (!efficiency_text.empty() &&
        (!parse_number(efficiency_text, efficiency) || !(efficiency > 0 && efficiency <= 1)))
        throw UsageError("--efficiency needs a number above 0 and at most 1", hint);
    const SteamState inlet = given_state(session, args, "expand", hint);
    const double h_isentropic = enthalpy_ps(session, p_out, inlet.mixture.s);
    const double h_out = inlet.mixture.h - efficiency * (inlet.mixture.h - h_isentropic);
    const SteamState outlet = compute_state(session, {"p", p_out}, {"h", h_out}, hint);
    print_process(inlet, outlet,
                  {{"isentropic outlet enthalpy", "h2s", h_isentropic, Dimension::energy},
                   {"isentropic efficiency", "eta_s", efficiency, Dimension::none},
                   {"specific work h1 - h2", "w_t", inlet.mixture.h - h_out, Dimension::energy}},
                  format, options);
    return exit_ok;
}

int command_throttle(const HostSession& session, Arguments& args, const Options& options) {
    const std::string hint = "try: ombrix-host throttle --help";
    const Format format = output_format(args, hint);
    const double p_out = outlet_pressure(args, "throttle", hint);
    const SteamState inlet = given_state(session, args, "throttle", hint);
    const SteamState outlet = compute_state(session, {"p", p_out}, {"h", inlet.mixture.h}, hint);
    print_process(inlet, outlet, {}, format, options);
    return exit_ok;
}

}  // namespace ombrix
