// What this processor offers the numeric kernel, decided once for the whole library: whether the
// power kernel, the elementary functions and the compensated sums take their fma builds, and
// whether the powers go four at a time. Every other file asks here; none reads the processor.
#pragma once

namespace IF97 {

// Whether the fma builds are taken: the processor has fma and the build allows it
// (IF97_PROCESSOR_PATH). Safe to call during initialisation.
bool fma_path();
// Whether the powers are taken four at a time (AVX2 beside fma, and the build allows it); false
// when asked during the library's initialisation (the powers one at a time: the same bits).
bool four_at_a_time_powers();

}  // namespace IF97
