/*
 * Loads a plug-in library, takes it through its start-up sequence and then answers property and
 * state requests through its function table. start() has to succeed first; the destructor undoes
 * what it set up. Outside Windows the whole sequence can be tried in a child process beforehand.
 * Scalar functions go through evaluate, complete states through calls that pass the session's
 * formulation_ along. Arrays use the plug-in's batch entry points where it has them and go point
 * by point otherwise. A refused calculation comes back as a result with ok false and an error
 * text.
 */
#include "tools/host_session.hpp"

#include <charconv>
#include <cstdio>
#include <cstring>

#if !defined(_WIN32)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace ombrix {

namespace {

constexpr std::int32_t expected_interface_version = 51051;
constexpr std::int32_t expected_function_set_version = 1;

}  // namespace

// The shutdown has to precede the close, because its function pointer leads into the loaded
// library. It runs only if simulation_setup succeeded, while close runs after a failed start too.
HostSession::~HostSession() {
    if (simulating_) api_.simulation_shutdown(nullptr);
    library_.close();
}

namespace {

#if !defined(_WIN32)
// How long the test process may take to load the plug-in, start a session, evaluate and unload.
constexpr int probe_seconds = 30;

// Runs the start-up sequence (and one evaluation) in a child process first, so that nothing the
// system's loader or the plug-in does to a damaged file reaches this process: the child says
// "ok", or why a whole file failed to load ("E" and the text), over a pipe. True where the
// child said "ok"; false with `error` where it gave a reason (the reason), or where it ended
// without one: the loader stopped it (ld.so's "Inconsistency detected", an abort), a signal, or
// no answer in time. What the child wrote to its standard error is kept for the message.
bool survives_start(const std::string& path, std::string& error) {
    int verdict[2], messages[2];
    if (pipe(verdict) != 0) return true;  // no pipe to spare: the checks of the loader still apply
    if (pipe(messages) != 0) {
        close(verdict[0]);
        close(verdict[1]);
        return true;
    }
    // Text still buffered here would be copied into the child by fork and could be written a
    // second time.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child < 0) {
        for (int fd : {verdict[0], verdict[1], messages[0], messages[1]}) close(fd);
        return true;
    }
    if (child == 0) {
        close(verdict[0]);
        close(messages[0]);
        dup2(messages[1], STDERR_FILENO);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, STDOUT_FILENO);
        // The whole life of a session: load, start, evaluate, shut down and unload.
        std::string answer = "ok";
        {
            // isolated is false, or the child would fork a probe of its own, and so on without
            // end. The braces destroy the probe before the answer is written, so a crash during
            // shutdown or unloading also shows as a missing "ok".
            HostSession probe;
            if (!probe.start(path, false)) {
                answer = "E" + probe.error();
            } else if (!probe.catalogue().empty()) {
                // The result is ignored: a refused calculation still counts as a good start, and
                // what matters here is a crash or a hang.
                probe.evaluate(probe.catalogue().front(), {300.0, 1e5});
            }
        }
        const char* at = answer.data();
        for (std::size_t left = answer.size(); left > 0;) {
            const ssize_t n = write(verdict[1], at, left);
            if (n <= 0) break;
            at += n;
            left -= static_cast<std::size_t>(n);
        }
        // _exit skips the exit handlers, static destructors and stdio buffers the child inherited
        // from the host.
        _exit(0);
    }
    // While the parent held a write end itself, read would never report the end of the pipe.
    close(verdict[1]);
    close(messages[1]);
    // Both pipes read to their ends (a child that writes much to its standard error is never
    // blocked on it), within the time the probe has.
    std::string said, stderr_text;
    pollfd fds[2] = {{verdict[0], POLLIN, 0}, {messages[0], POLLIN, 0}};
    std::string* into[2] = {&said, &stderr_text};
    int open_pipes = 2;
    bool timed_out = false;
    // waited_ms grows by 100 in each round without an event, so the 30 s are used up after 300
    // such rounds. The loop ends sooner once both pipes have closed.
    for (int waited_ms = 0; open_pipes > 0;) {
        const int ready = poll(fds, 2, 100);
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) {
            waited_ms += 100;
            if (waited_ms >= probe_seconds * 1000) {
                timed_out = true;
                kill(child, SIGKILL);
                break;
            }
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char chunk[4096];
            const ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
            if (n > 0) {
                // Past 64 KiB the text is still read but thrown away. The size is tested before
                // the append, so a string holds at most 65535 + 4096 bytes.
                if (into[i]->size() < 65536) into[i]->append(chunk, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_pipes;
            }
        }
    }
    for (const pollfd& f : fds)
        if (f.fd >= 0) close(f.fd);
    int status = 0;
    // Collects the child whether it was killed or not, so that no zombie remains; a wait
    // interrupted by a signal is repeated.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!timed_out && WIFEXITED(status) && WEXITSTATUS(status) == 0 && said == "ok") return true;
    // The leading E marks a refusal that start() itself worded, passed on without that letter.
    // Other endings count as a failed load and get the text built below.
    if (!timed_out && WIFEXITED(status) && WEXITSTATUS(status) == 0 && !said.empty() && said[0] == 'E') {
        error = said.substr(1);
        return false;
    }
    // The first line the loader or the plug-in printed, if any, says how it stopped.
    std::string how;
    if (timed_out) {
        how = "no answer within " + std::to_string(probe_seconds) + " s";
    } else if (WIFSIGNALED(status)) {
        const int signal_number = WTERMSIG(status);
        const char* name = strsignal(signal_number);
        how = "ended by signal " + std::to_string(signal_number) +
              (name ? std::string(" (") + name + ")" : std::string());
    } else {
        how = "ended with exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    const std::string first_line = stderr_text.substr(0, stderr_text.find('\n'));
    error = "the plug-in file " + path + " is damaged: loading it in a test process failed (" + how + ")" +
            (first_line.empty() ? std::string() : ": " + first_line.substr(0, 300));
    return false;
}
#endif

}  // namespace

