// Cost of one evaluation through ombrix_external, the way the host calls the plug-in, over 4096
// states inside the region of each case, in ns and in units of one std::pow(x, k) measured in the
// same run (x uniform in [0.3, 3], k a whole number uniform in [-40, 40]), beside the target for
// the case in those units. Each case also reports the powers one evaluation makes (counted in a
// build of its own): whole-number powers of the library's kernel and powers of other exponents (the
// library's own pow). `--baseline PATH` times another build of the plug-in beside this one, and each
// case's ratio to it is printed. `--instructions` counts the instructions of each case's calls as
// well (under valgrind's callgrind, which counts exactly: the same count on any machine load),
// per call, beside the ns, and the baseline's. Run with `make bench`.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <xmmintrin.h>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "if97/elementary/elementary.hpp"
#include "if97/catalogue/functions.hpp"
#include "if97/power/power.hpp"
#include "if97/states/pairs.hpp"
#include "if97/states/states.hpp"
#include "if97/catalogue/tp_driver.hpp"
#include "interface/catalogue.hpp"
#include "tools/plugin_loader.hpp"

namespace IF97 {
struct PowerCall {
    double x, y;
    bool whole;
};
extern std::vector<PowerCall>* power_log;
}  // namespace IF97

namespace {

constexpr std::size_t points_per_case = 4096;

// --baseline PATH (repeatable): other builds of the plug-in, timed beside this one.
std::vector<std::string> baseline_paths;
bool with_instructions = false;  // --instructions: count each case's instructions under callgrind
std::string case_filter = ".";   // the cases --benchmark_filter selects

ombrix::PluginApi load(const std::string& path, ombrix::PluginLibrary& library) {
    ombrix::PluginApi api;
    if (!library.open(path) || !library.resolve(api)) {
        std::fprintf(stderr, "cannot load the plug-in %s: %s\n", path.c_str(), library.error().c_str());
        std::exit(1);
    }
    return api;
}

ombrix::PluginApi& plugin() {
    static ombrix::PluginLibrary library;
    static ombrix::PluginApi api = load(ombrix::default_plugin_path(), library);
    return api;
}

// Baseline k, loaded at its first use.
ombrix::PluginApi& baseline(std::size_t k) {
    static std::map<std::size_t, std::pair<ombrix::PluginLibrary, ombrix::PluginApi>> loaded;
    auto found = loaded.find(k);
    if (found == loaded.end()) {
        found = loaded.emplace(std::piecewise_construct, std::forward_as_tuple(k), std::forward_as_tuple()).first;
        found->second.second = load(baseline_paths[k], found->second.first);
    }
    return found->second.second;
}

// The name of a case's run on baseline k: "baseline NAME", "baseline 2 NAME", ...
std::string baseline_name(std::size_t k, const std::string& name) {
    return k == 0 ? "baseline " + name : "baseline " + std::to_string(k + 1) + " " + name;
}

struct Point {
    double first, second;
};

// What a case calls: a catalogue function through ombrix_external, or a state call.
enum class Call { catalogue, state_Tp, state_Tp_without_transport, state_ph, state_ps, pair, batch };

struct Case {
    std::string name;
    int number;  // the catalogue function (Call::catalogue), or the pair (Call::pair)
    Call call = Call::catalogue;
    std::vector<Point> points;
    double target;              // the fastest peer, in units of one std::pow(x, k); 0 where none is set
    unsigned caller_mxcsr;      // the caller's SSE control word during the calls; 0: as it is
    double whole_per_call = 0;  // whole-number powers of the library's own kernel
    double pow_per_call = 0;    // powers of an exponent that is not a whole number
    std::vector<std::pair<double, double>> powers;  // the (x, y) of every such power
    int threads = 1;                                // a batch call's threads
    double goal = 0;                                // this library's bound, in units of pow; 0 where none is set
    int formulation = 0;                            // if97_options.formulation of a state call
};

std::vector<Case>& cases() {
    static std::vector<Case> all;
    return all;
}

double pow_ns = 0;                           // one std::pow(x, k), measured before the cases run
std::map<std::string, double> instructions;  // per call, by case name (--instructions)

std::mt19937_64& random_engine() {
    static std::mt19937_64 engine(97);
    return engine;
}

double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_engine()); }

// States (T, p) drawn uniformly in the box and kept where the (T, p) region is `region`.
std::vector<Point> states_in(IF97::Region region, double T_low, double T_high, double p_low, double p_high,
                             bool log_p) {
    std::vector<Point> points;
    while (points.size() < points_per_case) {
        const double T = uniform(T_low, T_high);
        const double p = log_p ? std::exp(uniform(std::log(p_low), std::log(p_high))) : uniform(p_low, p_high);
        const IF97::Result<IF97::Region> r = IF97::region_Tp(T, p);
        if (r.ok() && r.value() == region) points.push_back({T, p});
    }
    return points;
}

using Transform = std::function<Point(Point)>;

std::vector<Point> transformed(const std::vector<Point>& states, const Transform& f) {
    std::vector<Point> points;
    for (Point s : states) points.push_back(f(s));
    return points;
}

