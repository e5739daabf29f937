// Region 3 from temperature and pressure by the Helmholtz equation itself: the density that solves
// p(T, rho) = p on one branch of the isotherm, started from the backward volume. T in K, p in Pa,
// rho in kg/m3.
#pragma once

#include "if97/errors.hpp"
#include "if97/helmholtz.hpp"
#include "if97/types.hpp"

namespace IF97::States {

// Which branch of an isotherm a root lies on: below the critical temperature the isotherm has a
// liquid and a vapour branch (pressure rising with density on each) with the unstable stretch
// between them; above it one branch.
enum class Branch : unsigned char { liquid, vapour };

// The density on `branch` of the isotherm of `iso` where the pressure is p, from a first guess on
// that branch: Newton's method on the pressure, kept inside a bracket of the root on the branch
// (bisection where a step would leave it), until the pressure is reproduced within a few ulps or
// a step is below one ulp of the density. "No convergence for these inputs" where the branch has
// no such density (the isotherm's pressure along it does not reach p) or the bounded number of
// steps is not enough.
Result<double> branch_density(const HelmholtzIsotherm& iso, double p, double guess, Branch branch);

}  // namespace IF97::States
