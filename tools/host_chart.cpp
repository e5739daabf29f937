// ombrix-host chart: a T-s, h-s or p-h diagram drawn from the plug-in as plain SVG.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "tools/host_chart.hpp"
#include "tools/host_commands.hpp"
#include "tools/host_given.hpp"
#include "tools/host_state.hpp"

namespace ombrix {

const char* const chart_help =
    "usage: ombrix-host chart ts|hs|ph [--range X0:X1,Y0:Y1] [--state NAME=V,NAME=V]... [--no-path]\n"
    "                         [--isobars P,P] [--isotherms T,T] [--isentropes S,S]\n"
    "                         [--out FILE.svg|FILE.png|FILE.pdf]\n"
    "\n"
    "Draws a diagram of water from the plug-in as SVG: the saturation dome closed at the critical\n"
    "point, lines of constant quality 0.1 to 0.9, and\n"
    "  ts: temperature over entropy, with isobars;\n"
    "  hs: enthalpy over entropy (Mollier), with isobars and isotherms, by default the window\n"
    "      of steam turbines (s 5 to 10 kJ/(kg K), h 1800 to 4200 kJ/kg);\n"
    "  ph: pressure (logarithmic) over enthalpy, with isotherms and isentropes.\n"
    "Axes are in kJ/kg, kJ/(kg K), and K and MPa (--units si), °C and bar (--units\n"
    "engineering), or °F, psia, Btu/lb and Btu/(lb °F) (--units us). --range sets the window in\n"
    "those axis units (a value may also carry its own unit). Each --state NAME=V,NAME=V (any pair that state takes) is "
    "marked and numbered; two or\n"
    "more are joined in order as a process path unless --no-path. --isobars, --isotherms and\n"
    "--isentropes draw those lines besides (150bar,40bar). In a window of --range the lines are\n"
    "chosen for it: round values, at least five of each kind crossing it where the formulation\n"
    "has them. No label is crossed by a line or overlaps another; one that fits nowhere is left\n"
    "out. Written to FILE.svg, FILE.png or FILE.pdf (these two through rsvg-convert, Debian's\n"
    "librsvg2-bin), or as SVG to standard output. The process commands draw theirs with\n"
    "--chart KIND --out FILE.\n"
    "example: ombrix-host chart hs --state p=10MPa,T=550C --state p=10kPa,s=6.757kJ/(kg K) --out hs.svg\n";

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A state on a chart, in SI units.
struct Point {
    double T = nan, p = nan, h = nan, s = nan;
};

struct Series {
    std::string id;     // element id, or ""
    std::string kind;   // dome, quality, isobar, isotherm, isentrope
    std::string label;  // shown beside the line
    std::vector<Point> points;
    double label_at = 1;  // where along the visible line its label goes first: 0 its start, 1 its end
};

struct Axis {
    std::string symbol;  // "T", "p", "h" or "s": the quantity of the axis
    Dimension dimension;
    double low, high;  // in the axis units
    bool logarithmic;
};

struct Marker {
    Point point;
    std::string label;
    std::string title;
};

struct Chart {
    std::string title;
    Axis x, y;
    UnitSystem units;
    bool as_host = false;  // the catalogue's saturated states and (T,p), (p,s), (p,Q) answers
    std::vector<Series> series;
    Point critical;
    std::vector<Marker> states;
    std::vector<ChartPath> paths;  // lines through the states
};

double quantity(const Point& point, const std::string& symbol) {
    if (symbol == "T") return point.T;
    if (symbol == "p") return point.p;
    if (symbol == "h") return point.h;
    return point.s;
}

std::vector<double> log_spaced(double from, double to, int n) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) values.push_back(i == n - 1 ? to : from * std::pow(to / from, double(i) / (n - 1)));
    return values;
}

std::string xml_escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string number_label(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A tick value with the decimals its step needs (1000.5 beside 1000, not 1000 twice).
std::string tick_label(double value, double step) {
    if (value == 0 || !(step > 0) || step >= 1e-3 * std::fabs(value)) return number_label(value);
    char text[64];
    const int decimals = std::max(0, std::min(16, static_cast<int>(std::ceil(-std::log10(step) - 1e-9))));
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The pressures along the saturation line: logarithmically spaced, closer together towards the
// critical point where the dome turns, ending just below it.
std::vector<double> dome_pressures(double p_triple, double p_critical) {
    std::vector<double> pressures = log_spaced(p_triple, 18e6, 140);
    for (int i = 1; i < 160; ++i) pressures.push_back(18e6 + (p_critical - 18e6) * (1 - std::pow(1 - i / 160.0, 3)));
    return pressures;
}

// A point of a state the chart draws, or NaNs where the plug-in has none.
template <typename Compute>
Point point_of(Compute compute) {
    try {
        const Properties r = compute();
        return {r.T, r.p, r.h, r.s};
    } catch (const EvaluationError&) {
        return {nan, nan, nan, nan};
    }
}

// The points of states computed together (one batch call each).
std::vector<Point> points_of(const std::vector<PointState>& states) {
    std::vector<Point> points;
    for (const PointState& st : states) points.push_back(point_of([&] { return st.get(); }));
    return points;
}

std::vector<Point> saturated_points(const HostSession& session, const Chart& chart, const std::vector<double>& p,
                                    bool liquid) {
    return points_of(saturated_all(session, chart.as_host, false, p, liquid));
}

// The single-phase states at (T[i], p[i]), each at the T and p asked for (NaNs where none).
std::vector<Point> points_Tp(const HostSession& session, const Chart& chart, const std::vector<double>& T,
                             const std::vector<double>& p) {
    std::vector<Point> points = points_of(states_Tp(session, chart.as_host, T, p));
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i].T = T[i];
        points[i].p = p[i];
    }
    return points;
}

