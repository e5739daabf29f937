#include "if97/errors.hpp"

#include <stdexcept>

namespace IF97::errors {

void raise_out_of_range(const char* text) { throw std::out_of_range(text); }

void raise_invalid_argument(const char* text) { throw std::invalid_argument(text); }

}  // namespace IF97::errors