Point to_ph(Point s) { return {s.second, IF97::hmass_Tp(s.first, s.second).value()}; }
Point to_ps(Point s) { return {s.second, IF97::smass_Tp(s.first, s.second).value()}; }
Point to_hs(Point s) { return {IF97::hmass_Tp(s.first, s.second).value(), IF97::smass_Tp(s.first, s.second).value()}; }

// The powers of the evaluations of the points, in the counting build.
std::vector<IF97::PowerCall> record_powers(int number, const std::vector<Point>& points) {
    std::vector<IF97::PowerCall> log;
    IF97::power_log = &log;
    for (Point point : points) {
        double val[2] = {point.first, point.second};
        ombrix::evaluate_catalogue_function(static_cast<std::uint32_t>(number), val);
    }
    IF97::power_log = nullptr;
    return log;
}

// The powers of the state calls of the points, in the counting build.
std::vector<IF97::PowerCall> record_state_powers(Call call, int point_pair, const std::vector<Point>& points) {
    namespace S = IF97::States;
    std::vector<IF97::PowerCall> log;
    IF97::power_log = &log;
    for (Point point : points) {
        IF97::Result<S::State> st = S::State{};
        if (call == Call::pair)
            st = S::pair_state(static_cast<S::Pair>(point_pair), point.first, point.second);
        else if (call == Call::state_ph || call == Call::state_ps)
            st = S::state_pX(point.first, point.second,
                             call == Call::state_ph ? IF97::InputKind::enthalpy : IF97::InputKind::entropy);
        else
            st = S::state_Tp(point.first, point.second, IF97::Side::none);
        if (st.ok() && call != Call::state_Tp_without_transport) S::transport(st.value());
    }
    IF97::power_log = nullptr;
    return log;
}

void add(const std::string& name, int number, std::vector<Point> points, double target = 0, unsigned mxcsr = 0,
         Call call = Call::catalogue, int threads = 1) {
    Case c{name, number, call, std::move(points), target, mxcsr, 0, 0, {}, threads};
    long whole = 0;
    if (call == Call::batch) {  // its powers are the single calls'
        cases().push_back(std::move(c));
        return;
    }
    for (const IF97::PowerCall& call :
         call == Call::catalogue ? record_powers(number, c.points) : record_state_powers(call, number, c.points)) {
        if (call.whole)
            ++whole;
        else
            c.powers.push_back({call.x, call.y});
    }
    const double n = static_cast<double>(c.points.size());
    c.whole_per_call = static_cast<double>(whole) / n;
    c.pow_per_call = static_cast<double>(c.powers.size()) / n;
    cases().push_back(std::move(c));
}

// A state call of IAPWS-95 (formulation 1); its powers are not counted.
void add95(const std::string& name, int pair, std::vector<Point> points) {
    Case c{name, pair, Call::pair, std::move(points), 0, 0, 0, 0, {}, 1};
    c.formulation = 1;
    cases().push_back(std::move(c));
}