// The dome and the lines of constant quality, all ending at the critical point.
void add_two_phase(const HostSession& session, Chart& chart) {
    const double p_triple = evaluate_or_nan(session, "get_ptrip", {});
    const double p_critical = evaluate_or_nan(session, "get_pcrit", {});
    const double T_critical = evaluate_or_nan(session, "get_Tcrit", {});
    // The two saturated states meet at the critical pressure (the catalogue's not quite: their mean).
    const Point l = saturated_points(session, chart, {p_critical}, true)[0];
    const Point v = saturated_points(session, chart, {p_critical}, false)[0];
    chart.critical = {T_critical, p_critical, (l.h + v.h) / 2, (l.s + v.s) / 2};
    const std::vector<double> pressures = dome_pressures(p_triple, p_critical);
    Series liquid{"dome-liquid", "dome", "saturated liquid", saturated_points(session, chart, pressures, true), 1};
    Series vapour{"dome-vapour", "dome", "saturated vapour", saturated_points(session, chart, pressures, false), 1};
    for (int tenth = 1; tenth <= 9; ++tenth) {
        const double Q = tenth / 10.0;
        Series line{"", "quality", "x=" + number_label(Q),
                    points_of(states_pQ(session, chart.as_host, pressures, std::vector<double>(pressures.size(), Q))),
                    0};
        line.points.push_back(chart.critical);
        chart.series.push_back(line);
    }
    liquid.points.push_back(chart.critical);
    vapour.points.push_back(chart.critical);
    chart.series.push_back(liquid);
    chart.series.push_back(vapour);
}

std::string pressure_label(double p, UnitSystem units) {
    return number_label(chart_from_si(p, Dimension::pressure, units)) + " " +
           chart_unit_name(Dimension::pressure, units);
}

std::string temperature_label(double T, UnitSystem units) {
    return number_label(std::round(chart_from_si(T, Dimension::temperature, units) * 100) / 100) + " " +
           chart_unit_name(Dimension::temperature, units);
}

// The temperatures of an isobar: 273.16 K to 1073.15 K in steps of 4 K, the last one shorter.
std::vector<double> isobar_temperatures() {
    std::vector<double> temperatures;
    for (double T = 273.16; T <= 1073.15 + 1e-9; T += T < 1073.15 - 4 ? 4 : 1073.15 - T) {
        temperatures.push_back(T);
        if (T == 1073.15) break;
    }
    return temperatures;
}

// A line of single-phase states along `path` (the values of its variable, in the order drawn) with
// the two saturated states put in where it crosses the line (before the first value past it):
// `crossing` = index of that value, or the path's size where it does not cross.
Series crossing_line(Series line, const std::vector<Point>& states, std::size_t crossing,
                     const std::vector<Point>& at_line) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (i == crossing) line.points.insert(line.points.end(), at_line.begin(), at_line.end());
        line.points.push_back(states[i]);
    }
    return line;
}

// An isobar from 273.16 K to 1073.15 K, through the two saturated states below the critical
// pressure (straight across the dome between them).
void add_isobars(const HostSession& session, Chart& chart, const std::vector<double>& pressures,
                 std::vector<double> temperatures = {}) {
    const double p_critical = evaluate_or_nan(session, "get_pcrit", {});
    if (temperatures.empty()) temperatures = isobar_temperatures();
    for (double p : pressures) {
        double T_saturation = nan;
        if (p <= p_critical) T_saturation = evaluate_or_nan(session, "Tsat97", {p});
        std::size_t crossing = temperatures.size();
        if (!std::isnan(T_saturation))
            for (std::size_t i = 0; i < temperatures.size() && crossing == temperatures.size(); ++i)
                if (temperatures[i] > T_saturation) crossing = i;
        // The critical isobar passes through the critical point, where the dome closes.
        std::vector<Point> at_line;
        if (crossing < temperatures.size())
            at_line = p == p_critical ? std::vector<Point>{chart.critical}
                                      : std::vector<Point>{saturated_points(session, chart, {p}, true)[0],
                                                           saturated_points(session, chart, {p}, false)[0]};
        const std::vector<Point> states =
            points_Tp(session, chart, temperatures, std::vector<double>(temperatures.size(), p));
        chart.series.push_back(
            crossing_line({"", "isobar", pressure_label(p, chart.units), {}, 1}, states, crossing, at_line));
    }
}

// An isotherm from high pressure to low, through the two saturated states below the critical
// temperature.
void add_isotherms(const HostSession& session, Chart& chart, const std::vector<double>& temperatures, double label_at,
                   std::vector<double> pressures = {}) {
    const double T_critical = evaluate_or_nan(session, "get_Tcrit", {});
    if (pressures.empty()) pressures = log_spaced(100e6, 611.213, 90);
    for (double T : temperatures) {
        Point liquid{nan, nan, nan, nan}, vapour = liquid;
        if (T < T_critical) {
            liquid = points_of(saturated_all(session, chart.as_host, true, {T}, true))[0];
            vapour = points_of(saturated_all(session, chart.as_host, true, {T}, false))[0];
        }
        const double p_saturation = liquid.p;
        std::size_t crossing = pressures.size();
        if (!std::isnan(p_saturation))
            for (std::size_t i = 0; i < pressures.size() && crossing == pressures.size(); ++i)
                if (pressures[i] < p_saturation) crossing = i;
        const std::vector<Point> states =
            points_Tp(session, chart, std::vector<double>(pressures.size(), T), pressures);
        chart.series.push_back(crossing_line({"", "isotherm", temperature_label(T, chart.units), {}, label_at}, states,
                                             crossing, {liquid, vapour}));
    }
}

// An isentrope over pressure, from the states at (p, s).
void add_isentropes(const HostSession& session, Chart& chart, const std::vector<double>& entropies,
                    std::vector<double> pressures = {}) {
    if (pressures.empty()) pressures = log_spaced(100e6, 611.213, 90);
    for (double s : entropies) {
        Series line{"",
                    "isentrope",
                    "s=" + number_label(std::round(chart_from_si(s, Dimension::entropy, chart.units) * 1000) / 1000) +
                        " " + chart_unit_name(Dimension::entropy, chart.units),
                    {},
                    0};
        const std::vector<Point> points =
            points_of(states_ps(session, chart.as_host, pressures, std::vector<double>(pressures.size(), s)));
        for (std::size_t i = 0; i < pressures.size(); ++i) line.points.push_back({nan, pressures[i], points[i].h, s});
        chart.series.push_back(line);
    }
}