bool HostSession::start(const std::string& path, bool isolated) {
#if !defined(_WIN32)
    if (isolated && !survives_start(path, error_)) return false;
#else
    (void)isolated;
#endif
    if (!library_.open(path) || !library_.resolve(api_)) {
        error_ = library_.error();
        return false;
    }
    // The versions are checked before anything is handed to the plug-in, since the later calls
    // rely on both sides agreeing on the interface.
    if (api_.version_info() != expected_interface_version) {
        error_ = "the plug-in implements interface version " + std::to_string(api_.version_info()) + ", not " +
                 std::to_string(expected_interface_version);
        return false;
    }
    if (api_.funcversion_info() != expected_function_set_version) {
        error_ = "the plug-in's function set has version " + std::to_string(api_.funcversion_info());
        return false;
    }
    // Both markers have to be in the record before set_gv sees it. record_ is a member, so its
    // memory stays valid after this call returns.
    std::memcpy(record_.data(), &host_record_head_marker, sizeof host_record_head_marker);
    std::memcpy(record_.data() + host_record_tail_offset, &host_record_tail_marker, sizeof host_record_tail_marker);
    if (api_.set_gv(record_.data()) != 1) {
        error_ = "the plug-in rejected the host's shared record";
        return false;
    }
    if (api_.simulation_setup(nullptr) != 1) {
        error_ = "simulation_setup failed";
        return false;
    }
    simulating_ = true;
    // No total is asked for: indices run from 0 until one is not answered with 1. Later calls use
    // the returned function number, not this index.
    for (std::int32_t index = 0;; ++index) {
        const char* name = nullptr;
        const char* text = nullptr;
        std::int32_t count = 0, extra_a = 0, number = 0, zero = 0, extra_c = 0, extra_b = 0, extra_d = 0, extra_e = 0;
        if (api_.user_definition(index, &name, &text, &count, &extra_a, &number, &zero, &extra_c, &extra_b, &extra_d,
                                 &extra_e) != 1)
            break;
        catalogue_.push_back({name, text, count, number});
    }
    return true;
}

