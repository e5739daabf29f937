// if97-line-turns: writes if97/states/line_turns.inc, where along the saturation line a mixture's
// enthalpy and entropy at a fixed quality Q can turn. A mixture's x = x' + Q (x'' - x') has the
// slope x'_T + Q (x''_T - x'_T) along the line (each X_T the derivative along it); that is 0 where
// Q = q(T) = -x'_T / (x''_T - x'_T), a function of T alone (each rate the saturated state's along
// the line, saturated_rate). The file lists the points of the line between which q is monotone
// (its extrema; 623.15 K, where the saturated states pass from Regions 1 and 2 to Region 3, and
// the lower end of the near-critical band, where they begin to follow the band's rule: q jumps at
// both) with q on each side: for a given Q, the slope changes sign once inside each piece whose q
// runs past Q, and at a jump that runs past it. The points are found on a scan of the library's own
// saturated states (dense towards the critical point) and refined by golden section; the scan
// stops 1e-7 K below Tc, and the last piece runs to Tc. A test keeps the committed
// file equal to this program's output.
// With the argument series it writes if97/states/line_series.inc instead (see write_series).
// usage: if97-line-turns > if97/states/line_turns.inc
//        if97-line-turns series > if97/states/line_series.inc
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "if97/common/constants.hpp"
#include "if97/states/pair_support.hpp"
#include "if97/states/roots.hpp"
#include "if97/states/states.hpp"

