// Reads "x k" lines (x as the hex of its IEEE bits, k a whole number) and answers each with the
// hex of whole_power(x, k) and 1 where the exact integer arithmetic decided, else 0. Driven by
// tests/check_power_kernel.py, which checks every answer against exact rational arithmetic.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "if97/power/power.hpp"

int main() {
    char line[128];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        std::uint64_t bits = 0;
        int k = 0;
        if (std::sscanf(line, "%" SCNx64 " %d", &bits, &k) != 2) continue;
        double x;
        std::memcpy(&x, &bits, sizeof x);
        bool exact = false;
        const double r = IF97::whole_power_traced(x, k, &exact);
        std::uint64_t out;
        std::memcpy(&out, &r, sizeof out);
        std::printf("%016" PRIx64 " %d\n", out, exact ? 1 : 0);
    }
    return 0;
}
