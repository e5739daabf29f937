// The batch calls: one catalogue function, the state of one pair, or the saturated states at
// temperatures or pressures, over arrays of points given with strides in bytes; on the calling
// thread, or over threads that the call starts and ends, each taking blocks of the points (none
// outlives the call, so nothing of the library runs between calls or at unload). Each point gives
// the bits its single call gives; each thread keeps the floating-point guard of the single calls.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <vector>
#include <algorithm>
#include <initializer_list>
#if !defined(_WIN32)
#include <atomic>
#include <thread>
#endif

#define IF97_OMBRIX_BUILDING
#include "interface/if97_ombrix.h"
#include "interface/catalogue.hpp"
#include "interface/fp_environment.hpp"
#include "interface/last_error.hpp"
#include "interface/states_internal.hpp"

namespace {

using namespace ombrix;

// Points per thread below which another thread does not pay for its start.
constexpr std::int64_t points_per_thread = 2048;

// |stride| in bytes, also for the most negative stride.
std::uintmax_t magnitude(std::ptrdiff_t stride) {
    return stride < 0 ? static_cast<std::uintmax_t>(-(stride + 1)) + 1u : static_cast<std::uintmax_t>(stride);
}

// Whether n elements at `base` with `stride` bytes between them lie within the address space.
bool fits(const void* base, std::int64_t n, std::ptrdiff_t stride) {
    if (n <= 1 || stride == 0) return true;
    const std::uintmax_t span_limit = static_cast<std::uintmax_t>(std::numeric_limits<std::ptrdiff_t>::max());
    const std::uintmax_t step = magnitude(stride);
    const std::uintmax_t count = static_cast<std::uintmax_t>(n - 1);
    if (step > span_limit / count) return false;
    const std::uintmax_t span = step * count;
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(base);
    return stride > 0 ? span <= std::numeric_limits<std::uintptr_t>::max() - at : span <= at;
}

template <typename T>
T* element(T* base, std::int64_t i, std::ptrdiff_t stride) {
    return reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(base) + static_cast<std::uintptr_t>(i * stride));
}

// Whether two of n points would write the same bytes of an output with elements of `size` bytes.
bool overlap(std::int64_t n, std::int32_t threads, std::ptrdiff_t stride, std::size_t size) {
    if (n <= 1) return false;
    const std::uintmax_t step = magnitude(stride);
    return step == 0 ? threads != 1 : step < size;
}

// One array of a batch call as the checks see it: where it starts, its stride in bytes, its
// element's alignment and size, whether the call writes it, whether a point needs it.
struct Array {
    const void* base;
    std::ptrdiff_t stride;
    std::size_t alignment;
    std::size_t size;
    bool output;
    bool needed;
};

// The status of a batch's arguments, the checks in this order: n and threads not negative; every
// array a point needs there and within the address space; each at its element's alignment (base
// and stride), so that every access is an aligned one on every processor; no two points writing
// the same element (an output stride of 0 only on the calling thread alone, which leaves the
// last point's result there; any other at least the element's size). 0 where all hold.
std::int32_t check_arrays(std::int64_t n, std::int32_t threads, std::initializer_list<Array> arrays) {
    if (n < 0) return status_negative_count;
    if (threads < 0) return status_negative_threads;
    if (n == 0) return 0;
    for (const Array& array : arrays)
        if (array.needed && (array.base == nullptr || !fits(array.base, n, array.stride))) return status_bad_arrays;
    for (const Array& array : arrays) {
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(array.base);
        if (array.needed && (at % array.alignment != 0 || magnitude(array.stride) % array.alignment != 0))
            return status_misaligned;
    }
    for (const Array& array : arrays)
        if (array.needed && array.output && overlap(n, threads, array.stride, array.size))
            return status_overlapping_outputs;
    return 0;
}

