// Cost of one evaluation through ombrix_external, the way the host calls the plug-in, over 4096
// states inside the region of each case. Each case also reports how many calls of pow one
// evaluation makes (counted in a build of its own), what those calls cost at the time of one
// std::pow(x, k) measured in the same run (x uniform in [0.3, 3], k a whole number uniform in
// [-40, 40]), the time beyond them, and its own time in units of that pow. Run with `make bench`.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "if97/functions.hpp"
#include "if97/power.hpp"
#include "if97/tp_driver.hpp"
#include "interface/catalogue.hpp"
#include "tools/plugin_loader.hpp"

namespace IF97 {
extern std::vector<std::pair<double, double>>* power_log;
}  // namespace IF97

namespace {

constexpr std::size_t points_per_case = 4096;

ombrix::PluginApi& plugin() {
    static ombrix::PluginLibrary library;
    static ombrix::PluginApi api;
    if (!library.is_open()) {
        if (!library.open(ombrix::default_plugin_path()) || !library.resolve(api)) {
            std::fprintf(stderr, "cannot load the plug-in: %s\n", library.error().c_str());
            std::exit(1);
        }
    }
    return api;
}

struct Point {
    double first, second;
};

struct Case {
    std::string name;
    int number;
    std::vector<Point> points;
    double powers_per_call = 0;
    std::vector<std::pair<double, double>> powers;  // the (x, y) of every pow call over the points
};

std::vector<Case>& cases() {
    static std::vector<Case> all;
    return all;
}

double pow_ns = 0;  // one std::pow(x, k), measured before the cases run

std::mt19937_64& random_engine() {
    static std::mt19937_64 engine(97);
    return engine;
}

double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_engine()); }

// States (T, p) drawn uniformly in the box and kept where the (T, p) region is `region`.
std::vector<Point> states_in(IF97::Region region, double T_low, double T_high, double p_low, double p_high, bool log_p) {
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

// The pow calls of the evaluations of the points, in the counting build.
std::vector<std::pair<double, double>> record_powers(int number, const std::vector<Point>& points) {
    std::vector<std::pair<double, double>> log;
    IF97::power_log = &log;
    for (Point point : points) {
        double val[2] = {point.first, point.second};
        ombrix::evaluate_catalogue_function(static_cast<std::uint32_t>(number), val);
    }
    IF97::power_log = nullptr;
    return log;
}

void add(const std::string& name, int number, std::vector<Point> points) {
    Case c{name, number, std::move(points), 0, {}};
    c.powers = record_powers(number, c.points);
    c.powers_per_call = static_cast<double>(c.powers.size()) / static_cast<double>(c.points.size());
    cases().push_back(std::move(c));
}

void build_cases() {
    using IF97::Region;
    const auto r1 = states_in(Region::region1, 273.15, 623.15, 1e5, 100e6, true);
    const auto r2 = states_in(Region::region2, 273.15, 1073.15, 611.213, 100e6, true);
    const auto r3 = states_in(Region::region3, 623.15, 863.15, 16.53e6, 100e6, false);
    const auto r5 = states_in(Region::region5, 1073.16, 2273.15, 1e4, 50e6, true);
    add("rhomass_Tp R1", 1, r1);
    add("rhomass_Tp R2", 1, r2);
    add("rhomass_Tp R3", 1, r3);
    add("rhomass_Tp R5", 1, r5);
    for (const auto& [name, region] : {std::pair{"R1", &r1}, std::pair{"R2", &r2}}) {
        add(std::string("hmass_Tp ") + name, 2, *region);
        add(std::string("smass_Tp ") + name, 3, *region);
        add(std::string("cpmass_Tp ") + name, 5, *region);
        add(std::string("speed_sound_Tp ") + name, 7, *region);
        add(std::string("visc_Tp ") + name, 10, *region);
        add(std::string("tcond_Tp ") + name, 11, *region);
    }
    for (const auto& [name, region] : {std::pair{"R1", &r1}, std::pair{"R2", &r2}, std::pair{"R3", &r3}}) {
        add(std::string("T_phmass ") + name, 36, transformed(*region, to_ph));
        add(std::string("T_psmass ") + name, 38, transformed(*region, to_ps));
        add(std::string("p_hsmass ") + name, 40, transformed(*region, to_hs));
        add(std::string("T_hsmass ") + name, 41, transformed(*region, to_hs));
    }
    std::vector<Point> T_sat, p_sat;
    for (std::size_t i = 0; i < points_per_case; ++i) {
        T_sat.push_back({uniform(273.15, 647.096), 0});
        p_sat.push_back({std::exp(uniform(std::log(611.213), std::log(22.064e6))), 0});
    }
    add("psat97", 34, T_sat);
    add("Tsat97", 33, p_sat);
    add("get_Tcrit", 46, {{0, 0}});
    // A failing call against a successful one of the same function.
    add("rhomass_Tp fails (T below range)", 1, {{200, 1e5}});
    add("rhomass_Tp fails (on the saturation line)", 1, {{373.15, IF97::psat97(373.15).value()}});
    add("T_phmass fails (h above range)", 36, transformed(r1, [](Point s) { return Point{s.second, 5e6}; }));
    add("p_hsmass fails (s above range)", 40, {{3e6, 13000}});
    add("Q_pumass fails (above pc)", 62, {{25e6, 2e6}});
    add("Q_pumass", 62, {{1e6, 2e6}});
}

void evaluate(benchmark::State& state, const Case* c) {
    ombrix::PluginApi& api = plugin();
    const std::size_t n = c->points.size();
    std::size_t i = 0;
    for (auto _ : state) {
        const Point point = c->points[i];
        i = i + 1 == n ? 0 : i + 1;
        double val[2] = {point.first, point.second};
        benchmark::DoNotOptimize(api.ombrix_external(val, nullptr, c->number));
        benchmark::DoNotOptimize(val[0]);
    }
    state.counters["pows"] = c->powers_per_call;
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

// std::pow on the very arguments the evaluations of one case give it, in their order.
void case_pow(benchmark::State& state, const Case* c) {
    const auto& powers = c->powers;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::pow(powers[i].first, powers[i].second));
        i = i + 1 == powers.size() ? 0 : i + 1;
    }
}

