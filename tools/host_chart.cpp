// ombrix-host chart: a T-s, h-s or p-h diagram drawn from the plug-in as plain SVG.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/host_commands.hpp"

namespace ombrix {

const char* const chart_help =
    "usage: ombrix-host chart ts|hs|ph [--out FILE.svg]\n"
    "\n"
    "Draws a diagram of water from the plug-in as SVG: the saturation dome (saturated liquid\n"
    "and saturated vapour) with a handful of isobars, and on the p-h chart isotherms as well.\n"
    "ts: temperature over entropy; hs: enthalpy over entropy (Mollier); ph: pressure\n"
    "(logarithmic) over enthalpy. Written to FILE.svg, or to standard output.\n"
    "example: ombrix-host chart ph --out ph.svg\n";

namespace {

struct Point {
    double x, y;
};

struct Series {
    std::string id;     // element id, or ""
    std::string kind;   // dome, isobar or isotherm
    std::string label;  // shown at the end of the line
    std::vector<Point> points;
};

struct Axis {
    std::string label;
    double low, high;
    bool logarithmic;
    double scale;  // plotted value = quantity * scale (J -> kJ, Pa -> MPa)
};

struct Chart {
    std::string title;
    Axis x, y;
    std::vector<Series> series;
};

// Evaluates `name`, or returns NaN where the plug-in has no answer for the state.
double value_or_nan(const HostSession& session, const std::string& name, const std::vector<double>& args) {
    const FunctionInfo* f = session.find(name);
    if (f == nullptr) throw UsageError("the plug-in has no function called '" + name + "'", "try: ombrix-host list");
    const Evaluation e = session.evaluate(*f, args);
    return e.ok ? e.value : std::nan("");
}

std::vector<double> log_spaced(double from, double to, int n) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) values.push_back(i == n - 1 ? to : from * std::pow(to / from, double(i) / (n - 1)));
    return values;
}

