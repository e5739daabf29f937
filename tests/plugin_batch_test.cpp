// The batch calls through the loaded plug-in: every catalogue function over arrays with strides
// of every kind (interleaved, reversed, repeated) gives the bits of its single calls and a status
// per point, whatever the number of threads; the states likewise; bad arrays are refused, not
// dereferenced; loading, using the threads and unloading in a loop leaves nothing running.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "tools/plugin_loader.hpp"

namespace {

class Batch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(library.open(ombrix::default_plugin_path()) && library.resolve(api)) << library.error();
        ASSERT_TRUE(api.if97_evaluate && api.if97_state_pair_batch && api.if97_threads_shutdown);
    }
    ombrix::PluginLibrary library;
    ombrix::PluginApi api;
};

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Point i of a batch of function `number` at (a[i], b[i]) (b empty for one argument) against its
// single call: the same success, the same bits, NaN where it fails.
void expect_single_calls(const ombrix::PluginApi& api, int number, const std::vector<double>& a,
                         const std::vector<double>& b, const std::vector<double>& out,
                         const std::vector<std::int32_t>& status) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        double val[2] = {a[i], b.empty() ? 0.0 : b[i]};
        const int ok = api.ombrix_external(val, nullptr, number);
        ASSERT_EQ(status[i] == 0, ok == 1) << number << " at " << a[i] << ", " << (b.empty() ? 0.0 : b[i]);
        if (ok == 1) {
            ASSERT_TRUE(same_bits(out[i], val[0])) << number << " at " << a[i] << ", " << (b.empty() ? 0.0 : b[i]);
        } else {
            ASSERT_TRUE(std::isnan(out[i]));
        }
    }
}

// The values in the order a view walks them: reversed, or as they are.
std::vector<double> walked(const std::vector<double>& v, bool reversed) {
    return reversed ? std::vector<double>(v.rbegin(), v.rend()) : v;
}

// Points of every kind of argument, failing ones among them.
std::vector<std::pair<double, double>> points() {
    std::vector<std::pair<double, double>> out;
    for (int i = 0; i < 5000; ++i) {
        const double t = i / 5000.0;
        out.push_back({200 + 1100 * t, std::pow(10.0, 2 + 6.2 * std::fmod(t * 37, 1.0))});
    }
    out.push_back({std::nan(""), 1e5});
    out.push_back({500, -1});
    return out;
}

TEST_F(Batch, EveryFunctionGivesTheBitsOfItsSingleCalls) {
    const auto args = points();
    const std::int64_t n = static_cast<std::int64_t>(args.size());
    // Interleaved: a row of (a, b, out, status) per point, as a table's columns.
    struct Row {
        double a, b, out;
        std::int32_t status;
    };
    std::vector<Row> rows(args.size());
    for (int number = 1; number <= 65; ++number) {
        for (std::size_t i = 0; i < args.size(); ++i) rows[i] = {args[i].first, args[i].second, 0, -1};
        for (std::int32_t threads : {1, 4, 0}) {
            ASSERT_EQ(api.if97_evaluate(number, n, &rows[0].a, sizeof(Row), &rows[0].b, sizeof(Row), &rows[0].out,
                                        sizeof(Row), &rows[0].status, sizeof(Row), threads),
                      0);
            for (std::size_t i = 0; i < args.size(); i += 97) {
                double val[2] = {args[i].first, args[i].second};
                const int ok = api.ombrix_external(val, nullptr, number);
                ASSERT_EQ(rows[i].status == 0, ok == 1) << number << " at " << i;
                if (ok == 1) {
                    ASSERT_TRUE(same_bits(rows[i].out, val[0])) << number << " at " << i;
                } else {
                    ASSERT_TRUE(std::isnan(rows[i].out));
                    ASSERT_STREQ(api.if97_error_text(rows[i].status), api.ombrix_last_error());
                }
            }
        }
    }
}

