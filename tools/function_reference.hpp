// What the function reference says about each catalogue function beyond the catalogue itself:
// its inputs and result with units, its valid range, and the errors it can raise.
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

FunctionReference describe(const FunctionInfo& function);

}  // namespace ombrix
