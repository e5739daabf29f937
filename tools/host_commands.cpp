/*
 * Implements four commands: a listing of the catalogue, a single function call, steam tables and a
 * sweep over a grid. The commands take their options out of `Arguments` first, and `expect_empty`
 * then rejects whatever is left, so a mistyped option stops the command before anything is
 * evaluated. Values come from the `HostSession` in SI units and are converted only when formatted
 * for standard output. A wrong command line throws `UsageError`. A failed single call throws
 * `EvaluationError`, while a table or sweep notes the failure in its row, goes on, and lets
 * `Tally` turn the counts into the exit status.
 */
#include "tools/host_commands.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tools/function_reference.hpp"
#include "tools/host_given.hpp"
#include "tools/host_state.hpp"

namespace ombrix {

const char* const list_help =
    "usage: ombrix-host list [--markdown]\n"
    "\n"
    "Prints the catalogue the plug-in hands out, one row per function: number, name,\n"
    "argument text and argument count. With --markdown, the function reference as a\n"
    "Markdown table: inputs and result with units, valid ranges, and the errors each raises.\n";

// The digits promised here come from `result_digits`; change the two together.
const char* const call_help =
    "usage: ombrix-host call NAME [ARG...]\n"
    "\n"
    "Evaluates catalogue function NAME on the given arguments (as many as its argument count,\n"
    "in the order of its argument text) and prints the result. NAME may be written in any case,\n"
    "or be the function's catalogue number. Arguments may carry units (300C, 30bar); a bare\n"
    "number is in SI base units. In SI units the result is the shortest text that reads back as\n"
    "the same double; in engineering units (--units engineering) it has 10 significant digits;\n"
    "--digits N sets the digits. On failure the plug-in's error text goes to stderr with the\n"
    "function's valid range, exit status 1.\n"
    "examples: ombrix-host call rhomass_Tp 300 3e6\n"
    "          ombrix-host --units engineering call T_phmass 30bar 500kJ/kg\n";

// The figures in this text repeat values set in the code below: the steps of 20 K and 25 K, the
// default pressures, `table_digits` and `point_limit`. A change to one of those needs the same
// change here.
const char* const table_help =
    "usage: ombrix-host table saturation [--p GRID | --T GRID | --by T] [--all] [--csv]\n"
    "       ombrix-host table superheated --p GRID [--T GRID] [--csv] [--force]\n"
    "       ombrix-host table compressed --p GRID [--T GRID] [--csv] [--force]\n"
    "\n"
    "saturation: p, Tsat, the densities, enthalpies and entropies of saturated liquid (') and\n"
    "  vapour (''), h_fg = h'' - h' and s_fg, with --all also the specific volumes, the internal\n"
    "  energies and u_fg. By pressure:\n"
    "  default 1, 2, 5 times each decade from 1 kPa to 20 MPa and the critical pressure; by\n"
    "  temperature (--T GRID from 273.15 K, or --by T): default from the triple point (273.16 K)\n"
    "  in steps of 20 K to the critical temperature.\n"
    "superheated: T, rho, v, h, u, s, cp, cv and w of vapour at each pressure P, by default every\n"
    "  25 K from above the saturation temperature (from 0 °C above the critical pressure) to\n"
    "  800 °C (1073.15 K).\n"
    "compressed: the same of compressed liquid, by default every 20 K from 0 °C to below the\n"
    "  saturation temperature (the critical temperature above the critical pressure).\n"
    "Each row of these two names its phase (liquid, vapour, supercritical); below the critical\n"
    "pressure the heading gives Tsat and the saturated vapour (superheated) or liquid (compressed)\n"
    "has its row, in order of T; a row asked for on the other side of the line is marked so.\n"
    "GRID is a list A,B,C or a range FROM:TO:N (N points; :log or :lin after N spaces them;\n"
    "pressures are spaced logarithmically, temperatures linearly, unless said). Values may carry\n"
    "units (--p 1bar,10bar; --T 100C:300C:5). Numbers have 7 significant digits unless --digits\n"
    "says otherwise. --csv writes comma-separated values (the pressure in every row, every number\n"
    "as the shortest text that reads back as the same double) instead of aligned columns.\n"
    "Rows are printed as they are computed; a row that fails is printed with its given values and\n"
    "the reason at its end (the CSV column note). Exit status 0, 3 where some rows failed, 1 where\n"
    "all did. A table of more than 100000000 rows needs --force.\n"
    "examples: ombrix-host table saturation --p 1e5:1e7:5\n"
    "          ombrix-host --units engineering table superheated --p 10bar,100bar\n";

// The exit statuses named here are those of `Tally::status`, and the limit is `point_limit`.
const char* const sweep_help =
    "usage: ombrix-host sweep NAME --arg1 GRID [--arg2 GRID] [--log] [--force]\n"
    "\n"
    "Evaluates catalogue function NAME over a grid and writes CSV to standard output: one row\n"
    "per point with the arguments, the result, and the plug-in's error text in the last column\n"
    "where a point fails (the other points are still computed; the exit status is 3 where some\n"
    "points failed, 1 where all did). --arg2 is needed for functions of two arguments. GRID is a list A,B,C or a\n"
    "range FROM:TO:N, spaced linearly, or logarithmically with --log (for both arguments) or\n"
    "FROM:TO:N:log (for one). Values may carry units. More than 100000000 points need --force.\n"
    "example: ombrix-host sweep rhomass_Tp --arg1 300:600:4 --arg2 1e5:1e7:3 --log\n";

namespace {

// Markdown cells must not contain a bare vertical bar.
std::string markdown_cell(const std::string& text) {
    // Puts a backslash before each bar, so `a|b` becomes `a\|b` and stays in one cell of the
    // table. Other characters pass through unchanged.
    std::string result;
    for (char c : text) {
        if (c == '|') result += '\\';
        result += c;
    }
    return result;
}

}  // namespace

// The options parameter has no name because neither form of the list prints a quantity that units
// or digits could change.
int command_list(const HostSession& session, Arguments& args, const Options&) {
    const bool markdown = args.flag("markdown");
    args.expect_empty("try: ombrix-host list --help");
    if (markdown) {
        std::printf("# Function reference\n\n");
        std::printf("The %s functions of the plug-in, as its catalogue hands them to the host, in SI units.\n",
                    std::to_string(session.catalogue().size()).c_str());
        // According to the printed sentence a test compares the stored reference with this output,
        // so a change of wording, columns or order here has to be carried into that file too.
        std::printf("Generated by `ombrix-host list --markdown`; a test keeps this file equal to that output.\n");
        std::printf(
            "A call succeeds only with a finite result: any function whose formulation gives no finite\n"
            "number for its inputs fails with \"No finite result for these inputs\".\n\n");
        std::printf("| No. | Name | Arguments | Inputs | Result | Valid range | Errors |\n");
        std::printf("|---|---|---|---|---|---|---|\n");
        for (const FunctionInfo& f : session.catalogue()) {
            const FunctionReference r = describe(f);
            // A function without arguments gets an empty cell rather than a pair of backticks with
            // nothing between them.
            const std::string text = f.argument_text.empty() ? "" : "`" + f.argument_text + "`";
            std::printf("| %d | `%s` | %s | %s | %s | %s | %s |\n", f.number, f.name.c_str(), text.c_str(),
                        markdown_cell(r.inputs).c_str(), markdown_cell(r.result).c_str(),
                        markdown_cell(r.range).c_str(), markdown_cell(r.errors).c_str());
        }
        return exit_ok;
    }
    // The starting widths are the lengths of the headings "Name" and "Arguments", so a catalogue
    // of short names still leaves room for the headings.
    std::size_t name_width = 4, text_width = 9;
    for (const FunctionInfo& f : session.catalogue()) {
        name_width = std::max(name_width, f.name.size());
        text_width = std::max(text_width, f.argument_text.size());
    }
    // The `*` in a printf format reads its width as an int, hence the casts from `std::size_t`.
    std::printf("%3s  %-*s  %-*s  %s\n", "No.", static_cast<int>(name_width), "Name", static_cast<int>(text_width),
                "Arguments", "Count");
    for (const FunctionInfo& f : session.catalogue())
        std::printf("%3d  %-*s  %-*s  %d\n", f.number, static_cast<int>(name_width), f.name.c_str(),
                    static_cast<int>(text_width), f.argument_text.c_str(), f.argument_count);
    return exit_ok;
}

namespace {

// Digits of a single result: the shortest exact text in SI units, 10 digits once converted.
int result_digits(const Options& options) { return options.units == UnitSystem::si ? 0 : 10; }

// The dimension is worked out from the result text that `describe` gives for the function, so that
// text decides which unit the value is converted to and shown in.
Dimension result_dimension(const FunctionInfo& function) { return dimension_of_result(describe(function).result); }

}  // namespace

// Resolves the name, reads each argument in the dimension of its symbol, evaluates once and prints
// one line. Nothing reaches standard output on a failure, because each check throws before the
// print.
int command_call(const HostSession& session, Arguments& args, const Options& options) {
    const std::string hint = "try: ombrix-host call --help";
    if (!args.has_positional()) throw UsageError("call needs a function name", hint);
    const FunctionInfo& function = find_function(session, args.take_positional());
    std::vector<std::string> texts = args.take_positionals();
    args.expect_empty(hint);
    // This check has to come before the loop below, which pairs each text with the symbol at the
    // same index.
    if (texts.size() != static_cast<std::size_t>(function.argument_count))
        throw UsageError(function.name + " takes " + std::to_string(function.argument_count) +
                             " argument(s):" + function.argument_text,
                         hint);
    const std::vector<std::string> symbols = argument_symbols(function);
    std::vector<double> values;
    std::vector<bool> bare;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string unit;
        // The symbol fixes which units are accepted: an argument called `p` is read as a pressure,
        // so `30bar` becomes 3e6 Pa before the call.
        values.push_back(parse_value(symbols[i], texts[i], dimension_of_symbol(symbols[i]), hint, &unit));
        // Remembers whether the user wrote a unit. A bare `25` for a temperature means 25 K and
        // may earn the Celsius hint on failure, while `25C` must not.
        bare.push_back(unit.empty());
    }
    // This call reports failure in the returned `Evaluation` instead of throwing, which lets the
    // exception below carry the valid range and the hint for the bare arguments.
    const Evaluation result = session.evaluate(function, values);
    if (!result.ok) throw EvaluationError(function.name, result.error, failure_details(function, values, bare));
    std::printf("%s\n",
                format_quantity(result.value, result_dimension(function), options, result_digits(options)).c_str());
    return exit_ok;
}