TEST_F(Batch, ReversedAndRepeatedViews) {
    std::vector<double> T = {300, 400, 500, 600}, out(4), single(4);
    const double p = 1e6;
    // T reversed (negative stride from the last element), p repeated (stride 0).
    ASSERT_EQ(api.if97_evaluate(1, 4, &T[3], -static_cast<std::ptrdiff_t>(sizeof(double)), &p, 0, out.data(),
                                sizeof(double), nullptr, 0, 1),
              0);
    for (int i = 0; i < 4; ++i) {
        double val[2] = {T[3 - i], p};
        ASSERT_EQ(api.ombrix_external(val, nullptr, 1), 1);
        EXPECT_TRUE(same_bits(out[i], val[0]));
    }
}

// The saturation pressure goes four points at a time where the processor has AVX2 and fma:
// every point the single call's bits, whether its group of four is all in range or not, and for
// temperatures whose fourth power needs the exact decision (found by a search; the whole group
// then takes the single calls); contiguous, reversed and strided, with a tail of fewer than four.
TEST_F(Batch, SaturationPressureFourAtATime) {
    std::vector<double> T;
    for (int i = 0; i < 401; ++i) T.push_back(273.15 + 0.93 * i);  // past 647.096 K at the end
    for (double hard : {360.7862240717717, 405.04205210801604, 468.52824616000953}) T.insert(T.begin() + 37, hard);
    T.insert(T.begin() + 101, 200.0);
    T.insert(T.begin() + 203, std::nan(""));
    const std::int64_t n = static_cast<std::int64_t>(T.size());
    std::vector<double> strided(2 * T.size());
    for (std::size_t i = 0; i < T.size(); ++i) strided[2 * i] = T[i];
    const struct {
        const double* first;
        std::ptrdiff_t stride;
        bool reversed;
    } views[] = {{T.data(), 8, false}, {&T.back(), -8, true}, {strided.data(), 16, false}};
    for (const auto& view : views) {
        std::vector<double> out(T.size());
        std::vector<std::int32_t> status(T.size(), -1);
        ASSERT_EQ(api.if97_evaluate(34, n, view.first, view.stride, nullptr, 0, out.data(), 8, status.data(), 4, 1), 0);
        expect_single_calls(api, 34, walked(T, view.reversed), {}, out, status);
    }
}

// The saturation temperature likewise, four pressures at a time: every point the single call's
// bits, groups with a pressure out of range or not a number among them, reversed.
TEST_F(Batch, SaturationTemperatureFourAtATime) {
    std::vector<double> p;
    for (int i = 0; i < 303; ++i) p.push_back(500 * std::pow(1.04, i));  // from below 611.213 Pa past 22.064 MPa
    p.insert(p.begin() + 150, std::nan(""));
    p.insert(p.begin() + 77, 22.064e6);
    const std::int64_t n = static_cast<std::int64_t>(p.size());
    std::vector<double> out(p.size());
    std::vector<std::int32_t> status(p.size(), -1);
    ASSERT_EQ(api.if97_evaluate(33, n, &p.back(), -8, nullptr, 0, out.data(), 8, status.data(), 4, 1), 0);
    expect_single_calls(api, 33, walked(p, true), {}, out, status);
}

// The thermodynamic (T,p) functions go four points at a time where the four share Region 1 or
// Region 2 (AVX2 and fma): every point of a dense grid the single call's bits, the groups of one
// region and those across a boundary, the saturation line and the range's edges among them.
TEST_F(Batch, GibbsRegionsFourAtATime) {
    std::vector<double> T, p;
    for (int i = 0; i <= 160; ++i) {
        const double pressure = 200 * std::pow(10.0, i * 5.7 / 160);  // 200 Pa to 100 MPa
        for (int j = 0; j <= 130; ++j) {
            T.push_back(273.15 + j * 6.2);  // to 1079.15 K: past Region 2's end
            p.push_back(pressure);
        }
    }
    const std::int64_t n = static_cast<std::int64_t>(T.size());
    std::vector<double> out(T.size());
    std::vector<std::int32_t> status(T.size());
    for (int number = 1; number <= 8; ++number) {
        for (const bool reversed : {false, true}) {
            const double* Tv = reversed ? &T.back() : T.data();
            const double* pv = reversed ? &p.back() : p.data();
            const std::ptrdiff_t stride = reversed ? -8 : 8;
            ASSERT_EQ(api.if97_evaluate(number, n, Tv, stride, pv, stride, out.data(), 8, status.data(), 4, 1), 0);
            expect_single_calls(api, number, walked(T, reversed), walked(p, reversed), out, status);
        }
    }
}

