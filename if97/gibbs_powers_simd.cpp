// The powers of the Gibbs-energy regions' bases for each property, written out at compile time
// from the plans of gibbs_tables.hpp: the block route of power_blocks.hpp with every block and
// table known beforehand. Compiled with -mavx2 -mfma; called only where the processor has both.
#include <array>
#include <cstddef>
#include <utility>

#include "if97/gibbs_tables.hpp"
#include "if97/power_blocks.hpp"

namespace IF97::gibbs_tables {

namespace {

using detail::FixedFilling;
using detail::in_block_range;

using Fill = bool (*)(double, double, double, double*, double*, double*);

template <const auto& PiPlan, const auto& TauPlan, const auto& IdealPlan, bool HasIdeal, bool Liquid, Property What>
bool fill(double pi_base, double tau_base, double ideal_base, double* P, double* Theta, double* Ideal) {
    constexpr Orders orders = orders_of(What, Liquid);
    constexpr bool ideal = HasIdeal && orders.ideal != 0;
    if (!in_block_range(pi_base) || !in_block_range(tau_base) || (ideal && !in_block_range(ideal_base))) return false;
    FixedFilling<PiPlan, orders.pi> pi;
    FixedFilling<TauPlan, orders.tau> tau;
    FixedFilling<IdealPlan, ideal ? orders.ideal : 0> tau_ideal;
    // All tables first: their chains of products, each waiting on the one before, overlap.
    pi.tables(pi_base);
    tau.tables(tau_base);
    if constexpr (ideal) tau_ideal.tables(ideal_base);
    bool certain = pi.blocks(P);
    certain = tau.blocks(Theta) && certain;
    if constexpr (ideal) certain = tau_ideal.blocks(Ideal) && certain;
    return certain;
}

constexpr std::size_t property_count = static_cast<std::size_t>(Property::conductivity) + 1;

template <const auto& PiPlan, const auto& TauPlan, const auto& IdealPlan, bool HasIdeal, bool Liquid, std::size_t... What>
constexpr std::array<Fill, property_count> fills_of(std::index_sequence<What...>) {
    return {&fill<PiPlan, TauPlan, IdealPlan, HasIdeal, Liquid, static_cast<Property>(What)>...};
}

// Region 1 has no ideal-gas part (its plan stands in, unused).
constexpr auto region1_fills =
    fills_of<region1_pi, region1_tau, region1_pi, false, true>(std::make_index_sequence<property_count>{});
constexpr auto region2_fills =
    fills_of<region2_pi, region2_tau, region2_tau_ideal, true, false>(std::make_index_sequence<property_count>{});
constexpr auto region5_fills =
    fills_of<region5_pi, region5_tau, region5_tau_ideal, true, false>(std::make_index_sequence<property_count>{});

}  // namespace

bool fill_powers_simd(unsigned region, Property property, double pi_base, double tau_base, double ideal_base,
                      double* P, double* Theta, double* Ideal) {
    const std::size_t i = static_cast<std::size_t>(property);
    const Fill f = region == 1 ? region1_fills[i] : region == 2 ? region2_fills[i] : region5_fills[i];
    return f(pi_base, tau_base, ideal_base, P, Theta, Ideal);
}

}  // namespace IF97::gibbs_tables
