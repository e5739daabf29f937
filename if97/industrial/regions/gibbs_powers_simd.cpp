// The powers of the Gibbs-energy regions' bases for each property, written out at compile time
// from the plans of gibbs_tables.hpp: the block route of power_blocks.hpp with every block and
// table known beforehand. Compiled with -mavx2 -mfma; called only where the processor has both.
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <cstddef>
#include <utility>

#include "if97/industrial/regions/gibbs_tables.hpp"
#include "if97/power/power_blocks.hpp"

namespace IF97::gibbs_tables {

namespace {

using detail::FixedFilling;
using detail::in_block_range;

using detail::v4d;

using Fill = bool (*)(double, double, double, double*, double*, double*, double*, unsigned&);

// {v[A], v[B], v[C], v[D]} for places of exponents k, k - 1, k - 2 of one base (or the same
// places in another order): one load of the four places from the lowest on, and one permutation,
// where the three are neighbours.
template <std::size_t A, std::size_t B, std::size_t C, std::size_t D>
__attribute__((always_inline)) inline v4d gather(const double* v) {
    constexpr std::size_t low = std::min({A, B, C, D}), high = std::max({A, B, C, D});
    if constexpr (high - low <= 3 && low + 4 <= power_places) {
        v4d r;
        std::memcpy(&r, v + low, sizeof r);
        return _mm256_permute4x64_pd(r, (A - low) | (B - low) << 2 | (C - low) << 4 | (D - low) << 6);
    } else {
        return v4d{v[A], v[B], v[C], v[D]};
    }
}

// Term I of the four sums of cv, in the lanes pi, pipi, pitau, tautau: the operations of each
// sum's own term, (factor * power of pi) * power of tau.
template <const auto& Factors, const auto& PiPlan, const auto& TauPlan, std::size_t I>
__attribute__((always_inline)) inline v4d term_of_four(const double* P, const double* Theta) {
    constexpr ResidualFactors f = Factors.row[I];
    constexpr v4d c{f.n_I, f.n_I_I1, f.n_I_J, f.n_J_J1};
    constexpr std::size_t p0 = PiPlan.slot[0][I], p1 = PiPlan.slot[1][I], p2 = PiPlan.slot[2][I];
    constexpr std::size_t t0 = TauPlan.slot[0][I], t1 = TauPlan.slot[1][I], t2 = TauPlan.slot[2][I];
    return c * gather<p1, p2, p1, p0>(P) * gather<t0, t0, t1, t2>(Theta);
}

// The four sums, each added up from 0 in table order.
template <const auto& Factors, const auto& PiPlan, const auto& TauPlan, std::size_t... I>
__attribute__((always_inline)) inline void four_sums(const double* P, const double* Theta, double* sums,
                                                     std::index_sequence<I...>) {
    v4d sum = detail::broadcast(0.0);
    ((sum += term_of_four<Factors, PiPlan, TauPlan, I>(P, Theta)), ...);
    sums[sum_r_pi] = sum[0];
    sums[sum_r_pipi] = sum[1];
    sums[sum_r_pitau] = sum[2];
    sums[sum_r_tautau] = sum[3];
}

// Keeps two chains of additions in step in the order of the instructions: without it the
// compiler may emit one chain whole before the other, and the processor, which sees only so many
// instructions ahead, then waits for the additions of each in turn. (It changes no operation.)
__attribute__((always_inline)) inline void in_step(v4d& a, v2d& b) { asm("" : "+x"(a), "+x"(b)); }

// The six sums of a whole state: the four of cv in one vector's lanes, those of order 0 in pi
// (r, tau) in a pair; each lane the operations of its own sum's term.
template <const auto& Factors, const auto& PiPlan, const auto& TauPlan, std::size_t... I>
__attribute__((always_inline)) inline void six_sums(const double* P, const double* Theta, double* sums,
                                                    std::index_sequence<I...>) {
    v4d sum = detail::broadcast(0.0);
    v2d rest = {0.0, 0.0};
    ((sum += term_of_four<Factors, PiPlan, TauPlan, I>(P, Theta),
      rest += v2d{Factors.row[I].n, Factors.row[I].n_J} * v2d{P[PiPlan.slot[0][I]], P[PiPlan.slot[0][I]]} *
              v2d{Theta[TauPlan.slot[0][I]], Theta[TauPlan.slot[1][I]]},
      in_step(sum, rest)),
     ...);
    sums[sum_r_pi] = sum[0];
    sums[sum_r_pipi] = sum[1];
    sums[sum_r_pitau] = sum[2];
    sums[sum_r_tautau] = sum[3];
    sums[sum_r] = rest[0];
    sums[sum_r_tau] = rest[1];
}

// The powers of a set of orders and the residual sums `Wanted` (a property's, or every sum for a
// whole state).
template <const auto& Factors, const auto& PiPlan, const auto& TauPlan, const auto& IdealPlan, bool HasIdeal,
          unsigned Wanted, unsigned PiOrders, unsigned TauOrders, unsigned IdealOrders>
bool fill(double pi_base, double tau_base, double ideal_base, double* P, double* Theta, double* Ideal, double* sums,
          unsigned& computed) {
    constexpr bool ideal = HasIdeal && IdealOrders != 0;
    if (!in_block_range(pi_base) || !in_block_range(tau_base) || (ideal && !in_block_range(ideal_base))) return false;
    FixedFilling<PiPlan, PiOrders> pi;
    FixedFilling<TauPlan, TauOrders> tau;
    FixedFilling<IdealPlan, ideal ? IdealOrders : 0> tau_ideal;
    // All tables first: their chains of products, each waiting on the one before, overlap.
    pi.tables(pi_base);
    tau.tables(tau_base);
    if constexpr (ideal) tau_ideal.tables(ideal_base);
    bool certain = pi.blocks(P);
    certain = tau.blocks(Theta) && certain;
    if constexpr (ideal) certain = tau_ideal.blocks(Ideal) && certain;
    if (!certain) return false;
    // The residual sums, with the powers: the four of cv in the lanes of one vector.
    constexpr auto terms = std::make_index_sequence<std::size(Factors.row)>{};
    if constexpr (Wanted == sums_of_property(Property::cv))
        four_sums<Factors, PiPlan, TauPlan>(P, Theta, sums, terms);
    else if constexpr (Wanted == every_sum)
        six_sums<Factors, PiPlan, TauPlan>(P, Theta, sums, terms);
    else
        sums_of_table<Factors, PiPlan, TauPlan, Wanted>(P, Theta, sums, terms);
    computed |= Wanted;
    return true;
}

// Each property's fill, then the whole state's.
template <const auto& Factors, const auto& PiPlan, const auto& TauPlan, const auto& IdealPlan, bool HasIdeal,
          bool Liquid, std::size_t... What>
constexpr std::array<Fill, property_count + 1> fills_of(std::index_sequence<What...>) {
    constexpr Orders state = state_orders(Liquid);
    return {&fill<Factors, PiPlan, TauPlan, IdealPlan, HasIdeal, sums_of_property(static_cast<Property>(What)),
                  orders_of(static_cast<Property>(What), Liquid).pi, orders_of(static_cast<Property>(What), Liquid).tau,
                  orders_of(static_cast<Property>(What), Liquid).ideal>...,
            &fill<Factors, PiPlan, TauPlan, IdealPlan, HasIdeal, every_sum, state.pi, state.tau, state.ideal>};
}

// Region 1 has no ideal-gas part (its plan stands in, unused).
constexpr auto region1_fills = fills_of<region1_factors, region1_pi, region1_tau, region1_pi, false, true>(
    std::make_index_sequence<property_count>{});
constexpr auto region2_fills = fills_of<region2_factors, region2_pi, region2_tau, region2_tau_ideal, true, false>(
    std::make_index_sequence<property_count>{});
constexpr auto region5_fills = fills_of<region5_factors, region5_pi, region5_tau, region5_tau_ideal, true, false>(
    std::make_index_sequence<property_count>{});

bool fill_with(std::size_t i, unsigned region, double pi_base, double tau_base, double ideal_base, double* P,
               double* Theta, double* Ideal, double* sums, unsigned& computed) {
    const Fill f = region == 1 ? region1_fills[i] : region == 2 ? region2_fills[i] : region5_fills[i];
    return f(pi_base, tau_base, ideal_base, P, Theta, Ideal, sums, computed);
}

}  // namespace

bool fill_powers_simd(unsigned region, Property property, double pi_base, double tau_base, double ideal_base, double* P,
                      double* Theta, double* Ideal, double* sums, unsigned& computed) {
    return fill_with(static_cast<std::size_t>(property), region, pi_base, tau_base, ideal_base, P, Theta, Ideal, sums,
                     computed);
}

bool fill_state_powers_simd(unsigned region, double pi_base, double tau_base, double ideal_base, double* P,
                            double* Theta, double* Ideal, double* sums, unsigned& computed) {
    return fill_with(property_count, region, pi_base, tau_base, ideal_base, P, Theta, Ideal, sums, computed);
}

}  // namespace IF97::gibbs_tables