// The arguments of the batch and state calls, one row a case: what the call returns, and that a
// refused call wrote nothing (the guard bytes around every array keep their pattern).
TEST_F(Batch, ArgumentsAreCheckedBeforeUse) {
    constexpr std::ptrdiff_t d = sizeof(double), st = sizeof(if97_state);
    // Room for 4 states, 8 bytes aligned, and a pattern in every byte.
    alignas(16) static unsigned char memory[8 * sizeof(if97_state) + 64];
    const auto reset = [] { std::memset(memory, 0x5a, sizeof memory); };
    const auto untouched = [] {
        for (unsigned char c : memory)
            if (c != 0x5a) return false;
        return true;
    };
    double x[4] = {300, 400, 500, 600}, p[4] = {1e5, 1e5, 1e5, 1e5};
    double* out = reinterpret_cast<double*>(memory);
    std::int32_t* status = reinterpret_cast<std::int32_t*>(memory + 256);
    if97_state* states = reinterpret_cast<if97_state*>(memory);
    unsigned char* odd = memory + 4;  // 4 bytes off the alignment of a double
    const auto set_size = [&](std::uint32_t size) { std::memcpy(memory, &size, sizeof size); };
    const std::uint32_t size = sizeof(if97_state);
    struct Case {
        const char* what;
        std::function<std::int32_t()> call;
        std::int32_t expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"no such function", [&] { return api.if97_evaluate(0, 1, x, 0, x, 0, out, 0, status, 0, 1); }, IF97_STATUS_NO_SUCH_FUNCTION},
        {"n < 0", [&] { return api.if97_evaluate(1, -1, x, d, p, d, out, d, status, 4, 1); }, IF97_STATUS_NEGATIVE_COUNT},
        {"threads < 0", [&] { return api.if97_evaluate(1, 4, x, d, p, d, out, d, status, 4, -1); }, IF97_STATUS_NEGATIVE_THREADS},
        {"b missing", [&] { return api.if97_evaluate(1, 1, x, 0, nullptr, 0, out, 0, status, 0, 1); }, IF97_STATUS_BAD_ARRAYS},
        {"beyond the address space",
         [&] { return api.if97_evaluate(1, std::numeric_limits<std::int64_t>::max(), x, 8, x, 8, out, 8, nullptr, 0, 1); },
         IF97_STATUS_BAD_ARRAYS},
        {"most negative stride",
         [&] { return api.if97_evaluate(1, 3, x, std::numeric_limits<std::ptrdiff_t>::min(), x, 0, out, 8, nullptr, 0, 1); },
         IF97_STATUS_BAD_ARRAYS},
        {"input stride of 12 bytes", [&] { return api.if97_evaluate(1, 2, x, 12, p, d, out, d, nullptr, 0, 1); }, IF97_STATUS_MISALIGNED},
        {"output at base + 4",
         [&] { return api.if97_evaluate(1, 2, x, d, p, d, reinterpret_cast<double*>(odd), d, nullptr, 0, 1); },
         IF97_STATUS_MISALIGNED},
        {"status at base + 2",
         [&] { return api.if97_evaluate(1, 2, x, d, p, d, out, d, reinterpret_cast<std::int32_t*>(memory + 258), 4, 1); },
         IF97_STATUS_MISALIGNED},
        {"output stride 0 on 4 threads", [&] { return api.if97_evaluate(1, 4, x, d, p, d, out, 0, nullptr, 0, 4); },
         IF97_STATUS_OVERLAPPING_OUTPUTS},
        {"status stride 0 on every core", [&] { return api.if97_evaluate(1, 4, x, d, p, d, out, d, status, 0, 0); },
         IF97_STATUS_OVERLAPPING_OUTPUTS},
        {"status stride 0 of one point", [&] { return api.if97_evaluate(1, 1, x, d, p, d, out, d, status, 0, 0); }, 0},
        {"state stride 0 on 2 threads",
         [&] { set_size(size); return api.if97_state_pair_batch(1, 4, x, d, p, d, nullptr, states, 0, nullptr, 0, 2); },
         IF97_STATUS_OVERLAPPING_OUTPUTS},
        {"state stride below its size",
         [&] { set_size(size); return api.if97_state_pair_batch(1, 4, x, d, p, d, nullptr, states, st - 8, nullptr, 0, 1); },
         IF97_STATUS_OVERLAPPING_OUTPUTS},
        {"state stride of sizeof + 4",
         [&] { set_size(size); return api.if97_state_pair_batch(1, 2, x, d, p, d, nullptr, states, st + 4, nullptr, 0, 1); },
         IF97_STATUS_MISALIGNED},
        {"states at base + 4",
         [&] { return api.if97_state_pair_batch(1, 2, x, d, p, d, nullptr, reinterpret_cast<if97_state*>(odd), st, nullptr, 0, 1); },
         IF97_STATUS_MISALIGNED},
        {"state size 401",
         [&] { set_size(401); return api.if97_state_pair_batch(1, 2, x, d, p, d, nullptr, states, 408, nullptr, 0, 1); },
         IF97_STATUS_STRUCT_SIZE},
        {"state size 64 KiB",
         [&] { set_size(0x10000); return api.if97_state_pair_batch(1, 2, x, d, p, d, nullptr, states, st, nullptr, 0, 1); },
         IF97_STATUS_STRUCT_SIZE},
        {"state size too small",
         [&] { set_size(8); return api.if97_saturated_T_batch(1, 2, x, d, nullptr, states, st, nullptr, 0, 1); },
         IF97_STATUS_SMALL_STATE},
        {"single call, size 409", [&] { set_size(409); return api.if97_state_pair(1, 300, 1e5, nullptr, states); }, IF97_STATUS_STRUCT_SIZE},
        {"single call, size 0xffffffff",
         [&] { set_size(0xffffffffu); return api.if97_state_Tp(300, 1e5, nullptr, states); }, IF97_STATUS_STRUCT_SIZE},
        {"pair_all, size 81",
         [&] { std::int32_t count = -1; set_size(81); return api.if97_state_pair_all(10, 1e5, 999.9, nullptr, states, 2, &count); },
         IF97_STATUS_SMALL_STATE},
        {"pair_all, size 4095",
         [&] { std::int32_t count = -1; set_size(4095); return api.if97_state_pair_all(10, 1e5, 999.9, nullptr, states, 2, &count); },
         IF97_STATUS_STRUCT_SIZE},
        {"pair_all, size 64 KiB",
         [&] { std::int32_t count = -1; set_size(0x10000); return api.if97_state_pair_all(10, 1e5, 999.9, nullptr, states, 2, &count); },
         IF97_STATUS_STRUCT_SIZE},
        {"pair_all, capacity < 0",
         [&] { std::int32_t count = -1; set_size(size); return api.if97_state_pair_all(10, 1e5, 999.9, nullptr, states, -1, &count); },
         IF97_STATUS_NEGATIVE_CAPACITY},
        {"pair_all at base + 4",
         [&] { std::int32_t count = -1; return api.if97_state_pair_all(10, 1e5, 999.9, nullptr, reinterpret_cast<if97_state*>(odd), 2, &count); },
         IF97_STATUS_MISALIGNED},
    };
    // clang-format on
    for (const Case& c : cases) {
        reset();
        const std::int32_t got = c.call();
        EXPECT_EQ(got, c.expected) << c.what;
        if (c.expected != 0) {
            EXPECT_STREQ(api.if97_error_text(got), api.ombrix_last_error()) << c.what;
            // Nothing written but the size the case set in the first struct.
            std::memset(memory, 0x5a, sizeof(std::uint32_t));
            EXPECT_TRUE(untouched()) << c.what;
        }
    }
    EXPECT_STREQ(api.if97_error_text(IF97_STATUS_MISALIGNED), "Misaligned array");
    EXPECT_STREQ(api.if97_error_text(IF97_STATUS_STRUCT_SIZE), "Struct size not supported");
    EXPECT_STREQ(api.if97_error_text(IF97_STATUS_NO_SUCH_FUNCTION), "No such function");
    EXPECT_EQ(api.if97_threads_shutdown(), 0);
}