void build_cases() {
    using IF97::Region;
    namespace S = IF97::States;
    const auto r1 = states_in(Region::region1, 273.15, 623.15, 1e5, 100e6, true);
    const auto r2 = states_in(Region::region2, 273.15, 1073.15, 611.213, 100e6, true);
    const auto r3 = states_in(Region::region3, 623.15, 863.15, 16.53e6, 100e6, false);
    const auto r5 = states_in(Region::region5, 1073.16, 2273.15, 1e4, 50e6, true);
    // The targets: the fastest of the two fastest peers on the same inputs, in units of pow.
    add("rhomass_Tp R1", 1, r1, 6);
    add("rhomass_Tp R2", 1, r2, 5.5);
    add("rhomass_Tp R3", 1, r3, 25);
    add("rhomass_Tp R5", 1, r5, 3.5);
    const struct {
        const char* name;
        const std::vector<Point>* states;
        double h, s, cp, w, visc, tcond;
    } tp[] = {{"R1", &r1, 6.5, 11, 8, 13, 18, 16}, {"R2", &r2, 8, 16, 9, 16, 17, 16}};
    for (const auto& r : tp) {
        // The whole state: at most 1.3 times speed_sound_Tp without transport, 1.2 times
        // tcond_Tp with it.
        add(std::string("state_Tp ") + r.name + " without transport", 0, *r.states, 1.3 * r.w, 0,
            Call::state_Tp_without_transport);
        add(std::string("state_Tp ") + r.name, 0, *r.states, 1.2 * r.tcond, 0, Call::state_Tp);
        add(std::string("hmass_Tp ") + r.name, 2, *r.states, r.h);
        add(std::string("smass_Tp ") + r.name, 3, *r.states, r.s);
        add(std::string("cpmass_Tp ") + r.name, 5, *r.states, r.cp);
        add(std::string("speed_sound_Tp ") + r.name, 7, *r.states, r.w);
        add(std::string("visc_Tp ") + r.name, 10, *r.states, r.visc);
        add(std::string("tcond_Tp ") + r.name, 11, *r.states, r.tcond);
    }
    // Region 3 by the Helmholtz equation solved for the density: at most 4 times hmass_Tp, which
    // takes the backward volume's density.
    add("hmass_Tp R3", 2, r3);
    add("state_Tp R3 without transport", 0, r3, 0, 0, Call::state_Tp_without_transport);
    add("state_Tp R3", 0, r3, 0, 0, Call::state_Tp);
    const struct {
        const char* name;
        const std::vector<Point>* states;
        double T_ph, T_ps, hs;
    } backward[] = {{"R1", &r1, 29, 80, 200}, {"R2", &r2, 58, 130, 500}, {"R3", &r3, 70, 95, 320}};
    for (const auto& r : backward) {
        add(std::string("T_phmass ") + r.name, 36, transformed(*r.states, to_ph), r.T_ph);
        add(std::string("T_psmass ") + r.name, 38, transformed(*r.states, to_ps), r.T_ps);
        add(std::string("state (p,h) ") + r.name, 0, transformed(*r.states, to_ph), 0, 0, Call::state_ph);
        add(std::string("state (p,s) ") + r.name, 0, transformed(*r.states, to_ps), 0, 0, Call::state_ps);
        add(std::string("p_hsmass ") + r.name, 40, transformed(*r.states, to_hs), r.hs);
        add(std::string("T_hsmass ") + r.name, 41, transformed(*r.states, to_hs), r.hs);
    }
    std::vector<Point> T_sat, p_sat;
    for (std::size_t i = 0; i < points_per_case; ++i) {
        T_sat.push_back({uniform(273.15, 647.096), 0});
        p_sat.push_back({std::exp(uniform(std::log(611.213), std::log(22.064e6))), 0});
    }
    add("psat97", 34, T_sat, 0.5);
    add("Tsat97", 33, p_sat, 2);
    add("get_Tcrit", 46, {{0, 0}});
    // The entry point's own cost: a constant through it.
    add("get_ptrip", 45, {{0, 0}});
    // A failing call against a successful one of the same function.
    add("rhomass_Tp fails (T below range)", 1, {{200, 1e5}});
    add("rhomass_Tp fails (on the saturation line)", 1, {{373.15, IF97::psat97(373.15).value()}});
    add("T_phmass fails (h above range)", 36, transformed(r1, [](Point s) { return Point{s.second, 5e6}; }));
    add("p_hsmass fails (s above range)", 40, {{3e6, 13000}});
    add("Q_pumass fails (above pc)", 62, {{25e6, 2e6}});
    add("Q_pumass", 62, {{1e6, 2e6}});
    // States from every pair in Regions 1, 2, 3 and two-phase, beside their references: the
    // backward functions, one (T,p) density of the region, hmass_pQ.
    std::vector<Point> wet;
    for (std::size_t i = 0; i < points_per_case; ++i)
        wet.push_back({std::exp(uniform(std::log(1e3), std::log(16e6))), uniform(0.02, 0.98)});
    add("hmass_pQ wet", 56, wet);
    // The given values of a pair at a state.
    const auto values_of = [](S::Pair pair, const S::State& st) {
        switch (pair) {
            case S::Pair::ph: return Point{st.p, st.h};
            case S::Pair::ps: return Point{st.p, st.s};
            case S::Pair::hs: return Point{st.h, st.s};
            case S::Pair::Th: return Point{st.T, st.h};
            case S::Pair::Ts: return Point{st.T, st.s};
            case S::Pair::pv: return Point{st.p, st.v};
            case S::Pair::Tv: return Point{st.T, st.v};
            case S::Pair::hQ: return Point{st.h, st.Q};
            case S::Pair::sQ: return Point{st.s, st.Q};
            case S::Pair::pQ: return Point{st.p, st.Q};
            case S::Pair::TQ: return Point{st.T, st.Q};
            default: return Point{st.u, st.v};
        }
    };
    const auto of_state = [&](S::Pair pair, Point tp) {
        return values_of(pair, S::state_Tp(tp.first, tp.second, IF97::Side::none).value());
    };
    const auto of_wet = [&](S::Pair pair, Point pQ) {
        return values_of(pair, S::state_pQ(pQ.first, pQ.second).value());
    };
    const struct {
        S::Pair pair;
        const char* name;
    } pair_cases[] = {{S::Pair::ph, "(p,h)"}, {S::Pair::ps, "(p,s)"}, {S::Pair::hs, "(h,s)"}, {S::Pair::uv, "(u,v)"},
                      {S::Pair::Th, "(T,h)"}, {S::Pair::Ts, "(T,s)"}, {S::Pair::pv, "(p,v)"}, {S::Pair::Tv, "(T,v)"}};
    const struct {
        const char* name;
        const std::vector<Point>* states;
    } regions[] = {{"R1", &r1}, {"R2", &r2}, {"R3", &r3}};
    for (const auto& pc : pair_cases) {
        for (const auto& r : regions) {
            std::vector<Point> points;
            for (std::size_t i = 0; i < 512; ++i) points.push_back(of_state(pc.pair, (*r.states)[i]));
            add(std::string("pair ") + pc.name + " " + r.name, static_cast<int>(pc.pair), points, 0, 0, Call::pair);
        }
        std::vector<Point> points;
        for (std::size_t i = 0; i < 512; ++i) points.push_back(of_wet(pc.pair, wet[i]));
        add(std::string("pair ") + pc.name + " wet", static_cast<int>(pc.pair), points, 0, 0, Call::pair);
    }
    // (h,s) wet below s''(623.15 K) = 5.2109 kJ/(kg K), where T_hsmass refuses.
    std::vector<Point> wet_low;
    for (std::size_t i = 0; wet_low.size() < 512 && i < points_per_case; ++i) {
        const S::State st = S::state_pQ(wet[i].first, wet[i].second).value();
        if (st.s < 5210) wet_low.push_back({st.h, st.s});
    }
    add("pair (h,s) wet below s''(623.15 K)", static_cast<int>(S::Pair::hs), wet_low, 0, 0, Call::pair);
    // Along the saturation line at a quality: at most 3 times hmass_pQ.
    for (const auto& line : {std::pair<S::Pair, const char*>{S::Pair::hQ, "(h,Q)"}, {S::Pair::sQ, "(s,Q)"}}) {
        std::vector<Point> points;
        for (std::size_t i = 0; i < 512; ++i) points.push_back(of_wet(line.first, wet[i]));
        add(std::string("pair ") + line.second + " wet", static_cast<int>(line.first), points, 0, 0, Call::pair);
    }
    // The saturated states above 623.15 K (the Helmholtz isotherm's two roots at psat), as (T,Q)
    // with Q = 0 and 1 in turn.
    std::vector<Point> saturated_high;
    for (std::size_t i = 0; i < points_per_case; ++i)
        saturated_high.push_back({uniform(623.16, 647.09), double(i % 2)});
    add("saturated (T,Q) above 623.15 K", static_cast<int>(S::Pair::TQ), saturated_high, 0, 0, Call::pair);
    // IAPWS-95 beside IF97 on the same points: (T,rho) as (T,v) and (T,p) in Region 3, the
    // saturated states above 623.15 K, and the pairs it offers in Regions 1 and 2 and wet.
    {
        std::vector<Point> Tv3, Tv1, Tv2, pQ, TQ;
        for (std::size_t i = 0; i < 512; ++i) {
            Tv3.push_back(of_state(S::Pair::Tv, r3[i]));
            Tv1.push_back(of_state(S::Pair::Tv, r1[i]));
            Tv2.push_back(of_state(S::Pair::Tv, r2[i]));
            pQ.push_back(of_wet(S::Pair::pQ, wet[i]));
            TQ.push_back(of_wet(S::Pair::TQ, wet[i]));
        }
        add95("IAPWS-95 pair (T,v) R3", static_cast<int>(S::Pair::Tv), Tv3);
        add95("IAPWS-95 state_Tp R3", static_cast<int>(S::Pair::Tp), r3);
        add95("IAPWS-95 saturated (T,Q) above 623.15 K", static_cast<int>(S::Pair::TQ), saturated_high);
        add95("IAPWS-95 pair (T,v) R1", static_cast<int>(S::Pair::Tv), Tv1);
        add95("IAPWS-95 pair (T,v) R2", static_cast<int>(S::Pair::Tv), Tv2);
        add95("IAPWS-95 state_Tp R1", static_cast<int>(S::Pair::Tp), r1);
        add95("IAPWS-95 state_Tp R2", static_cast<int>(S::Pair::Tp), r2);
        add95("IAPWS-95 pair (p,Q) wet", static_cast<int>(S::Pair::pQ), pQ);
        add95("IAPWS-95 pair (T,Q) wet", static_cast<int>(S::Pair::TQ), TQ);
        // The pairs it solves by Newton's method, beside IF97's same pair (in the table above).
        for (const auto& pc : {std::make_pair(S::Pair::ph, "(p,h)"), std::make_pair(S::Pair::ps, "(p,s)"),
                               std::make_pair(S::Pair::pv, "(p,v)"), std::make_pair(S::Pair::Th, "(T,h)"),
                               std::make_pair(S::Pair::hs, "(h,s)"), std::make_pair(S::Pair::uv, "(u,v)")}) {
            const std::pair<const char*, const std::vector<Point>*> in[] = {{"R1", &r1}, {"R2", &r2}, {"R3", &r3}};
            for (const auto& r : in) {
                std::vector<Point> points;
                for (std::size_t i = 0; i < 512; ++i) points.push_back(of_state(pc.first, (*r.second)[i]));
                add95(std::string("IAPWS-95 pair ") + pc.second + " " + r.first, static_cast<int>(pc.first), points);
            }
        }
        // And the wet states of the pairs found from IF97's: (h,s) and (h,Q).
        std::vector<Point> hs_wet, hQ_wet;
        for (std::size_t i = 0; i < 512; ++i) {
            hs_wet.push_back(of_wet(S::Pair::hs, wet[i]));
            hQ_wet.push_back(of_wet(S::Pair::hQ, wet[i]));
        }
        add95("IAPWS-95 pair (h,s) wet", static_cast<int>(S::Pair::hs), hs_wet);
        add95("IAPWS-95 pair (h,Q) wet", static_cast<int>(S::Pair::hQ), hQ_wet);
        std::vector<Point> pQ_if97(pQ), TQ_if97(TQ);
        add("pair (p,Q) wet", static_cast<int>(S::Pair::pQ), pQ_if97, 0, 0, Call::pair);
        add("pair (T,Q) wet", static_cast<int>(S::Pair::TQ), TQ_if97, 0, 0, Call::pair);
    }
    // The batch call on one thread, per point, beside the single calls above.
    add("batch rhomass_Tp R1", 1, r1, 0, 0, Call::batch);
    add("batch rhomass_Tp R2", 1, r2, 0, 0, Call::batch);
    add("batch hmass_Tp R1", 2, r1, 0, 0, Call::batch);
    add("batch hmass_Tp R2", 2, r2, 0, 0, Call::batch);
    add("batch speed_sound_Tp R1", 7, r1, 0, 0, Call::batch);
    add("batch tcond_Tp R2", 11, r2, 0, 0, Call::batch);
    add("batch rhomass_Tp R3", 1, r3, 0, 0, Call::batch);
    add("batch T_phmass R1", 36, transformed(r1, to_ph), 0, 0, Call::batch);
    add("batch psat97", 34, T_sat, 0.6, 0, Call::batch);
    add("batch Tsat97", 33, p_sat, 0, 0, Call::batch);
    // 10^6 points of Regions 1 and 2 on one thread and on eight.
    std::vector<Point> million;
    for (std::size_t k = 0; k < 1000000; ++k)
        million.push_back(k % 2 ? r1[k % points_per_case] : r2[k % points_per_case]);
    add("batch rhomass_Tp 10^6 R1+R2, 1 thread", 1, million, 0, 0, Call::batch, 1);
    add("batch rhomass_Tp 10^6 R1+R2, 8 threads", 1, million, 0, 0, Call::batch, 8);
    // The caller's floating-point environment: the default costs one read of the control
    // registers; another (here flush-to-zero) is saved, replaced and restored around the call.
    add("get_Tcrit, caller with flush-to-zero", 46, {{0, 0}}, 0, 0x9f80);
    add("rhomass_Tp R1, caller with flush-to-zero", 1, r1, 0, 0x9f80);
    // The fastest peer measured beside this library on the same inputs (in units of pow), and the
    // bounds set for this library: a constant through the entry point at most 0.3 (its own cost,
    // which a direct call of a peer does not pay), psat97 1.5 times the peer, the conductivity 1.2
    // times the peers' (which leave out its critical enhancement), density and enthalpy below.
    const struct {
        const char* name;
        double peer, goal;
    } bounds[] = {
        {"get_ptrip", 0, 0.3},       {"psat97", 0.55, 0.8},        {"tcond_Tp R1", 14.9, 17.9},
        {"tcond_Tp R2", 15.6, 18.7}, {"rhomass_Tp R1", 5.83, 5.5}, {"rhomass_Tp R2", 6.34, 6.0},
        {"hmass_Tp R1", 5.84, 5.5},
    };
    for (const auto& b : bounds)
        for (Case& c : cases())
            if (c.name == b.name) {
                c.target = b.peer;
                c.goal = b.goal;
            }
}

}  // namespace