// Tick values of an axis: 1, 2 or 5 times a power of ten apart, or the decades of a log axis;
// each the first one plus a whole number of steps, at most a few dozen.
std::vector<double> ticks(const Axis& axis) {
    std::vector<double> values;
    if (axis.logarithmic) {
        // Decades, and 2 and 5 times each where the window spans fewer than four of them.
        const bool fine = std::log10(axis.high / axis.low) < 4;
        const double first = std::floor(std::log10(axis.low) - 1e-9);
        for (int i = 0; i < 40; ++i) {
            for (double m : {1.0, 2.0, 5.0}) {
                if (m != 1 && !fine) continue;
                const double v = m * std::pow(10.0, first + i);
                if (v >= axis.low * 0.9999999 && v <= axis.high * 1.0000001) values.push_back(v);
            }
            if (std::pow(10.0, first + i) > axis.high) break;
        }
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
    const double first = std::ceil(axis.low / step - 1e-9);
    for (int i = 0; i < 40; ++i) {
        const double v = (first + i) * step;
        if (v > axis.high + step * 1e-9) break;
        values.push_back(std::fabs(v) < step * 1e-9 ? 0.0 : v);
    }
    return values;
}

// The layout of the picture, in pixels.
constexpr double width = 900, height = 640, left = 80, right = 130, top = 50, bottom = 70;
constexpr double plot_w = width - left - right, plot_h = height - top - bottom;
constexpr double label_size = 11, char_width = 0.6 * label_size;  // a label's width is about this per character

struct Frame {
    const Chart& chart;
    // The fraction of the way across the axis, 0 to 1 inside the window.
    double fraction(const Axis& a, double si) const {
        const double v = chart_from_si(si, a.dimension, chart.units);
        return a.logarithmic ? (std::log10(v) - std::log10(a.low)) / (std::log10(a.high) - std::log10(a.low))
                             : (v - a.low) / (a.high - a.low);
    }
    double u(const Point& p) const { return fraction(chart.x, quantity(p, chart.x.symbol)); }
    double w(const Point& p) const { return fraction(chart.y, quantity(p, chart.y.symbol)); }
    double px(const Point& p) const { return left + u(p) * plot_w; }
    double py(const Point& p) const { return top + (1 - w(p)) * plot_h; }
    bool inside(const Point& p, double margin) const {
        const double a = u(p), b = w(p);
        return std::isfinite(a) && std::isfinite(b) && a >= -margin && a <= 1 + margin && b >= -margin &&
               b <= 1 + margin;
    }
};

std::string coordinate(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// The part of the segment from (u0, w0) to (u1, w1) inside [lo, hi] in both coordinates, as the
// parameters t0 <= t1 of its ends (Liang and Barsky); false where none of it is inside.
bool clip(double u0, double w0, double u1, double w1, double u_lo, double u_hi, double w_lo, double w_hi, double& t0,
          double& t1) {
    t0 = 0;
    t1 = 1;
    const double du = u1 - u0, dw = w1 - w0;
    const double p[] = {-du, du, -dw, dw};
    const double q[] = {u0 - u_lo, u_hi - u0, w0 - w_lo, w_hi - w0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    return true;
}

// A polyline through `points` as SVG path data, each segment clipped to the window with a small
// margin (the plot area clips the rest), so that a line leaving and re-entering the window, or a
// straight stretch between two points outside it (an isobar across the wet region), is drawn
// where it is visible. `anchors` receives the visible vertices in pixels, in order.
std::string path_data(const Frame& frame, const std::vector<Point>& points,
                      std::vector<std::pair<double, double>>* anchors) {
    constexpr double lo = -0.01, hi = 1.01;
    std::string d;
    bool have_previous = false, pen_down = false;
    double pu = 0, pw = 0, last_u = 0, last_w = 0;
    const auto to_px = [](double u, double w) { return std::make_pair(left + u * plot_w, top + (1 - w) * plot_h); };
    for (const Point& point : points) {
        const double u = frame.u(point), w = frame.w(point);
        if (!std::isfinite(u) || !std::isfinite(w)) {
            have_previous = pen_down = false;
            continue;
        }
        double t0 = 0, t1 = 0;
        if (have_previous && clip(pu, pw, u, w, lo, hi, lo, hi, t0, t1)) {
            // The ends of the visible part: the vertices themselves where they are inside.
            const double au = t0 == 0 ? pu : pu + t0 * (u - pu), aw = t0 == 0 ? pw : pw + t0 * (w - pw);
            const double bu = t1 == 1 ? u : pu + t1 * (u - pu), bw = t1 == 1 ? w : pw + t1 * (w - pw);
            const auto a = to_px(au, aw), b = to_px(bu, bw);
            if (!pen_down || au != last_u || aw != last_w) {
                d += (d.empty() ? "M" : " M") + coordinate(a.first) + " " + coordinate(a.second);
                if (anchors && t0 > 0) anchors->push_back(a);
            }
            d += " L" + coordinate(b.first) + " " + coordinate(b.second);
            if (anchors) anchors->push_back(b);
            pen_down = t1 == 1;
            last_u = bu;
            last_w = bw;
        } else if (!have_previous && anchors && u >= 0 && u <= 1 && w >= 0 && w <= 1) {
            anchors->push_back(to_px(u, w));
        } else {
            pen_down = false;
        }
        pu = u;
        pw = w;
        have_previous = true;
    }
    return d;
}

// Labels placed so that each lies wholly inside the plot area and clear of every label placed
// before: at the first candidate anchor (in pixels) where it fits, just above or just below the
// line; a label that fits nowhere is left out rather than drawn over another.
class LabelPlacer {
public:
    // The lines (pixel polylines) no label may cross.
    void avoid(const std::vector<std::pair<double, double>>& polyline) {
        for (std::size_t i = 1; i < polyline.size(); ++i) segments_.push_back({polyline[i - 1], polyline[i]});
    }

    std::string place(const std::string& text, const std::vector<std::pair<double, double>>& anchors, double dy,
                      const std::string& cls) {
        const double w = char_width * static_cast<double>(text.size());
        for (const auto& anchor : anchors)
            for (int side = 0; side < 4; ++side)
                for (double offset : {dy, dy > 0 ? -4.0 : 14.0, dy > 0 ? 24.0 : -14.0, dy > 0 ? -14.0 : 24.0}) {
                    // Right of the anchor first, then left of it; then each farther off (for a point
                    // where lines meet, the critical point).
                    const double shift = side < 2 ? 0 : 18;
                    const Box b = box_at(anchor, offset + (offset > 0 ? shift : -shift), w, side % 2 == 1, shift);
                    if (std::any_of(placed_.begin(), placed_.end(), [&](const Box& o) { return b.overlaps(o); }))
                        continue;
                    if (std::any_of(segments_.begin(), segments_.end(),
                                    [&](const Segment& g) { return b.crossed_by(g); }))
                        continue;
                    placed_.push_back(b);
                    return "<text class=\"" + cls + "\" x=\"" + coordinate(b.x0) + "\" y=\"" + coordinate(b.y1 - 2) +
                           "\">" + xml_escape(text) + "</text>\n";
                }
        return "";
    }

private:
    using Segment = std::pair<std::pair<double, double>, std::pair<double, double>>;
    struct Box {
        double x0, y0, x1, y1;
        bool overlaps(const Box& o) const { return x0 < o.x1 + 2 && o.x0 < x1 + 2 && y0 < o.y1 + 1 && o.y0 < y1 + 1; }
        // Whether the segment passes through the box (grown by a pixel): clipped to it.
        bool crossed_by(const Segment& g) const {
            double t0, t1;
            return clip(g.first.first, g.first.second, g.second.first, g.second.second, x0 - 1, x1 + 1, y0 - 1, y1 + 1,
                        t0, t1);
        }
    };
    std::vector<Segment> segments_;
    static Box box_at(const std::pair<double, double>& anchor, double dy, double w, bool leftwards, double shift) {
        const double wanted = leftwards ? anchor.first - 4 - shift - w : anchor.first + 4 + shift;
        const double x = std::min(std::max(wanted, left + 3), left + plot_w - w - 3);
        const double baseline = std::min(std::max(anchor.second + dy, top + label_size + 3), top + plot_h - 4);
        return {x, baseline - label_size, x + w, baseline + 2};
    }
    std::vector<Box> placed_;
};

// The anchors of a line in the order its label tries them: from the preferred place along it
// (`at`, 0 its start to 1 its end) outwards.
std::vector<std::pair<double, double>> by_preference(const std::vector<std::pair<double, double>>& anchors, double at) {
    std::vector<std::pair<double, double>> ordered;
    if (anchors.empty()) return ordered;
    const double n = static_cast<double>(anchors.size() - 1);
    std::vector<std::size_t> index(anchors.size());
    for (std::size_t i = 0; i < index.size(); ++i) index[i] = i;
    std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
        return std::fabs(static_cast<double>(a) - at * n) < std::fabs(static_cast<double>(b) - at * n);
    });
    for (std::size_t i : index) ordered.push_back(anchors[i]);
    return ordered;
}

std::string write_svg(const Chart& chart) {
    const Frame frame{chart};
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height << "\" font-family=\"sans-serif\" font-size=\"13\">\n"
        << "<title>" << xml_escape(chart.title) << "</title>\n"
        << "<style>.dome{stroke:#c0392b;stroke-width:2.5;fill:none}"
        << ".quality{stroke:#e59866;stroke-width:0.9;fill:none}"
        << ".isobar{stroke:#2471a3;stroke-width:1.2;fill:none}"
        << ".isotherm{stroke:#7d8c2a;stroke-width:1.2;fill:none;stroke-dasharray:5 3}"
        << ".isentrope{stroke:#8e44ad;stroke-width:1;fill:none;stroke-dasharray:2 2}"
        << ".path{stroke:#111;stroke-width:2.2;fill:none}.path-dashed{stroke:#111;stroke-width:1.4;fill:none;"
        << "stroke-dasharray:6 3}.state{fill:#111}"
        << ".critical{fill:#c0392b;stroke:#fff;stroke-width:1}"
        << ".grid{stroke:#e5e5e5}.axis{stroke:#333;fill:none}.label{fill:#333}"
        << ".line-label{fill:#444;font-size:" << label_size << "px}</style>\n"
        << "<defs><clipPath id=\"plot-area\"><rect x=\"" << left << "\" y=\"" << top << "\" width=\"" << plot_w
        << "\" height=\"" << plot_h << "\"/></clipPath></defs>\n"
        << "<rect width=\"" << width << "\" height=\"" << height << "\" fill=\"white\"/>\n"
        << "<text x=\"" << width / 2 << "\" y=\"28\" text-anchor=\"middle\" font-size=\"17\">"
        << xml_escape(chart.title) << "</text>\n";
    // Grid and ticks.
    const auto map_x = [&](double v) {
        const Axis& a = chart.x;
        return left +
               (a.logarithmic ? std::log10(v / a.low) / std::log10(a.high / a.low) : (v - a.low) / (a.high - a.low)) *
                   plot_w;
    };
    const auto map_y = [&](double v) {
        const Axis& a = chart.y;
        return top + (1 - (a.logarithmic ? std::log10(v / a.low) / std::log10(a.high / a.low)
                                         : (v - a.low) / (a.high - a.low))) *
                         plot_h;
    };
    svg << "<g id=\"grid\">\n";
    const auto step = [](const Axis& a, const std::vector<double>& t) {
        return a.logarithmic || t.size() < 2 ? 0.0 : t[1] - t[0];
    };
    const std::vector<double> x_ticks = ticks(chart.x), y_ticks = ticks(chart.y);
    for (double t : x_ticks) {
        const std::string x = coordinate(map_x(t));
        svg << "<line class=\"grid\" x1=\"" << x << "\" y1=\"" << top << "\" x2=\"" << x << "\" y2=\"" << top + plot_h
            << "\"/>"
            << "<text class=\"label\" x=\"" << x << "\" y=\"" << top + plot_h + 18 << "\" text-anchor=\"middle\">"
            << tick_label(t, step(chart.x, x_ticks)) << "</text>\n";
    }
    for (double t : y_ticks) {
        const std::string y = coordinate(map_y(t));
        svg << "<line class=\"grid\" x1=\"" << left << "\" y1=\"" << y << "\" x2=\"" << left + plot_w << "\" y2=\"" << y
            << "\"/>"
            << "<text class=\"label\" x=\"" << left - 8 << "\" y=\"" << y << "\" dy=\"4\" text-anchor=\"end\">"
            << tick_label(t, step(chart.y, y_ticks)) << "</text>\n";
    }
    const auto axis_label = [&](const Axis& a) {
        return a.symbol + " [" + chart_unit_name(a.dimension, chart.units) + "]";
    };
    svg << "</g>\n<rect id=\"frame\" class=\"axis\" x=\"" << left << "\" y=\"" << top << "\" width=\"" << plot_w
        << "\" height=\"" << plot_h << "\"/>\n"
        << "<text class=\"label\" x=\"" << left + plot_w / 2 << "\" y=\"" << height - 22 << "\" text-anchor=\"middle\">"
        << xml_escape(axis_label(chart.x)) << "</text>\n"
        << "<text class=\"label\" transform=\"translate(22 " << top + plot_h / 2
        << ") rotate(-90)\" text-anchor=\"middle\">" << xml_escape(axis_label(chart.y)) << "</text>\n";
    // Lines, clipped to the plot area. The labels of the critical point and the user's states are
    // placed first, then those of the lines, each where its line prefers it if there is room,
    // else the nearest place along the line where there is.
    LabelPlacer placer;
    std::ostringstream labels, marks;
    // Every line's visible polyline first (the series and the user's paths), so that no label is
    // put where a line crosses it.
    std::vector<std::string> series_data;
    std::vector<std::vector<std::pair<double, double>>> series_anchors;
    for (const Series& s : chart.series) {
        std::vector<std::pair<double, double>> anchors;
        series_data.push_back(path_data(frame, s.points, &anchors));
        placer.avoid(anchors);
        series_anchors.push_back(anchors);
    }
    std::vector<std::string> path_strings;
    for (const ChartPath& path : chart.paths) {
        std::vector<Point> points;
        for (std::size_t k : path.states) points.push_back(chart.states[k].point);
        if (!path.curve.empty()) {
            points.clear();
            for (const ChartState& c : path.curve) points.push_back({c.T, c.p, c.h, c.s});
        }
        std::vector<std::pair<double, double>> anchors;
        path_strings.push_back(path_data(frame, points, &anchors));
        placer.avoid(anchors);
    }
    if (frame.inside(chart.critical, 0))
        marks << "<g id=\"critical-point\"><circle class=\"critical\" cx=\"" << coordinate(frame.px(chart.critical))
              << "\" cy=\"" << coordinate(frame.py(chart.critical))
              << "\" r=\"4.5\"><title>critical point</title></circle>"
              << placer.place("critical point",
                              {{frame.px(chart.critical), frame.py(chart.critical)},
                               {frame.px(chart.critical) - 40, frame.py(chart.critical) - 24},
                               {frame.px(chart.critical) + 10, frame.py(chart.critical) - 30},
                               {frame.px(chart.critical) - 90, frame.py(chart.critical) - 36}},
                              -8, "line-label")
              << "</g>\n";
    if (!chart.states.empty()) {
        marks << "<g id=\"states\">\n";
        for (const Marker& m : chart.states) {
            if (!frame.inside(m.point, 0)) continue;
            const double x = frame.px(m.point), y = frame.py(m.point);
            marks << "<circle class=\"state\" cx=\"" << coordinate(x) << "\" cy=\"" << coordinate(y)
                  << "\" r=\"4\"><title>" << xml_escape(m.title) << "</title></circle>"
                  << placer.place(m.label, {{x + 2, y}, {x - 16, y}, {x + 2, y + 16}, {x - 16, y + 16}}, -6, "label");
        }
        marks << "</g>\n";
    }
    svg << "<g id=\"lines\" clip-path=\"url(#plot-area)\">\n";
    for (std::size_t k = 0; k < chart.series.size(); ++k) {
        const Series& s = chart.series[k];
        const std::vector<std::pair<double, double>>& anchors = series_anchors[k];
        const std::string& d = series_data[k];
        if (d.empty()) continue;
        svg << "<path" << (s.id.empty() ? "" : " id=\"" + s.id + "\"") << " class=\"" << s.kind << "\" d=\"" << d
            << "\"><title>" << xml_escape(s.label) << "</title></path>\n";
        if (s.kind == "dome") continue;
        // Not where the lines meet at the critical point: a label there names no line.
        std::vector<std::pair<double, double>> own;
        const double cx = frame.px(chart.critical), cy = frame.py(chart.critical);
        for (const auto& a : anchors)
            if (std::hypot(a.first - cx, a.second - cy) > 30) own.push_back(a);
        labels << placer.place(s.label, by_preference(own, s.label_at), s.label_at < 0.5 ? 12 : -3, "line-label");
    }
    // The user's states, joined as process paths.
    for (std::size_t i = 0; i < chart.paths.size(); ++i) {
        const std::string& d = path_strings[i];
        if (d.empty()) continue;
        const bool dashed = chart.paths[i].dashed;
        const std::string& name = chart.paths[i].name;
        svg << "<path id=\"" << (i == 0 ? "process" : "process-" + std::to_string(i + 1)) << "\" class=\""
            << (dashed ? "path-dashed" : "path") << "\" d=\"" << d << "\"><title>"
            << (!name.empty() ? name
                : dashed      ? "isentropic process"
                              : "process path")
            << "</title></path>\n";
    }
    svg << "</g>\n<g id=\"line-labels\">\n" << labels.str() << "</g>\n";
    svg << marks.str();
    // Legend, in the margin right of the plot.
    const double lx = left + plot_w + 12;
    double ly = top + 10;
    svg << "<g id=\"legend\" font-size=\"12\">\n";
    const std::pair<const char*, const char*> entries[] = {
        {"dome", "saturation"},     {"quality", "quality x"}, {"isobar", "isobar"},         {"isotherm", "isotherm"},
        {"isentrope", "isentrope"}, {"path", "process"},      {"path-dashed", "isentropic"}};
    // A named path's name in the legend instead of its kind's.
    const auto legend_name = [&](const std::string& kind, const char* usual) -> std::string {
        for (const ChartPath& p : chart.paths)
            if ((p.dashed ? "path-dashed" : "path") == kind && !p.name.empty()) return p.name;
        return usual;
    };
    for (const auto& entry : entries) {
        const std::string kind = entry.first;
        const bool drawn =
            std::any_of(chart.series.begin(), chart.series.end(), [&](const Series& s) { return s.kind == kind; }) ||
            std::any_of(chart.paths.begin(), chart.paths.end(),
                        [&](const ChartPath& p) { return (p.dashed ? "path-dashed" : "path") == kind; });
        if (!drawn) continue;
        svg << "<line class=\"" << entry.first << "\" x1=\"" << lx << "\" y1=\"" << ly << "\" x2=\"" << lx + 24
            << "\" y2=\"" << ly << "\"/><text x=\"" << lx + 30 << "\" y=\"" << ly + 4 << "\">"
            << xml_escape(legend_name(kind, entry.second)) << "</text>\n";
        ly += 20;
    }
    svg << "</g>\n</svg>\n";
    return svg.str();
}

// --range X0:X1,Y0:Y1 in the axis units, each value optionally with a unit of its own.
void apply_range(Chart& chart, const std::string& text, const std::string& hint) {
    const auto comma = text.find(',');
    const std::string what = "--range";
    if (comma == std::string::npos) throw UsageError(what + " '" + text + "' is not X0:X1,Y0:Y1", hint);
    Axis* axes[] = {&chart.x, &chart.y};
    const std::string parts[] = {text.substr(0, comma), text.substr(comma + 1)};
    for (int i = 0; i < 2; ++i) {
        const auto colon = parts[i].find(':');
        if (colon == std::string::npos) throw UsageError(what + " '" + text + "' is not X0:X1,Y0:Y1", hint);
        Axis& axis = *axes[i];
        double ends[2];
        const std::string texts[] = {parts[i].substr(0, colon), parts[i].substr(colon + 1)};
        for (int j = 0; j < 2; ++j) {
            double bare = 0;
            if (parse_number(texts[j], bare)) {
                ends[j] = bare;  // in the axis units
            } else {
                ends[j] = chart_from_si(parse_value(what, texts[j], axis.dimension, hint), axis.dimension, chart.units);
            }
        }
        if (!(ends[0] < ends[1]) || !std::isfinite(ends[0]) || !std::isfinite(ends[1]) ||
            (axis.logarithmic && !(ends[0] > 0)))
            throw UsageError(what + ": each axis needs LOW < HIGH" + std::string(axis.logarithmic ? ", LOW > 0" : ""),
                             hint);
        // A window must span what its tick labels can tell apart: a millionth of its values.
        const double span = axis.logarithmic ? std::log10(ends[1]) - std::log10(ends[0]) : ends[1] - ends[0];
        const double scale = axis.logarithmic ? 1 : std::max(std::fabs(ends[0]), std::fabs(ends[1]));
        if (!std::isfinite(span))
            throw UsageError(what + ": the window " + texts[0] + ":" + texts[1] + " is too wide to draw (its span " +
                                 "overflows a number)",
                             hint);
        if (!(span >= 1e-6 * scale))
            throw UsageError(what + ": the window " + texts[0] + ":" + texts[1] +
                                 " is too narrow to draw (it must span at "
                                 "least a millionth of its values" +
                                 (axis.logarithmic ? ", of a decade" : "") + ")",
                             hint);
        axis.low = ends[0];
        axis.high = ends[1];
    }
}

// The lines each chart draws, in round numbers of the unit system's chart units (SI values).
struct Lines {
    std::vector<double> isobars, isotherms, isentropes;
};

Lines chart_lines(const std::string& kind, UnitSystem units, double p_critical) {
    const bool us = units == UnitSystem::us;
    const auto psia = [](std::vector<double> values) {
        for (double& v : values) v = to_si(v, Dimension::pressure, UnitSystem::us);
        return values;
    };
    const auto fahrenheit = [](std::vector<double> values) {
        for (double& v : values) v = to_si(v, Dimension::temperature, UnitSystem::us);
        return values;
    };
    const auto btu = [](std::vector<double> values) {
        for (double& v : values) v = to_si(v, Dimension::entropy, UnitSystem::us);
        return values;
    };
    constexpr double T_triple = 273.16;
    Lines lines;
    if (kind == "ts") {
        lines.isobars = us ? psia({0.2, 1, 10, 100, 1000, 10000}) : std::vector<double>{1e3, 1e4, 1e5, 1e6, 1e7, 100e6};
        lines.isobars.insert(lines.isobars.end() - 1, p_critical);
    } else if (kind == "hs") {
        lines.isobars = us ? psia({0.2, 1, 10, 100, 500, 1000, 2000, 5000, 10000})
                           : std::vector<double>{1e3, 1e4, 1e5, 1e6, 5e6, 1e7, 2e7, 5e7, 100e6};
        lines.isotherms = us ? fahrenheit({200, 400, 600, 800, 1000, 1200, 1400})
                             : std::vector<double>{373.15, 473.15, 573.15, 673.15, 773.15, 873.15, 973.15};
    } else {
        lines.isotherms = us ? fahrenheit({200, 400, 600, 800, 1000, 1200, 1400})
                             : std::vector<double>{373.15, 473.15, 573.15, 673.15, 773.15, 873.15, 973.15, 1073.15};
        lines.isotherms.insert(lines.isotherms.begin(), T_triple);
        lines.isentropes = us ? btu({0.5, 0.75, 1, 1.25, 1.5, 1.75, 2, 2.25})
                              : std::vector<double>{2e3, 3e3, 4e3, 5e3, 6e3, 7e3, 8e3, 9e3};
    }
    return lines;
}

// The chart of `kind` in its default window (in SI values, converted to the axis units).
Chart new_chart(const std::string& kind, UnitSystem units, const std::string& hint) {
    const auto axis = [&](const char* symbol, Dimension d, double low, double high, bool logarithmic) {
        return Axis{symbol, d, chart_from_si(low, d, units), chart_from_si(high, d, units), logarithmic};
    };
    Chart chart;
    chart.units = units;
    if (kind == "ts") {
        chart.title = "Water: temperature-entropy diagram (IAPWS-IF97)";
        chart.x = axis("s", Dimension::entropy, 0, 12e3, false);
        chart.y = axis("T", Dimension::temperature, 273.15, 1073.15, false);
    } else if (kind == "hs") {
        chart.title = "Water: enthalpy-entropy (Mollier) diagram (IAPWS-IF97)";
        chart.x = axis("s", Dimension::entropy, 5e3, 10e3, false);
        chart.y = axis("h", Dimension::energy, 1800e3, 4200e3, false);
    } else if (kind == "ph") {
        chart.title = "Water: pressure-enthalpy diagram (IAPWS-IF97)";
        chart.x = axis("h", Dimension::energy, 0, 4400e3, false);
        chart.y = axis("p", Dimension::pressure, 611.213, 100e6, true);
    } else {
        throw UsageError("unknown chart '" + kind + "': ts, hs or ph", hint);
    }
    return chart;
}

// Round values from low to high: n times 1, 2 or 5 times a power of ten, the step chosen so that
// between 5 and 10 of them lie in the range (fewer where it holds fewer distinct round values).
std::vector<double> round_values(double low, double high) {
    std::vector<double> values;
    if (!(high > low) || !std::isfinite(low) || !std::isfinite(high)) return values;
    const double raw = (high - low) / 6;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = magnitude;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * magnitude <= raw) step = m * magnitude;
    for (double v = std::ceil(low / step) * step; v <= high + step * 1e-9 && values.size() < 12; v += step)
        values.push_back(std::fabs(v) < step * 1e-9 ? 0.0 : v);
    return values;
}

