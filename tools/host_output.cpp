/*
 * Renders computed states as aligned text, CSV or JSON. Two constant tables tie each quantity's
 * symbol and dimension to a member pointer, so that the formats walk the same rows in the same
 * order, and shown() decides which of them appear. Values arrive in SI and become text in the
 * units of the options through format_quantity(); NaN marks a value the state does not have and
 * turns into an empty cell or a JSON null. print_process() and print_comparison() build their
 * output from the functions for a single state.
 */
#include "tools/host_output.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ombrix {

namespace {

struct Row {
    const char* quantity;
    const char* symbol;
    Dimension dimension;
    // A pointer to a member rather than a value, so that one row serves the mixture, the saturated
    // liquid and the saturated vapour alike.
    double Properties::*member;
    bool exact_only;  // a derivative of the exact state, which --as-host has not
};

// Every loop over property_rows that writes names, values or units has to ask this, or names and
// values would no longer match. With --as-host 13 of the 17 rows remain.
bool shown(const Row& row, const Options& options) { return !(row.exact_only && options.as_host); }

// clang-format off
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
// clang-format on

// The quantities of saturation at the state's pressure, beside the properties.
struct SaturationRow {
    const char* symbol;  // CSV and JSON
    Dimension dimension;
    // Points into the state itself, since there is one such value per state and not one per phase.
    double SteamState::*member;
};

// Used for CSV and JSON; print_block() writes these quantities by hand, with labels that depend on
// the state. json_units() lists each of these rows without testing for Dimension::none, so a row
// added here should have a unit.
constexpr SaturationRow saturation_rows[] = {
    {"T_saturation", Dimension::temperature, &SteamState::T_saturation},
    {"superheat", Dimension::temperature_difference, &SteamState::superheat},
    {"latent_heat", Dimension::energy, &SteamState::latent_heat},
    {"sigma", Dimension::surface_tension, &SteamState::surface_tension},
};

}  // namespace

// A cell for the eye (`digits` significant digits) or for programs (0: the shortest exact text).
std::string cell(double value_si, Dimension dimension, const Options& options, int digits) {
    // An empty text still fills its column, so a missing property does not shift the values after
    // it.
    return std::isnan(value_si) ? "" : format_quantity(value_si, dimension, options, digits);
}

// Shows the values in the units of the options, not in the unit the user typed: g.value is in SI
// and g.unit is not read. A quantity without a unit gets no trailing space.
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
    // The values start after 38 characters (2 + 27 + 1 + 7 + 1) and each takes 14, so lines
    // printed by separate calls align as long as no text outgrows its width. Empty cells and an
    // empty unit leave spaces at the end, which are cut off.
    std::string text = "  " + pad(quantity, 27, false) + " " + pad(symbol, 7, false) + " ";
    for (const std::string& v : values) text += pad(v, 13, false) + " ";
    text += unit;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    std::printf("%s\n", text.c_str());
}

