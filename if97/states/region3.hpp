// Region 3 from temperature and pressure by the Helmholtz equation itself: the density that solves
// p(T, rho) = p on one branch of the isotherm, started from the backward volume. T in K, p in Pa,
// rho in kg/m3.
#pragma once

#include <cmath>

#include "if97/common/constants.hpp"
#include "if97/common/errors.hpp"
#include "if97/industrial/regions/helmholtz.hpp"
#include "if97/common/types.hpp"

namespace IF97::States {

// Near the critical point, within `critical_window_T` of Tc and `critical_window_rho` of the
// critical density, the branches are told apart by the isotherm's spinodals (below T_cH), and the
// searches' trials take the compensated evaluation (the double one's rounding, 1e-5 Pa in p
// there, is more than they can take).
inline constexpr double critical_window_T = 2, critical_window_rho = 80;
inline bool near_critical(double T, double rho) {
    return std::fabs(T - T_critical) < critical_window_T && std::fabs(rho - rho_critical) < critical_window_rho;
}

// The distance from |x| to the next double above it.
inline double ulp(double x) { return std::nextafter(std::fabs(x), HUGE_VAL) - std::fabs(x); }

// Which branch of an isotherm a root lies on: below the critical temperature the isotherm has a
// liquid and a vapour branch (pressure rising with density on each) with the unstable stretch
// between them; above it one branch.
enum class Branch : unsigned char { liquid, vapour };

// The spinodals of an isotherm within 2 K of Tc and more than 1e-10 K below the Helmholtz
// equation's own critical temperature (closer, the loop is narrower than 5e-4 kg/m3): the densities within 80 kg/m3 of
// the critical density where (d p/d rho)_T = 0, the vapour branch's end below and the liquid's above (`loop` false
// elsewhere, and where the unstable stretch between them is below what the compensated evaluation resolves).
struct Spinodals {
    bool loop;
    double vapour, liquid;
};
Spinodals spinodals(const HelmholtzIsotherm& iso);

// The density on `branch` of the isotherm of `iso` where the pressure is p, from a first guess on
// that branch: Newton's method on the pressure, kept inside a bracket of the root on the branch
// (bisection where a step would leave it), then Newton's steps on the compensated excess of the
// pressure until a step is at most an ulp: the root of the double inputs within an ulp or two.
// Near the critical point the branch ends at its spinodal: the vapour's root is the isotherm's
// least, the liquid's its greatest. "No convergence for these inputs" where the branch has no
// such density (its pressure does not reach p) or the bounded number of steps is not enough.
// A pressure between doubles is p + p_low (the compensated steps take both).
Result<double> branch_density(const HelmholtzIsotherm& iso, double p, double guess, Branch branch, double p_low = 0);

}  // namespace IF97::States
