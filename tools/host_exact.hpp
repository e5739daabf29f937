// The exact states of the stand-in host: the plug-in's state calls, the pairs they take and what a
// state says beside its numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/host_session.hpp"
#include "tools/host_state.hpp"
#include "tools/host_water.hpp"

namespace ombrix {

// x, or NaN where it is not finite (a property the state does not have).
double finite_or_nan(double x);
// The properties of a state call's state.
Properties from_state(const if97_state& st);
// The state call's result, or its failure as the plug-in's text (which the messages blame a given
// value by).
const if97_state& checked(const StateCall& call, const char* function);
// The exact saturated liquid or vapour at a temperature or a pressure.
if97_state exact_saturated(const HostSession& session, double value, bool by_temperature, bool liquid);
// The exact states of a batch of state calls, as checked() and from_state() give each.
std::vector<PointState> exact_states(const std::vector<StateCall>& calls, const char* function);

// The pairs of the state calls by the symbols given (in either order).
struct PairCode {
    std::int32_t pair = 0;  // 0: none
    bool swapped = false;   // given in the other order than the pair's name
};
PairCode pair_code(const std::string& a, const std::string& b);
// The pairs the state calls take, as text.
std::string pair_list();

// The exact state of the given values a and b (T and p among them, or null).
SteamState compute_exact(const HostSession& session, const Options& options, const Water& w, SteamState state,
                         const Given& a, const Given& b, const Given* T, const Given* p);

}  // namespace ombrix
