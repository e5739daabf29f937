// Threads still evaluating while the process exits: the library constructs and destroys nothing,
// so the exit's destructors (the plug-in's own included, run while it stays loaded) destroy
// nothing under a running call. The process must end normally, with 0. (The plug-in is not
// unloaded: unmapping code that threads are running is the host's business, not the library's.)
#include <atomic>
#include <chrono>
#include <cstdio>
#include <new>
#include <thread>

#include "tools/crash_guard.hpp"
#include "tools/plugin_loader.hpp"

namespace {

ombrix::PluginApi api;
std::atomic<long> calls{0};

void evaluate_forever(int seed) {
    for (long i = 0;; ++i) {
        double val[2] = {300.0 + (i + seed) % 700, 1e5 + 1e3 * (i % 97)};
        api.ombrix_external(val, nullptr, 1 + static_cast<int>((i + seed) % 65));
        ++calls;
    }
}

}  // namespace

int main() {
    ombrix::install_crash_guard();
    // Never destroyed, so the plug-in stays loaded through the exit (and nothing is leaked).
    alignas(ombrix::PluginLibrary) static unsigned char storage[sizeof(ombrix::PluginLibrary)];
    auto* library = new (storage) ombrix::PluginLibrary;
    if (!library->open(ombrix::default_plugin_path()) || !library->resolve(api)) {
        std::fprintf(stderr, "exit_race: %s\n", library->error().c_str());
        return 1;
    }
    for (int t = 0; t < 8; ++t) std::thread(evaluate_forever, t * 11).detach();
    while (calls.load() < 20000) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::printf("exiting with 8 threads evaluating after %ld calls\n", calls.load());
    std::fflush(stdout);
    return 0;
}