// Each point of a case once, as evaluate_with calls it: what callgrind counts (--instructions),
// named apart so that its collection is toggled on this function alone. A batch case makes one
// call over its first 4096 points.
extern "C" __attribute__((noinline)) void if97_bench_counted_calls(const void* case_data, ombrix::PluginApi* api);

namespace {

// The calls of one pass of if97_bench_counted_calls: every point of a case, at least 1024 calls
// (a case of one point repeats it).
std::size_t counted_calls(const Case& c) {
    return c.call == Call::batch ? std::min(c.points.size(), points_per_case)
                                 : std::max<std::size_t>(c.points.size(), 1024);
}

// A case's calls as the host makes them, in the caller's floating-point environment of the case,
// each made by repeat(call): the benchmark's timed loop, or one pass of the count of instructions.
// A batch case's one call goes over its first `batch_points` points; the others go round theirs.
template <typename Repeat>
void make_case_calls(const Case& c, ombrix::PluginApi& api, std::size_t batch_points, Repeat repeat) {
    const std::size_t n = c.points.size();
    const unsigned own = _mm_getcsr();
    if (c.caller_mxcsr != 0) _mm_setcsr(c.caller_mxcsr);
    std::size_t i = 0;
    if (c.call == Call::batch) {
        std::vector<double> a(batch_points), b(batch_points), out(batch_points);
        std::vector<std::int32_t> status(batch_points);
        for (std::size_t k = 0; k < batch_points; ++k) {
            a[k] = c.points[k].first;
            b[k] = c.points[k].second;
        }
        repeat([&] {
            benchmark::DoNotOptimize(api.if97_evaluate(c.number, static_cast<std::int64_t>(batch_points), a.data(), 8,
                                                       b.data(), 8, out.data(), 8, status.data(), 4, c.threads));
            benchmark::ClobberMemory();
        });
    } else if (c.call == Call::catalogue) {
        repeat([&] {
            const Point point = c.points[i];
            i = i + 1 == n ? 0 : i + 1;
            double val[2] = {point.first, point.second};
            benchmark::DoNotOptimize(api.ombrix_external(val, nullptr, c.number));
            benchmark::DoNotOptimize(val[0]);
        });
    } else {
        if97_options options{};
        options.size = sizeof options;
        options.without_transport = c.call == Call::state_Tp_without_transport ? 1 : 0;
        options.formulation = c.formulation;
        const std::int32_t pair = c.call == Call::pair       ? c.number
                                  : c.call == Call::state_ph ? IF97_PAIR_PH
                                  : c.call == Call::state_ps ? IF97_PAIR_PS
                                                             : IF97_PAIR_TP;
        if97_state out{};
        out.size = sizeof out;
        repeat([&] {
            const Point point = c.points[i];
            i = i + 1 == n ? 0 : i + 1;
            benchmark::DoNotOptimize(api.if97_state_pair(pair, point.first, point.second, &options, &out));
            benchmark::ClobberMemory();
        });
    }
    _mm_setcsr(own);
}

void evaluate_with(benchmark::State& state, const Case* c, ombrix::PluginApi& api) {
    make_case_calls(*c, api, c->points.size(), [&](auto call) {
        for (auto _ : state) call();
    });
    // A batch case's time per point.
    if (c->call == Call::batch) state.counters["points"] = static_cast<double>(c->points.size());
}

void evaluate(benchmark::State& state, const Case* c) { evaluate_with(state, c, plugin()); }
void evaluate_baseline(benchmark::State& state, const Case* c, std::size_t k) { evaluate_with(state, c, baseline(k)); }

// Whether a case (or its baseline) is one the filter selects.
bool selected(const std::string& name) { return std::regex_search(name, std::regex(case_filter)); }

// Whether baseline k can make a case's calls (an older build has no state or batch calls).
bool baseline_has(const Case& c, std::size_t k) {
    if (c.formulation != 0) return false;  // an older build has no IAPWS-95
    if (c.call == Call::catalogue) return true;
    return c.call == Call::batch ? baseline(k).if97_evaluate != nullptr : baseline(k).if97_state_pair != nullptr;
}

// The instructions per call of each selected case (and of the baseline's), keyed by name
// ("baseline " + name for the baseline's): this program once more under callgrind, collecting in
// if97_bench_counted_calls alone and dumping after each call of it, one dump per case and build in
// the order of the list handed over. Empty where valgrind cannot be run.
std::map<std::string, double> count_instructions(const char* self) {
    std::map<std::string, double> per_call;
    char folder[] = "/tmp/if97-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) return per_call;
    const std::string dir = folder, list = dir + "/cases", out = dir + "/callgrind.out";
    std::vector<std::pair<std::string, double>> order;  // name, calls
    {
        std::ofstream cases_file(list);
        for (std::size_t k = 0; k < cases().size(); ++k) {
            const Case& c = cases()[k];
            // -1: this build; else the baseline's number.
            for (long b = -1; b < static_cast<long>(baseline_paths.size()); ++b) {
                const std::string name = b < 0 ? c.name : baseline_name(static_cast<std::size_t>(b), c.name);
                if ((b >= 0 && !baseline_has(c, static_cast<std::size_t>(b))) || !selected(name)) continue;
                cases_file << k << ' ' << b << '\n';
                order.push_back({name, static_cast<double>(counted_calls(c))});
            }
        }
    }
    std::vector<std::string> arguments = {"valgrind",
                                          "--tool=callgrind",
                                          "--collect-atstart=no",
                                          "--toggle-collect=if97_bench_counted_calls",
                                          "--dump-after=if97_bench_counted_calls",
                                          "--callgrind-out-file=" + out,
                                          self,
                                          "--count-instructions",
                                          list};
    for (const std::string& path : baseline_paths) {
        arguments.push_back("--baseline");
        arguments.push_back(path);
    }
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::printf("\ncounting the instructions of %zu cases under callgrind...\n", order.size());
    std::fflush(stdout);
    pid_t child;
    int status = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, (dir + "/valgrind.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const bool ran = posix_spawnp(&child, "valgrind", &actions, nullptr, argv.data(), environ) == 0 &&
                     waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!ran) {
        std::printf("valgrind did not run (is it installed?): no instruction counts; its output:\n");
        std::ifstream log(dir + "/valgrind.log");
        std::printf("%s\n", std::string(std::istreambuf_iterator<char>(log), {}).c_str());
    }
    // The dumps callgrind.out.1, .2, ... in the order of the list; each one's "summary:" line.
    for (std::size_t i = 0; ran && i < order.size(); ++i) {
        std::ifstream dump(out + "." + std::to_string(i + 1));
        for (std::string line; std::getline(dump, line);)
            if (line.rfind("summary:", 0) == 0) per_call[order[i].first] = std::stod(line.substr(8)) / order[i].second;
    }
    // The folder and what is in it (all files this program named).
    if (DIR* d = opendir(folder)) {
        while (const dirent* e = readdir(d))
            if (e->d_name[0] != '.') unlink((dir + "/" + e->d_name).c_str());
        closedir(d);
    }
    rmdir(folder);
    return per_call;
}

void make_calls(const Case& c, ombrix::PluginApi* api);

// Under callgrind (--count-instructions LIST): each case of the list once uncounted (what the first
// calls set up, and the caches), then once counted; nothing timed.
int run_counted(const std::string& list) {
    std::ifstream in(list);
    std::size_t k;
    long base;
    while (in >> k >> base) {
        ombrix::PluginApi* api = base >= 0 ? &baseline(static_cast<std::size_t>(base)) : &plugin();
        make_calls(cases()[k], api);
        if97_bench_counted_calls(&cases()[k], api);
    }
    return 0;
}

struct PowerArguments {
    std::vector<double> x, k;
};

PowerArguments& power_arguments() {
    static PowerArguments a;
    if (a.x.empty()) {
        std::uniform_int_distribution<int> exponent(-40, 40);
        for (std::size_t i = 0; i < points_per_case; ++i) {
            a.x.push_back(uniform(0.3, 3));
            a.k.push_back(exponent(random_engine()));
        }
    }
    return a;
}

void std_pow(benchmark::State& state) {
    const PowerArguments& a = power_arguments();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::pow(a.x[i], a.k[i]));
        i = (i + 1) & (points_per_case - 1);
    }
}

