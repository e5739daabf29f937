// What the state calls and the batch calls share: their statuses beyond the library's errors,
// the rules for the caller's structs, and the texts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "interface/if97_ombrix.h"

namespace ombrix {

// The boundary's own statuses (statuses.inc), after the library's error codes.
enum Status : std::int32_t {
#define IF97_STATUS(code, name, text) status_##name = code,
#include "interface/statuses.inc"
#undef IF97_STATUS
};

// The fields every if97_state has, in any version: its size reaches at least to the end of the
// quantities of a state (the first release's layout ends much later).
constexpr std::size_t smallest_state = offsetof(if97_state, Q);

// The status of a caller's struct size: 0, too small, or not a size a struct of these fields
// can have (every version's is a multiple of 8, and none comes near IF97_STATE_SIZE_MAX).
constexpr std::int32_t state_size_status(std::uint32_t size) {
    if (size < smallest_state) return status_small_state;
    if (size % 8 != 0 || size > IF97_STATE_SIZE_MAX) return status_struct_size;
    return 0;
}

// The text of a status of a state or batch call: the library's error texts, and those of the
// boundary's own statuses (64 and on).
const char* state_status_text(std::int32_t status);

// A call's failure: the status, its text left as the last error.
std::int32_t fail_with(std::int32_t status);

}  // namespace ombrix
