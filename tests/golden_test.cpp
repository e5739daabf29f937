// Replays tests/golden/catalogue.txt (written by tools/write_golden.cpp) through the plug-in: every
// catalogue function over a grid of every region, band and boundary, NaN and infinities included.
// Every result must have the same bits and every failure the same text, on Linux and for the
// Windows DLL alike, and whichever way the processor takes (AVX2 with fma, fma alone, neither):
// the library's powers, exp, log, log10 and atan are its own, and sqrt is IEEE's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <atomic>

#include "tools/host_session.hpp"
#include "tools/plugin_loader.hpp"

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#define IF97_TEST_X86 1
#endif

namespace {

double from_bits(std::uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

std::uint64_t to_bits(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

struct GoldenLine {
    int number = 0;
    std::string name;
    std::vector<double> arguments;
    bool derived = false;  // arguments placed at limits the library computes itself
    bool ok = false;
    std::uint64_t result = 0;
    std::string error;
    std::string text;  // the line as written, for reports
};

bool parse(const std::string& line, GoldenLine& out) {
    std::istringstream in(line);
    if (!(in >> out.number >> out.name)) return false;
    std::string word;
    while (in >> word) {
        if (word == "=") {
            out.ok = true;
            if (!(in >> word)) return false;
            out.result = std::stoull(word, nullptr, 16);
            return true;
        }
        if (word == "~") {
            out.derived = true;
            continue;
        }
        if (word == "!") {
            std::getline(in, out.error);
            if (!out.error.empty() && out.error[0] == ' ') out.error.erase(0, 1);
            return true;
        }
        out.arguments.push_back(from_bits(std::stoull(word, nullptr, 16)));
    }
    return false;
}

#ifdef IF97_TEST_X86
unsigned short x87_control() {
    unsigned short cw;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

void set_x87_control(unsigned short cw) { __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(cw)); }

unsigned short x87_status() {
    unsigned short sw;
    __asm__ volatile("fnstsw %0" : "=m"(sw));
    return sw;
}
#endif

// A build that fixes the processor's path (IF97_PROCESSOR_PATH) to one this processor lacks falls
// back to another: its replay would not test the path, so it is skipped with the reason.
std::string missing_instructions() {
    const std::string path = IF97_PROCESSOR_PATH_NAME;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    const bool fma = __builtin_cpu_supports("fma") != 0, avx2 = __builtin_cpu_supports("avx2") != 0;
#else
    const bool fma = false, avx2 = false;
#endif
    if (path == "avx2-fma" && !(fma && avx2))
        return "this build fixes the AVX2-and-fma path, which this processor lacks";
    if (path == "fma" && !fma) return "this build fixes the fma path, which this processor lacks";
    return "";
}

// Replays the whole record; with `x87` (on x86), each call is made with the caller's x87 control
// word set to it.
void replay_record(const unsigned short* x87) {
    ombrix::HostSession session;
    ASSERT_TRUE(session.start(ombrix::default_plugin_path())) << session.error();
    std::ifstream file(IF97_GOLDEN_FILE);
    ASSERT_TRUE(file.good()) << "cannot read " << IF97_GOLDEN_FILE;

    long lines = 0, mismatches = 0;
    std::map<std::string, long> by_function;
    std::vector<std::string> reports;
    std::string text;
    while (std::getline(file, text)) {
        GoldenLine g;
        ASSERT_TRUE(parse(text, g)) << "unreadable line " << lines + 1 << ": " << text;
        g.text = text;
        ++lines;
        const ombrix::FunctionInfo* f = session.find(g.name);
        ASSERT_NE(f, nullptr) << g.name;
        ASSERT_EQ(f->number, g.number) << g.name;
#ifdef IF97_TEST_X86
        if (x87) set_x87_control(*x87);
#else
        (void)x87;
#endif
        const ombrix::Evaluation e = session.evaluate(*f, g.arguments);
        const bool same = e.ok == g.ok && (e.ok ? to_bits(e.value) == g.result : e.error == g.error);
        if (same) continue;
        ++mismatches;
        ++by_function[g.name];
        if (reports.size() < 20) {
            char got[64];
            std::snprintf(got, sizeof got, "%016llx", static_cast<unsigned long long>(to_bits(e.value)));
            reports.push_back(g.text + "   got " + (e.ok ? std::string("= ") + got : "! " + e.error));
        }
    }
    EXPECT_GT(lines, 100000) << "the golden file is incomplete";
    std::string summary;
    for (const auto& entry : by_function) summary += " " + entry.first + ":" + std::to_string(entry.second);
    for (const std::string& r : reports) ADD_FAILURE() << r;
    EXPECT_EQ(mismatches, 0) << "of " << lines << " calls; by function:" << summary;
}

TEST(Golden, EveryCatalogueFunctionReplaysTheRecordedGrid) {
    if (!missing_instructions().empty()) GTEST_SKIP() << missing_instructions();
    replay_record(nullptr);
}

// The states of a record (if97-golden --states or --states95) replayed through the plug-in's state
// call in the formulation given, every pair, every field of every state bit for bit, or the same
// failure's text. Returns the lines replayed.
long replay_states(const char* path, std::int32_t formulation, long& mismatches) {
    mismatches = 0;
    ombrix::HostSession session;
    if (!session.start(ombrix::default_plugin_path())) {
        ADD_FAILURE() << session.error();
        return 0;
    }
    if (!session.has_states()) {
        ADD_FAILURE() << "no state calls";
        return 0;
    }
    session.set_formulation(formulation);
    std::ifstream file(path);
    if (!file.good()) {
        ADD_FAILURE() << "cannot read " << path;
        return 0;
    }
    constexpr std::size_t doubles = (offsetof(if97_state, sigma) - offsetof(if97_state, T)) / sizeof(double) + 1;
    long lines = 0;
    std::string text;
    while (std::getline(file, text)) {
        std::istringstream in(text);
        int pair = 0, side = 0, metastable = 0;
        std::string a, b, mark;
        if (!(in >> pair >> side >> metastable >> a >> b >> mark)) {
            ADD_FAILURE() << "unreadable line " << lines + 1;
            return lines;
        }
        ++lines;
        const ombrix::StateCall c =
            session.state_pair(pair, from_bits(std::stoull(a, nullptr, 16)), from_bits(std::stoull(b, nullptr, 16)),
                               side, IF97_ROOT_FIRST, metastable != 0);
        std::string got;
        if (c.ok) {
            std::ostringstream out;
            out << "= " << c.state.region << " " << c.state.phase;
            const double* first = &c.state.T;
            for (std::size_t i = 0; i < doubles; ++i) {
                char hex[24];
                std::snprintf(hex, sizeof hex, " %016llx", static_cast<unsigned long long>(to_bits(first[i])));
                out << hex;
            }
            got = out.str();
        } else {
            got = "! " + c.error;
        }
        const std::string expected = text.substr(text.find(mark == "=" ? " = " : " ! ") + 1);
        if (got != expected && ++mismatches <= 10) ADD_FAILURE() << text << "\n   got " << got;
    }
    return lines;
}

// The exact states: tests/golden/states.txt (if97-golden --states).
TEST(Golden, EveryStateReplaysTheRecordedGrid) {
    if (!missing_instructions().empty()) GTEST_SKIP() << missing_instructions();
    long mismatches = 0;
    const long lines = replay_states(IF97_STATES_FILE, 0, mismatches);
    EXPECT_GT(lines, 2000) << "the states record is incomplete";
    EXPECT_EQ(mismatches, 0) << "of " << lines << " states";
}

// The states of IAPWS-95: tests/golden/states95.txt (if97-golden --states95).
TEST(Golden, EveryIapws95StateReplaysTheRecordedGrid) {
    if (!missing_instructions().empty()) GTEST_SKIP() << missing_instructions();
    long mismatches = 0;
    const long lines = replay_states(IF97_STATES95_FILE, 1, mismatches);
    EXPECT_GT(lines, 800) << "the IAPWS-95 states record is incomplete";
    EXPECT_EQ(mismatches, 0) << "of " << lines << " states";
}

#if defined(_WIN32) && defined(IF97_TEST_X86)
// The record replays alike with the caller's x87 unit at 24-bit (as Direct3D sets it), 53-bit
// (the Windows x64 default) and 64-bit precision: no result depends on the x87 unit, and every
// call runs under the plug-in's own control word 0x37F besides.
TEST(Golden, TheRecordReplaysAlikeAtEveryX87Precision) {
    for (const unsigned short cw : {0x007f, 0x027f, 0x037f}) {
        SCOPED_TRACE(testing::Message() << "x87 control word " << std::hex << cw);
        replay_record(&cw);
        set_x87_control(0x37f);
    }
}
#endif

// A sample of the record: every `stride`-th call.
struct SampleCall {
    int number;
    double val[2];
};

std::vector<SampleCall> sample_of_record(long stride) {
    std::vector<SampleCall> calls;
    std::ifstream file(IF97_GOLDEN_FILE);
    std::string text;
    for (long line = 0; std::getline(file, text); ++line) {
        if (line % stride != 0) continue;
        GoldenLine g;
        if (!parse(text, g)) continue;
        SampleCall c{g.number, {0.0, 0.0}};
        for (std::size_t i = 0; i < g.arguments.size() && i < 2; ++i) c.val[i] = g.arguments[i];
        calls.push_back(c);
    }
    return calls;
}

struct Answer {
    std::int32_t code;
    std::uint64_t bits;
    std::string error;
    bool operator==(const Answer& o) const { return code == o.code && bits == o.bits && error == o.error; }
};

// 16 threads released together on their first calls, every function at once, then each through
// a sample of the record in an order of its own: every answer the same as on one thread. (Run
// under ThreadSanitizer by `make test-thread`.)
TEST(Golden, SixteenThreadsAgreeWithOneBitForBit) {
    ombrix::PluginLibrary library;
    ombrix::PluginApi api;
    ASSERT_TRUE(library.open(ombrix::default_plugin_path()) && library.resolve(api)) << library.error();
    const std::vector<SampleCall> calls = sample_of_record(64);
    ASSERT_GT(calls.size(), 2000u);
    const auto answer = [&api](const SampleCall& c) {
        double val[2] = {c.val[0], c.val[1]};
        const std::int32_t code = api.ombrix_external(val, nullptr, c.number);
        return Answer{code, to_bits(val[0]), api.ombrix_last_error()};
    };
    constexpr int threads = 16;
    std::vector<std::vector<Answer>> answers(threads);
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            std::vector<Answer>& mine = answers[t];
            mine.resize(calls.size());
            ++ready;
            while (!go.load()) std::this_thread::yield();
            // First calls: each function's first line of the sample, all threads at once.
            const std::size_t n = calls.size();
            for (std::size_t k = 0; k < n; ++k) {
                const std::size_t i = (k * 7919 + static_cast<std::size_t>(t) * 977) % n;  // an order per thread
                mine[i] = answer(calls[i]);
            }
        });
    while (ready.load() < threads) std::this_thread::yield();
    go.store(true);
    for (std::thread& w : workers) w.join();
    long differences = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Answer one = answer(calls[i]);
        for (int t = 0; t < threads; ++t)
            if (!(answers[t][i] == one) && ++differences <= 5)
                ADD_FAILURE() << "thread " << t << ", function " << calls[i].number << " differs from one thread";
    }
    EXPECT_EQ(differences, 0);
}