namespace {

// The most rows a table or points a sweep writes without --force.
constexpr long long point_limit = 100000000;

// Refuses an output above the limit unless forced; exactly 100000000 still passes. Call it before
// printing anything, so that a refusal leaves no partial output. `what` is either "sweep" or a
// table's name and also picks the noun in the message.
void check_size(long long points, bool force, const char* what, const std::string& hint) {
    if (points > point_limit && !force)
        throw UsageError(std::string("the ") + what + " would write " + std::to_string(points) + " " +
                             (std::string(what) == "sweep" ? "points" : "rows") + ", more than " +
                             std::to_string(point_limit) + ": give --force to write them all",
                         hint);
}

// The saturation pressures by default: 1, 2 and 5 times each decade from 1 kPa to 20 MPa, and
// the critical pressure.
std::vector<double> saturation_pressures(double p_critical) {
    // The decades run from 1e3 to 1e7 Pa, which gives 15 candidates. The last, 5e7 Pa, lies above
    // the critical pressure of about 22 MPa and is dropped, and the critical pressure itself
    // closes the list, so the result is in rising order.
    std::vector<double> pressures;
    for (double decade = 1e3; decade <= 1e7; decade *= 10)
        for (double m : {1.0, 2.0, 5.0})
            if (m * decade < p_critical) pressures.push_back(m * decade);
    pressures.push_back(p_critical);
    return pressures;
}

// Temperatures 273.15 K + k step from above `low` to below `high` (or up to it, inclusive).
std::vector<double> celsius_steps(double low, double high, double step, bool include_high) {
    // `low` is excluded, so a caller that wants a step equal to its lower limit must pass slightly
    // less. With low 273.16, high 647.096 and step 20, k = 0 gives 273.15 and is skipped, k = 1
    // gives 293.15, and the last value kept is 633.15. The step must be positive, or the loop does
    // not end.
    std::vector<double> values;
    for (int k = 0;; ++k) {
        // Each value is computed from k rather than by adding to the one before, so rounding
        // errors do not build up along the list.
        const double T = 273.15 + k * step;
        if (T > high || (!include_high && T >= high)) break;
        if (T > low) values.push_back(T);
    }
    return values;
}

// The note of a row whose value lies outside the range of what the row evaluates.
std::string out_of_range(const std::string& symbol, double value, Dimension dimension, double low, double high,
                         const Options& options, const std::string& remark = "") {
    // Gives a text of the form "T = 700 K is out of range: 273.15 K <= T <= 647.096 K", with value
    // and limits in the chosen units. A remark, if there is one, follows after a space.
    return symbol + " = " + limit_text(value, dimension, options) +
           " is out of range: " + limit_text(low, dimension, options) + " <= " + symbol +
           " <= " + limit_text(high, dimension, options) + (remark.empty() ? "" : " " + remark);
}

// Rows and failed rows of a table or a sweep; the exit status they give.
struct Tally {
    const char* noun;  // "rows", "points"
    long long rows = 0, failed = 0;
    // Call it once for each row or point asked for; the two counts feed both the message and the
    // exit status.
    void count(bool ok) {
        ++rows;
        failed += !ok;
    }
    // Prints the summary line as a side effect, so call it once, after the last row. With 2 of 10
    // failed it returns `exit_partial`, with 10 of 10 `exit_failure`. With no rows at all, nothing
    // failed and it returns `exit_ok`.
    int status() const {
        if (failed == 0) return exit_ok;
        // Standard output may still hold buffered rows. Flushing first keeps the summary below
        // them when both streams go to the same terminal.
        std::fflush(stdout);
        std::fprintf(stderr, "ombrix-host: %lld of %lld %s failed\n", failed, rows, noun);
        return failed == rows ? exit_failure : exit_partial;
    }
};

// A column of a table: one property of a state, in the table's units.
struct Column {
    const char* symbol;
    Dimension dimension;
    // A pointer to a member of `Properties`, applied as `state.*member`, which lets one loop print
    // any property by going through a list of columns.
    double Properties::*member;
};

// The saturated states at each temperature or pressure: by temperature from 273.15 K (below the
// triple point the saturated-pressure functions do not reach, and the (T,p) functions answer on
// either side of psat) to the critical temperature.
int table_saturation(const HostSession& session, Arguments& args, const Options& options) {
    const std::string hint = "try: ombrix-host table --help";
    const std::string p_text = args.value("p", hint);
    const std::string T_text = args.value("T", hint);
    const std::string by = args.value("by", hint);
    const bool all = args.flag("all");
    const bool csv = args.flag("csv");
    args.expect_empty(hint);
    if (!p_text.empty() && !T_text.empty()) throw UsageError("give either --p or --T, not both", hint);
    if (!by.empty() && by != "T" && by != "p") throw UsageError("--by takes T or p", hint);
    // A `--T` grid is enough to choose temperature; `--by T` is for asking for the default
    // temperatures.
    const bool by_temperature = !T_text.empty() || by == "T";
    const double T_critical = evaluate(session, "get_Tcrit", {});
    const double p_critical = evaluate(session, "get_pcrit", {});
    // The two minimum values serve only the text of the range notes below; the evaluation itself
    // decides whether a value is accepted.
    const double T_minimum = evaluate(session, "get_Tmin", {});
    const double p_minimum = evaluate(session, "get_Pmin", {});
    std::vector<double> values;
    if (by_temperature) {
        if (!T_text.empty()) {
            values = parse_grid("T", T_text, Dimension::temperature, false);
        } else {
            // From the triple point, where the saturation line begins, to the critical point.
            values = {evaluate(session, "get_Ttrip", {})};
            // The step list leaves out both ends, so the triple point before it and the critical
            // temperature after it appear once each: 273.16, 293.15, 313.15 and so on to 633.15,
            // then the critical temperature.
            for (double T : celsius_steps(values[0], T_critical, 20, false)) values.push_back(T);
            values.push_back(T_critical);
        }
    } else {
        // The last argument of `parse_grid` is the default spacing: logarithmic for pressures,
        // linear for temperatures. A suffix on the range overrides it.
        values = p_text.empty() ? saturation_pressures(p_critical) : parse_grid("p", p_text, Dimension::pressure, true);
    }
    // Each quantity's liquid and vapour, and for h, s and u their difference (the _fg column).
    struct Pair {
        Column column;
        const char* liquid;
        const char* vapour;
        const char* difference;  // null: none
    };
    std::vector<Pair> pairs = {{{"rho", Dimension::density, &Properties::rho}, "rho'", "rho''", nullptr},
                               {{"h", Dimension::energy, &Properties::h}, "h'", "h''", "h_fg"},
                               {{"s", Dimension::entropy, &Properties::s}, "s'", "s''", "s_fg"}};
    // The extra pairs must be added before `cells` is built, because the cells keep pointers into
    // this vector and growing it could move its elements.
    if (all)
        pairs.insert(pairs.end(), {{{"v", Dimension::volume, &Properties::v}, "v'", "v''", nullptr},
                                   {{"u", Dimension::energy, &Properties::u}, "u'", "u''", "u_fg"}});
    // A cell: the liquid's (0), the vapour's (1) or their difference (2) of a pair.
    struct Cell {
        const Pair* pair;
        int which;
    };
    std::vector<Cell> cells;
    // Spreads each pair into its columns: two for density and volume, three where there is a
    // difference. That makes 8 cells, or 13 with `--all`. `pairs` must not change from here on.
    for (const Pair& pair : pairs)
        for (int which = 0; which < (pair.difference ? 3 : 2); ++which) cells.push_back({&pair, which});
    // Pressure is column 0 and temperature column 1 whichever of them was given; the property
    // cells start at column 2. The row code below relies on these positions.
    std::vector<std::string> header = {heading("p", Dimension::pressure, options),
                                       heading("T", Dimension::temperature, options)};
    for (const Cell& c : cells)
        header.push_back(heading(c.which == 0   ? c.pair->liquid
                                 : c.which == 1 ? c.pair->vapour
                                                : c.pair->difference,
                                 c.pair->column.dimension, options));
    // Zero asks for the shortest text that reads back as the same double, as suits CSV; aligned
    // tables get 7 digits.
    const int digits = csv ? 0 : table_digits;
    // `format_quantity` applies `--digits` itself, but the writer is handed only a number, so the
    // override is repeated here to keep the column width in step with the printed text.
    TableWriter table(header, csv, options.digits > 0 ? options.digits : digits, true);
    Tally tally{"rows"};
    // Every row's saturated states at once (a batch call each side).
    const std::vector<PointState> liquids = saturated_all(session, options.as_host, by_temperature, values, true);
    // Both batches are indexed like `values`, so entry k of each belongs to the same row.
    const std::vector<PointState> vapours = saturated_all(session, options.as_host, by_temperature, values, false);
    for (std::size_t k = 0; k < values.size(); ++k) {
        const double value = values[k];
        const auto number = [&](double v, Dimension d) { return format_quantity(v, d, options, digits); };
        // Cells start out empty, so a row that fails early still has the full number of columns.
        std::vector<std::string> row(header.size());
        std::string note;
        try {
            const bool exact = !options.as_host;
            Properties liquid{}, vapour{};
            // The given value is written before the states are fetched, so a failed row still
            // shows which point it was.
            row[by_temperature ? 1 : 0] = number(value, by_temperature ? Dimension::temperature : Dimension::pressure);
            // Fetched inside the `try`, so an `EvaluationError` from one state marks this row
            // alone and the loop goes on.
            liquid = liquids[k].get();
            vapour = vapours[k].get();
            // The saturated states' own pressure (by temperature) or temperature (by pressure).
            if (by_temperature)
                row[0] = number(liquid.p, Dimension::pressure);
            else
                row[1] = number(liquid.T, Dimension::temperature);
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const Column& column = cells[i].pair->column;
                // The difference is vapour minus liquid: with h' = 400 and h'' = 2700 kJ/kg the
                // h_fg cell shows 2300.
                const double l = liquid.*column.member, v = vapour.*column.member;
                // A difference of energies or entropies converts as they do (no offset in any unit).
                row[2 + i] = number(cells[i].which == 0 ? l : cells[i].which == 1 ? v : v - l, column.dimension);
            }
            // The comparisons are for exact equality. The default lists end with the very doubles
            // the catalogue returned for the critical point, while a rounded critical value typed
            // by the user gets no note.
            if (liquid.p == p_critical && !exact)
                note =
                    "the critical point: the saturated liquid and vapour of the formulation do not meet here "
                    "(h'' - h' = " +
                    format_quantity(vapour.h - liquid.h, Dimension::energy, options, 4) + " " +
                    unit_name(Dimension::energy, options.units) + "), neither is the critical state";
            else if (exact && (by_temperature ? value == T_critical : value == p_critical))
                note = "the critical point: the saturated liquid and vapour meet";
            // Last in the `try`, after everything that can throw, so a row is counted either here
            // or in the handler, never in both.
            tally.count(true);
        } catch (const EvaluationError& error) {
            // The comparison is with the plug-in's literal error text. If that wording changes,
            // the row falls back to the general message and loses its range.
            note = by_temperature && error.text() == "Temperature out of range"
                       ? out_of_range("T", value, Dimension::temperature, T_minimum, T_critical, options)
                   : !by_temperature && error.text() == "Pressure out of range"
                       ? out_of_range("p", value, Dimension::pressure, p_minimum, p_critical, options)
                       : error.what();
            // Removes any property cells filled before the failure and keeps columns 0 and 1,
            // where the given value stands.
            for (std::size_t i = 2; i < row.size(); ++i) row[i].clear();
            tally.count(false);
        }
        table.row(row, note);
    }
    return tally.status();
}