std::string format_label(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Saturated liquid and vapour of (xname, yname): each a function of p, or "T" for Tsat97.
void add_dome(const HostSession& session, Chart& chart, const std::string& x_liquid, const std::string& x_vapour,
              const std::string& y_liquid, const std::string& y_vapour) {
    Series liquid{"dome-liquid", "dome", "saturated liquid", {}};
    Series vapour{"dome-vapour", "dome", "saturated vapour", {}};
    const auto eval = [&](const std::string& name, double p) {
        if (name == "p") return p;
        if (name == "T") return value_or_nan(session, "Tsat97", {p});
        return value_or_nan(session, name, {p});
    };
    // Logarithmically spaced, and closer together towards the critical point where the dome turns.
    std::vector<double> pressures = log_spaced(611.213, 18e6, 70);
    for (int i = 1; i <= 40; ++i) pressures.push_back(18e6 + (22.064e6 - 18e6) * (1 - std::pow(1 - i / 40.0, 2)));
    for (double p : pressures) {
        liquid.points.push_back({eval(x_liquid, p), eval(y_liquid, p)});
        vapour.points.push_back({eval(x_vapour, p), eval(y_vapour, p)});
    }
    chart.series.push_back(liquid);
    chart.series.push_back(vapour);
}

struct State {
    double T, p, x, y;
};

// One isobar (or isotherm) from single-phase states and, below the critical pressure, the two
// saturated states that close its two-phase part.
Series isoline(const std::string& kind, const std::string& label, std::vector<State> states,
               bool by_pressure) {
    states.erase(std::remove_if(states.begin(), states.end(),
                                [](const State& s) { return !std::isfinite(s.x) || !std::isfinite(s.y); }),
                 states.end());
    std::sort(states.begin(), states.end(), [by_pressure](const State& a, const State& b) {
        if (by_pressure) return a.p != b.p ? a.p > b.p : a.x < b.x;
        return a.T != b.T ? a.T < b.T : a.x < b.x;
    });
    Series series{"", kind, label, {}};
    for (const State& s : states) series.points.push_back({s.x, s.y});
    return series;
}

// The x and y of a state (T, p) on this chart.
using Coordinates = Point (*)(const HostSession&, double T, double p, bool liquid_side, bool saturated);

Point ts_of(const HostSession& session, double T, double p, bool liquid, bool saturated) {
    if (saturated) return {value_or_nan(session, liquid ? "sliq_p" : "svap_p", {p}), T};
    return {value_or_nan(session, "smass_Tp", {T, p}), T};
}

Point hs_of(const HostSession& session, double T, double p, bool liquid, bool saturated) {
    if (saturated)
        return {value_or_nan(session, liquid ? "sliq_p" : "svap_p", {p}), value_or_nan(session, liquid ? "hliq_p" : "hvap_p", {p})};
    return {value_or_nan(session, "smass_Tp", {T, p}), value_or_nan(session, "hmass_Tp", {T, p})};
}

Point ph_of(const HostSession& session, double T, double p, bool liquid, bool saturated) {
    if (saturated) return {value_or_nan(session, liquid ? "hliq_p" : "hvap_p", {p}), p};
    return {value_or_nan(session, "hmass_Tp", {T, p}), p};
}

void add_isobars(const HostSession& session, Chart& chart, Coordinates of, const std::vector<double>& pressures) {
    for (double p : pressures) {
        std::vector<State> states;
        for (double T = 273.16; T <= 1073.15; T += 4) {
            const Point c = of(session, T, p, false, false);
            states.push_back({T, p, c.x, c.y});
        }
        if (p <= 22.064e6) {
            const double T_s = value_or_nan(session, "Tsat97", {p});
            for (bool liquid : {true, false}) {
                const Point c = of(session, T_s, p, liquid, true);
                states.push_back({T_s, p, c.x, c.y});
            }
        }
        chart.series.push_back(isoline("isobar", format_label(p / 1e6) + " MPa", states, false));
    }
}

void add_isotherms(const HostSession& session, Chart& chart, Coordinates of, const std::vector<double>& temperatures) {
    for (double T : temperatures) {
        std::vector<State> states;
        for (double p : log_spaced(611.213, 100e6, 90)) {
            const Point c = of(session, T, p, false, false);
            states.push_back({T, p, c.x, c.y});
        }
        if (T < 647.096) {
            const double p_s = value_or_nan(session, "psat97", {T});
            for (bool liquid : {true, false}) {
                const Point c = of(session, T, p_s, liquid, true);
                states.push_back({T, p_s, c.x, c.y});
            }
        }
        chart.series.push_back(isoline("isotherm", format_label(T) + " K", states, true));
    }
}

// Tick values of an axis: 1, 2 or 5 times a power of ten apart, or the decades of a log axis.
std::vector<double> ticks(const Axis& axis) {
    std::vector<double> values;
    if (axis.logarithmic) {
        for (double v = std::pow(10.0, std::ceil(std::log10(axis.low))); v <= axis.high * 1.0000001; v *= 10)
            values.push_back(v);
        return values;
    }
    const double raw = (axis.high - axis.low) / 8;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = magnitude;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * magnitude >= raw) {
            step = m * magnitude;
            break;
        }
    for (double v = std::ceil(axis.low / step) * step; v <= axis.high + step * 1e-9; v += step)
        values.push_back(std::fabs(v) < step * 1e-9 ? 0.0 : v);
    return values;
}