// The library's own elementary functions beside the C library's, over the arguments the equations
// give them: exp and log over [-30, 30] and [1e-3, 1e3], pow of the surface tension's exponent
// 1.256 and of quarters, atan over [0, 10].
struct ElementaryCase {
    const char* name;
    double (*ours)(double, double);
    double (*c_library)(double, double);
    double lo, hi;
    bool logarithmic;
};

// clang-format off
const ElementaryCase elementary_cases[] = {
    {"exp", [](double x, double) { return IF97::elementary::exp(x); }, [](double x, double) { return std::exp(x); }, -30, 30, false},
    {"log", [](double x, double) { return IF97::elementary::log(x); }, [](double x, double) { return std::log(x); }, 1e-3, 1e3, true},
    {"log10", [](double x, double) { return IF97::elementary::log10(x); }, [](double x, double) { return std::log10(x); }, 1e-3, 1e3, true},
    {"pow x^1.256", [](double x, double) { return IF97::elementary::pow(x, 1.256); }, [](double x, double) { return std::pow(x, 1.256); }, 1e-3, 1, true},
    {"pow x^-1.25", [](double x, double) { return IF97::elementary::pow(x, -1.25); }, [](double x, double) { return std::pow(x, -1.25); }, 1e-3, 4, true},
    {"atan", [](double x, double) { return IF97::elementary::atan(x); }, [](double x, double) { return std::atan(x); }, 0, 10, false},
};
// clang-format on