// Superheated vapour or compressed liquid at one or more pressures.
int table_single_phase(const HostSession& session, Arguments& args, const Options& options, bool liquid) {
    const std::string hint = "try: ombrix-host table --help";
    const std::string kind = liquid ? "compressed" : "superheated";
    const std::string p_text = args.value("p", hint);
    const std::string T_text = args.value("T", hint);
    const bool csv = args.flag("csv");
    const bool force = args.flag("force");
    args.expect_empty(hint);
    if (p_text.empty()) throw UsageError("table " + kind + " needs --p P (or a list P1,P2)", hint);
    // Logarithmic spacing by default, so 1e5:1e7:3 gives 1e5, 1e6 and 1e7 Pa.
    const std::vector<double> pressures = parse_grid("p", p_text, Dimension::pressure, true);
    const std::vector<double> given_temperatures =
        T_text.empty() ? std::vector<double>{} : parse_grid("T", T_text, Dimension::temperature, false);
    // Without --T each pressure has at most a few dozen rows.
    check_size(static_cast<long long>(pressures.size()) *
                   static_cast<long long>(T_text.empty() ? 50 : given_temperatures.size()),
               force, "table", hint);
    const double p_critical = evaluate(session, "get_pcrit", {});
    const double T_critical = evaluate(session, "get_Tcrit", {});
    const double T_minimum = evaluate(session, "get_Tmin", {});
    const double T_maximum = evaluate(session, "get_Tmax", {});
    const double p_maximum = evaluate(session, "get_Pmax", {});
    // The saturation pressure at the lowest temperature, about 611 Pa, is where the saturation
    // line starts for this table. Below it there is no liquid and no saturation temperature to
    // look up.
    const double p_lowest = evaluate(session, "psat97", {T_minimum});
    // The order here is the order of the printed columns. Header, saturated row and ordinary rows
    // all go through this array, so a property added here appears in all three.
    const Column columns[] = {
        {"rho", Dimension::density, &Properties::rho}, {"v", Dimension::volume, &Properties::v},
        {"h", Dimension::energy, &Properties::h},      {"u", Dimension::energy, &Properties::u},
        {"s", Dimension::entropy, &Properties::s},     {"cp", Dimension::entropy, &Properties::cp},
        {"cv", Dimension::entropy, &Properties::cv},   {"w", Dimension::speed, &Properties::w}};
    std::vector<std::string> header = {heading("T", Dimension::temperature, options)};
    for (const Column& c : columns) header.push_back(heading(c.symbol, c.dimension, options));
    header.push_back("phase");
    // In CSV the pressure goes in front and shifts the other columns by one, which is what the
    // index `at` allows for further down. Aligned tables give the pressure in the line above each
    // block instead.
    if (csv) header.insert(header.begin(), heading("p", Dimension::pressure, options));
    const int digits = csv ? 0 : table_digits;
    const int width_digits = options.digits > 0 ? options.digits : digits;
    const auto number = [&](double v, Dimension d) { return format_quantity(v, d, options, digits); };
    // A pointer because the writer's lifetime depends on the format: CSV keeps one writer for all
    // pressures, while aligned output makes a new one for each block.
    std::unique_ptr<TableWriter> table;
    if (csv) table = std::make_unique<TableWriter>(header, true, width_digits, true);
    Tally tally{"rows"};
    bool first = true;
    // Taken once the header is complete, so it is right with and without the leading pressure
    // column.
    const std::size_t phase_at = header.size() - 1;
    for (double p : pressures) {
        const bool below_line = p < p_lowest;
        const bool above_critical = p > p_critical;
        // The saturated state of the table's side at p (the exact one, or the catalogue's with
        // --as-host): its own row, and the line between the phases.
        std::optional<Properties> saturated;
        if (!below_line && !above_critical && p <= p_critical) {
            try {
                // A failure here is not a failed row. The block simply goes without a Tsat in its
                // heading, without a saturated row and without marks for the other side of the
                // line.
                saturated = saturated_by_p(session, options.as_host, p, liquid);
            } catch (const EvaluationError&) {
            }
        }
        if (!csv) {
            if (!first) std::printf("\n");
            first = false;
            const std::string at =
                "p = " + number(p, Dimension::pressure) + " " + unit_name(Dimension::pressure, options.units);
            // The critical pressure itself counts as above the line here. A pressure beyond the
            // maximum falls through to the plain heading, since it has no saturated state.
            if (p >= p_critical && p <= p_maximum)
                std::printf("fluid above the critical pressure at %s\n", at.c_str());
            else if (saturated)
                std::printf("%s at %s, Tsat = %s %s\n", liquid ? "compressed liquid" : "superheated vapour", at.c_str(),
                            number(saturated->T, Dimension::temperature).c_str(),
                            unit_name(Dimension::temperature, options.units));
            else
                std::printf("%s at %s\n", liquid ? "compressed liquid" : "superheated vapour", at.c_str());
            table = std::make_unique<TableWriter>(header, false, width_digits, true);
        }
        // The phase of a single-phase row at T on this isobar, by the saturated state's T.
        const auto phase_of = [&](double T) -> std::string {
            // At or above the critical pressure there is no line to cross, so the critical
            // temperature divides liquid from supercritical. Below it Tsat decides: at 1 MPa,
            // where Tsat is about 453 K, 400 K is liquid and 500 K vapour.
            if (p >= p_critical) return T >= T_critical ? "supercritical" : "liquid";
            if (below_line || !saturated) return "vapour";
            return T < saturated->T ? "liquid" : "vapour";
        };
        // The saturated state's row, in order of T: before the first row above Tsat (first in a
        // superheated table, last in a compressed one).
        bool saturated_written = false;
        // May be called as often as needed: the flag, reset for each pressure, lets the row out at
        // most once, and without a saturated state the call does nothing.
        const auto saturated_row = [&]() {
            if (!saturated || saturated_written) return;
            saturated_written = true;
            std::vector<std::string> row(header.size());
            const std::size_t at = csv ? 1 : 0;
            if (csv) row[0] = number(p, Dimension::pressure);
            row[at] = number(saturated->T, Dimension::temperature);
            for (std::size_t i = 0; i < sizeof columns / sizeof columns[0]; ++i)
                row[at + 1 + i] = number((*saturated).*columns[i].member, columns[i].dimension);
            row[phase_at] = liquid ? "saturated liquid" : "saturated vapour";
            table->row(row, "");  // (not a row asked for: not counted)
        };
        // A fresh copy for each pressure, because without `--T` the list is filled in below from
        // this pressure's own saturation temperature.
        std::vector<double> temperatures = given_temperatures;
        std::string block_note;
        if (T_text.empty()) {
            const Evaluation T_saturation = below_line || above_critical
                                                ? Evaluation{true, 0, ""}
                                                : session.evaluate(find_function(session, "Tsat97"), {p});
            // Written as a negated range test so that a pressure that is not a number is caught as
            // well.
            if (!T_saturation.ok || !(p >= 0 && p <= p_maximum))
                block_note = out_of_range("p", p, Dimension::pressure, liquid ? p_lowest : 0, p_maximum, options);
            else if (liquid && below_line)
                block_note = "no liquid below " + limit_text(p_lowest, Dimension::pressure, options);
            else if (liquid)
                temperatures =
                    celsius_steps(T_minimum - 0.01, above_critical ? T_critical : T_saturation.value, 20, false);
            else
                temperatures = celsius_steps(above_critical || below_line ? T_minimum - 0.01 : T_saturation.value,
                                             T_maximum, 25, true);
        }
        // The pressure as a whole cannot be tabulated, so one failed row with the reason stands
        // for the block, and the remaining pressures are still printed.
        if (!block_note.empty()) {
            std::vector<std::string> row(header.size());
            if (csv) row[0] = number(p, Dimension::pressure);
            table->row(row, block_note);
            tally.count(false);
            continue;
        }
        // The rows' states by one batch call; compute_state for the others (on the line, failing).
        const std::vector<std::optional<Properties>> batch = single_phase_rows(session, options, temperatures, p);
        for (std::size_t k = 0; k < temperatures.size(); ++k) {
            const double T = temperatures[k];
            // In a default superheated table the first temperature is already above Tsat, so the
            // saturated vapour comes first. With given temperatures on both sides of the line it
            // falls between them.
            if (saturated && T > saturated->T) saturated_row();
            std::vector<std::string> row(header.size());
            const std::size_t at = csv ? 1 : 0;
            if (csv) row[0] = number(p, Dimension::pressure);
            row[at] = number(T, Dimension::temperature);
            std::string note;
            try {
                SteamState state;
                // Where the batch has a value it is used directly; an empty entry goes to
                // `compute_state`, which either finds the state or throws the reason that ends up
                // in the note.
                if (batch[k])
                    state.mixture = *batch[k];
                else
                    state = compute_state(session, options, shown_given("T", T, options), shown_given("p", p, options),
                                          hint);
                // For a two-phase state the property cells stay blank, because temperature and
                // pressure alone do not fix the share of vapour on the line.
                for (std::size_t i = 0; i < sizeof columns / sizeof columns[0]; ++i)
                    row[at + 1 + i] =
                        state.two_phase ? "" : number(state.mixture.*columns[i].member, columns[i].dimension);
                if (state.two_phase) {
                    note = "on the saturation line: see table saturation";
                } else {
                    const std::string phase = phase_of(T);
                    row[phase_at] = phase;
                    // A row on the other side of the line than the table's heading: marked so.
                    if (saturated && (phase == "liquid") != liquid)
                        note = std::string(liquid ? "superheated vapour, not compressed liquid: T above Tsat = "
                                                  : "compressed liquid, not superheated vapour: T below Tsat = ") +
                               limit_text(saturated->T, Dimension::temperature, options);
                }
                tally.count(true);
            } catch (const EvaluationError& error) {
                note = error.what();
                tally.count(false);
            }
            // Outside the `try`, so a failed row is printed too, with its temperature and the
            // reason.
            table->row(row, note);
        }
        // Covers the case where no row was above Tsat, as in a default compressed table, so the
        // saturated liquid comes last. It does nothing if the row is already out.
        saturated_row();
    }
    return tally.status();
}

}  // namespace

