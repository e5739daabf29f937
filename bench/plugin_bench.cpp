// Cost of one evaluation through ombrix_external, the way the host calls the plug-in, for a
// representative function of each family and region. Run with `make bench`.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "tools/plugin_loader.hpp"

namespace {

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

void evaluate(benchmark::State& state, int number, double first, double second) {
    ombrix::PluginApi& api = plugin();
    for (auto _ : state) {
        double val[2] = {first, second};
        benchmark::DoNotOptimize(api.ombrix_external(val, nullptr, number));
        benchmark::DoNotOptimize(val[0]);
    }
}

}  // namespace

BENCHMARK_CAPTURE(evaluate, get_Tcrit, 46, 0.0, 0.0);
BENCHMARK_CAPTURE(evaluate, rhomass_Tp_region1, 1, 300.0, 3e6);
BENCHMARK_CAPTURE(evaluate, hmass_Tp_region2, 2, 700.0, 3e6);
BENCHMARK_CAPTURE(evaluate, cpmass_Tp_region3, 5, 650.0, 25e6);
BENCHMARK_CAPTURE(evaluate, speed_sound_Tp_region5, 7, 1500.0, 0.5e6);
BENCHMARK_CAPTURE(evaluate, tcond_Tp_region1, 11, 300.0, 3e6);
BENCHMARK_CAPTURE(evaluate, prandtl_Tp_region2, 12, 700.0, 1e6);
BENCHMARK_CAPTURE(evaluate, hvap_p, 16, 1e6, 0.0);
BENCHMARK_CAPTURE(evaluate, Tsat97, 33, 1e6, 0.0);
BENCHMARK_CAPTURE(evaluate, T_phmass_region2, 36, 3e6, 3e6);
BENCHMARK_CAPTURE(evaluate, rhomass_phmass_region1, 37, 3e6, 5e5);
BENCHMARK_CAPTURE(evaluate, p_hsmass_region2, 40, 2.8e6, 6500.0);
BENCHMARK_CAPTURE(evaluate, T_hsmass_region2, 41, 2.8e6, 6500.0);
BENCHMARK_CAPTURE(evaluate, Q_phmass, 61, 1e6, 2e6);
BENCHMARK_CAPTURE(evaluate, error_path_psat97, 34, 200.0, 0.0);

BENCHMARK_MAIN();
