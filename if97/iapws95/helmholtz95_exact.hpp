// The double-double evaluation of IAPWS-95 (helmholtz95_exact.inc) in two builds of the same
// source, `simd_build` for processors with AVX2 and fma (its four lanes of terms in a vector) and
// `plain_build` for any: the same bits from both (the same operations in the same order; only
// two_prod finds the exact error of a product another way).
#pragma once

#include "if97/iapws95/helmholtz95.hpp"

namespace IF97::IAPWS95 {

namespace simd_build {
State state_Trho(double T, double rho);
}
namespace plain_build {
State state_Trho(double T, double rho);
}

}  // namespace IF97::IAPWS95
