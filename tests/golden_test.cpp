// Replays tests/golden/catalogue.txt (written by tools/write_golden.cpp) through the plug-in: every
// catalogue function over a grid of every region, band and boundary, NaN and infinities included.
// On Linux every result must have the same bits and every failure the same text. The Windows DLL
// uses its C runtime's pow, which rounds differently from glibc's, so there a result must agree
// to 1e-9 relative, and a call may succeed or fail differently only where an argument lies within
// a few ulp of a limit that the library computes itself.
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
// Enthalpy, internal energy and entropy are 0 at IF97's reference state (the saturated liquid at
// the triple point) and the quality is 0 on the liquid side: there a value is the difference of
// terms far larger than itself, and an absolute slack in its own units stands for the relative one.
double absolute_slack(const std::string& name) {
    const char first = name[0];
    return first == 'h' || first == 'u' || (first == 's' && name[1] != 'p' && name[1] != 'i') || first == 'Q' ? 1e-6
                                                                                                            : 0.0;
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
        if (e.ok == g.ok) {
            const double expected = from_bits(g.result);
            same = e.ok ? std::fabs(e.value - expected) <= 1e-9 * std::fabs(expected) + absolute_slack(g.name)
                        : e.error == g.error;
        }
        if (!same && g.derived) {
            ++edge_differences;
            if (std::getenv("IF97_GOLDEN_VERBOSE")) std::printf("edge %s\n", g.text.c_str());
            continue;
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
    // A different pow can move a limit the library computes by an ulp or two, and with it the
    // outcome of the arguments placed one ulp on either side of it.
    std::printf("%ld calls at library-computed limits differ from the Linux record\n", edge_differences);
}

}  // namespace
