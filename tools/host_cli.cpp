#include "tools/host_cli.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace ombrix {

bool parse_number(const std::string& raw, double& value) {
    // Spaces around the number are taken alike on both sides.
    const auto first = raw.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const std::string text = raw.substr(first, raw.find_last_not_of(" \t") - first + 1);
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return false;
    // A number too small for a normal double (4.9e-324, say) is still that number; one too large
    // for any double is not.
    return !(errno == ERANGE && std::fabs(value) == HUGE_VAL);
}

Range parse_range(const std::string& option, const std::string& text) {
    const std::string hint = "a range is FROM:TO:N, for example --" + option + " 300:600:7";
    const auto first = text.find(':');
    const auto second = first == std::string::npos ? std::string::npos : text.find(':', first + 1);
    if (second == std::string::npos) throw UsageError("--" + option + " '" + text + "' is not FROM:TO:N", hint);
    Range range;
    double count = 0;
    if (!parse_number(text.substr(0, first), range.from) ||
        !parse_number(text.substr(first + 1, second - first - 1), range.to) ||
        !parse_number(text.substr(second + 1), count) || count < 1 || count > 100000 || count != std::floor(count))
        throw UsageError("--" + option + " '" + text + "' is not FROM:TO:N with 1 <= N <= 100000", hint);
    range.count = static_cast<int>(count);
    return range;
}

std::vector<double> range_values(const Range& range, bool logarithmic) {
    std::vector<double> values;
    if (range.count == 1) return {range.from};
    for (int i = 0; i < range.count; ++i) {
        const double t = static_cast<double>(i) / (range.count - 1);
        if (i == range.count - 1)
            values.push_back(range.to);
        else if (logarithmic)
            values.push_back(range.from * std::pow(range.to / range.from, t));
        else
            values.push_back(range.from + (range.to - range.from) * t);
    }
    return values;
}

void write_file_atomically(const std::string& path, const std::string& content) {
#if defined(_WIN32)
    const std::string temporary = path + ".partial-" + std::to_string(GetCurrentProcessId());
#else
    const std::string temporary = path + ".partial-" + std::to_string(getpid());
#endif
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) throw OutputError("cannot write " + path + ": " + std::strerror(errno));
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    const int saved = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::remove(temporary.c_str());
        throw OutputError("cannot write " + path + ": " + std::strerror(written ? errno : saved));
    }
#if defined(_WIN32)
    const bool renamed = MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
#else
    const bool renamed = std::rename(temporary.c_str(), path.c_str()) == 0;
#endif
    if (!renamed) {
        std::remove(temporary.c_str());
        throw OutputError("cannot put " + path + " in place");
    }
}

std::string format_number(double value, const Options& options) {
    return options.digits > 0 ? format_digits(value, options.digits) : format_shortest(value);
}

double evaluate(const HostSession& session, const std::string& name, const std::vector<double>& arguments) {
    const FunctionInfo* function = session.find(name);
    if (function == nullptr) throw UsageError("the plug-in has no function called '" + name + "'", "try: ombrix-host list");
    const Evaluation result = session.evaluate(*function, arguments);
    if (!result.ok) throw EvaluationError(name, result.error);
    return result.value;
}

bool Arguments::help() const {
    return std::any_of(args_.begin(), args_.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
}

bool Arguments::flag(const std::string& name) {
    const auto it = std::find(args_.begin(), args_.end(), "--" + name);
    if (it == args_.end()) return false;
    args_.erase(it);
    return true;
}

std::string Arguments::value(const std::string& name, const std::string& hint) {
    const auto it = std::find(args_.begin(), args_.end(), "--" + name);
    if (it == args_.end()) return "";
    if (it + 1 == args_.end() || (it + 1)->empty()) throw UsageError("--" + name + " needs a value", hint);
    std::string result = *(it + 1);
    args_.erase(it, it + 2);
    return result;
}

void Arguments::expect_empty(const std::string& hint) const {
    if (!args_.empty()) throw UsageError("unexpected argument '" + args_.front() + "'", hint);
}

}  // namespace ombrix
