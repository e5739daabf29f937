#include "tools/host_cli.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/function_reference.hpp"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ombrix {

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF, which UTF-8 bytes become where char is signed.
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Up to three catalogue names close to `name`: a few edits away, or containing it.
std::vector<std::string> names_like(const HostSession& session, const std::string& name) {
    const std::string wanted = lower(name);
    std::vector<std::pair<std::size_t, std::string>> scored;
    for (const FunctionInfo& f : session.catalogue()) {
        const std::string candidate = lower(f.name);
        std::size_t distance = edit_distance(wanted, candidate);
        if (wanted.size() >= 3 && candidate.find(wanted) != std::string::npos)
            distance = std::min<std::size_t>(distance, 1);
        // Every letter in order, with some left out ("rho_Tp" for rhomass_Tp).
        std::size_t matched = 0;
        for (char c : candidate) matched += matched < wanted.size() && c == wanted[matched];
        if (wanted.size() >= 4 && matched == wanted.size()) distance = std::min<std::size_t>(distance, 2);
        if (distance <= std::max<std::size_t>(2, wanted.size() / 3)) scored.emplace_back(distance, f.name);
    }
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (std::size_t i = 0; i < scored.size() && i < 3; ++i) names.push_back(scored[i].second);
    return names;
}

// A value between the ends of a grid, rounded to 12 significant digits.
double grid_round(double value) {
    if (!std::isfinite(value) || value == 0) return value;
    char text[64];
    std::snprintf(text, sizeof text, "%.12g", value);
    return std::strtod(text, nullptr);
}

// Empty parts are kept: "1,,2" gives three parts, "1," gives two and an empty text gives one empty
// part. The result therefore has at least one element, and parse_grid can judge a range by the
// number of its parts.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

// Levenshtein distance on a single row: before row[j] is overwritten it still holds the distance
// for one letter less of `a`, and `diagonal` keeps that older value for the next column. "rho"
// against "rhomass" gives 4, one insertion for each missing letter.
std::size_t edit_distance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

bool parse_number(const std::string& text, double& value) {
    // A number of no quantity in particular: any unit is refused.
    std::string error;
    return parse_quantity(text, Dimension::other, value, error);
}

double parse_value(const std::string& what, const std::string& text, Dimension dimension, const std::string& hint,
                   std::string* unit) {
    double value = 0;
    std::string error;
    // This is where a parser's false return becomes an exception; `what` leads the message so that
    // the user sees which option or argument was refused.
    if (!parse_quantity(text, dimension, value, error, unit)) throw UsageError(what + ": " + error, hint);
    return value;
}

std::vector<double> parse_grid(const std::string& option, const std::string& text, Dimension dimension,
                               bool logarithmic) {
    const std::string hint = "a grid is a list A,B,C or a range FROM:TO:N[:lin|:log], for example --" + option +
                             " 300:600:7 or --" + option + " 1e4,1e5,1e6";
    const std::string what = "--" + option;
    // A colon anywhere makes the text a range; without one it is a list, and a single value is a
    // list of one. The `logarithmic` default has no effect on a list.
    if (text.find(':') == std::string::npos) {
        std::vector<double> values;
        for (const std::string& item : split(text, ',')) values.push_back(parse_value(what, item, dimension, hint));
        return values;
    }
    std::vector<std::string> parts = split(text, ':');
    // The suffix overrides the caller's default and is then dropped, leaving three parts. Four
    // parts with another suffix stay four and are refused by the size test below.
    if (parts.size() == 4 && (parts[3] == "log" || parts[3] == "lin")) {
        logarithmic = parts[3] == "log";
        parts.pop_back();
    }
    if (parts.size() != 3) throw UsageError(what + " '" + text + "' is not FROM:TO:N", hint);
    const double from = parse_value(what, parts[0], dimension, hint);
    const double to = parse_value(what, parts[1], dimension, hint);
    double count = 0;
    // The range test comes before the cast to int further down, which would be undefined for a
    // count too large for int. A NaN is refused too, since it differs from its own floor.
    if (!parse_number(parts[2], count) || count < 1 || count > 100000 || count != std::floor(count))
        throw UsageError(what + " '" + text + "' is not FROM:TO:N with 1 <= N <= 100000", hint);
    if (!std::isfinite(from) || !std::isfinite(to))
        throw UsageError(what + " '" + text + "': the ends of a range must be finite numbers", hint);
    if (logarithmic && !(from > 0 && to > 0))
        throw UsageError(what + " '" + text + "': a logarithmic range needs positive ends", hint);
    const int n = static_cast<int>(count);
    // One point is FROM alone, though TO has still been checked. Returning here also keeps n - 1
    // from being zero in the division below.
    if (n == 1) return {from};
    // Each point from the ends and its fraction t of the way, so that no point overflows where the
    // ends are finite: from (1 - t) + to t, or on a logarithmic scale exp of the same of the logs.
    std::vector<double> values;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / (n - 1);
        // The two ends are stored exactly as parsed, without rounding, so a limit typed by the
        // user is hit exactly. Points between them are computed: 300:600:7 has t = 1/6 at i = 1,
        // giving 250 + 100 = 350. FROM may be larger than TO, in which case the points descend.
        if (i == 0) {
            values.push_back(from);
        } else if (i == n - 1) {
            values.push_back(to);
        } else if (logarithmic) {
            values.push_back(grid_round(std::exp(std::log(from) * (1 - t) + std::log(to) * t)));
        } else {
            values.push_back(grid_round(from * (1 - t) + to * t));
        }
    }
    return values;
}

