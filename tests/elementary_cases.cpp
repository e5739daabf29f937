// Reads lines "f x [y]" (f one of exp, log, log10, pow, atan, atan_plain (the build without fma),
// or one of the first four with the suffix _slow; x and y as the hex of their IEEE bits) and answers each with the hex
// of the library's value and 1 where its slow path decided, else 0. For f one of exp_quick, exp_accurate, log_quick,
// log_accurate, and y 0 or 1 (the build without fma or with it, where the processor has it): the double-double value
// the rounding test certifies, as "h l scale". For f quarters: the ten powers x^(q/4), q = -6..6 but 0 and +-4, of one
// quarter_powers call. Driven by tests/check_elementary.py, which checks every answer against high-precision decimal
// arithmetic.
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "if97/elementary/elementary.hpp"
#include "if97/elementary/elementary_kernel.hpp"

namespace E = IF97::elementary;

int main() {
    char line[160];
    char name[32];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        std::uint64_t xb = 0, yb = 0;
        const int fields = std::sscanf(line, "%31s %" SCNx64 " %" SCNx64, name, &xb, &yb);
        if (fields < 2) continue;
        double x, y;
        std::memcpy(&x, &xb, sizeof x);
        std::memcpy(&y, &yb, sizeof y);
        const bool value_query =
            (std::strncmp(name, "exp_", 4) == 0 || std::strncmp(name, "log_", 4) == 0) &&
            (std::strstr(name, "first") || std::strstr(name, "quick") || std::strstr(name, "accurate"));
        if (value_query) {
            const int tier = std::strstr(name, "first") ? 0 : std::strstr(name, "quick") ? 1 : 2;
            {
                namespace K = IF97::elementary;
                int scale = 0;
                K::DoubleDouble v;
                const bool fma = yb != 0 && __builtin_cpu_supports("fma");
                if (name[0] == 'e')
                    v = fma ? K::fma_kernel::exp_value(x, tier, scale) : K::plain_kernel::exp_value(x, tier, scale);
                else
                    v = fma ? K::fma_kernel::log_value(x, tier) : K::plain_kernel::log_value(x, tier);
                std::uint64_t h, l;
                std::memcpy(&h, &v.h, sizeof h);
                std::memcpy(&l, &v.l, sizeof l);
                std::printf("%016" PRIx64 " %016" PRIx64 " %d\n", h, l, scale);
                continue;
            }
        }
        if (std::strcmp(name, "quarters") == 0) {  // x^(q/4) for q = -6..6 but 0 and +-4, in one call
            const int q[] = {-6, -5, -3, -2, -1, 1, 2, 3, 5, 6};
            double out[10];
            E::quarter_powers(x, q, 10, out);
            for (double v : out) {
                std::uint64_t b;
                std::memcpy(&b, &v, sizeof b);
                std::printf("%016" PRIx64 "%s", b, &v == &out[9] ? "\n" : " ");
            }
            continue;
        }
        bool slow = false;
        double r;
        if (std::strcmp(name, "exp") == 0)
            r = E::exp_traced(x, &slow);
        else if (std::strcmp(name, "log") == 0)
            r = E::log_traced(x, &slow);
        else if (std::strcmp(name, "log10") == 0)
            r = E::log10_traced(x, &slow);
        else if (std::strcmp(name, "pow") == 0)
            r = E::pow_traced(x, y, &slow);
        else if (std::strcmp(name, "atan") == 0)
            r = E::atan(x);
        else if (std::strcmp(name, "atan_plain") == 0)  // the build without fma, wherever it can be called
            r = std::isfinite(x) && std::fabs(x) >= 0x1p-27 ? E::plain_kernel::atan_value(x) : E::atan(x);
        else if (std::strcmp(name, "exp_slow") == 0)
            r = E::exp_slow(x);
        else if (std::strcmp(name, "log_slow") == 0)
            r = E::log_slow(x);
        else if (std::strcmp(name, "log10_slow") == 0)
            r = E::log10_slow(x);
        else if (std::strcmp(name, "pow_slow") == 0)
            r = E::pow_slow(x, y);
        else
            continue;
        std::uint64_t out;
        std::memcpy(&out, &r, sizeof out);
        std::printf("%016" PRIx64 " %d\n", out, slow ? 1 : 0);
    }
    return 0;
}