// The first value column holds the mixture or, for a single phase, the state itself. A two-phase
// state adds the saturated liquid and vapour as second and third columns.
void print_block(const SteamState& state, const Options& options, const std::string& title) {
    const std::string equation = state.iapws95 ? std::string("IAPWS-95") : "region " + std::to_string(state.region);
    std::printf("%s: %s, %s (%s)\n", title.empty() ? "state" : title.c_str(), equation.c_str(), state.phase.c_str(),
                given_text(state, options).c_str());
    const auto line = [&](const std::string& quantity, const std::string& symbol,
                          const std::vector<std::string>& values, Dimension dimension) {
        print_line(quantity, symbol, values, unit_name(dimension, options.units));
    };
    const auto value = [&](double v, Dimension d) { return cell(v, d, options, table_digits); };
    // Where T and p were given on the saturation line they fix no quality, so the first column has
    // neither heading nor Q. Its empty text must still be passed to keep liquid and vapour in
    // their own columns.
    if (state.two_phase) {
        line("", "", {state.on_line ? "" : "mixture", "sat. liquid", "sat. vapour"}, Dimension::none);
        line("vapour quality", "Q", {state.on_line ? "" : value(state.Q, Dimension::none), "0", "1"}, Dimension::none);
    }
    line("temperature", "T", {value(state.T, Dimension::temperature)}, Dimension::temperature);
    line("pressure", "p", {value(state.p, Dimension::pressure)}, Dimension::pressure);
    for (const Row& row : property_rows) {
        if (!shown(row, options)) continue;
        // state.mixture is read for a single phase too; state.liquid and state.vapour only when
        // two_phase is set.
        std::vector<std::string> values = {value(state.mixture.*row.member, row.dimension)};
        if (state.two_phase) {
            values.push_back(value(state.liquid.*row.member, row.dimension));
            values.push_back(value(state.vapour.*row.member, row.dimension));
        }
        line(row.quantity, row.symbol, values, row.dimension);
    }
    // Left out for a two-phase state, whose T is already the saturation temperature. Superheat
    // carries a sign: -5 K prints as a subcooling of 5 K under "Tsat-T", and exactly 0 counts as
    // superheat.
    if (!state.two_phase && !std::isnan(state.T_saturation)) {
        line("saturation temperature", "Tsat", {value(state.T_saturation, Dimension::temperature)},
             Dimension::temperature);
        if (state.superheat >= 0)
            line("degree of superheat", "T-Tsat", {value(state.superheat, Dimension::temperature_difference)},
                 Dimension::temperature_difference);
        else
            line("degree of subcooling", "Tsat-T", {value(-state.superheat, Dimension::temperature_difference)},
                 Dimension::temperature_difference);
    }
    // A single phase has no latent heat of its own, so the label says that the value belongs to
    // saturation at the state's pressure.
    if (!std::isnan(state.latent_heat))
        line(state.two_phase ? "latent heat" : "latent heat at p", "h''-h'",
             {value(state.latent_heat, Dimension::energy)}, Dimension::energy);
    if (!std::isnan(state.surface_tension))
        line("surface tension", "sigma", {value(state.surface_tension, Dimension::surface_tension)},
             Dimension::surface_tension);
    if (state.exact && state.at_critical_point)
        line("critical point", "Tc,pc", {"liquid and vapour are one here"}, Dimension::none);
    for (const std::string& note : state.notes) std::printf("  note: %s\n", note.c_str());
}

// The CSV columns: the same for every state, the two-phase ones empty for a single phase.
std::vector<std::string> csv_header(const Options& options, const std::vector<std::string>& leading) {
    // The order here is a contract with csv_row(), which pushes its cells in the same sequence:
    // leading cells, five fixed ones, properties, saturation, then liquid and vapour. Beside the
    // leading columns that makes 5 + 17 + 4 + 34 = 60, or 5 + 13 + 4 + 26 = 48 with --as-host. A
    // change to one function needs the same change in the other.
    std::vector<std::string> header = leading;
    header.insert(header.end(), {"region", "phase", "Q", heading("T", Dimension::temperature, options),
                                 heading("p", Dimension::pressure, options)});
    for (const Row& row : property_rows)
        if (shown(row, options)) header.push_back(heading(row.symbol, row.dimension, options));
    for (const SaturationRow& row : saturation_rows) header.push_back(heading(row.symbol, row.dimension, options));
    for (const char* side : {"liq", "vap"})
        for (const Row& row : property_rows)
            if (shown(row, options))
                header.push_back(heading(std::string(row.symbol) + "_" + side, row.dimension, options));
    return header;
}

// Puts all notes into one text for a CSV row, as "first; second"; without notes it is empty.
std::string joined_notes(const SteamState& state) {
    std::string text;
    for (const std::string& note : state.notes) text += (text.empty() ? "" : "; ") + note;
    return text;
}