#ifdef IF97_TEST_X86

// A caller's floating-point environment: the SSE control and status register and the x87
// control word.
struct Environment {
    const char* name;
    unsigned mxcsr;
    unsigned short x87;
};

// Every call of a sample of the record (every 16th line: every function, every kind of edge),
// made with each trap unmasked, each rounding mode, flush-to-zero and denormals-are-zero set, in
// the SSE unit and the x87 unit: no signal, the same result bits and texts as in the default
// environment, and the caller's environment exactly as it was afterwards, its own exception
// flags included wherever it was not the default.
TEST(Golden, TheCallersFloatingPointEnvironmentChangesNothing) {
    ombrix::PluginLibrary library;
    ombrix::PluginApi api;
    ASSERT_TRUE(library.open(ombrix::default_plugin_path()) && library.resolve(api)) << library.error();
    struct Call {
        int number;
        double val[2];
        std::int32_t code;
        std::uint64_t result;
        std::string error;
    };
    std::vector<Call> calls;
    std::ifstream file(IF97_GOLDEN_FILE);
    std::string text;
    for (long line = 0; std::getline(file, text); ++line) {
        if (line % 16 != 0) continue;
        GoldenLine g;
        ASSERT_TRUE(parse(text, g));
        Call c{g.number, {0.0, 0.0}, 0, 0, ""};
        for (std::size_t i = 0; i < g.arguments.size() && i < 2; ++i) c.val[i] = g.arguments[i];
        calls.push_back(c);
    }
    ASSERT_GT(calls.size(), 10000u);
    const unsigned default_mxcsr = _mm_getcsr() & ~0x3fu;
    const unsigned short default_x87 = x87_control();
    for (Call& c : calls) {  // the results in the default environment
        double val[2] = {c.val[0], c.val[1]};
        c.code = api.ombrix_external(val, nullptr, c.number);
        c.result = to_bits(val[0]);
        c.error = api.ombrix_last_error();
    }
    const unsigned some_flags = 0x21;  // the caller's own: invalid and inexact raised before
    std::vector<Environment> environments;
    for (int bit = 7; bit <= 12; ++bit)
        environments.push_back({"one SSE trap unmasked", (default_mxcsr & ~(1u << bit)) | some_flags, default_x87});
    environments.push_back({"every SSE trap unmasked", (default_mxcsr & ~0x1f80u) | some_flags, default_x87});
    for (unsigned rounding = 1; rounding <= 3; ++rounding)
        environments.push_back({"SSE rounding", default_mxcsr | (rounding << 13) | some_flags, default_x87});
    environments.push_back({"flush to zero", default_mxcsr | 0x8000u, default_x87});
    environments.push_back({"denormals are zero", default_mxcsr | 0x40u, default_x87});
    environments.push_back({"flush to zero and denormals are zero", default_mxcsr | 0x8040u, default_x87});
    environments.push_back(
        {"every x87 trap unmasked", default_mxcsr, static_cast<unsigned short>(default_x87 & ~0x3fu)});
    for (unsigned rounding = 1; rounding <= 3; ++rounding)
        environments.push_back(
            {"x87 rounding", default_mxcsr, static_cast<unsigned short>(default_x87 | (rounding << 10))});
    for (unsigned precision : {0u, 2u, 3u})  // 24-bit, 53-bit and 64-bit
        environments.push_back(
            {"x87 precision", default_mxcsr, static_cast<unsigned short>((default_x87 & ~0x300u) | (precision << 8))});
    environments.push_back({"everything at once", (default_mxcsr & ~0x1f80u) | 0x8040u | (3u << 13),
                            static_cast<unsigned short>((default_x87 & ~0x3fu) | (3u << 10))});
    for (const Environment& env : environments) {
        long wrong = 0, changed = 0;
        for (const Call& c : calls) {
            double val[2] = {c.val[0], c.val[1]};
            // Between setting the caller's environment and restoring the default, nothing but the
            // call itself and moves of bits.
            set_x87_control(env.x87);
            _mm_setcsr(env.mxcsr);
            const std::int32_t code = api.ombrix_external(val, nullptr, c.number);
            const unsigned mxcsr_after = _mm_getcsr();
            const unsigned short x87_after = x87_control();
            const unsigned short x87_flags_after = x87_status() & 0x3f;
            _mm_setcsr(default_mxcsr);
            set_x87_control(default_x87);
            if (code != c.code || to_bits(val[0]) != c.result || c.error != api.ombrix_last_error()) {
                if (++wrong <= 5)
                    ADD_FAILURE() << env.name << ": function " << c.number << " (" << c.val[0] << ", " << c.val[1]
                                  << ") gave another result";
            }
            // Where the caller's environment is the default (on x86-64 Linux, whose x87 unit computes
            // nothing, one that differs in the x87 unit alone), nothing is saved or restored, and
            // flags the evaluation raised may stay, as after any call of the C library's functions.
#if defined(_WIN32) || defined(__i386__)
            const bool guarded = (env.mxcsr & ~0x3fu) != default_mxcsr || env.x87 != default_x87;
#else
            const bool guarded = (env.mxcsr & ~0x3fu) != default_mxcsr;
#endif
            const unsigned flags_mask = guarded ? ~0u : ~0x3fu;
            // The x87 flags the caller had (none: set_x87_control clears them) are left as they
            // were by a guarded call.
            const unsigned short x87_flags_mask = guarded ? 0x3f : 0;
            if ((mxcsr_after & flags_mask) != (env.mxcsr & flags_mask) || x87_after != env.x87 ||
                (x87_flags_after & x87_flags_mask) != 0) {
                if (++changed <= 5)
                    ADD_FAILURE() << env.name << ": function " << c.number << " left MXCSR " << std::hex << mxcsr_after
                                  << " (was " << env.mxcsr << "), x87 " << x87_after << " (was " << env.x87
                                  << "), x87 flags " << x87_flags_after;
            }
        }
        EXPECT_EQ(wrong, 0) << env.name;
        EXPECT_EQ(changed, 0) << env.name;
    }
}

#endif

}  // namespace
