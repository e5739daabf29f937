// Replays tests/golden/catalogue.txt (written by tools/write_golden.cpp) through the plug-in: every
// catalogue function over a grid of every region, band and boundary, NaN and infinities included.
// Every result must have the same bits and every failure the same text, on Linux and for the
// Windows DLL alike: the library's whole-number powers are its own, correctly rounded. Only where
// a result passes through the C library's pow with an exponent that is not a whole number, or
// its exp or log, can the two C libraries round differently; for the functions where the DLL
// shows that (listed below) a result must agree to 1e-12 relative.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/host_session.hpp"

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

#ifdef _WIN32
// Functions whose results the Windows C runtime can round differently: T(p,s) in subregion 2a
// (exponents in quarters), the critical enhancement of the conductivity (exponent 0.508...), and
// the viscosity's exp.
bool may_differ(const std::string& name) {
    return name == "T_psmass" || name == "rhomass_psmass" || name == "tcond_Tp" || name == "prandtl_Tp" ||
           name == "visc_Tp";
}
#endif

TEST(Golden, EveryCatalogueFunctionReplaysTheRecordedGrid) {
    ombrix::HostSession session;
    ASSERT_TRUE(session.start(ombrix::default_plugin_path())) << session.error();
    std::ifstream file(IF97_GOLDEN_FILE);
    ASSERT_TRUE(file.good()) << "cannot read " << IF97_GOLDEN_FILE;

    long lines = 0, mismatches = 0, edge_differences = 0;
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
        const ombrix::Evaluation e = session.evaluate(*f, g.arguments);
        bool same = false;
#ifdef _WIN32
        if (may_differ(g.name)) {
            if (e.ok == g.ok) {
                const double expected = from_bits(g.result);
                same = e.ok ? std::fabs(e.value - expected) <= 1e-12 * std::fabs(expected) : e.error == g.error;
            }
            if (!same && g.derived) {
                // Arguments one ulp from a limit computed through such a function.
                ++edge_differences;
                continue;
            }
        } else {
            same = e.ok == g.ok && (e.ok ? to_bits(e.value) == g.result : e.error == g.error);
        }
#else
        same = e.ok == g.ok && (e.ok ? to_bits(e.value) == g.result : e.error == g.error);
#endif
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
    if (edge_differences > 0) std::printf("%ld calls at computed limits differ from the record\n", edge_differences);
}

}  // namespace