// Takes only the kind; the options stay in `args` for the chosen table function, which reads them
// and rejects the rest. That way an option belonging to one kind only, such as `--all`, is refused
// for the others.
int command_table(const HostSession& session, Arguments& args, const Options& options) {
    const std::string hint = "try: ombrix-host table --help";
    if (!args.has_positional()) throw UsageError("table needs a kind: saturation, superheated or compressed", hint);
    const std::string kind = args.take_positional();
    if (kind == "saturation") return table_saturation(session, args, options);
    if (kind == "superheated") return table_single_phase(session, args, options, false);
    if (kind == "compressed") return table_single_phase(session, args, options, true);
    throw UsageError("unknown table '" + kind + "': saturation, superheated or compressed", hint);
}

int command_sweep(const HostSession& session, Arguments& args, const Options& options) {
    const std::string hint = "try: ombrix-host sweep --help";
    // The options with values are removed before the function name is looked for; otherwise a grid
    // text could be taken for the positional argument.
    const std::string first = args.value("arg1", hint);
    const std::string second = args.value("arg2", hint);
    const bool logarithmic = args.flag("log");
    const bool force = args.flag("force");
    if (!args.has_positional()) throw UsageError("sweep needs a function name", hint);
    const FunctionInfo& function = find_function(session, args.take_positional());
    args.expect_empty(hint);
    const int count = function.argument_count;
    // The counts are checked before the symbols are indexed and the grids parsed, so `symbols[0]`,
    // and `symbols[1]` for two arguments, are only read for functions that take them.
    if (count == 0) throw UsageError(function.name + " takes no arguments: use call", hint);
    if (first.empty()) throw UsageError("sweep needs --arg1 GRID", hint);
    if (count == 1 && !second.empty()) throw UsageError(function.name + " takes one argument: no --arg2", hint);
    if (count == 2 && second.empty()) throw UsageError(function.name + " takes two arguments: give --arg2 too", hint);
    const std::vector<std::string> symbols = argument_symbols(function);
    const std::vector<double> values1 = parse_grid("arg1", first, dimension_of_symbol(symbols[0]), logarithmic);
    // For a function of one argument a single dummy value makes the inner loop below run once per
    // point. It is neither printed nor passed to the plug-in.
    const std::vector<double> values2 = count == 2
                                            ? parse_grid("arg2", second, dimension_of_symbol(symbols[1]), logarithmic)
                                            : std::vector<double>{0.0};
    // Widened before multiplying so that two long grids do not overflow a narrower type. The grids
    // 300:600:4 and 1e5:1e7:3 give 4 * 3 = 12 points.
    const long long points = static_cast<long long>(values1.size()) * static_cast<long long>(values2.size());
    check_size(points, force, "sweep", hint);

    // Header: the argument symbols and the function with their units, the error column.
    const Dimension result = result_dimension(function);
    // Header and rows have the same shape: one column per argument, then the result, then the
    // error.
    for (int i = 0; i < count; ++i)
        std::printf("%s,", csv_cell(heading(symbols[i], dimension_of_symbol(symbols[i]), options)).c_str());
    std::printf("%s,error\n", csv_cell(heading(function.name, result, options)).c_str());
    const int digits = result_digits(options);
    Tally tally{"points"};
    // The points in blocks, each evaluated by one batch call, then printed: the output streams.
    constexpr std::size_t block = 4096;
    // Both buffers grow together, one entry per point, so their sizes stay equal even for a
    // function of one argument.
    std::vector<double> column1, column2;
    // Evaluates what is buffered, prints it in order and empties the buffers. On empty buffers it
    // prints nothing, so the last call is harmless when the point count is a multiple of the block
    // size.
    const auto flush = [&] {
        const std::vector<Evaluation> outcomes =
            session.evaluate_all(function, column1, count == 2 ? column2 : std::vector<double>{});
        for (std::size_t k = 0; k < column1.size(); ++k) {
            const double arguments[2] = {column1[k], count == 2 ? column2[k] : 0.0};
            for (int i = 0; i < count; ++i)
                std::printf("%s,",
                            format_quantity(arguments[i], dimension_of_symbol(symbols[i]), options, digits).c_str());
            // One of the last two cells stays empty: a success ends in "value," and a failure in
            // ",text", so the column count is the same either way. The error text is quoted where
            // it holds a comma.
            if (outcomes[k].ok) {
                std::printf("%s,\n", format_quantity(outcomes[k].value, result, options, digits).c_str());
            } else {
                std::printf(",%s\n", csv_cell(outcomes[k].error).c_str());
            }
            tally.count(outcomes[k].ok);
        }
        column1.clear();
        column2.clear();
    };
    // The second argument varies fastest: with 300:600:4 and three pressures, the three rows at
    // 300 come first, then those at 400.
    for (double x : values1)
        for (double y : values2) {
            column1.push_back(x);
            column2.push_back(y);
            if (column1.size() == block) flush();
        }
    // Prints the rest after the last full block: of 5000 points, 4096 go out in the loop and the
    // other 904 here. It must come before the status, which needs the complete counts.
    flush();
    return tally.status();
}

}  // namespace ombrix
