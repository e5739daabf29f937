// Catalogue functions whose formulation is not part of this build yet. Each fails with a clear
// text instead of answering a value.
#include "if97/properties.hpp"

#include <stdexcept>
#include <string>

namespace IF97 {

namespace {

[[noreturn]] void not_built(const char* name) {
    throw std::logic_error(std::string(name) + " is not available in this build");
}

}  // namespace

double p_hsmass(double /*h*/, double /*s*/) { not_built("p_hsmass"); }
double T_hsmass(double /*h*/, double /*s*/) { not_built("T_hsmass"); }

}  // namespace IF97
