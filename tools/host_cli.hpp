// Shared pieces of the stand-in host's commands: options, ranges, number output, and the two
// kinds of failure a command reports (a usage error, exit 2; an evaluation error, exit 1).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/host_session.hpp"

namespace ombrix {

constexpr int exit_ok = 0;
constexpr int exit_failure = 1;
constexpr int exit_usage = 2;

// Options every command takes.
struct Options {
    int digits = 0;  // significant digits of printed numbers; 0: the shortest exact text
};

// A wrong command line: the message and a one-line hint.
class UsageError : public std::runtime_error {
public:
    UsageError(const std::string& message, std::string hint) : std::runtime_error(message), hint_(std::move(hint)) {}
    const std::string& hint() const { return hint_; }

private:
    std::string hint_;
};

// A function of the plug-in that failed: its name and the plug-in's text.
class EvaluationError : public std::runtime_error {
public:
    EvaluationError(const std::string& function, const std::string& text)
        : std::runtime_error(function + ": " + text) {}
};

// A file or stream that could not be written in full.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes `content` to `path` through a temporary file in the same folder, renamed into place only
// when complete: a failure leaves an earlier file at `path` as it was. Throws OutputError.
void write_file_atomically(const std::string& path, const std::string& content);

// FROM:TO:N, N >= 1 points from FROM to TO inclusive.
struct Range {
    double from = 0;
    double to = 0;
    int count = 0;
};

bool parse_number(const std::string& text, double& value);
// Parses FROM:TO:N; throws UsageError naming `option` if it is malformed.
Range parse_range(const std::string& option, const std::string& text);
// The N values of a range, linearly spaced, or logarithmically (FROM and TO must be positive).
std::vector<double> range_values(const Range& range, bool logarithmic);

// A number as the output of every command prints it.
std::string format_number(double value, const Options& options);

// Evaluates catalogue function `name` and returns its value; throws EvaluationError on failure
// and UsageError if the plug-in has no such function.
double evaluate(const HostSession& session, const std::string& name, const std::vector<double>& arguments);

// Arguments of a command after its name; `take` removes a flag with its value.
class Arguments {
public:
    explicit Arguments(std::vector<std::string> args) : args_(std::move(args)) {}
    bool help() const;
    // Removes `--flag` and returns true if it was given.
    bool flag(const std::string& name);
    // Removes `--name VALUE` and returns VALUE, or "" if absent; throws UsageError without VALUE.
    std::string value(const std::string& name, const std::string& hint);
    // Throws UsageError if anything is left that the command did not take.
    void expect_empty(const std::string& hint) const;
    std::vector<std::string>& rest() { return args_; }

private:
    std::vector<std::string> args_;
};

}  // namespace ombrix
