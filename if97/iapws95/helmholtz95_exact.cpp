// The state of IAPWS-95 at (T, rho) by its double-double evaluation, in the build the processor
// takes (the same bits from either).
#include "if97/iapws95/helmholtz95_exact.hpp"

#include "if97/numeric/processor.hpp"

namespace IF97::IAPWS95 {

namespace {

// Below this density (delta below 2^-58) a product of the evaluation (delta^15 times its
// coefficient) could underflow, where two_prod's error with fma and without could differ: there
// the build without fma, on every processor.
constexpr double simd_lowest_density = rho_critical * 0x1p-58;

}  // namespace

State state_Trho(double T, double rho) {
    // Asked at the first call, after the library's initialisation has read the processor.
    static const bool by_lanes = four_at_a_time_powers();
    return by_lanes && rho >= simd_lowest_density ? simd_build::state_Trho(T, rho) : plain_build::state_Trho(T, rho);
}

State completed(const State& trial) { return state_Trho(trial.T, trial.rho); }

}  // namespace IF97::IAPWS95