// What the checks let through: no points, a function of no arguments, a stride of 0 on the
// calling thread (the last point's result is the one left), and pair_all's states at the caller's
// struct size, none past capacity of them.
TEST_F(Batch, ArgumentsTheChecksAccept) {
    double out = 0;
    std::int32_t status = 0;
    EXPECT_EQ(api.if97_evaluate(1, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, 1), 0);  // n = 0: nothing
    EXPECT_EQ(api.if97_evaluate(46, 1, nullptr, 0, nullptr, 0, &out, 0, &status, 0, 1), 0);    // a constant
    EXPECT_EQ(out, 647.096);
    const double T[3] = {300, 400, 1139};
    const double p = 1e5;
    ASSERT_EQ(api.if97_evaluate(1, 3, T, 8, &p, 0, &out, 0, &status, 0, 1), 0);
    double val[2] = {1139, 1e5};
    ASSERT_EQ(api.ombrix_external(val, nullptr, 1), 1);
    EXPECT_TRUE(same_bits(out, val[0]));
    if97_state last;
    last.size = sizeof last;
    ASSERT_EQ(api.if97_state_pair_batch(IF97_PAIR_TP, 3, T, 8, &p, 0, nullptr, &last, 0, nullptr, 0, 1), 0);
    EXPECT_EQ(last.T, 1139);
    // A caller whose struct is larger than this version's (a later header's): states that far
    // apart, each written to this version's fields, and nothing past the second.
    constexpr std::size_t larger = sizeof(if97_state) + 64;
    alignas(8) unsigned char buffer[3 * larger];
    std::memset(buffer, 0x5a, sizeof buffer);
    const std::uint32_t size = larger;
    std::memcpy(buffer, &size, sizeof size);
    std::int32_t count = 0;
    ASSERT_EQ(
        api.if97_state_pair_all(IF97_PAIR_PRHO, 1e5, 999.9, nullptr, reinterpret_cast<if97_state*>(buffer), 2, &count),
        0);
    ASSERT_EQ(count, 2);
    if97_state second;
    std::memcpy(&second, buffer + larger, sizeof second);
    EXPECT_EQ(second.size, size);
    EXPECT_NEAR(second.T, 280.22, 0.01);
    for (std::size_t i = 0; i < sizeof buffer; ++i) {
        if (i % larger >= sizeof(if97_state) || i >= 2 * larger) {
            ASSERT_EQ(buffer[i], 0x5a) << i;
        }
    }
}