std::vector<double>& elementary_arguments(const ElementaryCase& c) {
    static std::map<std::string, std::vector<double>> arguments;
    std::vector<double>& a = arguments[c.name];
    if (a.empty())
        for (std::size_t i = 0; i < points_per_case; ++i)
            a.push_back(c.logarithmic ? std::exp(uniform(std::log(c.lo), std::log(c.hi))) : uniform(c.lo, c.hi));
    return a;
}

void elementary(benchmark::State& state, const ElementaryCase* c, bool ours) {
    const std::vector<double>& a = elementary_arguments(*c);
    double (*f)(double, double) = ours ? c->ours : c->c_library;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(a[i], 0.0));
        i = (i + 1) & (points_per_case - 1);
    }
}

// Prints the table of every case once the runs are done: ns per call, that time in units of one
// std::pow, the target in those units, the powers per call, and the baseline build's times.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Each case once: its single run, or the median of its repetitions.
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate ? run.aggregate_name != "median" : run.repetitions > 1) continue;
            double ns = run.GetAdjustedRealTime();
            const std::string name = run.run_name.str();
            // A batch case's time per point.
            const auto points = run.counters.find("points");
            if (points != run.counters.end() && points->second.value > 0) ns /= points->second.value;
            if (name == "std_pow") pow_ns = ns;
            ns_[name] = ns;
        }
    }

    // The tables, once the runs (and the count of instructions) are done.
    void PrintTable() {
        std::printf("\none std::pow(x, k), x in [0.3, 3], k in [-40, 40]: %.2f ns\n\n", pow_ns);
        std::printf("%-24s %9s %12s %7s\n", "elementary function", "ours ns", "C library ns", "ratio");
        for (const ElementaryCase& c : elementary_cases) {
            const std::string name = c.name;
            if (ns_.count("elementary " + name) == 0 || ns_.count("C library " + name) == 0) continue;
            const double ours = ns_["elementary " + name], theirs = ns_["C library " + name];
            std::printf("%-24s %9.2f %12.2f %7.2f\n", c.name, ours, theirs, ours / theirs);
        }
        std::printf("\n");
        // peer: the fastest peer's time in units of pow; goal: the bound set for this library.
        const std::size_t baselines = baseline_paths.size();
        for (std::size_t k = 0; k < baselines; ++k) std::printf("baseline %zu: %s\n", k + 1, baseline_paths[k].c_str());
        std::printf("%-44s %9s %8s %6s %6s %6s %5s", "case", "ns", "in pows", "peer", "goal", "whole", "pow");
        for (std::size_t k = 0; k < baselines; ++k) std::printf("   base %zu ns %7s", k + 1, "ratio");
        if (!instructions.empty()) {
            std::printf(" %8s", "instr");
            for (std::size_t k = 0; k < baselines; ++k) std::printf(" base %zu ins %7s", k + 1, "ratio");
        }
        std::printf("\n");
        const auto figure = [](double x) {
            std::string text(16, '\0');
            if (x > 0)
                text.resize(static_cast<std::size_t>(std::snprintf(text.data(), text.size(), "%.2f", x)));
            else
                text.clear();
            return text;
        };
        for (const Case& c : cases()) {
            if (ns_.count(c.name) == 0) continue;  // not run (a filter)
            const double ns = ns_[c.name];
            std::printf("%-44s %9.1f %8.2f %6s %6s %6.1f %5.1f", c.name.c_str(), ns, ns / pow_ns,
                        figure(c.target).c_str(), figure(c.goal).c_str(), c.whole_per_call, c.pow_per_call);
            for (std::size_t k = 0; k < baselines; ++k) {
                const std::string b = baseline_name(k, c.name);
                if (ns_.count(b))
                    std::printf(" %11.1f %7.3f", ns_[b], ns / ns_[b]);
                else
                    std::printf(" %11s %7s", "", "");
            }
            if (!instructions.empty()) {
                const auto mine = instructions.find(c.name);
                if (mine != instructions.end())
                    std::printf(" %8.0f", mine->second);
                else
                    std::printf(" %8s", "");
                for (std::size_t k = 0; k < baselines; ++k) {
                    const auto theirs = instructions.find(baseline_name(k, c.name));
                    if (theirs != instructions.end() && mine != instructions.end())
                        std::printf(" %10.0f %7.3f", theirs->second, mine->second / theirs->second);
                    else
                        std::printf(" %10s %7s", "", "");
                }
            }
            std::printf("\n");
        }
        // The (T,h) pair in Region 3 against one Region 3 density (at most 15 times).
        if (ns_.count("pair (T,h) R3") && ns_.count("rhomass_Tp R3"))
            std::printf("\npair (T,h) R3 / rhomass_Tp R3: %.1f\n", ns_["pair (T,h) R3"] / ns_["rhomass_Tp R3"]);
    }