std::string write_svg(const Chart& chart) {
    const double width = 900, height = 640, left = 80, right = 120, top = 50, bottom = 70;
    const double plot_w = width - left - right, plot_h = height - top - bottom;
    const auto map = [](const Axis& a, double v) {
        v *= a.scale;
        return a.logarithmic ? (std::log10(v) - std::log10(a.low)) / (std::log10(a.high) - std::log10(a.low))
                             : (v - a.low) / (a.high - a.low);
    };
    const auto px = [&](double v) { return left + map(chart.x, v) * plot_w; };
    const auto py = [&](double v) { return top + (1 - map(chart.y, v)) * plot_h; };
    const auto inside = [&](const Point& p) {
        const double u = map(chart.x, p.x), w = map(chart.y, p.y);
        return std::isfinite(u) && std::isfinite(w) && u >= -0.001 && u <= 1.001 && w >= -0.001 && w <= 1.001;
    };
    std::ostringstream svg;
    svg.precision(6);
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height << "\" font-family=\"sans-serif\" font-size=\"13\">\n"
        << "<title>" << chart.title << "</title>\n"
        << "<style>.dome{stroke:#c0392b;stroke-width:2.5;fill:none}.isobar{stroke:#2471a3;stroke-width:1.2;fill:none}"
        << ".isotherm{stroke:#7d8c2a;stroke-width:1.2;fill:none;stroke-dasharray:5 3}.grid{stroke:#e5e5e5}"
        << ".axis{stroke:#333;fill:none}.label{fill:#333}</style>\n"
        << "<rect width=\"" << width << "\" height=\"" << height << "\" fill=\"white\"/>\n"
        << "<text x=\"" << width / 2 << "\" y=\"28\" text-anchor=\"middle\" font-size=\"17\">" << chart.title << "</text>\n";
    svg << "<g id=\"grid\">\n";
    for (double t : ticks(chart.x)) {
        const double x = px(t / chart.x.scale);
        svg << "<line class=\"grid\" x1=\"" << x << "\" y1=\"" << top << "\" x2=\"" << x << "\" y2=\"" << top + plot_h << "\"/>"
            << "<text class=\"label\" x=\"" << x << "\" y=\"" << top + plot_h + 18 << "\" text-anchor=\"middle\">"
            << format_label(t) << "</text>\n";
    }
    for (double t : ticks(chart.y)) {
        const double y = py(t / chart.y.scale);
        svg << "<line class=\"grid\" x1=\"" << left << "\" y1=\"" << y << "\" x2=\"" << left + plot_w << "\" y2=\"" << y << "\"/>"
            << "<text class=\"label\" x=\"" << left - 8 << "\" y=\"" << y + 4 << "\" text-anchor=\"end\">"
            << format_label(t) << "</text>\n";
    }
    svg << "</g>\n<rect class=\"axis\" x=\"" << left << "\" y=\"" << top << "\" width=\"" << plot_w << "\" height=\""
        << plot_h << "\"/>\n"
        << "<text class=\"label\" x=\"" << left + plot_w / 2 << "\" y=\"" << height - 22 << "\" text-anchor=\"middle\">"
        << chart.x.label << "</text>\n"
        << "<text class=\"label\" transform=\"translate(22 " << top + plot_h / 2 << ") rotate(-90)\" text-anchor=\"middle\">"
        << chart.y.label << "</text>\n";
    svg << "<g id=\"lines\">\n";
    for (const Series& s : chart.series) {
        std::ostringstream d;
        d.precision(6);
        bool pen_down = false;
        bool labelled = false;
        Point label_at{0, 0};
        for (const Point& p : s.points) {
            if (!inside(p)) {
                pen_down = false;
                continue;
            }
            d << (pen_down ? " L" : (d.tellp() > 0 ? " M" : "M")) << px(p.x) << " " << py(p.y);
            pen_down = true;
            // Isotherms are labelled where they start (high pressure), isobars where they end.
            if (s.kind != "isotherm" || !labelled) label_at = p;
            labelled = true;
        }
        if (d.tellp() == 0) continue;
        svg << "<path" << (s.id.empty() ? "" : " id=\"" + s.id + "\"") << " class=\"" << s.kind << "\" d=\"" << d.str()
            << "\"><title>" << s.label << "</title></path>\n";
        if (s.kind != "dome")
            svg << "<text class=\"label\" x=\"" << px(label_at.x) + 4 << "\" y=\"" << py(label_at.y) + (s.kind == "isotherm" ? 12 : 0)
                << "\" font-size=\"11\">"
                << s.label << "</text>\n";
    }
    svg << "</g>\n";
    // Legend.
    const double lx = left + plot_w + 12, ly = top + 140;  // below the line labels at the top
    svg << "<g id=\"legend\" font-size=\"12\">\n"
        << "<line class=\"dome\" x1=\"" << lx << "\" y1=\"" << ly << "\" x2=\"" << lx + 24 << "\" y2=\"" << ly << "\"/>"
        << "<text x=\"" << lx + 28 << "\" y=\"" << ly + 4 << "\">saturation</text>\n"
        << "<line class=\"isobar\" x1=\"" << lx << "\" y1=\"" << ly + 20 << "\" x2=\"" << lx + 24 << "\" y2=\"" << ly + 20 << "\"/>"
        << "<text x=\"" << lx + 28 << "\" y=\"" << ly + 24 << "\">isobar</text>\n";
    if (std::any_of(chart.series.begin(), chart.series.end(), [](const Series& s) { return s.kind == "isotherm"; }))
        svg << "<line class=\"isotherm\" x1=\"" << lx << "\" y1=\"" << ly + 40 << "\" x2=\"" << lx + 24 << "\" y2=\""
            << ly + 40 << "\"/><text x=\"" << lx + 28 << "\" y=\"" << ly + 44 << "\">isotherm</text>\n";
    svg << "</g>\n</svg>\n";
    return svg.str();
}

}  // namespace