namespace {

[[noreturn]] void cannot_write(const std::string& path, int error) {
    throw OutputError("cannot write " + path + ": " + std::strerror(error));
}

#if !defined(_WIN32)
// Writes `content` to an open stream and closes it; false (errno set) where it does not all go.
bool write_all(std::FILE* file, const std::string& content) {
    // The stream is closed whether or not the write succeeded, so callers must not close it again.
    // fwrite may only fill a buffer, and a full disk can then show up first in fclose, which is
    // why both results count. errno is saved because fclose may overwrite the cause of a failed
    // write.
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    const int saved = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written) errno = saved;
    return written && closed;
}

// The file a path finally names: through every symbolic link on the way (a link to a file not
// there yet names that file), at most 40 deep.
std::string final_target(std::string path) {
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::vector<char> target(4096);
        const ssize_t n = readlink(path.c_str(), target.data(), target.size() - 1);
        if (n < 0) return path;
        const std::string link(target.data(), static_cast<std::size_t>(n));
        const auto slash = path.find_last_of('/');
        path = link[0] == '/' || slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
    }
    return path;
}

// The start of the names of the temporaries of a write to `name` (a file's name in its folder):
// hidden, the name (cut to 100 bytes, so that the whole stays a valid name), and the program's;
// the writer's process number and six random characters follow.
std::string temporary_prefix(const std::string& name) { return "." + name.substr(0, 100) + ".ombrix-host-"; }

