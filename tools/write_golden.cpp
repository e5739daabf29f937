// if97-golden: writes the bit-exact record of every catalogue function over a grid that covers
// every region, subregion, band and boundary of the formulation. Each line is one call through
// ombrix_external, as the host makes it:
//
//   <number> <name> [~] <argument bits...> = <result bits>      a success (IEEE bits in hex)
//   <number> <name> [~] <argument bits...> ! <error text>       a failure and its text
//
// The arguments are stored as bits, so the file is replayed exactly as it was written (tests/
// golden_test.cpp). A "~" marks a call whose arguments were derived from values of the library
// itself (a saturated enthalpy one ulp below, say).
//
// With --states, the record of the exact states instead: every pair of properties the plug-in
// takes (if97_state_pair), from the given values of states over a grid of (T,p) in every region
// and of (p,Q) in the two-phase region, each line
//
//   <pair> <side> <metastable> <a bits> <b bits> = <region> <phase> <T p rho ... sigma bits>
//   <pair> <side> <metastable> <a bits> <b bits> ! <error text>
//
// usage: if97-golden [--plugin PATH] [--states] [OUT]
#include <cinttypes>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tools/host_session.hpp"

namespace {

using ombrix::FunctionInfo;
using ombrix::HostSession;

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

std::uint64_t bits(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

void add_around(std::vector<double>& list, double x) {
    list.push_back(std::nextafter(x, -inf));
    list.push_back(x);
    list.push_back(std::nextafter(x, inf));
}

// Values that are not a state: every function meets them.
void add_specials(std::vector<double>& list) {
    for (double x : {nan_value, inf, -inf, 0.0, -0.0, -1.0, 5e-324, 1e-300, 1e300}) list.push_back(x);
}

std::vector<double> linear(double from, double to, int n) {
    std::vector<double> list;
    for (int i = 0; i < n; ++i) list.push_back(from + (to - from) * i / (n - 1));
    return list;
}

std::vector<double> logarithmic(double from, double to, int n) {
    std::vector<double> list;
    for (int i = 0; i < n; ++i) list.push_back(from * std::pow(to / from, static_cast<double>(i) / (n - 1)));
    return list;
}

void append(std::vector<double>& list, const std::vector<double>& more) {
    list.insert(list.end(), more.begin(), more.end());
}

// Temperatures (K): the limits of every band exactly and one ulp on each side, and states in
// every region, Region 3 closely.
std::vector<double> temperatures() {
    std::vector<double> T;
    add_specials(T);
    for (double x : {273.15, 273.16, 273.16 - 25.0, 623.15, 647.096, 863.15, 1073.15, 2273.15}) add_around(T, x);
    for (double x : {200.0, 260.0, 280.0, 300.0, 350.0, 373.15, 400.0,  450.0,  500.0,  550.0,  600.0, 620.0, 625.0,
                     630.0, 635.0, 640.0, 643.0, 645.0, 646.0,  647.0,  647.2,  648.0,  650.0,  655.0, 660.0, 670.0,
                     680.0, 700.0, 725.0, 750.0, 800.0, 900.0,  1000.0, 1100.0, 1500.0, 2000.0, 3000.0})
        T.push_back(x);
    return T;
}

// Pressures (Pa): the limits of the formulation and of every band and subregion.
std::vector<double> pressures() {
    std::vector<double> p;
    add_specials(p);
    for (double x : {611.213, 611.656, 611.657, 4e6, 4.5257578905948e6, 16.529164252605e6, 16529200.0, 22.064e6, 25e6,
                     50e6, 100e6})
        add_around(p, x);
    for (double x : {1e-10,  100.0,  1000.0, 1e4,  1e5,  1e6,  2e6,  3e6,         5e6,  7e6,     1e7,
                     15e6,   16.5e6, 17e6,   18e6, 19e6, 20e6, 21e6, 21.5e6,      22e6, 22.06e6, 23e6,
                     23.5e6, 28e6,   30e6,   35e6, 40e6, 60e6, 80e6, 100000001.0, 1e9})
        p.push_back(x);
    return p;
}

class Writer {
public:
    Writer(const HostSession& session, std::FILE* out) : session_(session), out_(out) {}

    const FunctionInfo& function(const char* name) const { return *session_.find(name); }

    // The value of `name` at the arguments, or NaN where it fails (for deriving edge inputs).
    double value(const char* name, std::vector<double> arguments) const {
        const ombrix::Evaluation e = session_.evaluate(function(name), arguments);
        return e.ok ? e.value : nan_value;
    }

    void write(const FunctionInfo& f, const std::vector<double>& arguments, bool derived = false) {
        const ombrix::Evaluation e = session_.evaluate(f, arguments);
        std::fprintf(out_, "%d %s%s", f.number, f.name.c_str(), derived ? " ~" : "");
        for (double a : arguments) std::fprintf(out_, " %016" PRIx64, bits(a));
        if (e.ok)
            std::fprintf(out_, " = %016" PRIx64 "\n", bits(e.value));
        else
            std::fprintf(out_, " ! %s\n", e.error.c_str());
        ++lines_;
    }

    void grid(const FunctionInfo& f, const std::vector<double>& first, const std::vector<double>& second) {
        for (double a : first)
            for (double b : second) write(f, {a, b});
    }

    long lines() const { return lines_; }

private:
    const HostSession& session_;
    std::FILE* out_;
    long lines_ = 0;
};

// (T, p) states on the saturation line and on the boundary between Regions 2 and 3, exactly and
// one ulp on each side in pressure.
std::vector<std::vector<double>> tp_boundary_states(const Writer& w) {
    std::vector<std::vector<double>> states;
    for (double T : {273.15, 273.16, 300.0, 373.15, 450.0, 550.0, 600.0, 623.15}) {
        const double ps = w.value("psat97", {T});
        for (double p : {std::nextafter(ps, 0.0), ps, std::nextafter(ps, inf)}) states.push_back({T, p});
    }
    // B23 at these temperatures, from [R7-97] Eq. 5 (the boundary itself is not a catalogue
    // function): p = (n1 + n2 T + n3 T^2) MPa.
    for (double T : {623.15, 650.0, 700.0, 750.0, 800.0, 863.15}) {
        const double p = (348.05185628969 + -1.1671859879975 * T + 0.0010192970039326 * (T * T)) * 1e6;
        for (double q : {std::nextafter(p, 0.0), p, std::nextafter(p, inf)}) states.push_back({T, q});
    }
    return states;
}

// Values of property `x_of_Tp` (hmass_Tp or smass_Tp) that bound the (p,X) regions at p: the
// range limits (Region 1 at 273.15 K, Region 2 at 1073.15 K, and that plus 1e-10), the saturated
// values, the 623.15 K isotherm; each exactly and one ulp on each side.
std::vector<double> px_edges(const Writer& w, const char* x_of_Tp, const char* liquid, const char* vapour, double p) {
    std::vector<double> edges;
    std::vector<double> centres = {
        w.value(x_of_Tp, {273.15, p}), w.value(x_of_Tp, {1073.15, p}), w.value(x_of_Tp, {1073.15, p}) + 1e-10,
        w.value(x_of_Tp, {623.15, p}), w.value(liquid, {p}),           w.value(vapour, {p})};
    for (double c : centres)
        if (std::isfinite(c)) add_around(edges, c);
    return edges;
}

void write_all(Writer& w, const HostSession& session) {
    const std::vector<double> T = temperatures();
    const std::vector<double> p = pressures();
    std::vector<double> p_dense = p;
    append(p_dense, logarithmic(611.213, 22.064e6, 120));

    // Enthalpies (J/kg) and entropies (J/(kg K)) over and past the whole (p,X) and (h,s) range.
    std::vector<double> h;
    add_specials(h);
    append(h, linear(-2e5, 4.4e6, 70));
    for (double x :
         {1.87e6, 1.9e6, 2.0e6, 2.087e6, 2.1e6, 2.3376e6, 2.5e6, 2.563592e6, 2.6e6, 2.7e6, 2.8e6, 3.5e6, 3.6e6})
        h.push_back(x);
    std::vector<double> s;
    add_specials(s);
    append(s, linear(-500, 12500, 70));
    for (double x : {3.778281340e3, 4412.02148223476, 5.0e3, 5.21e3, 5.85e3, 6.04e3, 9.155759395e3}) add_around(s, x);

    const std::vector<const char*> tp_functions = {"rhomass_Tp", "hmass_Tp",  "smass_Tp",       "umass_Tp",
                                                   "cpmass_Tp",  "cvmass_Tp", "speed_sound_Tp", "drhodp_Tp",
                                                   "visc_Tp",    "tcond_Tp",  "prandtl_Tp"};
    const std::vector<std::vector<double>> tp_boundary = tp_boundary_states(w);

    for (const FunctionInfo& f : session.catalogue()) {
        const std::string& name = f.name;
        if (f.argument_count == 0) {
            w.write(f, {});
        } else if (name == "visc_TRho") {
            std::vector<double> rho;
            add_specials(rho);
            append(rho, {0.01, 1.0, 10.0, 100.0, 322.0, 500.0, 800.0, 1000.0, 1100.0, 2000.0});
            w.grid(f, T, rho);
        } else if (name.size() > 3 && name.compare(name.size() - 3, 3, "_Tp") == 0) {
            w.grid(f, T, p);
            for (const std::vector<double>& state : tp_boundary) w.write(f, state, true);
        } else if (name == "psat97" || name == "sigma97") {
            std::vector<double> t = T;
            append(t, linear(248.16, 647.096, 120));
            for (double x : t) w.write(f, {x});
        } else if (f.argument_count == 1) {  // Tsat97 and the saturated states at p
            for (double x : p_dense) w.write(f, {x});
        } else if (name == "T_phmass" || name == "rhomass_phmass" || name == "Region_ph" || name == "Q_phmass") {
            w.grid(f, p, h);
            for (double pi : p_dense)
                for (double x : px_edges(w, "hmass_Tp", "hliq_p", "hvap_p", pi)) w.write(f, {pi, x}, true);
        } else if (name == "T_psmass" || name == "rhomass_psmass" || name == "Region_ps" || name == "Q_psmass") {
            w.grid(f, p, s);
            for (double pi : p_dense)
                for (double x : px_edges(w, "smass_Tp", "sliq_p", "svap_p", pi)) w.write(f, {pi, x}, true);
        } else if (name == "p_hsmass" || name == "T_hsmass") {
            w.grid(f, h, s);
            // The saturated states bound the (h,s) regions from below: the saturation line in
            // (h,s) at a range of pressures, exactly and one ulp on each side.
            for (double pi : logarithmic(611.213, 22.064e6, 40)) {
                const double hl = w.value("hliq_p", {pi}), sl = w.value("sliq_p", {pi});
                const double hv = w.value("hvap_p", {pi}), sv = w.value("svap_p", {pi});
                for (double hx : {std::nextafter(hl, -inf), hl, std::nextafter(hl, inf)}) w.write(f, {hx, sl}, true);
                for (double hx : {std::nextafter(hv, -inf), hv, std::nextafter(hv, inf)}) w.write(f, {hx, sv}, true);
            }
        } else if (name == "Q_pumass") {
            std::vector<double> u;
            add_specials(u);
            append(u, linear(-1e5, 4e6, 60));
            w.grid(f, p, u);
        } else if (name == "Q_prhomass" || name == "Q_pv") {
            std::vector<double> x;
            add_specials(x);
            append(x, logarithmic(1e-4, 2e3, 60));
            if (name == "Q_pv") append(x, logarithmic(1e-4, 2e3, 60));  // read as volumes too
            w.grid(f, p, x);
        } else {  // the (p,Q) mixture functions
            std::vector<double> q;
            add_specials(q);
            append(q, linear(0, 1, 11));
            for (double x : {0.0, 1.0}) add_around(q, x);
            w.grid(f, p_dense, q);
        }
    }
}

// The doubles of a state from T to sigma, in the order of the struct.
constexpr std::size_t state_doubles = (offsetof(if97_state, sigma) - offsetof(if97_state, T)) / sizeof(double) + 1;

void write_state_line(std::FILE* out, const HostSession& session, int pair, int side, bool metastable, double a,
                      double b, long& lines) {
    const ombrix::StateCall c = session.state_pair(pair, a, b, side, IF97_ROOT_FIRST, metastable);
    std::fprintf(out, "%d %d %d %016" PRIx64 " %016" PRIx64, pair, side, metastable ? 1 : 0, bits(a), bits(b));
    if (!c.ok) {
        std::fprintf(out, " ! %s\n", c.error.c_str());
    } else {
        std::fprintf(out, " = %d %d", static_cast<int>(c.state.region), static_cast<int>(c.state.phase));
        const double* first = &c.state.T;
        for (std::size_t i = 0; i < state_doubles; ++i) std::fprintf(out, " %016" PRIx64, bits(first[i]));
        std::fprintf(out, "\n");
    }
    ++lines;
}

// The given values of `pair` taken from the state s.
void pair_values(int pair, const if97_state& s, double& a, double& b) {
    switch (pair) {
        case IF97_PAIR_TP: a = s.T, b = s.p; break;
        case IF97_PAIR_PH: a = s.p, b = s.h; break;
        case IF97_PAIR_PS: a = s.p, b = s.s; break;
        case IF97_PAIR_HS: a = s.h, b = s.s; break;
        case IF97_PAIR_PQ: a = s.p, b = s.Q; break;
        case IF97_PAIR_TQ: a = s.T, b = s.Q; break;
        case IF97_PAIR_TH: a = s.T, b = s.h; break;
        case IF97_PAIR_TS: a = s.T, b = s.s; break;
        case IF97_PAIR_PV: a = s.p, b = s.v; break;
        case IF97_PAIR_PRHO: a = s.p, b = s.rho; break;
        case IF97_PAIR_TV: a = s.T, b = s.v; break;
        case IF97_PAIR_TRHO: a = s.T, b = s.rho; break;
        case IF97_PAIR_UV: a = s.u, b = s.v; break;
        case IF97_PAIR_URHO: a = s.u, b = s.rho; break;
        case IF97_PAIR_PU: a = s.p, b = s.u; break;
        case IF97_PAIR_HQ: a = s.h, b = s.Q; break;
        default: a = s.s, b = s.Q; break;  // IF97_PAIR_SQ
    }
}

// Every pair from every state's values; the pairs of a quality from the wet states alone.
void write_every_pair(std::FILE* out, const HostSession& session, const std::vector<if97_state>& bases, long& lines) {
    for (const if97_state& s : bases) {
        const bool wet = s.Q >= 0 && s.Q <= 1;
        for (int pair = IF97_PAIR_PH; pair <= IF97_PAIR_SQ; ++pair) {
            const bool of_quality =
                pair == IF97_PAIR_PQ || pair == IF97_PAIR_TQ || pair == IF97_PAIR_HQ || pair == IF97_PAIR_SQ;
            if (of_quality && !wet) continue;
            double a, b;
            pair_values(pair, s, a, b);
            write_state_line(out, session, pair, IF97_SIDE_NONE, false, a, b, lines);
        }
    }
}

long write_states(const HostSession& session, std::FILE* out) {
    long lines = 0;
    std::vector<if97_state> bases;
    for (double T : {273.16, 300.0, 350.0, 400.0, 450.0, 500.0, 550.0, 600.0, 623.15, 640.0, 647.0, 650.0, 660.0, 700.0,
                     800.0, 1000.0, 1073.15, 1500.0, 2000.0})
        for (double p : {1e3, 1e4, 1e5, 1e6, 5e6, 1e7, 1.65e7, 2.2e7, 2.5e7, 4e7, 1e8}) {
            write_state_line(out, session, IF97_PAIR_TP, IF97_SIDE_NONE, false, T, p, lines);
            const ombrix::StateCall c = session.state_pair(IF97_PAIR_TP, T, p);
            if (c.ok) bases.push_back(c.state);
        }
    for (double p : {611.657, 1e3, 1e5, 1e6, 1e7, 2e7, 2.2e7})
        for (double Q : {0.0, 0.3, 1.0}) {
            const ombrix::StateCall c = session.state_pair(IF97_PAIR_PQ, p, Q);
            if (c.ok) bases.push_back(c.state);
        }
    write_every_pair(out, session, bases, lines);
    // The other side and root where a pair has more than one state, and the metastable vapour.
    for (double T : {275.0, 276.0, 277.15, 280.0})
        for (double rho : {999.9, 999.95, 1000.0})
            write_state_line(out, session, IF97_PAIR_TRHO, IF97_SIDE_LIQUID, false, T, rho, lines);
    for (double p : {1e5, 1e6}) {
        for (double rho : {999.9, 999.95}) {
            write_state_line(out, session, IF97_PAIR_PRHO, IF97_SIDE_LIQUID, false, p, rho, lines);
        }
    }
    for (double T : {300.0, 350.0, 400.0, 450.0})
        for (double p : {3e3, 1e4, 1e5, 1e6})
            write_state_line(out, session, IF97_PAIR_TP, IF97_SIDE_NONE, true, T, p, lines);
    return lines;
}

// The states of IAPWS-95 (the session's formulation 1) over a grid of (T, p) to 1000 MPa and
// beyond 1273 K, the saturated states by T and p and their mixtures, and every pair from every
// state's values.
long write_states95(const HostSession& session, std::FILE* out) {
    long lines = 0;
    std::vector<if97_state> bases;
    for (double T : {273.16,  280.0, 300.0, 350.0, 400.0, 450.0,  500.0,  550.0,  600.0,  640.0,  647.0,
                     647.096, 650.0, 660.0, 700.0, 800.0, 1000.0, 1273.0, 1500.0, 2000.0, 2273.15})
        for (double p : {1e3, 1e4, 1e5, 1e6, 1e7, 2.2e7, 2.2064e7, 2.5e7, 5e7, 1e8, 3e8, 1e9}) {
            write_state_line(out, session, IF97_PAIR_TP, IF97_SIDE_NONE, false, T, p, lines);
            const ombrix::StateCall c = session.state_pair(IF97_PAIR_TP, T, p);
            if (c.ok) bases.push_back(c.state);
        }
    for (double T : {273.16, 300.0, 400.0, 500.0, 600.0, 640.0, 647.0, 647.09, 647.0959, 647.096})
        for (double Q : {0.0, 0.3, 1.0}) {
            write_state_line(out, session, IF97_PAIR_TQ, IF97_SIDE_NONE, false, T, Q, lines);
            const ombrix::StateCall c = session.state_pair(IF97_PAIR_TQ, T, Q);
            if (c.ok) bases.push_back(c.state);
        }
    for (double p : {611.6547710069941, 1e3, 1e5, 1e6, 1e7, 2e7, 2.2e7, 2.2064e7})
        for (double Q : {0.0, 0.3, 1.0})
            write_state_line(out, session, IF97_PAIR_PQ, IF97_SIDE_NONE, false, p, Q, lines);
    write_every_pair(out, session, bases, lines);
    // A pair of two states: (p,rho) either side of the density maximum, on the liquid side.
    for (double p : {1e5, 1e6})
        for (double rho : {999.9, 999.95})
            write_state_line(out, session, IF97_PAIR_PRHO, IF97_SIDE_LIQUID, false, p, rho, lines);
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    std::string plugin = ombrix::default_plugin_path();
    const char* out_path = nullptr;
    bool states = false, states95 = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--plugin") == 0 && i + 1 < argc) {
            plugin = argv[++i];
        } else if (std::strcmp(argv[i], "--states") == 0) {
            states = true;
        } else if (std::strcmp(argv[i], "--states95") == 0) {
            states = states95 = true;
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            std::fprintf(stderr, "usage: if97-golden [--plugin PATH] [--states | --states95] [OUT]\n");
            return 2;
        } else {
            out_path = argv[i];
        }
    }
    HostSession session;
    if (!session.start(plugin)) {
        std::fprintf(stderr, "if97-golden: %s\n", session.error().c_str());
        return 1;
    }
    std::FILE* out = out_path ? std::fopen(out_path, "wb") : stdout;
    if (out == nullptr) {
        std::fprintf(stderr, "if97-golden: cannot write %s\n", out_path);
        return 1;
    }
    if (states && !session.has_states()) {
        std::fprintf(stderr, "if97-golden: %s has no state calls\n", plugin.c_str());
        return 1;
    }
    Writer w(session, out);
    long state_lines = 0;
    if (states95) {
        session.set_formulation(1);
        state_lines = write_states95(session, out);
    } else if (states) {
        state_lines = write_states(session, out);
    }
    if (!states) write_all(w, session);
    const bool ok = std::fflush(out) == 0 && !std::ferror(out);
    if (out_path) std::fclose(out);
    if (!ok) {
        std::fprintf(stderr, "if97-golden: write error\n");
        return 1;
    }
    std::fprintf(stderr, "if97-golden: %ld calls\n", states ? state_lines : w.lines());
    return 0;
}