// Runs work(begin, end) over [0, n) on up to `threads` threads (0: the machine's cores), the
// calling thread among them: each takes the next block of points until none is left, so that a
// thread the system runs slower (or starts late) leaves more blocks to the others; a thread that
// cannot be started leaves its share to the rest. Every point is evaluated once, by whichever
// thread takes its block: the results are the same whatever the count.
template <typename Work>
void split(std::int64_t n, std::int32_t threads, Work work) {
#if defined(_WIN32)
    // The Windows DLL links its threads library statically, which does not survive being loaded
    // and unloaded again and again with threads of its own: there every batch runs on the
    // calling thread (the same results).
    (void)threads;
    work(0, n);
    return;
#else
    std::int64_t count = threads == 0 ? static_cast<std::int64_t>(std::thread::hardware_concurrency()) : threads;
    if (count < 1) count = 1;
    const std::int64_t useful = n / points_per_thread;
    if (count > useful) count = useful < 1 ? 1 : useful;
    if (count == 1) {
        work(0, n);
        return;
    }
    // Blocks of at least a few hundred points (the cost of taking one is a few ns), some dozens
    // per thread.
    const std::int64_t block = std::max<std::int64_t>(256, n / (count * 32));
    std::atomic<std::int64_t> next{0};
    const auto take_blocks = [&] {
        for (;;) {
            const std::int64_t begin = next.fetch_add(block, std::memory_order_relaxed);
            if (begin >= n) return;
            work(begin, std::min(begin + block, n));
        }
    };
    std::vector<std::thread> started;
    for (std::int64_t k = 1; k < count; ++k) {
        try {
            started.emplace_back(take_blocks);
        } catch (...) {
            break;  // the threads there are (the calling one at least) take every block
        }
    }
    take_blocks();
    for (std::thread& t : started) t.join();
#endif
}

std::int32_t fail(std::int32_t status) { return ombrix::fail_with(status); }

// A batch of state calls: call(a_i, b_i, state_i) at each point, its status kept; b may be a with
// stride 0 where the call takes one value.
template <typename Call>
std::int32_t states_batch(std::int64_t n, const double* a, std::ptrdiff_t a_stride, const double* b,
                          std::ptrdiff_t b_stride, if97_state* states, std::ptrdiff_t state_stride,
                          std::int32_t* status, std::ptrdiff_t status_stride, std::int32_t threads, Call call) {
    // The states' size (the caller's, the first struct's) is read once the array is known good.
    const std::int32_t refused =
        check_arrays(n, threads,
                     {{a, a_stride, alignof(double), sizeof(double), false, true},
                      {b, b_stride, alignof(double), sizeof(double), false, true},
                      {states, state_stride, alignof(if97_state), smallest_state, true, true},
                      {status, status_stride, alignof(std::int32_t), sizeof(std::int32_t), true, status != nullptr}});
    if (refused != 0) return fail(refused);
    if (n == 0) {
        ombrix::clear_last_error();
        return 0;
    }
    const std::uint32_t size = states->size;
    if (const std::int32_t size_status = state_size_status(size)) return fail(size_status);
    if (overlap(n, threads, state_stride, size)) return fail(status_overlapping_outputs);
    split(n, threads, [=](std::int64_t begin, std::int64_t end) {
        for (std::int64_t i = begin; i < end; ++i) {
            if97_state* st = element(states, i, state_stride);
            st->size = size;
            const std::int32_t code = call(*element(a, i, a_stride), *element(b, i, b_stride), st);
            if (status != nullptr) *element(status, i, status_stride) = code;
        }
    });
    ombrix::clear_last_error();
    return 0;
}

}  // namespace