namespace {

using namespace IF97;
using namespace IF97::States;

// q of x (h or s) at T, by the saturated states' own rates along the line (those the path search
// follows).
double q_of(Quantity x, double T) {
    const SaturatedPair both = saturated_both(T).value();
    const double xl = saturated_rate(both.liquid, x), xv = saturated_rate(both.vapour, x);
    return -xl / (xv - xl);
}

// The closest-to-Tc temperature the scan reaches (closer, the rounding of the saturated states'
// derivatives, which cancel towards the critical point, would show as extrema of q).
constexpr double scan_top = T_critical - 1e-7;

struct Turn {
    double T, below, above;
};

// The extremum of q between a and b (one inside), by golden section.
Turn extremum(Quantity x, double a, double b, bool maximum) {
    const IF97::States::Least least =
        IF97::States::golden_least([&](double T) { return maximum ? -q_of(x, T) : q_of(x, T); }, a, b, 1e-13, 200);
    const double T = (least.low + least.high) / 2, q = q_of(x, T);
    return {T, q, q};
}

std::vector<Turn> turns(Quantity x) {
    // The scan: T from 273.15 K to 623.15 K evenly, and from there to scan_top dense towards Tc
    // ((1 - u)^2 of the way), each side of 623.15 K apart (q jumps there).
    std::vector<Turn> out;
    const double at_low = q_of(x, T_minimum);
    out.push_back({T_minimum, NAN, at_low});
    // Three parts, each evenly or denser towards its top ((1 - u)^2 of the way): to 623.15 K, to the
    // near-critical band, through the band; q jumps at the ends of the first two.
    const double band = T_critical - band_width;
    const struct {
        double from, to;
        bool even;
    } parts[] = {{T_minimum, T_623, true},
                 {std::nextafter(T_623, 1e3), band, false},
                 {std::nextafter(band, 1e3), scan_top, false}};
    for (const auto& part : parts) {
        constexpr int n = 20000;
        std::vector<double> T(n + 1), q(n + 1);
        for (int i = 0; i <= n; ++i) {
            const double u = static_cast<double>(i) / n;
            const double span = part.to - part.from;
            T[i] = i == n ? part.to : part.even ? part.from + span * u : part.to - span * (1 - u) * (1 - u);
            q[i] = q_of(x, T[i]);
        }
        for (int i = 1; i < n; ++i) {
            const double before = q[i] - q[i - 1], after = q[i + 1] - q[i];
            if (before * after < 0) out.push_back(extremum(x, T[i - 1], T[i + 1], before > 0));
        }
        if (part.to != scan_top) out.push_back({part.to, q[n], q_of(x, std::nextafter(part.to, 1e3))});
    }
    out.push_back({T_critical, q_of(x, scan_top), NAN});
    return out;
}

void print(const char* name, Quantity x) {
    std::printf("constexpr LineTurn line_turns_%s[] = {\n", name);
    for (const Turn& t : turns(x)) std::printf("    {%a, %a, %a},  // %.9f K\n", t.T, t.below, t.above, t.T);
    std::printf("};\n");
}

// ---- The series of the line below 623.15 K ----

// A mixture's x along the line is a(T) + Q b(T), a = x', b = x'' - x'.
struct Mixed {
    double a, b;
};
Mixed mixed_of(Quantity x, double T) {
    const SaturatedPair both = saturated_both(T).value();
    const double xl = value_of(both.liquid, x), xv = value_of(both.vapour, x);
    return {xl, xv - xl};
}

constexpr double series_low = T_minimum, series_high = T_623;
constexpr int pieces = 64, degree = 5;
constexpr double piece_width = (series_high - series_low) / pieces;

// The polynomial of degree 5 in tau = (T - mid) / (w / 2) through the values at the six Chebyshev
// nodes of one piece, its coefficients from tau^0 up (in long double, rounded once).
void fit_piece(Quantity x, int k, double (&a)[degree + 1], double (&b)[degree + 1]) {
    const int n = degree + 1;
    long double node[n], va[n], vb[n];
    const double mid = series_low + (k + 0.5) * piece_width;
    for (int j = 0; j < n; ++j) {
        node[j] = std::cos(3.14159265358979323846L * (j + 0.5L) / n);
        const Mixed m = mixed_of(x, mid + static_cast<double>(node[j]) * piece_width / 2);
        va[j] = m.a;
        vb[j] = m.b;
    }
    // Newton's divided differences, then the monomial coefficients.
    for (long double* v : {va, vb}) {
        long double c[n];
        for (int j = 0; j < n; ++j) c[j] = v[j];
        for (int order = 1; order < n; ++order)
            for (int j = n - 1; j >= order; --j) c[j] = (c[j] - c[j - 1]) / (node[j] - node[j - order]);
        long double mono[n] = {};
        for (int j = n - 1; j >= 0; --j) {
            // mono = mono * (tau - node[j]) + c[j]
            long double next[n] = {};
            for (int i = 0; i < n; ++i) {
                if (i + 1 < n) next[i + 1] += mono[i];
                next[i] -= mono[i] * node[j];
            }
            next[0] += c[j];
            for (int i = 0; i < n; ++i) mono[i] = next[i];
        }
        double* out = v == va ? a : b;
        for (int i = 0; i < n; ++i) out[i] = static_cast<double>(mono[i]);
    }
}

double horner(const double (&c)[degree + 1], double tau) {
    double r = c[degree];
    for (int i = degree - 1; i >= 0; --i) r = r * tau + c[i];
    return r;
}

// q on the monotone piece [lo, hi] of the line is Q at the turning point: bisection on q - Q.
double turning_T(Quantity x, double lo, double hi, double Q) {
    const double q_lo = q_of(x, lo);
    for (int i = 0; i < 200 && hi - lo > 1e-13 * hi; ++i) {
        const double mid = lo + (hi - lo) / 2;
        if ((q_of(x, mid) - Q < 0) == (q_lo - Q < 0))
            lo = mid;
        else
            hi = mid;
    }
    return lo + (hi - lo) / 2;
}

constexpr int branch_terms = 24;

// A branch of turning points below 623.15 K: on the monotone piece [T_lo, T_hi] of q, the
// temperature where q = Q for Q from Q_lo to Q_hi, as a Chebyshev series in u = sqrt(Q - Q_lo) or
// sqrt(Q_hi - Q) (where q has its extremum at that end of the piece, T moves as the square root of
// Q there), or in Q itself.
struct Branch {
    double T_lo, T_hi, Q_lo, Q_hi;
    int root_at;  // 0: in Q; -1: sqrt(Q - Q_lo); +1: sqrt(Q_hi - Q)
    double c[branch_terms];
};

double branch_variable(const Branch& b, double Q) {
    // -1 to 1 over the branch's variable.
    const double v = b.root_at == 0 ? Q : b.root_at < 0 ? std::sqrt(Q - b.Q_lo) : std::sqrt(b.Q_hi - Q);
    const double v_hi = b.root_at == 0 ? b.Q_hi : std::sqrt(b.Q_hi - b.Q_lo), v_lo = b.root_at == 0 ? b.Q_lo : 0;
    return (2 * v - v_lo - v_hi) / (v_hi - v_lo);
}

double chebyshev_value(const double* c, int n, double t) {
    double b1 = 0, b2 = 0;
    for (int k = n - 1; k > 0; --k) {
        const double b = 2 * t * b1 - b2 + c[k];
        b2 = b1;
        b1 = b;
    }
    return t * b1 - b2 + c[0];
}

Branch fit_branch(Quantity x, double T_lo, double T_hi, double Q_lo, double Q_hi, int root_at) {
    Branch b{T_lo, T_hi, Q_lo, Q_hi, root_at, {}};
    const int n = branch_terms;
    long double values[n];
    for (int j = 0; j < n; ++j) {
        const long double t = std::cos(3.14159265358979323846L * (j + 0.5L) / n);
        double Q;
        if (root_at == 0) {
            Q = static_cast<double>(Q_lo + (t + 1) / 2 * (Q_hi - Q_lo));
        } else {
            const double u = static_cast<double>((t + 1) / 2) * std::sqrt(Q_hi - Q_lo);
            Q = root_at < 0 ? Q_lo + u * u : Q_hi - u * u;
        }
        values[j] = turning_T(x, T_lo, T_hi, Q);
    }
    for (int k = 0; k < n; ++k) {
        long double sum = 0;
        for (int j = 0; j < n; ++j) sum += values[j] * std::cos(3.14159265358979323846L * k * (j + 0.5L) / n);
        b.c[k] = static_cast<double>(2 * sum / n / (k == 0 ? 2 : 1));
    }
    return b;
}

void print_coefficients(const double* c, int n) {
    for (int i = 0; i < n; ++i) std::printf("%s%a,", i % 3 == 0 ? "\n        " : " ", c[i]);
}

// The q-table's pieces above 623.15 K: the range of q there (outside it a mixture's x is monotone
// from 623.15 K to Tc).
struct Range {
    double lo, hi;
};
Range q_range_above(const std::vector<Turn>& t) {
    Range r{HUGE_VAL, -HUGE_VAL};
    for (const Turn& turn : t) {
        if (!(turn.T > T_623 || (turn.T == T_623))) continue;
        for (double q : {turn.T == T_623 ? turn.above : turn.below, turn.above}) {
            if (std::isnan(q)) continue;
            r.lo = std::min(r.lo, q);
            r.hi = std::max(r.hi, q);
        }
    }
    return r;
}

// The smallest and largest x of the mixture at Q from just above 623.15 K to Tc: at the ends and
// at each turning point between (x is monotone between them).
Range x_range_above(Quantity x, const std::vector<Turn>& t, double Q) {
    Range r{HUGE_VAL, -HUGE_VAL};
    const auto add = [&](double T) {
        const SaturatedPair both = saturated_both(T).value();
        const double v = value_of(mixture(both.liquid, both.vapour, Q), x);
        r.lo = std::min(r.lo, v);
        r.hi = std::max(r.hi, v);
    };
    add(std::nextafter(T_623, 1e3));
    add(T_critical);
    for (std::size_t k = 0; k + 1 < t.size(); ++k) {
        if (t[k].T < T_623) continue;
        const double from = t[k].T == T_623 ? std::nextafter(T_623, 1e3) : std::nextafter(t[k].T, 1e3);
        const double q_from = t[k].above, q_to = t[k + 1].below;
        if ((Q > q_from && Q < q_to) || (Q < q_from && Q > q_to))
            add(turning_T(x, from, k + 2 == t.size() ? scan_top : std::nextafter(t[k + 1].T, 0.0), Q));
        if (k + 2 < t.size()) add(t[k + 1].T);  // a point where q jumps (the value is continuous)
    }
    return r;
}

constexpr int band_points = 41;

void write_series(const char* name, Quantity x) {
    const std::vector<Turn> t = turns(x);
    std::printf("constexpr LineSeries line_series_%s = {\n    // a = x', b = x'' - x' by piece, tau^0 to tau^5\n    {",
                name);
    double worst_a = 0, worst_b = 0, largest = 0;
    for (int k = 0; k < pieces; ++k) {
        double a[degree + 1], b[degree + 1];
        fit_piece(x, k, a, b);
        std::printf("\n     {{");
        print_coefficients(a, degree + 1);
        std::printf("},\n      {");
        print_coefficients(b, degree + 1);
        std::printf("}},");
        const double mid = series_low + (k + 0.5) * piece_width;
        for (int j = 0; j <= 200; ++j) {
            const double T = series_low + (k + j / 200.0) * piece_width;
            const double tau = (T - mid) / (piece_width / 2);
            const Mixed m = mixed_of(x, std::min(T, series_high));
            worst_a = std::max(worst_a, std::fabs(horner(a, tau) - m.a));
            worst_b = std::max(worst_b, std::fabs(horner(b, tau) - m.b));
            largest = std::max({largest, std::fabs(m.a), std::fabs(m.a + m.b)});
        }
    }
    std::printf("},\n");
    // The exact values at the ends: 273.15 K, 623.15 K (Regions 1 and 2), just above it (Region 3),
    // and Tc (the critical point).
    const auto ends_at = [&](double T) {
        const SaturatedPair both = saturated_both(T).value();
        std::printf(" {%a, %a},", value_of(both.liquid, x), value_of(both.vapour, x));
    };
    std::printf("    // x' and x'' at 273.15 K, at 623.15 K, just above it, at Tc\n    {");
    ends_at(T_minimum);
    ends_at(T_623);
    ends_at(std::nextafter(T_623, 1e3));
    ends_at(T_critical);
    std::printf("},\n");
    // The branches of turning points below 623.15 K: one for each piece of q there that Q in [0, 1]
    // runs past.
    std::vector<Branch> branches;
    for (std::size_t k = 0; k + 1 < t.size() && t[k + 1].T <= T_623; ++k) {
        const double q_a = t[k].above, q_b = t[k + 1].below;
        const double lo = std::max(0.0, std::min(q_a, q_b)), hi = std::min(1.0, std::max(q_a, q_b));
        if (!(lo < hi)) continue;
        // The square root at an end of the piece where q has its extremum (not a range end).
        const bool extremum_low =
            (q_a < q_b ? k > 0 : k + 2 < t.size() && t[k + 1].T < T_623) && lo == std::min(q_a, q_b);
        const bool extremum_high = hi == std::max(q_a, q_b) && hi < 1;
        const int root_at = extremum_high ? +1 : extremum_low ? -1 : 0;
        branches.push_back(fit_branch(x, t[k].T, t[k + 1].T, lo, hi, root_at));
    }
    std::printf(
        "    // turning points below 623.15 K: T_lo, T_hi, Q_lo, Q_hi, the series' variable, its coefficients\n");
    std::printf("    %zu, {", branches.size());
    double worst_branch = 0;
    for (const Branch& b : branches) {
        std::printf("\n     {%a, %a, %a, %a, %d, {", b.T_lo, b.T_hi, b.Q_lo, b.Q_hi, b.root_at);
        print_coefficients(b.c, branch_terms);
        std::printf("}},");
        for (int j = 1; j < 100; ++j) {
            const double Q = b.Q_lo + (b.Q_hi - b.Q_lo) * j / 100.0;
            worst_branch = std::max(worst_branch, std::fabs(chebyshev_value(b.c, branch_terms, branch_variable(b, Q)) -
                                                            turning_T(x, b.T_lo, b.T_hi, Q)));
        }
    }
    std::printf("},\n");
    // Above 623.15 K: where x is monotone, and else the range of x on a grid of Q.
    const Range q_above = q_range_above(t);
    std::printf(
        "    // q from 623.15 K to Tc runs over [Q_lo, Q_hi]; x there at %d Q from Q_lo to Q_hi: least, largest\n",
        band_points);
    std::printf("    %a, %a, {", q_above.lo, q_above.hi);
    for (int j = 0; j < band_points; ++j) {
        const double Q = q_above.lo + (q_above.hi - q_above.lo) * j / (band_points - 1);
        const Range r = x_range_above(x, t, Q);
        std::printf("%s{%a, %a},", j % 2 == 0 ? "\n     " : " ", r.lo, r.hi);
    }
    std::printf("}};\n");
    std::fprintf(stderr, "%s: series a within %.3g, b within %.3g of %.4g; turning points within %.3g K\n", name,
                 worst_a, worst_b, largest, worst_branch);
}

// if97/states/line_series.inc.
void write_series() {
    std::printf(
        "// Generated by if97-line-turns series: the saturation line from 273.15 K to 623.15 K as %d\n"
        "// pieces of polynomials of degree %d in tau = (T - mid) / (w / 2) of x' and x'' - x' (x = h, s),\n"
        "// fitted to the library's own saturated states at the pieces' Chebyshev nodes; the exact x' and x''\n"
        "// at the line's ends and at 623.15 K; the branches of the turning points of a mixture's x below\n"
        "// 623.15 K as Chebyshev series; where x is monotone above 623.15 K, and its range there on a grid\n"
        "// of Q where it is not. They start and bound the line's roots; the roots are the exact states'.\n",
        pieces, degree);
    write_series("h", Quantity::h);
    write_series("s", Quantity::s);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "series") == 0) {
        write_series();
        return 0;
    }
    std::printf(
        "// Generated by if97-line-turns: the points of the saturation line between which\n"
        "// q = -x'_T / (x''_T - x'_T) is monotone, for x = h and x = s, with q just below and just\n"
        "// above each (they differ at 623.15 K, where the saturated states pass from Regions 1 and 2 to\n"
        "// Region 3, and 1 mK below Tc, where the near-critical band begins; NaN beyond the line's ends).\n"
        "// A mixture of quality Q turns where q = Q.\n");
    print("h", Quantity::h);
    print("s", Quantity::s);
    return 0;
}
