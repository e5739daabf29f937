// What the state calls and the batch calls share: the texts of their statuses.
#pragma once

#include <cstdint>

namespace ombrix {

// The text of a status of a state or batch call: the library's error texts, and those of the
// boundary's own statuses (64 and on).
const char* state_status_text(std::int32_t status);

}  // namespace ombrix