// Removes the temporaries a write to `name` in `folder` left behind: those of a process that is no
// longer running (killed while it wrote). A running writer's stay, and so do names of any other
// form.
void remove_stale_temporaries(const std::string& folder, const std::string& name) {
    DIR* directory = opendir(folder.empty() ? "." : folder.c_str());
    if (directory == nullptr) return;
    const std::string prefix = temporary_prefix(name);
    while (const dirent* entry = readdir(directory)) {
        const std::string entry_name = entry->d_name;
        if (entry_name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = entry_name.substr(prefix.size());  // PID-XXXXXX
        const auto dash = rest.find('-');
        if (dash == std::string::npos || dash == 0 || dash > 9 || rest.size() != dash + 7 ||
            rest.find_first_not_of("0123456789") != dash)
            continue;
        const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
        if (pid <= 0 || kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        unlink((folder + entry_name).c_str());
    }
    closedir(directory);
}
#endif

}  // namespace

void write_file_atomically(const std::string& path, const std::string& content) {
    if (path == "-") {
        if (std::fwrite(content.data(), 1, content.size(), stdout) != content.size())
            cannot_write("standard output", errno);
        return;
    }
#if defined(_WIN32)
    // A temporary beside the target, created exclusively under a name of this process and a
    // counter, renamed over the target when complete.
    std::string temporary;
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = path + ".partial-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt);
        handle = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (handle == INVALID_HANDLE_VALUE) throw OutputError("cannot write " + path);
    DWORD written = 0;
    const bool ok = WriteFile(handle, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
                    written == content.size();
    const bool closed = CloseHandle(handle) != 0;
    if (!ok || !closed || MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) == 0) {
        DeleteFileA(temporary.c_str());
        throw OutputError("cannot write " + path);
    }
#else
    // Where the path is not a regular file (a device, /dev/stdout, a FIFO), straight to it.
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr || !write_all(file, content)) cannot_write(path, errno);
        return;
    }
    // Else through a temporary beside the file the path finally names (a symbolic link stays a
    // link to the new file), created exclusively under an unpredictable name with the mode a new
    // file gets (0666 less the umask), and renamed over it only when complete.
    // The temporaries of earlier writes to it that were killed on the way are removed first.
    const std::string target = final_target(path);
    const auto slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string file_name = slash == std::string::npos ? target : target.substr(slash + 1);
    remove_stale_temporaries(folder, file_name);
    const std::string name = folder + temporary_prefix(file_name) + std::to_string(getpid()) + "-XXXXXX";
    std::vector<char> temporary(name.begin(), name.end());
    temporary.push_back('\0');
    const int fd = mkstemp(temporary.data());
    if (fd < 0) cannot_write(path, errno);
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        const int saved = errno;
        close(fd);
        unlink(temporary.data());
        cannot_write(path, saved);
    }
    if (!write_all(file, content)) {
        const int saved = errno;
        unlink(temporary.data());
        cannot_write(path, saved);
    }
    if (std::rename(temporary.data(), target.c_str()) != 0) {
        const int saved = errno;
        unlink(temporary.data());
        throw OutputError("cannot put " + path + " in place: " + std::strerror(saved));
    }
#endif
}

// `digits` must be at least 1. Numbers outside the range from 1e-4 up to 1e15, infinities and NaN
// go through %g, which may use an exponent; the others are printed in plain decimals with trailing
// zeros removed. Negative zero prints as "0".
std::string format_significant(double value, int digits) {
    char buffer[64];
    const double magnitude = std::fabs(value);
    if (value == 0) return "0";
    if (!std::isfinite(value) || magnitude < 1e-4 || magnitude >= 1e15) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        return buffer;
    }
    // The exponent of the value as rounded to `digits` digits (999.99996 to 6 digits is 1000).
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    // Decimals needed after the point: 0.00123456 to 3 digits has exponent -3, so 3 - 1 + 3 = 5
    // places give 0.00123. The lower limit of zero keeps the whole-number part complete: 123456.7
    // to 3 digits prints as 123457.
    const int places = std::max(0, digits - 1 - exponent);
    std::snprintf(buffer, sizeof buffer, "%.*f", places, value);
    std::string text = buffer;
    // Zeros are trimmed only after a decimal point; without this test 1000 would shrink to 1.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

std::string format_number(double value, const Options& options, int default_digits) {
    // The user's --digits wins over the command's default, and only when both are zero is the
    // shortest exact text used.
    const int digits = options.digits > 0 ? options.digits : default_digits;
    return digits > 0 ? format_significant(value, digits) : format_shortest(value);
}

std::string format_quantity(double value_si, Dimension dimension, const Options& options, int default_digits) {
    return format_number(from_si(value_si, dimension, options.units), options, default_digits);
}

// A limit of a range as the commands print it: exactly in SI units, to 10 digits once converted.
std::string limit_text(double value_si, Dimension dimension, const Options& options) {
    const std::string unit = unit_name(dimension, options.units);
    return format_quantity(value_si, dimension, options, options.units == UnitSystem::si ? 0 : 10) +
           (unit.empty() ? "" : " " + unit);
}

std::string heading(const std::string& symbol, Dimension dimension, const Options& options) {
    const std::string unit = unit_name(dimension, options.units);
    return unit.empty() ? symbol : symbol + " [" + unit + "]";
}

std::string pad(const std::string& text, std::size_t width, bool right) {
    // Width is counted in characters, not bytes: "°C" is three bytes but two columns, so padding
    // it to 5 adds three spaces.
    std::size_t columns = 0;
    for (unsigned char c : text) columns += (c & 0xC0) != 0x80;  // continuation bytes take no column
    // Text that is too wide is returned whole, never cut. The test also keeps the unsigned
    // subtraction below from wrapping round.
    if (columns >= width) return text;
    const std::string fill(width - columns, ' ');
    return right ? fill + text : text + fill;
}