// Round pressures in a range: 1, 2 and 5 times each decade where that gives five or more, else
// round values on a linear scale.
std::vector<double> round_pressures(double low, double high) {
    std::vector<double> values;
    for (int k = -8; k <= 9; ++k)
        for (double m : {1.0, 2.0, 5.0}) {
            const double v = m * std::pow(10.0, k);
            if (v >= low && v <= high) values.push_back(v);
        }
    if (values.size() >= 5) {
        while (values.size() > 10) {  // every other one
            std::vector<double> thinned;
            for (std::size_t i = 0; i < values.size(); i += 2) thinned.push_back(values[i]);
            values = thinned;
        }
        return values;
    }
    return round_values(low, high);
}

// The ranges of T, p and s (or h) of the states in the chart's window, from a grid over it
// (the exact states of the axes' pair), in SI units; false where none was found.
struct WindowRanges {
    double T_low = HUGE_VAL, T_high = -HUGE_VAL, p_low = HUGE_VAL, p_high = -HUGE_VAL, s_low = HUGE_VAL,
           s_high = -HUGE_VAL;
};

bool window_ranges(const HostSession& session, const Chart& chart, const std::string& kind, WindowRanges& r) {
    const std::int32_t pair = kind == "ts" ? IF97_PAIR_TS : kind == "hs" ? IF97_PAIR_HS : IF97_PAIR_PH;
    constexpr int n = 16;
    bool any = false;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            const auto at = [&](const Axis& a, int k) {
                const double t = static_cast<double>(k) / n;
                const double v = a.logarithmic ? a.low * std::pow(a.high / a.low, t) : a.low + t * (a.high - a.low);
                return chart_to_si(v, a.dimension, chart.units);
            };
            const double x = at(chart.x, i), y = at(chart.y, j);
            // The pairs (T, s), (h, s), (p, h): the y axis's value first.
            const StateCall c = session.state_pair(pair, y, x);
            if (!c.ok) continue;
            any = true;
            r.T_low = std::min(r.T_low, c.state.T);
            r.T_high = std::max(r.T_high, c.state.T);
            r.p_low = std::min(r.p_low, c.state.p);
            r.p_high = std::max(r.p_high, c.state.p);
            r.s_low = std::min(r.s_low, c.state.s);
            r.s_high = std::max(r.s_high, c.state.s);
        }
    return any;
}