private:
    std::map<std::string, double> ns_;
};

}  // namespace

namespace {

// The calls of one pass over a case (counted_calls of them, its points in turn; a batch case one).
__attribute__((noinline)) void make_calls(const Case& c, ombrix::PluginApi* api) {
    const std::size_t calls = c.call == Call::batch ? 1 : counted_calls(c);
    make_case_calls(c, *api, counted_calls(c), [&](auto call) {
        for (std::size_t k = 0; k < calls; ++k) call();
    });
}

}  // namespace

extern "C" void if97_bench_counted_calls(const void* case_data, ombrix::PluginApi* api) {
    make_calls(*static_cast<const Case*>(case_data), api);
}

int main(int argc, char** argv) {
    std::vector<char*> args;
    std::string counted_list;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--baseline" && i + 1 < argc)
            baseline_paths.push_back(argv[++i]);
        else if (a == "--instructions")
            with_instructions = true;
        else if (a == "--count-instructions" && i + 1 < argc)
            counted_list = argv[++i];
        else {
            if (a.rfind("--benchmark_filter=", 0) == 0) case_filter = a.substr(19);
            args.push_back(argv[i]);
        }
    }
    if (!counted_list.empty()) {
        plugin();
        build_cases();
        return run_counted(counted_list);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    // This build's plug-in first, as a host loads it: before the baseline's takes the C library's
    // reserve of thread-local storage.
    plugin();
    build_cases();
    benchmark::RegisterBenchmark("std_pow", std_pow);
    for (const ElementaryCase& c : elementary_cases) {
        benchmark::RegisterBenchmark((std::string("elementary ") + c.name).c_str(), elementary, &c, true);
        benchmark::RegisterBenchmark((std::string("C library ") + c.name).c_str(), elementary, &c, false);
    }
    for (const Case& c : cases()) {
        benchmark::RegisterBenchmark(c.name.c_str(), evaluate, &c);
        for (std::size_t k = 0; k < baseline_paths.size(); ++k)
            if (baseline_has(c, k))
                benchmark::RegisterBenchmark(baseline_name(k, c.name).c_str(), evaluate_baseline, &c, k);
    }
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (with_instructions) {
        // This program's own file (valgrind would read /proc/self/exe as its own).
        char self[4096];
        const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
        self[length > 0 ? length : 0] = '\0';
        instructions = count_instructions(length > 0 ? self : argv[0]);
    }
    reporter.PrintTable();
    benchmark::Shutdown();
    return 0;
}