std::vector<std::string> csv_row(const SteamState& state, const Options& options,
                                 const std::vector<std::string>& leading) {
    // 0 digits asks for the shortest exact text, so that a program reading the table loses nothing
    // to rounding.
    const auto value = [&](double v, Dimension d) { return cell(v, d, options, 0); };
    std::vector<std::string> row = leading;
    // Q stays empty for a single phase and also for a two-phase state given on the line by T and
    // p, where no quality is defined.
    row.insert(row.end(), {std::to_string(state.region), state.phase,
                           state.two_phase && !state.on_line ? value(state.Q, Dimension::none) : "",
                           value(state.T, Dimension::temperature), value(state.p, Dimension::pressure)});
    for (const Row& r : property_rows)
        if (shown(r, options)) row.push_back(value(state.mixture.*r.member, r.dimension));
    for (const SaturationRow& r : saturation_rows) row.push_back(value(state.*r.member, r.dimension));
    // A single phase pushes empty cells instead of skipping them. The columns after these, such as
    // a process's extras, would otherwise slide to the left.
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
            // The escape takes six characters and the terminating zero, so 8 bytes are enough.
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
    // JSON has no NaN, so a missing value becomes null and its key stays. The number is written
    // without quotes.
    return std::isnan(value_si) ? "null" : format_quantity(value_si, dimension, options, 0);
}

// `indent` is that of the closing brace; the members stand two spaces deeper. The opening brace
// gets none because it follows a key on the same line.
std::string json_properties(const Properties& p, const Options& options, const std::string& indent) {
    std::string out = "{";
    // Tells whether a comma is due. The row's position could not, since rows may be skipped.
    bool first = true;
    for (const Row& r : property_rows) {
        if (!shown(r, options)) continue;
        out += (first ? "\n" : ",\n") + indent + "  " + json_string(r.symbol) + ": " +
               json_number(p.*r.member, r.dimension, options);
        first = false;
    }
    return out + "\n" + indent + "}";
}

