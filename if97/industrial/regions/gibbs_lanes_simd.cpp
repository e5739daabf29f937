// Four states of one Gibbs region through the same equation at once, one state in each lane of a
// vector: the powers of each lane's bases along one tree of double-double products (each power
// x^k from k - 1 products, as in the block route of power_blocks.hpp, so within its error bound)
// and the same rounding test lane by lane, then the residual and ideal-gas sums term by term in
// table order, each lane the operations of sums_of_table and ideal_sum_of for its own state.
// Compiled with -mavx2 -mfma; called only where the processor has both.
#include <array>
#include <cstddef>
#include <iterator>
#include <utility>

#include "if97/industrial/regions/gibbs_tables.hpp"
#include "if97/power/power_blocks.hpp"

namespace IF97::gibbs_tables {

namespace {

using detail::broadcast;
using detail::certain_rounding;
using detail::DD4;
using detail::fma4;
using detail::lanes_of;
using detail::v4d;

// The kit's product (double_double.hpp) of two double-double values, lane by lane.
inline DD4 product4(DD4 a, DD4 b) {
    const v4d p = a.h * b.h;
    const v4d e = fma4(a.h, b.h, -p);
    return {p, fma4(a.l, b.h, fma4(a.h, b.l, e))};
}

// The kit's reciprocal, lane by lane: r = RN(1/x) corrected by the exact residual 1 - r x.
inline DD4 reciprocal4(v4d x) {
    const v4d r = broadcast(1.0) / x;
    const v4d p = r * x;
    const v4d e = fma4(r, x, -p);
    const v4d residual = (broadcast(1.0) - p) - e;
    const v4d c = residual * r;
    const v4d s = r + c;
    return {s, c - (s - r)};
}

// The powers of one base that the orders `Orders` (a subset, as the plans number them) of `Plan`
// need, each lane its own base x: the plan's chains of double-double products (the power kernel's,
// each power x^k from k - 1 products, so within the block route's error bound), from x and from
// its double-double reciprocal, each needed power rounded by the block route's test at its place.
// False where a lane's rounding is uncertain.
template <const auto& Plan, unsigned Orders, std::size_t... S>
__attribute__((always_inline)) inline bool round_needed(const DD4* up, const DD4* down, v4d x, v4d* value,
                                                        std::index_sequence<S...>) {
    v4d any_uncertain = broadcast(0.0);
    const auto one = [&](auto s) {
        constexpr std::size_t index = decltype(s)::value;
        if constexpr ((Plan.needed[Orders] >> index) & 1) {
            constexpr int k = Plan.exponent[index];
            if constexpr (k == 0) {
                value[place_of(k)] = broadcast(1.0);
            } else if constexpr (k == 1) {
                value[place_of(k)] = x;
            } else {
                v4d uncertain;
                if constexpr (k > 0)
                    value[place_of(k)] = certain_rounding(up[k], uncertain);
                else
                    value[place_of(k)] = certain_rounding(down[-k], uncertain);
                any_uncertain = _mm256_or_pd(any_uncertain, uncertain);
            }
        }
    };
    (one(std::integral_constant<std::size_t, S>{}), ...);
    return _mm256_movemask_pd(any_uncertain) == 0;
}

// Whether the orders of the plan use a negative exponent.
constexpr bool needs_negative(const Exponents& plan, unsigned orders) {
    for (std::uint64_t mask = plan.needed[orders]; mask != 0; mask &= mask - 1)
        if (plan.exponent[__builtin_ctzll(mask)] < 0) return true;
    return false;
}

template <const auto& Plan, unsigned Chain, bool Down, std::size_t... I>
__attribute__((always_inline)) inline void run_chain(DD4* power, std::index_sequence<I...>) {
    (void)power;  // a chain of no steps
    ((power[(Down ? Plan.down : Plan.up)[Chain][I].target] =
          product4(power[(Down ? Plan.down : Plan.up)[Chain][I].a], power[(Down ? Plan.down : Plan.up)[Chain][I].b])),
     ...);
}

template <const auto& Plan, unsigned Orders>
__attribute__((always_inline)) inline bool lane_powers(v4d x, v4d* value) {
    if constexpr (Orders == 0) {
        return true;
    } else {
        constexpr unsigned chain = Plan.chain_of[Orders];
        DD4 up[65], down[65];
        up[1] = {x, broadcast(0.0)};
        up[2] = product4(up[1], up[1]);
        run_chain<Plan, chain, false>(up, std::make_index_sequence<Plan.up_count[chain]>{});
        if constexpr (needs_negative(Plan, Orders)) {
            down[1] = reciprocal4(x);
            if constexpr (Plan.reciprocal[Orders]) {  // exponents of -2 and below
                down[2] = product4(down[1], down[1]);
                run_chain<Plan, chain, true>(down, std::make_index_sequence<Plan.down_count[chain]>{});
            }
        }
        return round_needed<Plan, Orders>(up, down, x, value, std::make_index_sequence<Plan.count>{});
    }
}

bool in_range(v4d x) {
    const v4d magnitude = _mm256_andnot_pd(broadcast(-0.0), x);
    const v4d inside = _mm256_and_pd(_mm256_cmp_pd(magnitude, broadcast(0x1p-13), _CMP_GE_OQ),
                                     _mm256_cmp_pd(magnitude, broadcast(0x1p13), _CMP_LT_OQ));
    return _mm256_movemask_pd(inside) == 0xf;
}

// Residual sum K of the table in each lane: term i as c * (power of pi) * (power of tau), added
// from 0 in table order.
template <const auto& Factors, const auto& PiPlan, const auto& TauPlan, unsigned K, std::size_t... I>
__attribute__((always_inline)) inline v4d lane_residual_sum(const v4d* P, const v4d* Theta, std::index_sequence<I...>) {
    v4d sum = broadcast(0.0);
    ((sum +=
      broadcast(factor_of(Factors.row[I], K)) * P[PiPlan.slot[pi_order[K]][I]] * Theta[TauPlan.slot[tau_order[K]][I]]),
     ...);
    return sum;
}

// The ideal-gas sum of order K in each lane (factors n, n J, (n J)(J - 1)), from 0 in table order.
template <const auto& Factors, const auto& Plan, unsigned K, std::size_t... I>
__attribute__((always_inline)) inline v4d lane_ideal_sum(const v4d* theta, std::index_sequence<I...>) {
    v4d sum = broadcast(0.0);
    ((sum += broadcast(K == 0   ? Factors.row[I].n
                       : K == 1 ? Factors.row[I].n_J
                                : Factors.row[I].n_J_J1) *
             theta[Plan.slot[K][I]]),
     ...);
    return sum;
}

template <std::size_t K>
void store_lanes(v4d v, double (*out)[6]) {
    for (int lane = 0; lane < 4; ++lane) out[lane][K] = v[lane];
}

template <std::size_t K>
void store_ideal_lanes(v4d v, double (*out)[3]) {
    for (int lane = 0; lane < 4; ++lane) out[lane][K] = v[lane];
}

// The sums one property's formulas take, of one region, in the four lanes.
template <const auto& Factors, const auto& PiPlan, const auto& TauPlan, const auto& IdealFactors, const auto& IdealPlan,
          bool HasIdeal, bool Liquid, Property What>
bool region_lanes(const double* pi_base, const double* tau_base, const double* ideal_base, double (*sums)[6],
                  double (*ideal)[3], unsigned& computed, unsigned& ideal_computed) {
    constexpr Orders orders = orders_of(What, Liquid);
    constexpr unsigned wanted = sums_of_property(What);
    constexpr unsigned ideal_orders = HasIdeal ? orders.ideal : 0u;
    const v4d pi = lanes_of(pi_base), tau = lanes_of(tau_base), ideal_x = lanes_of(ideal_base);
    if (!in_range(pi) || !in_range(tau) || (ideal_orders != 0 && !in_range(ideal_x))) return false;
    v4d P[power_places], Theta[power_places], Ideal[power_places];
    if (!lane_powers<PiPlan, orders.pi>(pi, P) || !lane_powers<TauPlan, orders.tau>(tau, Theta)) return false;
    if constexpr (ideal_orders != 0)
        if (!lane_powers<IdealPlan, ideal_orders>(ideal_x, Ideal)) return false;
    constexpr auto terms = std::make_index_sequence<std::size(Factors.row)>{};
    const auto residual = [&](auto k) {
        constexpr unsigned K = decltype(k)::value;
        if constexpr ((wanted >> K) & 1)
            store_lanes<K>(lane_residual_sum<Factors, PiPlan, TauPlan, K>(P, Theta, terms), sums);
    };
    residual(std::integral_constant<unsigned, sum_r>{});
    residual(std::integral_constant<unsigned, sum_r_pi>{});
    residual(std::integral_constant<unsigned, sum_r_tau>{});
    residual(std::integral_constant<unsigned, sum_r_pipi>{});
    residual(std::integral_constant<unsigned, sum_r_pitau>{});
    residual(std::integral_constant<unsigned, sum_r_tautau>{});
    computed = wanted;
    ideal_computed = 0;
    if constexpr (ideal_orders != 0) {
        constexpr auto ideal_terms = std::make_index_sequence<std::size(IdealFactors.row)>{};
        const auto ideal_sum = [&](auto k) {
            constexpr unsigned K = decltype(k)::value;
            if constexpr ((ideal_orders >> K) & 1)
                store_ideal_lanes<K>(lane_ideal_sum<IdealFactors, IdealPlan, K>(Ideal, ideal_terms), ideal);
        };
        ideal_sum(std::integral_constant<unsigned, 0>{});
        ideal_sum(std::integral_constant<unsigned, 1>{});
        ideal_sum(std::integral_constant<unsigned, 2>{});
        ideal_computed = ideal_orders;
    }
    return true;
}

using Lanes = bool (*)(const double*, const double*, const double*, double (*)[6], double (*)[3], unsigned&, unsigned&);

template <std::size_t... What>
constexpr std::array<Lanes, sizeof...(What)> region1_lanes_of(std::index_sequence<What...>) {
    return {&region_lanes<region1_factors, region1_pi, region1_tau, region2_ideal_factors, region2_tau_ideal, false,
                          true, static_cast<Property>(What)>...};
}

template <std::size_t... What>
constexpr std::array<Lanes, sizeof...(What)> region2_lanes_of(std::index_sequence<What...>) {
    return {&region_lanes<region2_factors, region2_pi, region2_tau, region2_ideal_factors, region2_tau_ideal, true,
                          false, static_cast<Property>(What)>...};
}

// The thermodynamic properties: density to (d rho/d p)_T (transport is the driver's).
constexpr std::size_t thermodynamic_count = static_cast<std::size_t>(Property::drhodp) + 1;
constexpr auto region1_lanes = region1_lanes_of(std::make_index_sequence<thermodynamic_count>{});
constexpr auto region2_lanes = region2_lanes_of(std::make_index_sequence<thermodynamic_count>{});

}  // namespace

bool lane_sums_simd(unsigned region, Property property, const double* pi_base, const double* tau_base,
                    const double* ideal_base, double (*sums)[6], double (*ideal)[3], unsigned& computed,
                    unsigned& ideal_computed) {
    const std::size_t p = static_cast<std::size_t>(property);
    if (p >= thermodynamic_count || (region != 1 && region != 2)) return false;
    const Lanes lanes = region == 1 ? region1_lanes[p] : region2_lanes[p];
    return lanes(pi_base, tau_base, ideal_base, sums, ideal, computed, ideal_computed);
}

}  // namespace IF97::gibbs_tables