std::string csv_cell(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        // A quote inside a quoted cell is doubled, so a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

namespace {

// Counts columns by the same rule as pad, so the widths taken from the headings agree with the
// padding of the rows.
std::size_t columns_of(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

TableWriter::TableWriter(const std::vector<std::string>& header, bool csv, int digits, bool notes)
    : csv_(csv), notes_(notes) {
    // A number of d significant digits takes at most d + 5 columns as tables print them (sign,
    // point, up to three zeros after it), an exponent aside.
    for (const std::string& h : header) width_.push_back(std::max<std::size_t>(columns_of(h), digits + 5));
    // The header goes through the same path as the rows, so the widths must be complete before
    // this call. In CSV with notes its extra last cell is the heading "note".
    line(header, notes && csv ? "note" : "");
}

void TableWriter::row(const std::vector<std::string>& cells, const std::string& note) { line(cells, note); }

// A row of an aligned table must have no more cells than the header, because width_ holds one
// entry per heading and is indexed unchecked.
void TableWriter::line(const std::vector<std::string>& cells, const std::string& note) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i)
        text += csv_ ? (i ? "," : "") + csv_cell(cells[i]) : (i ? "  " : "") + pad(cells[i], width_[i], true);
    // With notes the CSV column is written even when the note is empty, so that rows with and
    // without a note have the same number of fields. CSV without notes drops the text, while an
    // aligned table shows a note whatever notes_ says.
    if (csv_ && notes_) text += "," + csv_cell(note);
    if (!csv_ && !note.empty()) text += "  " + note;
    std::printf("%s\n", text.c_str());
}

const FunctionInfo& find_function(const HostSession& session, const std::string& name) {
    if (const FunctionInfo* f = session.find(name)) return *f;
    const FunctionInfo* match = nullptr;
    for (const FunctionInfo& f : session.catalogue())
        if (lower(f.name) == lower(name)) match = &f;
    if (match != nullptr) return *match;
    if (!name.empty() && name.size() <= 3 && name.find_first_not_of("0123456789") == std::string::npos) {
        const int number = std::atoi(name.c_str());
        for (const FunctionInfo& f : session.catalogue())
            if (f.number == number) return f;
    }
    const std::vector<std::string> like = names_like(session, name);
    std::string hint = "try: ombrix-host list";
    if (!like.empty()) {
        hint = "did you mean ";
        for (std::size_t i = 0; i < like.size(); ++i)
            hint += (i == 0 ? "" : i + 1 == like.size() ? " or " : ", ") + like[i];
        hint += "? (ombrix-host list shows them all)";
    }
    throw UsageError("no function called '" + name + "' in the catalogue", hint);
}

// Collects the text between each opening brace and the next closing one: "{T}, {p}" gives T and p.
// The order matters, as failure_details pairs the symbols with the arguments by position.
std::vector<std::string> argument_symbols(const FunctionInfo& function) {
    std::vector<std::string> symbols;
    const std::string& text = function.argument_text;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1))
        symbols.push_back(text.substr(open + 1, text.find('}', open) - open - 1));
    return symbols;
}

std::string celsius_hint(double T) {
    // Read as degrees Celsius, a bare number from 0 to 250 is a temperature of the range (a tiny
    // one is no slip of the unit, nor one just below 273.15 K, which may well mean kelvins).
    if (!(T == 0 || (T >= 0.01 && T < 250))) return "";
    const std::string text = format_significant(T, 7);
    return "  T = " + text + " K is below 0 °C: if you meant " + text + " °C, write " + text + "C\n";
}

std::string failure_details(const FunctionInfo& function, const std::vector<double>& arguments,
                            const std::vector<bool>& bare) {
    std::string details;
    const FunctionReference reference = describe(function);
    if (!reference.range.empty()) details += "  valid range of " + function.name + ": " + reference.range + "\n";
    const std::vector<std::string> symbols = argument_symbols(function);
    // The shortest of the three lists ends the loop. With `bare` left at its empty default, as
    // evaluate calls it, no Celsius hint is added and only the valid range can appear.
    for (std::size_t i = 0; i < symbols.size() && i < arguments.size() && i < bare.size(); ++i)
        if (symbols[i] == "T" && bare[i]) details += celsius_hint(arguments[i]);
    return details;
}

