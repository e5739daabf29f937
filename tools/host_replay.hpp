// The catalogue's answers (--as-host): a state of the stand-in host computed through the
// catalogue's functions alone, as a model in the host would compute it.
#pragma once

#include <string>
#include <vector>

#include "tools/host_session.hpp"
#include "tools/host_state.hpp"
#include "tools/host_water.hpp"

namespace ombrix {

// The single phase at (T, p) by the catalogue's (T,p) functions; NaN for what they refuse.
Properties catalogue_Tp(const HostSession& session, double T, double p);
// The catalogue's saturated phase at temperature T and pressure p.
Properties catalogue_saturated_at(const HostSession& session, double T, double p, bool liquid);
// The state of the given values T, p, h, s, Q (those not given null) by the catalogue.
SteamState compute_catalogue(const HostSession& session, const Water& w, SteamState state, const Given* T,
                             const Given* p, const Given* h, const Given* s, const Given* Q);
// The states at (p, s) and at (p, Q) by the catalogue's functions.
Properties catalogue_ps(const HostSession& session, double p, double s);
Properties catalogue_pQ(const HostSession& session, double p, double Q);
// The catalogue's functions of (T,p), each over every point at once (NaN where one fails).
std::vector<PointState> catalogue_states_Tp(const HostSession& session, const std::vector<double>& T,
                                            const std::vector<double>& p);

}  // namespace ombrix