// Returns the first entry with exactly this name, or null. The pointer leads into catalogue_, so
// it must not be used after the session is gone.
const FunctionInfo* HostSession::find(const std::string& name) const {
    for (const FunctionInfo& function : catalogue_)
        if (function.name == name) return &function;
    return nullptr;
}

Evaluation HostSession::evaluate(const FunctionInfo& function, const std::vector<double>& arguments) const {
    // val carries the arguments in and the result out, in val[0]. A missing argument stays 0, and
    // those after the second are ignored.
    double val[2] = {0.0, 0.0};
    for (std::size_t i = 0; i < arguments.size() && i < 2; ++i) val[i] = arguments[i];
    Evaluation result;
    if (api_.ombrix_external(val, nullptr, function.number) == 1) {
        result.ok = true;
        result.value = val[0];
    } else {
        result.error = api_.ombrix_last_error();
        if (result.error.empty()) result.error = "function number " + std::to_string(function.number) + " was refused";
    }
    return result;
}

std::vector<Evaluation> HostSession::evaluate_all(const FunctionInfo& function, const std::vector<double>& first,
                                                  const std::vector<double>& second) const {
    const std::size_t n = first.size();
    std::vector<Evaluation> out(n);
    // Both entry points are needed, as the batch reports failures by code and the text comes from
    // the second one. The fallback gives the same kind of results one call at a time.
    if (api_.if97_evaluate == nullptr || api_.if97_error_text == nullptr) {
        for (std::size_t i = 0; i < n; ++i) out[i] = evaluate(function, {first[i], second.empty() ? 0.0 : second[i]});
        return out;
    }
    std::vector<double> values(n);
    std::vector<std::int32_t> status(n);
    // An empty second means there is no second argument: null with a stride of 0. Otherwise it
    // needs at least n values.
    const double* b = second.empty() ? nullptr : second.data();
    const std::int32_t code = api_.if97_evaluate(function.number, static_cast<std::int64_t>(n), first.data(),
                                                 sizeof(double), b, b ? sizeof(double) : 0, values.data(),
                                                 sizeof(double), status.data(), sizeof(std::int32_t), 1);
    for (std::size_t i = 0; i < n; ++i) {
        // A nonzero code is a failure of the whole call and goes to each point; status is read
        // only when code is 0.
        if (code != 0) {
            out[i].error = api_.if97_error_text(code);
        } else if (status[i] == 0) {
            out[i].ok = true;
            out[i].value = values[i];
        } else {
            out[i].error = api_.if97_error_text(status[i]);
        }
    }
    return out;
}

namespace {

// Runs one state call: call fills the struct it is given and returns a status, 0 for success. The
// size field is set beforehand, and a failure status is turned into text.
template <typename Call>
StateCall state_call(const PluginApi& api, Call call) {
    StateCall result;
    result.state.size = sizeof result.state;
    const std::int32_t status = call(&result.state);
    result.ok = status == 0;
    if (!result.ok) result.error = api.if97_error_text(status);
    return result;
}

}  // namespace

StateCall HostSession::state_pair(std::int32_t pair, double a, double b, std::int32_t side, std::int32_t root,
                                  bool metastable) const {
    if97_options options{};
    options.size = sizeof options;
    options.side = side;
    options.root = root;
    options.metastable = metastable ? 1 : 0;
    options.formulation = formulation_;
    return state_call(api_, [&](if97_state* s) { return api_.if97_state_pair(pair, a, b, &options, s); });
}

// Asks for the number alone, with no array and a capacity of 0. A failed call also gives 0, so the
// result does not tell the two cases apart.
int HostSession::state_count(std::int32_t pair, double a, double b, std::int32_t side) const {
    if97_options options{};
    options.size = sizeof options;
    options.side = side;
    options.formulation = formulation_;
    std::int32_t count = 0;
    return api_.if97_state_pair_all(pair, a, b, &options, nullptr, 0, &count) == 0 ? count : 0;
}

StateCall HostSession::saturated_p(double p, std::int32_t side) const {
    if97_options options{};
    options.size = sizeof options;
    options.formulation = formulation_;
    return state_call(api_, [&](if97_state* s) { return api_.if97_saturated_p(p, side, &options, s); });
}

