// One session of the stand-in host with the plug-in: load it, check its interface versions, hand
// over the shared record, start the simulation, read the catalogue; evaluate functions; then shut
// the simulation down and unload.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "interface/host_record.hpp"
#include "tools/plugin_loader.hpp"

namespace ombrix {

struct FunctionInfo {
    std::string name;
    std::string argument_text;
    int argument_count = 0;
    int number = 0;
};

struct Evaluation {
    bool ok = false;
    double value = 0.0;
    std::string error;  // the plug-in's text when !ok
};

// A state through the plug-in's state calls: the filled struct, or the failure's text.
struct StateCall {
    bool ok = false;
    if97_state state{};
    std::string error;
};

class HostSession {
public:
    HostSession() = default;
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;
    ~HostSession();

    // Runs the host's start-up sequence against the plug-in at `path`; false and error() on failure.
    // With `isolated` (POSIX), the sequence runs first in a child process: a damaged file that
    // crashes the system's loader, or the plug-in during start-up, ends that child, and the file is
    // refused with a message instead of taking this process down.
    bool start(const std::string& path, bool isolated = false);
    const std::string& error() const { return error_; }

    const std::vector<FunctionInfo>& catalogue() const { return catalogue_; }
    // The versions the plug-in reports (after start()).
    int interface_version() const { return api_.version_info(); }
    int function_set_version() const { return api_.funcversion_info(); }
    // The catalogue row called `name`, or null.
    const FunctionInfo* find(const std::string& name) const;

    // Evaluates `function` on `arguments` (as many as its argument count) through ombrix_external.
    Evaluation evaluate(const FunctionInfo& function, const std::vector<double>& arguments) const;
    // Evaluates `function` at the points (first[i], second[i]) (second unused, or empty, for a
    // function of one argument), through the batch call where the plug-in has it, else point by
    // point; the same values and texts as evaluate().
    std::vector<Evaluation> evaluate_all(const FunctionInfo& function, const std::vector<double>& first,
                                         const std::vector<double>& second) const;

    // The exact states of the plug-in's state calls (if97_state_pair, if97_saturated_p,
    // if97_saturated_T); has_states() is false for an older build without them.
    bool has_states() const {
        return api_.if97_state_pair && api_.if97_state_pair_all && api_.if97_saturated_p && api_.if97_saturated_T &&
               api_.if97_error_text;
    }
    StateCall state_pair(std::int32_t pair, double a, double b, std::int32_t side = IF97_SIDE_NONE,
                         std::int32_t root = IF97_ROOT_FIRST, bool metastable = false) const;
    // How many states the pair has (on `side`), 0 where the call fails.
    int state_count(std::int32_t pair, double a, double b, std::int32_t side) const;
    StateCall saturated_p(double p, std::int32_t side) const;
    StateCall saturated_T(double T, std::int32_t side) const;
    // The same at many points, through the batch calls where the plug-in has them (else point by
    // point): element i the single call's result at (first[i], second[i]), or at value[i].
    std::vector<StateCall> state_pairs(std::int32_t pair, const std::vector<double>& first,
                                       const std::vector<double>& second) const;
    std::vector<StateCall> saturated_all(bool by_temperature, const std::vector<double>& values,
                                         std::int32_t side) const;
    // The formulation every state call of the session takes (if97_options.formulation: 0 IF97,
    // 1 IAPWS-95).
    // (A command that compares the two switches it between its calls: hence const.)
    void set_formulation(std::int32_t formulation) const { formulation_ = formulation; }
    std::int32_t formulation() const { return formulation_; }

private:
    PluginLibrary library_;
    PluginApi api_;
    bool simulating_ = false;
    mutable std::int32_t formulation_ = 0;
    alignas(8) std::array<unsigned char, host_record_size> record_{};
    std::vector<FunctionInfo> catalogue_;
    std::string error_;
};

// The shortest text that reads back as the same double.
std::string format_shortest(double value);
// `value` with `digits` significant digits.
std::string format_digits(double value, int digits);

}  // namespace ombrix
