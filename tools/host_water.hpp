// The pieces of a state of the stand-in host that both of its paths fill, the replay of the
// catalogue (host_replay.cpp) and the exact states (host_exact.cpp): the constants of water the
// plug-in gives, an empty state, the saturated states and the notes near the critical point.
#pragma once

#include <limits>
#include <string>

#include "tools/host_session.hpp"
#include "tools/host_state.hpp"

namespace ombrix {

inline constexpr double no_value = std::numeric_limits<double>::quiet_NaN();
inline constexpr double eps = std::numeric_limits<double>::epsilon();
// The Region 5 limits of IF97: 1073.15 K < T <= 2273.15 K at p <= 50 MPa.
inline constexpr double T_region5_maximum = 2273.15;
inline constexpr double p_region5_maximum = 50e6;

// The constants the host needs, from the plug-in itself.
struct Water {
    double T_critical, p_critical, T_minimum, T_maximum, p_minimum, p_maximum, p_triple;
};
Water water(const HostSession& session);

// Properties with every value NaN, and a state with no phase filled.
Properties empty_properties();
SteamState blank_state();
// The transport quantities that follow from the others: nu and a.
void complete(Properties& r);

// The name of a single phase at (T, p) on the side of the saturation line given.
std::string phase_name(const Water& w, double T, double p, double T_saturation, bool liquid_side);
// What a state near or at the critical point does not say by its numbers.
void critical_notes(const Water& w, SteamState& state);
// The saturated states of the state: at its temperature where that was given, else at p.
void fill_saturation(const HostSession& session, bool as_host, SteamState& state, double T_saturation, double p,
                     bool by_temperature);
// A state given exactly on the saturation line (T = Tsat97(p) or p = psat97(T)), and filling one.
bool on_saturation_line(const HostSession& session, const Water& w, double T, double p);
void fill_on_line(const HostSession& session, bool as_host, const Water& w, SteamState& state, double T, double p);

// Whether a given value is of the quantity `symbol`.
bool is(const Given& g, const char* symbol);
// Of (h,s) and the single-phase (p,X) states, the region the (p,X) functions name.
int region_of(const HostSession& session, const std::string& function, double p, double x);

}  // namespace ombrix