StateCall HostSession::saturated_T(double T, std::int32_t side) const {
    if97_options options{};
    options.size = sizeof options;
    options.formulation = formulation_;
    return state_call(api_, [&](if97_state* s) { return api_.if97_saturated_T(T, side, &options, s); });
}

namespace {

// The results of a batch of state calls: batch(states, status) fills n structs and statuses, or
// fails as a whole (every point then carries that failure).
template <typename Batch>
std::vector<StateCall> state_calls(const PluginApi& api, std::size_t n, Batch batch) {
    std::vector<StateCall> out(n);
    // Has to come before states[0] is touched, which does not exist for an empty batch.
    if (n == 0) return out;
    std::vector<if97_state> states(n);
    std::vector<std::int32_t> status(n);
    // Only the first struct carries its size; the callers pass the same sizeof(if97_state) as the
    // stride between structs.
    states[0].size = sizeof(if97_state);
    const std::int32_t code = batch(states.data(), status.data());
    for (std::size_t i = 0; i < n; ++i) {
        // With code 0 and statuses 0, 7, 0 the first and third points are ok and the second gets
        // the text for 7.
        const std::int32_t s = code != 0 ? code : status[i];
        out[i].ok = s == 0;
        if (out[i].ok)
            out[i].state = states[i];
        else
            out[i].error = api.if97_error_text(s);
    }
    return out;
}

}  // namespace

std::vector<StateCall> HostSession::state_pairs(std::int32_t pair, const std::vector<double>& first,
                                                const std::vector<double>& second) const {
    const std::size_t n = first.size();
    if (api_.if97_state_pair_batch == nullptr) {
        std::vector<StateCall> out;
        for (std::size_t i = 0; i < n; ++i) out.push_back(state_pair(pair, first[i], second[i]));
        return out;
    }
    if97_options options{};
    options.size = sizeof options;
    options.formulation = formulation_;
    return state_calls(api_, n, [&](if97_state* states, std::int32_t* status) {
        return api_.if97_state_pair_batch(pair, static_cast<std::int64_t>(n), first.data(), sizeof(double),
                                          second.data(), sizeof(double), &options, states, sizeof(if97_state), status,
                                          sizeof(std::int32_t), 1);
    });
}

std::vector<StateCall> HostSession::saturated_all(bool by_temperature, const std::vector<double>& values,
                                                  std::int32_t side) const {
    const std::size_t n = values.size();
    // One pointer serves both batch functions, so the null test covers just the one needed. They
    // take side before the values, the single calls after the value.
    const auto batch = by_temperature ? api_.if97_saturated_T_batch : api_.if97_saturated_p_batch;
    if (batch == nullptr) {
        std::vector<StateCall> out;
        for (double x : values) out.push_back(by_temperature ? saturated_T(x, side) : saturated_p(x, side));
        return out;
    }
    if97_options options{};
    options.size = sizeof options;
    options.formulation = formulation_;
    return state_calls(api_, n, [&](if97_state* states, std::int32_t* status) {
        return batch(side, static_cast<std::int64_t>(n), values.data(), sizeof(double), &options, states,
                     sizeof(if97_state), status, sizeof(std::int32_t), 1);
    });
}

std::string format_shortest(double value) {
    // Without an exponent where that reads more easily (100000, not 1e+05).
    char buffer[400];
    const double magnitude = value < 0 ? -value : value;
    // From 1e-5 up to below 1e17 in magnitude the number is written out, so 1e16 gives all its
    // digits while 1e17 becomes 1e+17. Zero fails the test, but the general form writes it as 0
    // too.
    const bool fixed = magnitude >= 1e-5 && magnitude < 1e17;
    const auto end = fixed ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                           : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
}

std::string format_digits(double value, int digits) {
    char buffer[64];
    // Rounds to the given number of significant digits: 1234.5678 gives 1.23e+03 with 3 and
    // 1234.57 with 6. Unlike format_shortest, the text need not read back as the same value.
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return buffer;
}

}  // namespace ombrix
