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
constexpr int exit_partial = 3;  // a table or sweep of which some rows failed (and were printed so)

// Options every command takes.
struct Options {
    int digits = 0;  // significant digits of printed numbers; 0: each command's own default
    UnitSystem units = UnitSystem::si;
    // --as-host: states, saturation tables and charts from the catalogue's functions, as the host
    // computes them, instead of the exact states of the basic equations.
    bool as_host = false;
    // The state command's choice where a pair has several states (if97_side, if97_root) and its
    // metastable-vapour option.
    int side = 0, root = 0;
    bool metastable = false;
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
// function's valid range, a temperature that looks like degrees Celsius). A command that knows
// which of the user's values caused it says so in a message of its own (`explained`).
class EvaluationError : public std::runtime_error {
public:
    EvaluationError(const std::string& function, const std::string& text, std::string details = "")
        : std::runtime_error(function + ": " + text), function_(function), text_(text), details_(std::move(details)) {}
    // The same failure told in `message`, with `details` below it.
    EvaluationError explained(const std::string& message, std::string details) const {
        EvaluationError e(message, std::move(details), 0);
        e.function_ = function_;
        e.text_ = text_;
        return e;
    }
    const std::string& function() const { return function_; }
    const std::string& text() const { return text_; }  // the plug-in's text
    const std::string& details() const { return details_; }

private:
    EvaluationError(const std::string& message, std::string details, int)
        : std::runtime_error(message), details_(std::move(details)) {}
    std::string function_, text_, details_;
};

// A file or stream that could not be written in full.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes `content` to `path` through a temporary file beside it (created exclusively, under a name
// no one can plant a link at), renamed into place only when complete: a failure leaves an earlier
// file at `path` as it was. A symbolic link is written through (it stays a link, to the new file);
// a path that is no regular file (a device, /dev/stdout, a FIFO) is written directly; "-" is
// standard output. Throws OutputError.
void write_file_atomically(const std::string& path, const std::string& content);

// A bare number (no unit) in SI base units; spaces around it are allowed.
bool parse_number(const std::string& text, double& value);
// A value of `dimension`, with or without a unit; throws UsageError naming `what`. Where `unit` is
// given it receives the unit as written (its usual spelling), or "" for a bare number.
double parse_value(const std::string& what, const std::string& text, Dimension dimension, const std::string& hint,
                   std::string* unit = nullptr);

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
// A limit of a range as the commands print it, with its unit: exactly in SI units, to 10 digits
// once converted.
std::string limit_text(double value_si, Dimension dimension, const Options& options);
// "T [K]", "p [bar]", "Q": a column heading in the chosen units.
std::string heading(const std::string& symbol, Dimension dimension, const Options& options);

// `text` padded with spaces to `width` columns as a terminal shows them (a UTF-8 character is one
// column), on the left where `right` (right-aligned), else on the right.
std::string pad(const std::string& text, std::size_t width, bool right);
// A text as one CSV cell: quoted where it holds a comma, a quote or a line break.
std::string csv_cell(const std::string& text);
// Rows of text cells written as they come, nothing held back: right-aligned columns under the
// header, each as wide as its heading or as a number of `digits` significant digits, whichever
// is wider (a wider cell pushes the rest of its row along), or CSV. A row may carry a note (why it
// failed, a remark) after its cells; in CSV it is the last column, "note", where `notes`.
class TableWriter {
public:
    TableWriter(const std::vector<std::string>& header, bool csv, int digits, bool notes);
    void row(const std::vector<std::string>& cells, const std::string& note = "");

private:
    void line(const std::vector<std::string>& cells, const std::string& note);
    std::vector<std::size_t> width_;
    bool csv_, notes_;
};

// The edit distance of two spellings (insertions, deletions, substitutions), for a "did you mean".
std::size_t edit_distance(const std::string& a, const std::string& b);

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
// The details an EvaluationError adds for a failed call of `function` on `arguments`; `bare`
// says which arguments were written as bare numbers (a Celsius hint is given only for those).
std::string failure_details(const FunctionInfo& function, const std::vector<double>& arguments,
                            const std::vector<bool>& bare = {});
// The hint for a temperature written as a bare number below 273.15 K that reads as degrees
// Celsius: "" where that reading would not help (a negative number, say).
std::string celsius_hint(double kelvin);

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
