// The double-double evaluation of IAPWS-95 (helmholtz95_exact.inc) in two builds of the same
// source, `fma_build` for processors with fma and `plain_build` for any: the same bits from both
// (their only difference is how two_prod finds the exact error of a product).
#pragma once

#include "if97/iapws95/helmholtz95.hpp"

namespace IF97::IAPWS95 {

namespace fma_build {
State state_Trho(double T, double rho);
}
namespace plain_build {
State state_Trho(double T, double rho);
}

}  // namespace IF97::IAPWS95
