// The given values of a state as the user writes them: NAME=VALUE with a unit, alone, as a pair
// of a command's arguments or as "NAME=VALUE,NAME=VALUE".
#pragma once

#include <string>

#include "tools/host_cli.hpp"
#include "tools/host_session.hpp"
#include "tools/host_state.hpp"

namespace ombrix {

// A value given in the units `options` prints in (for the messages about it).
Given shown_given(const std::string& symbol, double value_si, const Options& options);
// Parses "NAME=VALUE" (VALUE with an optional unit); throws UsageError.
Given parse_given(const std::string& text, const std::string& hint);
// The state given as "NAME=VALUE,NAME=VALUE" (charts' --state).
SteamState state_from_text(const HostSession& session, const Options& options, const std::string& text,
                           const std::string& hint);
// The state given by the command's two NAME=VALUE arguments ("T=200 C" with a space is one).
SteamState given_state(const HostSession& session, const Options& options, Arguments& args, const std::string& command,
                       const std::string& hint);

}  // namespace ombrix