TEST_F(Batch, StatesOfEveryPointWhateverTheThreads) {
    const std::int64_t n = 6000;
    std::vector<double> T(n), p(n);
    for (std::int64_t i = 0; i < n; ++i) {
        T[i] = 280 + 0.1 * static_cast<double>(i);
        p[i] = i % 3 == 0 ? 1e5 : 2.5e7;
    }
    std::vector<if97_state> one(n), many(n);
    std::vector<std::int32_t> s1(n), s8(n);
    one[0].size = many[0].size = sizeof(if97_state);
    ASSERT_EQ(api.if97_state_pair_batch(IF97_PAIR_TP, n, T.data(), 8, p.data(), 8, nullptr, one.data(),
                                        sizeof(if97_state), s1.data(), 4, 1),
              0);
    ASSERT_EQ(api.if97_state_pair_batch(IF97_PAIR_TP, n, T.data(), 8, p.data(), 8, nullptr, many.data(),
                                        sizeof(if97_state), s8.data(), 4, 8),
              0);
    for (std::int64_t i = 0; i < n; i += 7) {
        if97_state single;
        single.size = sizeof single;
        const std::int32_t status = api.if97_state_pair(IF97_PAIR_TP, T[i], p[i], nullptr, &single);
        ASSERT_EQ(s1[i], status);
        ASSERT_EQ(s8[i], status);
        if (status == 0) {
            ASSERT_EQ(std::memcmp(&single, &one[i], sizeof single), 0) << i;
            ASSERT_EQ(std::memcmp(&single, &many[i], sizeof single), 0) << i;
        }
    }
}