int command_chart(const HostSession& session, Arguments& args, const Options&) {
    const std::string hint = "try: ombrix-host chart --help";
    const std::string out = args.value("out", hint);
    std::vector<std::string>& rest = args.rest();
    if (rest.empty()) throw UsageError("chart needs a kind: ts, hs or ph", hint);
    const std::string kind = rest[0];
    rest.erase(rest.begin());
    args.expect_empty(hint);
    const std::vector<double> isobars = {1e3, 1e4, 1e5, 1e6, 1e7, 100e6};
    Chart chart;
    if (kind == "ts") {
        chart = {"Water: temperature-entropy diagram (IAPWS-IF97)", {"s [kJ/(kg K)]", 0, 12, false, 1e-3},
                 {"T [K]", 273.15, 1073.15, false, 1}, {}};
        add_dome(session, chart, "sliq_p", "svap_p", "T", "T");
        add_isobars(session, chart, ts_of, isobars);
    } else if (kind == "hs") {
        chart = {"Water: enthalpy-entropy (Mollier) diagram (IAPWS-IF97)", {"s [kJ/(kg K)]", 0, 12, false, 1e-3},
                 {"h [kJ/kg]", 0, 4400, false, 1e-3}, {}};
        add_dome(session, chart, "sliq_p", "svap_p", "hliq_p", "hvap_p");
        add_isobars(session, chart, hs_of, isobars);
    } else if (kind == "ph") {
        chart = {"Water: pressure-enthalpy diagram (IAPWS-IF97)", {"h [kJ/kg]", 0, 4400, false, 1e-3},
                 {"p [MPa]", 611.213e-6, 100, true, 1e-6}, {}};
        add_dome(session, chart, "hliq_p", "hvap_p", "p", "p");
        add_isobars(session, chart, ph_of, {1e4, 1e6, 22.064e6});
        add_isotherms(session, chart, ph_of, {300, 400, 500, 600, 700, 800, 1000});
    } else {
        throw UsageError("unknown chart '" + kind + "': ts, hs or ph", hint);
    }
    const std::string svg = write_svg(chart);
    if (out.empty()) {
        std::fputs(svg.c_str(), stdout);
        return exit_ok;
    }
    write_file_atomically(out, svg);
    std::fprintf(stderr, "chart written to %s\n", out.c_str());
    return exit_ok;
}

}  // namespace ombrix