extern "C" {

std::int32_t if97_evaluate(std::int32_t function_number, std::int64_t n, const double* a, std::ptrdiff_t a_stride,
                           const double* b, std::ptrdiff_t b_stride, double* out, std::ptrdiff_t out_stride,
                           std::int32_t* status, std::ptrdiff_t status_stride, std::int32_t threads) {
    const std::uint32_t index = static_cast<std::uint32_t>(function_number) - 1u;
    if (index >= ombrix::plugin_catalogue_size) return fail(status_no_such_function);
    const int arity = ombrix::function_catalogue[index].argument_count;
    const std::int32_t refused =
        check_arrays(n, threads,
                     {{a, a_stride, alignof(double), sizeof(double), false, arity >= 1},
                      {b, b_stride, alignof(double), sizeof(double), false, arity >= 2},
                      {out, out_stride, alignof(double), sizeof(double), true, true},
                      {status, status_stride, alignof(std::int32_t), sizeof(std::int32_t), true, status != nullptr}});
    if (refused != 0) return fail(refused);
    if (n == 0) {
        ombrix::clear_last_error();
        return 0;
    }
    const ombrix::FourPath* const lanes = ombrix::four_path(index + 1u);
    split(n, threads, [=](std::int64_t begin, std::int64_t end) {
        const ombrix::DefaultFloatingPoint default_environment;
        const auto single = [=](std::int64_t i) {
            double val[2] = {arity >= 1 ? *element(a, i, a_stride) : 0.0, arity >= 2 ? *element(b, i, b_stride) : 0.0};
            std::int32_t code = status_unknown_error;
            double value = std::numeric_limits<double>::quiet_NaN();
            try {
                const ombrix::Outcome outcome = ombrix::evaluate_catalogue_function(index + 1u, val);
                code = outcome.error == nullptr ? 0 : outcome.code;
                if (code == 0) value = outcome.value;
            } catch (...) {
            }
            *element(out, i, out_stride) = value;
            if (status != nullptr) *element(status, i, status_stride) = code;
        };
        if (lanes == nullptr) {
            for (std::int64_t i = begin; i < end; ++i) single(i);
            return;
        }
        // Four points at a time where the function has such a path: the points of a block sorted
        // by their class first (the region), then each class four by four; where one of four needs
        // the single call, all four take it, and so do the points of no class and those left over.
        // Where a block has few points for the lanes (a run of Region 3 states, say), the blocks
        // after it go to the single calls without being sorted, but for every eighth.
        constexpr std::int64_t block = 256;
        int unsorted = 0;
        for (std::int64_t start = begin; start < end; start += block) {
            const std::int64_t stop = std::min(start + block, end);
            if (unsorted > 0) {
                --unsorted;
                for (std::int64_t i = start; i < stop; ++i) single(i);
                continue;
            }
            std::uint8_t classes[block];
            lanes->classify(stop - start, element(a, start, a_stride), a_stride,
                            arity >= 2 ? element(b, start, b_stride) : nullptr, b_stride, classes);
            std::int64_t members[ombrix::max_lane_class + 1][block];
            std::int64_t count[ombrix::max_lane_class + 1] = {};
            for (std::int64_t i = start; i < stop; ++i) {
                const int c = classes[i - start];
                members[c][count[c]++] = i;
            }
            for (int c = 1; c <= ombrix::max_lane_class; ++c) {
                std::int64_t k = 0;
                for (; k + 4 <= count[c]; k += 4) {
                    const std::int64_t* at = members[c] + k;
                    double first[4], second[4], values[4];
                    for (int j = 0; j < 4; ++j) {
                        first[j] = arity >= 1 ? *element(a, at[j], a_stride) : 0.0;
                        second[j] = arity >= 2 ? *element(b, at[j], b_stride) : 0.0;
                    }
                    if (!lanes->four(c, first, second, values)) {
                        for (int j = 0; j < 4; ++j) single(at[j]);
                        continue;
                    }
                    for (int j = 0; j < 4; ++j) {
                        *element(out, at[j], out_stride) = values[j];
                        if (status != nullptr) *element(status, at[j], status_stride) = 0;
                    }
                }
                for (; k < count[c]; ++k) single(members[c][k]);
            }
            for (std::int64_t k = 0; k < count[0]; ++k) single(members[0][k]);
            if (4 * count[0] > 3 * (stop - start)) unsorted = 7;
        }
    });
    ombrix::clear_last_error();
    return 0;
}

std::int32_t if97_state_pair_batch(std::int32_t pair, std::int64_t n, const double* a, std::ptrdiff_t a_stride,
                                   const double* b, std::ptrdiff_t b_stride, const if97_options* options,
                                   if97_state* states, std::ptrdiff_t state_stride, std::int32_t* status,
                                   std::ptrdiff_t status_stride, std::int32_t threads) {
    return states_batch(n, a, a_stride, b, b_stride, states, state_stride, status, status_stride, threads,
                        [=](double x, double y, if97_state* st) { return if97_state_pair(pair, x, y, options, st); });
}

std::int32_t if97_saturated_T_batch(std::int32_t side, std::int64_t n, const double* T, std::ptrdiff_t T_stride,
                                    const if97_options* options, if97_state* states, std::ptrdiff_t state_stride,
                                    std::int32_t* status, std::ptrdiff_t status_stride, std::int32_t threads) {
    return states_batch(n, T, T_stride, T, 0, states, state_stride, status, status_stride, threads,
                        [=](double x, double, if97_state* st) { return if97_saturated_T(x, side, options, st); });
}

std::int32_t if97_saturated_p_batch(std::int32_t side, std::int64_t n, const double* p, std::ptrdiff_t p_stride,
                                    const if97_options* options, if97_state* states, std::ptrdiff_t state_stride,
                                    std::int32_t* status, std::ptrdiff_t status_stride, std::int32_t threads) {
    return states_batch(n, p, p_stride, p, 0, states, state_stride, status, status_stride, threads,
                        [=](double x, double, if97_state* st) { return if97_saturated_p(x, side, options, st); });
}

std::int32_t if97_threads_shutdown(void) { return 0; }

}  // extern "C"