// Round values of a quantity between two SI values, in the chart's units, back in SI.
std::vector<double> round_in_units(double low_si, double high_si, Dimension d, UnitSystem units) {
    std::vector<double> values;
    const double a = chart_from_si(low_si, d, units), b = chart_from_si(high_si, d, units);
    for (double v : d == Dimension::pressure ? round_pressures(std::min(a, b), std::max(a, b))
                                             : round_values(std::min(a, b), std::max(a, b)))
        values.push_back(chart_to_si(v, d, units));
    return values;
}

// The lines of the chart, drawn from the plug-in: in its default window the usual ones; in a
// window of --range those of round values that cross it, sampled finely within it; and the
// lines asked for besides.
void draw_lines(const HostSession& session, Chart& chart, const std::string& kind, bool window_given,
                const Lines& extra) {
    add_two_phase(session, chart);
    Lines lines = chart_lines(kind, chart.units, evaluate_or_nan(session, "get_pcrit", {}));
    std::vector<double> temperatures, pressures;
    WindowRanges r;
    if (window_given && window_ranges(session, chart, kind, r)) {
        if (!lines.isobars.empty()) lines.isobars = round_in_units(r.p_low, r.p_high, Dimension::pressure, chart.units);
        if (!lines.isotherms.empty())
            lines.isotherms = round_in_units(r.T_low, r.T_high, Dimension::temperature, chart.units);
        if (!lines.isentropes.empty())
            lines.isentropes = round_in_units(r.s_low, r.s_high, Dimension::entropy, chart.units);
        // The lines sampled across the window's own temperatures and pressures (and a little beyond).
        const double T0 = std::max(273.16, r.T_low - 0.1 * (r.T_high - r.T_low)),
                     T1 = std::min(1073.15, r.T_high + 0.1 * (r.T_high - r.T_low));
        for (int i = 0; i <= 400; ++i) temperatures.push_back(T0 + (T1 - T0) * i / 400);
        pressures = log_spaced(std::min(100e6, r.p_high * 1.5), std::max(611.213, r.p_low / 1.5), 400);
    }
    // The lines asked for besides, each once.
    const auto add = [](std::vector<double>& to, const std::vector<double>& more) {
        for (double v : more)
            if (std::none_of(to.begin(), to.end(), [&](double w) { return std::fabs(w - v) <= 1e-9 * std::fabs(v); }))
                to.push_back(v);
    };
    add(lines.isobars, extra.isobars);
    add(lines.isotherms, extra.isotherms);
    add(lines.isentropes, extra.isentropes);
    add_isobars(session, chart, lines.isobars, temperatures);
    // On the h-s chart an isotherm is labelled towards its low-pressure end, where the
    // isotherms lie apart; on the p-h chart at its high-pressure end.
    add_isotherms(session, chart, lines.isotherms, kind == "hs" ? 0.85 : 0, pressures);
    add_isentropes(session, chart, lines.isentropes, pressures);
}

