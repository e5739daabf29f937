// The planned powers of one base four at a time, for processors with AVX2 and fma (compiled with
// -mavx2 -mfma; called only where the processor reports both).
//
// The same correctly rounded values as the chains of power_chain.inc, by a shallower route: the
// double-double powers f^0..f^7 and f^0, f^8, ..., f^(8 m) of the base's significand f (or of its
// reciprocal), and each power f^k as the one product f^(k mod 8) f^(8 (k div 8)) of the two, so
// that the products are independent of each other. Expanded into a tree of products of f, every
// power takes k - 1 of them, each of relative error below 2^-102, as along a chain: the bound of
// power.cpp holds. Two bases can be filled side by side, their tables' chains overlapping. The rounding
// test and the scaling by 2^(e k) run on four powers at once; a power whose rounding the test
// cannot certify (or whose result leaves the normal range) is decided by exact arithmetic, one by
// one.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "if97/power_detail.hpp"

namespace IF97::detail {

namespace {

typedef double v4d __attribute__((vector_size(32)));
typedef std::int64_t v4i __attribute__((vector_size(32)));
typedef std::uint64_t v4u __attribute__((vector_size(32)));

struct DD {
    double h, l;
};

inline std::uint64_t bits_of(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

inline double from_bits(std::uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// The bits of one vector as another's.
template <typename To, typename From>
inline To as(From v) {
    static_assert(sizeof(To) == sizeof(From), "a reinterpretation of the same bits");
    To t;
    std::memcpy(&t, &v, sizeof t);
    return t;
}

constexpr std::uint64_t fraction_mask = (std::uint64_t{1} << 52) - 1;

inline DD two_prod(double a, double b) {
    const double p = a * b;
    return {p, __builtin_fma(a, b, -p)};
}

// A product left unnormalized, as the chains take it.
inline DD product(DD a, DD b) {
    const DD p = two_prod(a.h, b.h);
    return {p.h, p.l + (a.h * b.l + a.l * b.h)};
}

// 1/f for f in [1, 2), to about 2^-104.
inline DD reciprocal(double f) {
    const double r = 1 / f;
    const DD p = two_prod(r, f);
    const double residual = (1 - p.h) - p.l;
    const double s = r + residual / f;
    return {s, residual / f - (s - r)};
}

// |x| = f 2^e with f in [1, 2), for finite nonzero x.
inline double split(double x, int& e) {
    std::uint64_t b = bits_of(x) & ~(std::uint64_t{1} << 63);
    int adjust = 0;
    if ((b >> 52) == 0) {  // subnormal: scale into the normal range first
        b = bits_of(from_bits(b) * 0x1p64);
        adjust = 64;
    }
    e = static_cast<int>(b >> 52) - 1023 - adjust;
    return from_bits((b & fraction_mask) | (std::uint64_t{1023} << 52));
}

// low[j] = base^j for j <= 7 (those up to `largest` where that is below 8) and high[i] =
// base^(8 i) for i <= largest / 8: all that the exponents up to `largest` take.
void power_tables(DD base, DD* low, DD* high, int largest) {
    low[0] = {1.0, 0.0};
    low[1] = base;
    low[2] = product(base, base);
    if (largest >= 3) low[3] = product(low[2], base);
    if (largest >= 4) low[4] = product(low[2], low[2]);
    if (largest >= 5) low[5] = product(low[4], base);
    if (largest >= 6) low[6] = product(low[4], low[2]);
    if (largest >= 7) low[7] = product(low[4], low[3]);
    high[0] = {1.0, 0.0};
    const int highs = largest / 8;
    if (highs >= 1) high[1] = product(low[4], low[4]);
    for (int i = 2; i <= highs; ++i) high[i] = i % 2 == 0 ? product(high[i / 2], high[i / 2]) : product(high[i - 1], high[1]);
}

}  // namespace

namespace {

// One base's powers being filled: its tables, ready for the products.
struct Filling {
    const Exponents* plan;
    double x;
    unsigned orders;
    double* value;
    int e;
    bool done;  // special values, filled already
    // table[0..7] = f^0..f^7, table[8 + i] = f^(8 i); from 17 on the same of 1/f.
    DD table[34];

    void start(const Exponents& p, double base, unsigned o, double* v) {
        plan = &p;
        x = base;
        orders = o;
        value = v;
        e = 0;
        done = false;
    }
};

// The first phase: special bases, the simple exponents, and the tables.
__attribute__((always_inline)) inline void prepare(Filling& w) {
    const Exponents& plan = *w.plan;
    const double x = w.x;
    double* const value = w.value;
    const std::uint64_t needed = plan.needed[w.orders];
    double special_value;
    w.done = special_power(x, 3, special_value);
    if (w.done) {  // zero, infinite or NaN: pow's values
        for (std::uint64_t mask = needed; mask != 0; mask &= mask - 1) {
            const int s = __builtin_ctzll(mask);
            IF97_RECORD_POWER(x, plan.exponent[s], true);
            value[s] = whole_power(x, plan.exponent[s]);
        }
        return;
    }
    // Exponents 0, 1, 2 and -1 are exact or a single rounding; beyond 64 the kernel's own path.
    for (std::uint64_t mask = needed & plan.simple; mask != 0; mask &= mask - 1) {
        const int s = __builtin_ctzll(mask);
        const int k = plan.exponent[s];
        IF97_RECORD_POWER(x, k, true);
        value[s] = k == 0 ? 1.0 : k == 1 ? x : k == 2 ? x * x : k == -1 ? 1 / x : whole_power(x, k);
    }
    const double f = split(x, w.e);
    power_tables({f, 0.0}, w.table, w.table + 8, plan.up_max[w.orders]);
    if (plan.reciprocal[w.orders]) power_tables(reciprocal(f), w.table + 17, w.table + 25, plan.down_max[w.orders]);
}

// The second phase: the products, the rounding test and the scaling, four at a time.
__attribute__((always_inline)) inline void complete(const Filling& w) {
    if (w.done) return;
    const Exponents& plan = *w.plan;
    const double x = w.x;
    double* const value = w.value;
    const DD* const table = w.table;
    const int e = w.e;
    const std::uint64_t needed = plan.needed[w.orders];
    // The other powers four at a time: their unnormalized double-double values, the scale
    // 2^(e k) and the sign, gathered straight into vectors (no round trip through memory).
    const std::uint64_t odd_sign = bits_of(x) & (std::uint64_t{1} << 63);  // the sign of an odd power
    struct Lane {
        DD p;
        std::int64_t scale;
        std::uint64_t sign;
    };
    const int* const exponents = plan.exponent;
    const std::uint8_t* const low_index = plan.low_index;
    const std::uint8_t* const high_index = plan.high_index;
    const auto lane = [&](int s) -> Lane {
        if (s < 0) return {{1.0, 0.0}, 0, 0};  // a lane that rounds 1 to itself, written nowhere
        const int k = exponents[s];
        IF97_RECORD_POWER(x, k, true);
        return {product(table[low_index[s]], table[high_index[s]]), static_cast<std::int64_t>(e) * k,
                odd_sign & (std::uint64_t{0} - static_cast<std::uint64_t>(k & 1))};
    };
    const v4u fraction = {fraction_mask, fraction_mask, fraction_mask, fraction_mask};
    const v4u magnitude_mask = ~v4u{std::uint64_t{1} << 63, std::uint64_t{1} << 63, std::uint64_t{1} << 63,
                                    std::uint64_t{1} << 63};
    for (std::uint64_t mask = needed & ~plan.simple; mask != 0;) {
        int slot[4];
        for (int i = 0; i < 4; ++i) {
            slot[i] = mask != 0 ? __builtin_ctzll(mask) : -1;
            mask &= mask - 1;
        }
        const Lane a = lane(slot[0]), b0 = lane(slot[1]), c = lane(slot[2]), d = lane(slot[3]);
        const v4d h = {a.p.h, b0.p.h, c.p.h, d.p.h};
        const v4d l = {a.p.l, b0.p.l, c.p.l, d.p.l};
        const v4i sc = {a.scale, b0.scale, c.scale, d.scale};
        const v4u sg = {a.sign, b0.sign, c.sign, d.sign};
        // d = h + l as the double s and the exact rest t (|h| >= |l|).
        const v4d s = h + l;
        const v4d t = l - (s - h);
        const v4u b = as<v4u>(s);
        const v4i q = as<v4i>(b >> 52) - 1023;  // s = 1.xxx 2^q, |q| <= 65
        const v4i final_exponent = q + sc;
        // Half an ulp of s, a quarter below a power of two (taken on both sides there), and the
        // margin 2^(q - 76) that the error of the double-double value stays well inside.
        const v4i power_of_two = as<v4i>((b & fraction) == 0);  // -1 where so
        const v4u half_bits = as<v4u>(q - 53 + power_of_two + 1023) << 52;
        const v4u margin_bits = as<v4u>(q - 76 + 1023) << 52;
        const v4d abs_t = as<v4d>(as<v4u>(t) & magnitude_mask);
        const v4i certain = (abs_t + as<v4d>(margin_bits) < as<v4d>(half_bits)) & (final_exponent >= -1022) &
                            (final_exponent <= 1023);
        // s 2^(e k), exactly: the scale added to the exponent field of a normal result.
        const v4u result = (b + (as<v4u>(sc) << 52)) | sg;
        for (int i = 0; i < 4 && slot[i] >= 0; ++i) {
            if (certain[i] != 0) {
                value[slot[i]] = from_bits(result[i]);
            } else {
                const int k = plan.exponent[slot[i]];
                const double candidate = std::ldexp(s[i], static_cast<int>(sc[i]));
                const double magnitude = exactly_rounded(x, k, candidate, 8);
                value[slot[i]] = from_bits(bits_of(magnitude) | sg[i]);
            }
        }
    }
}

}  // namespace

void fill_powers_simd(const Exponents& plan, double x, unsigned orders, double* value) {
    Filling w;  // the tables are written before they are read
    w.start(plan, x, orders, value);
    prepare(w);
    complete(w);
}

void fill_powers_simd_pair(const Exponents& plan_a, double x_a, unsigned orders_a, double* value_a,
                           const Exponents& plan_b, double x_b, unsigned orders_b, double* value_b) {
    // Both tables first: their chains of products, each waiting on the one before, overlap.
    Filling a, b;
    a.start(plan_a, x_a, orders_a, value_a);
    b.start(plan_b, x_b, orders_b, value_b);
    prepare(a);
    prepare(b);
    complete(a);
    complete(b);
}

}  // namespace IF97::detail
