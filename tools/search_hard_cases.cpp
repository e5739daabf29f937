// if97-hard-cases: searches the arguments of an elementary function whose value lies closest to a
// midpoint between two doubles, the hardest to round, over the function's whole range, and writes
// the hardest found as a worst-case file (tests/hard_cases/FUNCTION.txt).
//
// The search: the range is cut into its binades (and both signs where the function takes them),
// every binade gets the same share of the samples, and a sample is a double with a random
// significand in its binade (pow: a random base in a random binade of the normal doubles, and the
// exponent y = t / log2(x) for t uniform in [-1000, 1000], so that every power is normal; whole
// exponents and exponents of quarters left out, which other routes decide exactly). Each value is
// computed in binary128 (libquadmath, within about 2^-112 of it), and its distance to the nearest
// midpoint measured in ulps of the double; the `keep` smallest are written, hardest first. The
// distances are good to about 2^-58 ulp; the check of the files computes every value anew in
// decimal arithmetic at 60 digits. A developer's tool: the library does not use libquadmath.
//
// usage: if97-hard-cases FUNCTION [--samples N] [--keep K] [--seed S] [--threads T] > FILE
//        FUNCTION: exp, log, log10, pow or atan
#include <quadmath.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Found {
    double distance;  // to the nearest midpoint, in ulps
    double x, y;
};

struct Random {
    std::uint64_t state;
    std::uint64_t next() {  // splitmix64
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }
    // A double with a random significand and the binary exponent e (a subnormal for e < -1022).
    double in_binade(int e) {
        const std::uint64_t fraction = next() & ((std::uint64_t{1} << 52) - 1);
        if (e < -1022) {
            double x;
            const std::uint64_t bits = fraction == 0 ? 1 : fraction;
            std::memcpy(&x, &bits, sizeof x);
            return x;
        }
        const std::uint64_t bits = (static_cast<std::uint64_t>(e + 1023) << 52) | fraction;
        double x;
        std::memcpy(&x, &bits, sizeof x);
        return x;
    }
};

// The distance of v to the nearest midpoint between two doubles, in ulps (0.5: v is a double).
double midpoint_distance(__float128 v) {
    const double d = static_cast<double>(v);
    if (!std::isfinite(d) || d == 0) return 0.5;
    if (static_cast<__float128>(d) == v) return 0.5;
    const double n = static_cast<__float128>(d) < v ? std::nextafter(d, HUGE_VAL) : std::nextafter(d, -HUGE_VAL);
    const __float128 mid = (static_cast<__float128>(d) + n) / 2;
    const __float128 gap = fabsq(static_cast<__float128>(n) - d);
    return static_cast<double>(fabsq(v - mid) / gap);
}

bool whole_or_quarter(double y) { return 4 * y == std::nearbyint(4 * y); }

struct Search {
    std::string function;
    int lowest, highest;  // binades of |x|
    bool both_signs;
};

// One sample: false where it falls outside the function's range.
bool sample(const Search& s, Random& random, double& x, double& y, __float128& value) {
    const int binade =
        s.lowest + static_cast<int>(random.next() % static_cast<std::uint64_t>(s.highest - s.lowest + 1));
    x = random.in_binade(binade);
    if (s.both_signs && (random.next() & 1)) x = -x;
    y = 0;
    if (s.function == "exp") {
        if (!(x >= -745.13 && x <= 709.78)) return false;
        value = expq(x);
    } else if (s.function == "log") {
        value = logq(x);
    } else if (s.function == "log10") {
        value = log10q(x);
    } else if (s.function == "atan") {
        value = atanq(x);
    } else {
        if (x == 1) return false;
        const double t = -1000 + 2000 * random.unit();
        y = t / std::log2(x);
        if (!std::isfinite(y) || whole_or_quarter(y)) return false;
        value = powq(x, y);
        const double r = static_cast<double>(value);
        if (!(std::fabs(r) >= 0x1p-1022 && std::fabs(r) <= 0x1.fffffffffffffp1023)) return false;
    }
    return true;
}

void insert(std::vector<Found>& best, std::size_t keep, const Found& f) {
    if (best.size() == keep && f.distance >= best.back().distance) return;
    best.insert(std::upper_bound(best.begin(), best.end(), f,
                                 [](const Found& a, const Found& b) { return a.distance < b.distance; }),
                f);
    if (best.size() > keep) best.pop_back();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: if97-hard-cases exp|log|log10|pow|atan [--samples N] [--keep K] [--seed S] [--threads T]\n");
        return 2;
    }
    const std::string function = argv[1];
    long long samples = 1LL << 28;
    std::size_t keep = 48;
    std::uint64_t seed = 2027;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--samples")
            samples = std::atoll(value);
        else if (option == "--keep")
            keep = static_cast<std::size_t>(std::atoll(value));
        else if (option == "--seed")
            seed = std::strtoull(value, nullptr, 10);
        else if (option == "--threads")
            threads = static_cast<unsigned>(std::atoi(value));
        else {
            std::fprintf(stderr, "if97-hard-cases: unknown option %s\n", option.c_str());
            return 2;
        }
    }
    Search search;
    if (function == "exp")
        search = {function, -54, 9, true};
    else if (function == "log" || function == "log10")
        search = {function, -1023, 1023, false};  // -1023: the subnormals
    else if (function == "atan")
        search = {function, -27, 60, true};
    else if (function == "pow")
        search = {function, -1022, 1023, false};
    else {
        std::fprintf(stderr, "if97-hard-cases: no function %s (exp, log, log10, pow, atan)\n", function.c_str());
        return 2;
    }
    std::vector<std::vector<Found>> best(threads);
    std::vector<std::thread> pool;
    constexpr long long block = 1LL << 20;
    std::atomic<long long> next_block{0};
    for (unsigned t = 0; t < threads; ++t) {
        // Blocks of 2^20 samples, block b drawn from its own seed: the same samples whatever the
        // number of threads.
        pool.emplace_back([&, t] {
            for (long long b = next_block++; b * block < samples; b = next_block++) {
                Random random{seed * 0x100000001b3ULL + static_cast<std::uint64_t>(b)};
                for (long long k = b * block; k < std::min(samples, (b + 1) * block); ++k) {
                    double x, y;
                    __float128 value;
                    if (!sample(search, random, x, y, value)) continue;
                    insert(best[t], keep, {midpoint_distance(value), x, y});
                }
            }
        });
    }
    for (std::thread& t : pool) t.join();
    std::vector<Found> all;
    for (const auto& b : best)
        for (const Found& f : b) insert(all, keep, f);
    std::printf("# The %zu arguments of %s found closest to a midpoint between doubles, hardest first.\n", all.size(),
                function.c_str());
    std::printf("# Written by: if97-hard-cases %s --samples %lld --keep %zu --seed %llu\n", function.c_str(), samples,
                keep, static_cast<unsigned long long>(seed));
    std::printf("# x%s, distance of the value to the midpoint in ulps (binary128, good to about 2^-58)\n",
                function == "pow" ? ", y" : "");
    for (const Found& f : all) {
        if (function == "pow")
            std::printf("%a %a %.3e\n", f.x, f.y, f.distance);
        else
            std::printf("%a %.3e\n", f.x, f.distance);
    }
    return 0;
}
