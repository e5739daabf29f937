// Shared pieces of the stand-in host's commands: the command line, values with units, grids,
// number output, function lookup, and the two kinds of failure a command reports (a usage error,
// exit 2; an evaluation error, exit 1).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/host_session.hpp"
#include "tools/host_units.hpp"

namespace ombrix {

constexpr int exit_ok = 0;
constexpr int exit_failure = 1;
constexpr int exit_usage = 2;

// Options every command takes.
struct Options {
    int digits = 0;  // significant digits of printed numbers; 0: each command's own default
    UnitSystem units = UnitSystem::si;
};

// Significant digits of the tables and state blocks unless --digits says otherwise.
constexpr int table_digits = 7;

// A wrong command line: the message and a one-line hint.
class UsageError : public std::runtime_error {
public:
    UsageError(const std::string& message, std::string hint) : std::runtime_error(message), hint_(std::move(hint)) {}
    const std::string& hint() const { return hint_; }

private:
    std::string hint_;
};

// A function of the plug-in that failed: "name: the plug-in's text", then lines that help (the
// function's valid range, a temperature that looks like degrees Celsius).
class EvaluationError : public std::runtime_error {
public:
    EvaluationError(const std::string& function, const std::string& text, std::string details = "")
        : std::runtime_error(function + ": " + text), details_(std::move(details)) {}
    const std::string& details() const { return details_; }

private:
    std::string details_;
};

// A file or stream that could not be written in full.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes `content` to `path` through a temporary file in the same folder, renamed into place only
// when complete: a failure leaves an earlier file at `path` as it was. Throws OutputError.
void write_file_atomically(const std::string& path, const std::string& content);

// A bare number (no unit) in SI base units; spaces around it are allowed.
bool parse_number(const std::string& text, double& value);
// A value of `dimension`, with or without a unit; throws UsageError naming `what`.
double parse_value(const std::string& what, const std::string& text, Dimension dimension, const std::string& hint);

// The values of a grid option: a list A,B,C or a range FROM:TO:N with N >= 1 points from FROM to
// TO inclusive, spaced linearly or logarithmically (FROM:TO:N:lin, FROM:TO:N:log; without a
// suffix as `logarithmic` says). Each value may carry a unit. Points between the ends are rounded
// to 12 significant digits, so that 1e4:1e6:3 is 1e4, 1e5, 1e6. Throws UsageError.
std::vector<double> parse_grid(const std::string& option, const std::string& text, Dimension dimension,
                               bool logarithmic);

// A number as the commands print it: with --digits N, N significant digits; else with
// `default_digits`, or, when that is 0, the shortest text that reads back as the same double.
std::string format_number(double value, const Options& options, int default_digits = 0);
// `value` with `digits` significant digits, without an exponent from 1e-4 up to 1e15.
std::string format_significant(double value, int digits);
// A value of `dimension` converted to the chosen units and formatted.
std::string format_quantity(double value_si, Dimension dimension, const Options& options, int default_digits);
// "T [K]", "p [bar]", "Q": a column heading in the chosen units.
std::string heading(const std::string& symbol, Dimension dimension, const Options& options);

// `text` padded with spaces to `width` columns as a terminal shows them (a UTF-8 character is one
// column), on the left where `right` (right-aligned), else on the right.
std::string pad(const std::string& text, std::size_t width, bool right);
// A text as one CSV cell: quoted where it holds a comma, a quote or a line break.
std::string csv_cell(const std::string& text);
// Rows of text cells, as right-aligned columns under the header, or as CSV.
void print_table(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows, bool csv);

// The catalogue row called `name` (the exact name, else the name in any case, else its number);
// throws UsageError, with the names it may have meant, if there is none.
const FunctionInfo& find_function(const HostSession& session, const std::string& name);
// The argument symbols of a catalogue row, from its argument text: {"T", "p"}.
std::vector<std::string> argument_symbols(const FunctionInfo& function);

// Evaluates catalogue function `name` and returns its value; throws EvaluationError with the
// helpful details on failure and UsageError if the plug-in has no such function.
double evaluate(const HostSession& session, const std::string& name, const std::vector<double>& arguments);
// The value of catalogue function `name`, or NaN where the plug-in has none for these arguments.
double evaluate_or_nan(const HostSession& session, const std::string& name, const std::vector<double>& arguments);
// The details an EvaluationError adds for a failed call of `function` on `arguments`.
std::string failure_details(const FunctionInfo& function, const std::vector<double>& arguments);

// The arguments of the command line. `--name=value` is `--name value`; everything after `--` is
// positional; of an option given more than once the last counts, except where a command takes
// every occurrence (values()).
class Arguments {
public:
    explicit Arguments(const std::vector<std::string>& args);
    bool help() const;
    // Removes every `--name` and returns true if there was one.
    bool flag(const std::string& name);
    // Removes every `--name VALUE` and returns the last VALUE, or "" if absent; throws UsageError
    // where VALUE is missing or empty.
    std::string value(const std::string& name, const std::string& hint);
    // Removes every `--name VALUE` and returns the VALUEs in order.
    std::vector<std::string> values(const std::string& name, const std::string& hint);
    // Whether a positional argument is left, and taking the first one.
    bool has_positional() const;
    std::string take_positional();
    // Takes every positional argument left.
    std::vector<std::string> take_positionals();
    // Throws UsageError if anything is left that the command did not take.
    void expect_empty(const std::string& hint) const;

private:
    struct Token {
        std::string text;
        bool literal;  // after "--": never an option
    };
    std::vector<Token> tokens_;
    bool is_option(const Token& token) const;
};

}  // namespace ombrix
