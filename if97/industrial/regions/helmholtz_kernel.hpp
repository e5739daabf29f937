// The compensated evaluation of Region 3's Helmholtz equation (helmholtz_kernel.inc), and of the
// saturation-pressure equation whose pressures its saturated states are evaluated at, in two builds
// of the same source: `fma_kernel` for processors with fma, `plain_kernel` for any (Dekker's
// splitting). Both take fma only for the exact error of a product, which Dekker's splitting gives
// as exactly: they give the same bits.
//
// The sums are double-double ones: delta = rho/322 and tau = Tc/T (Tc = 647.096 K as a decimal)
// as double-doubles, their powers and the terms with each decimal coefficient n as hi + lo
// (exact_constants.inc), summed term by term with the error of every addition carried; so each
// sum is the exact one of the double inputs to about 2^-100 of the sum of its terms' magnitudes,
// and a property is rounded once from it (or, for those built of quotients of sums, from sums
// rounded once each).
#pragma once

#include <cmath>

#include "if97/common/types.hpp"

namespace IF97::compensated {

// A temperature as the unevaluated sum hi + lo (the near-critical band's temperatures lie between
// doubles).
struct Temperature {
    double hi, lo;
};

// What an isotherm's evaluations share: T, R T and, for each exponent I of delta, the three
// sums over its terms P = sum n tau^J, Q = sum n J tau^J and S = sum n J (J - 1) tau^J, as
// double-doubles (the high parts of P, Q, S and a 0 in `high`, their low parts in `low`). Every
// term's own work is here, once per temperature; an evaluation at a density adds delta's.
struct IsothermSums {
    double T_hi, T_lo, RT_hi, RT_lo;
    alignas(32) double high[12][4];
    alignas(32) double low[12][4];
};

// One evaluation of Region 3's equation, as every Helmholtz equation gives it (types.hpp).
using Evaluation = HelmholtzEvaluation;

namespace {

// What both evaluations (the compensated one and the double one, helmholtz.cpp) take the same way
// from the reduced sums, each sum rounded once: delta phi_d (d), delta^2 phi_dd (dd), delta tau
// phi_dt (dt), tau^2 phi_tt (tt), x = d - dt and den = 2 d + dd; RT = R T. The derivatives of f,
// p, s, u and pv that need no further sum, cp, w and (d rho/d p)_T. (Internal linkage: each
// build of the kernel has its own copy.)
inline void from_sums(double R, double RT, double T, double rho, double d, double dd, double dt, double tt, double x,
                      double den, Evaluation& out) {
    out.cp = R * ((x * x) / den - tt);
    out.w = std::sqrt(RT * (den - (x * x) / tt));
    out.drhodp = 1 / (RT * den);
    out.f_rho = RT * d / rho;
    out.f_rhorho = RT * dd / (rho * rho);
    out.f_rhoT = R * x / rho;
    out.f_TT = R * tt / T;
    out.p_T = rho * R * x;
    out.p_rho = RT * den;
    out.s_T = -R * tt / T;
    out.s_rho = -R * x / rho;
    out.u_T = -R * tt;
    out.u_rho = RT * dt / rho;
    out.pv_T = R * x;
}

}  // namespace

#define IF97_HELMHOLTZ_KERNEL_DECLARATIONS                                                              \
    /* the sums of the isotherm T */                                                                    \
    void isotherm(Temperature T, IsothermSums& out);                                                    \
    /* on it at rho: p(T, rho) - (p + p_low) rounded once, and (d p/d rho)_T rounded from its */        \
    /* sums */                                                                                          \
    double excess_pressure(const IsothermSums& iso, double rho, double p, double p_low, double* slope); \
    /* the whole evaluation */                                                                          \
    void evaluate(const IsothermSums& iso, double rho, Evaluation& out);                                \
    /* (d p/d rho)_T and (d2 p/d rho2)_T, each rounded once from its sums */                            \
    void density_derivatives(const IsothermSums& iso, double rho, double* first, double* second);       \
    /* [R7-97] Eq. 30, the saturation pressure at T (Pa), as hi + lo within 2^-100 of it */             \
    void saturation_pressure(double T, double* hi, double* lo);

namespace fma_kernel {
IF97_HELMHOLTZ_KERNEL_DECLARATIONS
}
namespace plain_kernel {
IF97_HELMHOLTZ_KERNEL_DECLARATIONS
}

}  // namespace IF97::compensated