// The saturated states by temperature and by pressure, each side, a reversed view among them:
// the single calls' bits, the failures' statuses (outside the line, an unknown side).
TEST_F(Batch, SaturatedStatesAreTheSingleCalls) {
    ASSERT_TRUE(api.if97_saturated_T_batch && api.if97_saturated_p_batch);
    std::vector<double> T, p;
    for (int i = 0; i < 3000; ++i) {
        T.push_back(270 + 0.126 * i);           // past 647.096 K: out of range
        p.push_back(500 * std::pow(1.004, i));  // from below 611.213 Pa past 22.064 MPa
    }
    T.push_back(647.096);
    p.push_back(22.064e6);
    const std::int64_t n = static_cast<std::int64_t>(T.size());
    for (const bool by_T : {true, false}) {
        const std::vector<double>& x = by_T ? T : p;
        for (const std::int32_t side :
             {std::int32_t{IF97_SIDE_LIQUID}, std::int32_t{IF97_SIDE_VAPOUR}, std::int32_t{7}}) {
            std::vector<if97_state> out(n);
            std::vector<std::int32_t> status(n, -1);
            out[0].size = sizeof(if97_state);
            // Reversed: point i is x[n - 1 - i].
            const double* last = x.data() + (n - 1);
            const auto batch = by_T ? api.if97_saturated_T_batch : api.if97_saturated_p_batch;
            ASSERT_EQ(batch(side, n, last, -8, nullptr, out.data(), sizeof(if97_state), status.data(), 4, 4), 0);
            int failures = 0;
            for (std::int64_t i = 0; i < n; ++i) {
                const double value = x[static_cast<std::size_t>(n - 1 - i)];
                if97_state single;
                single.size = sizeof single;
                const std::int32_t code = by_T ? api.if97_saturated_T(value, side, nullptr, &single)
                                               : api.if97_saturated_p(value, side, nullptr, &single);
                ASSERT_EQ(status[i], code) << value;
                if (code == 0) {
                    ASSERT_EQ(std::memcmp(&single, &out[i], sizeof single), 0) << value;
                }
                failures += code != 0;
            }
            EXPECT_GT(failures, 0);
            if (side == 7) {
                EXPECT_EQ(failures, n);
            }
        }
    }
    if97_state st;
    st.size = sizeof st;
    EXPECT_EQ(api.if97_saturated_T_batch(IF97_SIDE_LIQUID, 1, nullptr, 8, nullptr, &st, 0, nullptr, 0, 1), 68);
    EXPECT_EQ(api.if97_saturated_p_batch(IF97_SIDE_LIQUID, 2, p.data(), 8, nullptr, nullptr, 0, nullptr, 0, 1), 68);
    EXPECT_EQ(api.if97_saturated_p_batch(IF97_SIDE_LIQUID, 0, nullptr, 8, nullptr, nullptr, 0, nullptr, 0, 1), 0);
}

// Load, evaluate on several threads, unload: no thread of the library outlives a call.
TEST(BatchCycles, LoadsUseThreadsAndUnloads) {
    std::vector<double> T(20000, 500.0), out(20000);
    const double p = 1e6;
    double first = 0;
    for (int cycle = 0; cycle < 100; ++cycle) {
        ombrix::PluginLibrary library;
        ombrix::PluginApi api;
        ASSERT_TRUE(library.open(ombrix::default_plugin_path()) && library.resolve(api)) << library.error();
        ASSERT_EQ(api.if97_evaluate(2, 20000, T.data(), 8, &p, 0, out.data(), 8, nullptr, 0, 4), 0);
        if (cycle == 0) first = out[19999];
        ASSERT_EQ(out[19999], first);
        library.close();
    }
}

}  // namespace