// The extension of a file name in lower case ("png" of "Cycle.PNG"), or "".
std::string extension_of(const std::string& path) {
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string e = path.substr(dot + 1);
    for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return e;
}

// The SVG converted to PNG or PDF by rsvg-convert (librsvg's), run without a shell on a
// temporary copy of the SVG, its output read back; empty with `why` set where it cannot be run
// or fails.
std::string converted(const std::string& svg, const std::string& format, std::string& why) {
#if defined(_WIN32)
    (void)svg;
    (void)format;
    why = "this build cannot run rsvg-convert";
    return "";
#else
    char name[] = "/tmp/ombrix-host-chart-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) {
        why = "no temporary file for the SVG";
        return "";
    }
    const bool written = write(fd, svg.data(), svg.size()) == static_cast<ssize_t>(svg.size());
    close(fd);
    int pipe_fds[2];
    if (!written || pipe(pipe_fds) != 0) {
        unlink(name);
        why = "cannot write the SVG for rsvg-convert";
        return "";
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string f = format, in = name;
    std::string program = "rsvg-convert", option = "-f";
    char* argv[] = {program.data(), option.data(), f.data(), in.data(), nullptr};
    pid_t child;
    const bool spawned = posix_spawnp(&child, "rsvg-convert", &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    std::string out;
    char buffer[65536];
    for (ssize_t n; spawned && (n = read(pipe_fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipe_fds[0]);
    int status = 0;
    const bool ok = spawned && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    unlink(name);
    if (!spawned)
        why = "rsvg-convert is not installed (Debian: librsvg2-bin)";
    else if (!ok)
        why = "rsvg-convert failed";
    return ok ? out : "";
#endif
}

}  // namespace

void check_chart_output(const std::string& out, const std::string& hint) {
    if (out.empty() || out == "-") return;
    const std::string extension = extension_of(out);
    if (extension != "svg" && extension != "png" && extension != "pdf")
        throw UsageError("--out " + out +
                             ": a chart is written as .svg, .png or .pdf (png and pdf through "
                             "rsvg-convert)",
                         hint);
}

namespace {

// The chart into `out`: SVG to standard output ("" or "-") or a .svg file; a .png or .pdf file
// through rsvg-convert; any other extension refused.
void write_output(const std::string& svg, const std::string& out, const std::string& hint) {
    if (out.empty() || out == "-") {
        std::fputs(svg.c_str(), stdout);
        return;
    }
    const std::string extension = extension_of(out);
    if (extension == "png" || extension == "pdf") {
        std::string why;
        const std::string picture = converted(svg, extension, why);
        if (picture.empty())
            throw UsageError(
                "cannot write " + out + ": " + extension + " needs rsvg-convert: " + why + " (or write .svg)", hint);
        write_file_atomically(out, picture);
    } else if (extension == "svg") {
        write_file_atomically(out, svg);
    } else {
        throw UsageError("--out " + out +
                             ": a chart is written as .svg, .png or .pdf (png and pdf through "
                             "rsvg-convert)",
                         hint);
    }
    std::fprintf(stderr, "chart written to %s\n", out.c_str());
}

void warn_outside(const Chart& chart) {
    const Frame frame{chart};
    for (const Marker& m : chart.states)
        if (!frame.inside(m.point, 0))
            std::fprintf(stderr, "ombrix-host: state %s lies outside the chart's window (see --range)\n",
                         m.title.c_str());
}

}  // namespace

void write_chart(const HostSession& session, const std::string& kind, const Options& options,
                 const std::vector<ChartState>& states, const std::vector<ChartPath>& paths, const std::string& out,
                 const std::string& hint, const std::vector<double>& isobars) {
    Lines extra;
    extra.isobars = isobars;
    Chart chart = new_chart(kind, options.units, hint);
    chart.as_host = options.as_host;
    for (const ChartState& s : states) chart.states.push_back({{s.T, s.p, s.h, s.s}, s.label, s.title});
    chart.paths = paths;
    warn_outside(chart);
    draw_lines(session, chart, kind, false, extra);
    write_output(write_svg(chart), out, hint);
}

int command_chart(const HostSession& session, Arguments& args, const Options& options) {
    const std::string hint = "try: ombrix-host chart --help";
    const std::string out = args.value("out", hint);
    const std::string range = args.value("range", hint);
    const std::vector<std::string> states = args.values("state", hint);
    const bool no_path = args.flag("no-path");
    // The lines asked for besides.
    Lines extra;
    const std::string isobars = args.value("isobars", hint), isotherms = args.value("isotherms", hint),
                      isentropes = args.value("isentropes", hint);
    if (!isobars.empty()) extra.isobars = parse_grid("--isobars", isobars, Dimension::pressure, true);
    if (!isotherms.empty()) extra.isotherms = parse_grid("--isotherms", isotherms, Dimension::temperature, false);
    if (!isentropes.empty()) extra.isentropes = parse_grid("--isentropes", isentropes, Dimension::entropy, false);
    if (!args.has_positional()) throw UsageError("chart needs a kind: ts, hs or ph", hint);
    const std::string kind = args.take_positional();
    args.expect_empty(hint);
    check_chart_output(out, hint);
    Chart chart = new_chart(kind, options.units, hint);
    chart.as_host = options.as_host;
    if (!range.empty()) apply_range(chart, range, hint);
    ChartPath path{{}, false};
    for (std::size_t i = 0; i < states.size(); ++i) {
        const SteamState state = state_from_text(session, options, states[i], hint);
        chart.states.push_back({{state.T, state.p, state.mixture.h, state.mixture.s},
                                std::to_string(i + 1),
                                std::to_string(i + 1) + ": " + states[i]});
        path.states.push_back(i);
    }
    if (!no_path && states.size() > 1) chart.paths.push_back(path);
    warn_outside(chart);
    draw_lines(session, chart, kind, !range.empty(), extra);
    write_output(write_svg(chart), out, hint);
    return exit_ok;
}

}  // namespace ombrix