// Returns the object without a trailing comma or newline, so that the caller can place it after
// any key. From the saturation rows on, each part brings its own leading comma, which lets the
// two-phase keys be absent without leaving a stray one.
std::string json_state(const SteamState& state, const Options& options, const std::string& indent) {
    std::string out = "{\n";
    const std::string in = indent + "  ";
    out += in + "\"given\": {";
    for (std::size_t i = 0; i < state.given.size(); ++i) {
        const Given& g = state.given[i];
        out += (i ? ", " : "") + json_string(g.symbol) + ": " +
               json_number(g.value, dimension_of_symbol(g.symbol), options);
    }
    out += "},\n";
    // Written only for an IAPWS-95 state, so the absence of the key means IF97. The region is
    // written either way.
    if (state.iapws95) out += in + "\"formulation\": \"IAPWS-95\",\n";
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
    // Q has three forms: a number such as 0.9 for a mixture, null for a state given on the line by
    // T and p, and no key at all for a single phase.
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

// One flat list serves every state in the object: the unit under "h" also holds for the "h" inside
// "saturated_liquid" and "saturated_vapour". Quantities without a dimension, such as Pr, are left
// out, so a reader should take a missing key as "no unit".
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

// Any format other than JSON prints the block. The line of given values is read from if97 alone,
// so both states have to be computed from the same pair.
void print_comparison(const SteamState& if97, const SteamState& iapws95, const Options& options, Format format) {
    if (format == Format::json) {
        std::string out = "{\n  \"units\": " + json_units(options) +
                          ",\n  \"IF97\": " + json_state(if97, options, "  ") +
                          ",\n  \"IAPWS-95\": " + json_state(iapws95, options, "  ") + "\n}";
        std::printf("%s\n", out.c_str());
        return;
    }
    std::printf("state by IAPWS-IF97 and by IAPWS-95 (%s): %s | %s\n", given_text(if97, options).c_str(),
                if97.phase.c_str(), iapws95.phase.c_str());
    print_line("", "", {"IAPWS-IF97", "IAPWS-95", "difference"}, "");
    const auto line = [&](const char* quantity, const char* symbol, double a, double b, Dimension dimension) {
        // A quantity that neither state has gets no line. If just one has it, its value is printed
        // with an empty cell for the other and no difference.
        if (std::isnan(a) && std::isnan(b)) return;
        // The difference is a fraction, not a percentage: a = 2 and b = 2.001 give 0.0005.
        // Dividing by |a| keeps the sign meaning "IAPWS-95 is larger" for negative values too, and
        // a = 0 is left blank to avoid a division by zero. It is taken from the SI values, so that
        // of a temperature is relative to kelvins even when Celsius is printed.
        const std::string difference =
            std::isnan(a) || std::isnan(b) || a == 0 ? "" : format_significant((b - a) / std::fabs(a), 3);
        print_line(quantity, symbol,
                   {cell(a, dimension, options, table_digits), cell(b, dimension, options, table_digits), difference},
                   unit_name(dimension, options.units));
    };
    const Properties &x = if97.mixture, &y = iapws95.mixture;
    line("temperature", "T", if97.T, iapws95.T, Dimension::temperature);
    line("pressure", "p", if97.p, iapws95.p, Dimension::pressure);
    // One two-phase state is enough for the line, since near saturation the two formulations may
    // disagree on the phase.
    if (if97.two_phase || iapws95.two_phase) line("vapour quality", "Q", if97.Q, iapws95.Q, Dimension::none);
    for (const Row& row : property_rows)
        if (shown(row, options)) line(row.quantity, row.symbol, x.*row.member, y.*row.member, row.dimension);
    // Only the IAPWS-95 notes appear in the block; the JSON object carries those of both states.
    for (const std::string& note : iapws95.notes) std::printf("  note (IAPWS-95): %s\n", note.c_str());
}

// The points hold plain pointers to their states, which must be non-null and stay alive during the
// call. An empty `process` leaves out its column, key or line in each format.
void print_process(const std::vector<ProcessPoint>& points, const std::string& process,
                   const std::vector<Extra>& extras, Format format, const Options& options) {
    if (format == Format::csv) {
        // The header is extended in the same order as the rows below: the state's columns, then
        // the process, then the extras.
        std::vector<std::string> header = csv_header(options, {"point"});
        if (!process.empty()) header.push_back("process");
        for (const Extra& e : extras) header.push_back(heading(e.symbol, e.dimension, options));
        TableWriter table(header, true, 0, true);
        for (std::size_t i = 0; i < points.size(); ++i) {
            std::vector<std::string> row = csv_row(*points[i].state, options, {points[i].name});
            // The process and its extras belong to the whole and not to a point, so they are
            // written once, in the last row. With an inlet and an outlet, the inlet's row has
            // empty cells there.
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
            // Names become keys without spaces: "isentropic outlet" is written as
            // "isentropic_outlet". Two points of the same name would give the same key twice.
            std::replace(key.begin(), key.end(), ' ', '_');
            out += ",\n  " + json_string(key) + ": " + json_state(*p.state, options, "  ");
        }
        if (!process.empty()) out += ",\n  \"process\": " + json_string(process);
        for (const Extra& e : extras)
            out += ",\n  " + json_string(e.symbol) + ": " + json_number(e.value, e.dimension, options);
        // Closes the object opened above; every part after "units" brought its own leading comma,
        // so none is left over.
        std::printf("%s\n}\n", out.c_str());
        return;
    }
    for (const ProcessPoint& p : points) {
        print_block(*p.state, options, p.name);
        std::printf("\n");
    }
    if (!process.empty()) std::printf("process: %s\n", process.c_str());
    // Goes through print_line() so that the process's values stand in the same columns as those of
    // the blocks above.
    for (const Extra& e : extras)
        print_line(e.quantity, e.symbol, {cell(e.value, e.dimension, options, table_digits)},
                   unit_name(e.dimension, options.units));
}

}  // namespace ombrix
