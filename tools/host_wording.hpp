// What went wrong, told in the user's terms: which given value of a state is out of which range,
// in the unit it was written in.
#pragma once

#include <string>
#include <vector>

#include "tools/host_cli.hpp"
#include "tools/host_session.hpp"
#include "tools/host_state.hpp"

namespace ombrix {

// A value in the unit the user wrote it in (SI base units for a bare number), as text with its unit.
std::string in_given_unit(double value_si, const std::string& unit, Dimension dimension);
// The failure of a state told in the user's terms: which given value is out of which range, in
// the unit it was written in; or, where no single value is to blame, the pair and the plug-in's text.
EvaluationError explain(const HostSession& session, bool exact, const std::vector<Given>& given,
                        const EvaluationError& error);

}  // namespace ombrix