// NaN stands for a failed evaluation only; a name that is not in the catalogue still throws
// UsageError from find_function.
double evaluate_or_nan(const HostSession& session, const std::string& name, const std::vector<double>& arguments) {
    const Evaluation e = session.evaluate(find_function(session, name), arguments);
    return e.ok ? e.value : std::nan("");
}

double evaluate(const HostSession& session, const std::string& name, const std::vector<double>& arguments) {
    const FunctionInfo& function = find_function(session, name);
    const Evaluation result = session.evaluate(function, arguments);
    // The error carries the catalogue's spelling of the name, which may differ from what was
    // typed, since the lookup also accepts other case and numbers.
    if (!result.ok) throw EvaluationError(function.name, result.error, failure_details(function, arguments));
    return result.value;
}

Arguments::Arguments(const std::vector<std::string>& args) {
    bool literal = false;
    for (const std::string& arg : args) {
        if (literal) {
            tokens_.push_back({arg, true});
        } else if (arg == "--") {
            literal = true;
        } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0 && arg.find('=') != std::string::npos) {
            const auto equals = arg.find('=');
            tokens_.push_back({arg.substr(0, equals), false});
            tokens_.push_back({arg.substr(equals + 1), true});  // a value, even if it starts with --
        } else {
            tokens_.push_back({arg, false});
        }
    }
}

// A single dash does not make an option, apart from -h, so a negative number such as -5 counts as
// a positional argument.
bool Arguments::is_option(const Token& token) const {
    return !token.literal && ((token.text.size() > 2 && token.text.compare(0, 2, "--") == 0) || token.text == "-h");
}

bool Arguments::help() const {
    return std::any_of(tokens_.begin(), tokens_.end(),
                       [](const Token& t) { return !t.literal && (t.text == "--help" || t.text == "-h"); });
}

bool Arguments::flag(const std::string& name) {
    const std::string option = "--" + name;
    const auto end =
        std::remove_if(tokens_.begin(), tokens_.end(), [&](const Token& t) { return !t.literal && t.text == option; });
    const bool found = end != tokens_.end();
    tokens_.erase(end, tokens_.end());
    return found;
}

std::vector<std::string> Arguments::values(const std::string& name, const std::string& hint) {
    const std::string option = "--" + name;
    std::vector<std::string> found;
    for (std::size_t i = 0; i < tokens_.size();) {
        if (tokens_[i].literal || tokens_[i].text != option) {
            ++i;
            continue;
        }
        if (i + 1 == tokens_.size() || tokens_[i + 1].text.empty()) throw UsageError(option + " needs a value", hint);
        found.push_back(tokens_[i + 1].text);
        tokens_.erase(tokens_.begin() + static_cast<std::ptrdiff_t>(i),
                      tokens_.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    }
    return found;
}

std::string Arguments::value(const std::string& name, const std::string& hint) {
    // Every occurrence is removed although the last one wins, so that a repeated option is not
    // reported as unknown by expect_empty.
    const std::vector<std::string> found = values(name, hint);
    return found.empty() ? "" : found.back();
}

bool Arguments::has_positional() const {
    return std::any_of(tokens_.begin(), tokens_.end(), [this](const Token& t) { return !is_option(t); });
}

// The value of an option not yet taken looks like a positional: with "--T 300 name" still in place
// this would return 300. Valued options must therefore be taken first.
std::string Arguments::take_positional() {
    for (auto it = tokens_.begin(); it != tokens_.end(); ++it)
        if (!is_option(*it)) {
            // The text is copied out before the erase, which destroys the token it came from.
            std::string text = it->text;
            tokens_.erase(it);
            return text;
        }
    return "";
}

// Options that no one has taken are skipped and stay in tokens_, where expect_empty will find
// them.
std::vector<std::string> Arguments::take_positionals() {
    std::vector<std::string> taken;
    while (has_positional()) taken.push_back(take_positional());
    return taken;
}

void Arguments::expect_empty(const std::string& hint) const {
    if (!tokens_.empty()) {
        const Token& t = tokens_.front();
        throw UsageError((is_option(t) ? "unknown option '" : "unexpected argument '") + t.text + "'", hint);
    }
}

}  // namespace ombrix
