// The processor's features, read once when first asked (which is during the library's own
// initialisation): fma for the double-double kit's exact products, AVX2 beside it for the planned
// powers four at a time.
#include "if97/numeric/processor.hpp"

// A build may fix the path: IF97_PROCESSOR_PATH in CMake sets IF97_ALLOW_FMA and IF97_ALLOW_SIMD,
// so that the tests run each way on one processor (the library reads no setting).
#ifndef IF97_ALLOW_FMA
#define IF97_ALLOW_FMA 1
#endif
#ifndef IF97_ALLOW_SIMD
#define IF97_ALLOW_SIMD 1
#endif

namespace IF97 {

namespace {

struct Processor {
    bool fma, avx2;
};

Processor read_processor() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    return {__builtin_cpu_supports("fma") != 0, __builtin_cpu_supports("avx2") != 0};
#else
    return {false, false};
#endif
}

const Processor& processor() {
    static const Processor read = read_processor();
    return read;
}

}  // namespace

bool fma_path() {
    static const bool path = IF97_ALLOW_FMA && processor().fma;
    return path;
}

namespace {

// Read at load, without a guard on each call (the Gibbs evaluations ask once each); a call during
// another file's initialisation, before this is set, is answered false: the powers one at a time,
// the same bits.
const bool four_at_a_time = IF97_ALLOW_SIMD && fma_path() && processor().avx2;

}  // namespace

bool four_at_a_time_powers() { return four_at_a_time; }

}  // namespace IF97
