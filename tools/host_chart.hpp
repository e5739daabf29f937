// The charts of the stand-in host (T-s, h-s, p-h) as SVG, PNG or PDF, with marked states and the
// paths of processes drawn on them (host_chart.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/host_cli.hpp"
#include "tools/host_session.hpp"

namespace ombrix {

// A state marked on a chart, in SI units, with its label ("1") and its title ("1: inlet").
struct ChartState {
    double T, p, h, s;
    std::string label, title;
};
// A line through marked states (by index), solid or dashed: straight between them, or along
// `curve` where given, the states (T, p, h, s in SI units) of the real path from the first to the
// last (heating along its isobar, an isentropic stage along its isentrope).
struct ChartPath {
    std::vector<std::size_t> states;
    bool dashed;
    std::vector<ChartState> curve = {};
    std::string name = "";  // its title and legend entry ("" : "process", or "isentropic" dashed)
};
// Draws chart `kind` ("ts", "hs" or "ph") in its default window with `states` marked and `paths`
// drawn through them, and writes it to `out` ("-": standard output). Throws UsageError,
// OutputError.
// `isobars` (SI) are drawn besides the chart's own (the pressures of a process or cycle).
void write_chart(const HostSession& session, const std::string& kind, const Options& options,
                 const std::vector<ChartState>& states, const std::vector<ChartPath>& paths, const std::string& out,
                 const std::string& hint, const std::vector<double>& isobars = {});

// Refuses an --out that is no chart file: .svg, .png or .pdf (or "-", standard output).
void check_chart_output(const std::string& out, const std::string& hint);

}  // namespace ombrix