void std_pow(benchmark::State& state) {
    const PowerArguments& a = power_arguments();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::pow(a.x[i], a.k[i]));
        i = (i + 1) & (points_per_case - 1);
    }
}

// Prints the table of every case once the runs are done: ns per call, pows per call, their cost,
// the time beyond them, and the time in units of one std::pow.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Each case once: its single run, or the median of its repetitions.
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate ? run.aggregate_name != "median" : run.repetitions > 1) continue;
            const double ns = run.GetAdjustedRealTime();
            const std::string name = run.run_name.str();
            if (name == "std_pow") {
                pow_ns = ns;
                continue;
            }
            if (name.rfind("pow of ", 0) == 0) {
                case_pow_ns_[name.substr(7)] = ns;
                continue;
            }
            double pows = 0;
            const auto it = run.counters.find("pows");
            if (it != run.counters.end()) pows = it->second.value;
            rows_.push_back({name, ns, pows});
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\none std::pow(x, k), x in [0.3, 3], k in [-40, 40]: %.2f ns\n\n", pow_ns);
        std::printf("Each case's pows cost what std::pow takes on the arguments that case gives it.\n\n");
        std::printf("%-46s %10s %8s %10s %10s %8s %9s\n", "case", "ns", "pows", "pow ns", "beyond ns", "beyond",
                    "in pows");
        for (const Row& r : rows_) {
            const auto own = case_pow_ns_.find(r.name);
            const double pow_cost = r.pows * (own != case_pow_ns_.end() ? own->second : pow_ns);
            const double beyond = r.ns - pow_cost;
            std::printf("%-46s %10.1f %8.1f %10.1f %10.1f %7.0f%% %9.1f\n", r.name.c_str(), r.ns, r.pows, pow_cost,
                        beyond, r.ns > 0 ? 100 * beyond / r.ns : 0.0, pow_ns > 0 ? r.ns / pow_ns : 0.0);
        }
    }

private:
    struct Row {
        std::string name;
        double ns, pows;
    };
    std::vector<Row> rows_;
    std::map<std::string, double> case_pow_ns_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    build_cases();
    benchmark::RegisterBenchmark("std_pow", std_pow);
    for (const Case& c : cases()) {
        benchmark::RegisterBenchmark(c.name.c_str(), evaluate, &c);
        if (!c.powers.empty()) benchmark::RegisterBenchmark(("pow of " + c.name).c_str(), case_pow, &c);
    }
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
