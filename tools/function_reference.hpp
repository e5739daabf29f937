// What the function reference says about a catalogue function beyond the catalogue the plug-in
// hands out: its inputs and result with units, its valid range, and the errors it can raise,
// read from the catalogue table (interface/catalogue_rows.inc).
#pragma once

#include <string>

#include "tools/host_session.hpp"

namespace ombrix {

struct FunctionReference {
    std::string inputs;
    std::string result;
    std::string range;
    std::string errors;
};

// The reference of the function the plug-in calls `function.name`; empty texts for a name the
// table does not know (a plug-in built from other sources).
FunctionReference describe(const FunctionInfo& function);

}  // namespace ombrix
