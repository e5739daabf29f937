/*
 * Finds a function's texts by exact name, searching two tables in order, so a name in both takes
 * those of reference::catalogue.
 */
#include "tools/function_reference.hpp"

#include "interface/catalogue.hpp"

namespace ombrix {

FunctionReference describe(const FunctionInfo& f) {
    for (const FunctionDescription& d : reference::catalogue)
        if (f.name == d.name) return {d.inputs, d.result, d.range, d.errors};
    for (const FunctionDescription& d : reference::catalogue_plus)
        if (f.name == d.name) return {d.inputs, d.result, d.range, d.errors};
    return {};
}

}  // namespace ombrix
