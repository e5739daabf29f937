// The tables of the Gibbs-energy regions, their factors and the plans of their exponents, known
// at compile time: for gibbs.cpp and for the powers written out for each property
// (gibbs_powers_simd.cpp).
#pragma once

#include <cstddef>

#include "if97/gibbs.hpp"
#include "if97/power.hpp"
#include "if97/types.hpp"

namespace IF97::gibbs_tables {


// [R7-97] Table 2, with every n multiplied by (-1)^I: stored for the base p/p* - 7.1 instead of
// the published 7.1 - p/p*, so the sum has the published value.
inline constexpr DoubleTerm region1_residual[] = {
    {0, -2, 0.14632971213167},
    {0, -1, -0.84548187169114},
    {0, 0, -3.756360367204},
    {0, 1, 3.3855169168385},
    {0, 2, -0.95791963387872},
    {0, 3, 0.15772038513228},
    {0, 4, -0.016616417199501},
    {0, 5, 0.00081214629983568},
    {1, -9, -0.00028319080123804},
    {1, -7, 0.00060706301565874},
    {1, -1, 0.018990068218419},
    {1, 0, 0.032529748770505},
    {1, 1, 0.021841717175414},
    {1, 3, 5.283835796993e-05},
    {2, -3, -0.00047184321073267},
    {2, 0, -0.00030001780793026},
    {2, 1, 4.7661393906987e-05},
    {2, 3, -4.4141845330846e-06},
    {2, 17, -7.2694996297594e-16},
    {3, -4, 3.1679644845054e-05},
    {3, 0, 2.8270797985312e-06},
    {3, 6, 8.5205128120103e-10},
    {4, -5, -2.2425281908e-06},
    {4, -2, -6.5171222895601e-07},
    {4, 10, -1.4341729937924e-13},
    {5, -8, 4.0516996860117e-07},
    {8, -11, -1.2734301741641e-09},
    {8, -6, -1.7424871230634e-10},
    {21, -29, 6.8762131295531e-19},
    {23, -31, -1.4478307828521e-20},
    {29, -38, -2.6335781662795e-23},
    {30, -39, -1.1947622640071e-23},
    {31, -40, -1.8228094581404e-24},
    {32, -41, -9.3537087292458e-26},
};

// [R7-97] Table 10: ideal-gas part of Region 2, exponents J and coefficients n.
inline constexpr SingleTerm region2_ideal[] = {
    {0, -9.6927686500217},
    {1, 10.086655968018},
    {-5, -0.005608791128302},
    {-4, 0.071452738081455},
    {-3, -0.40710498223928},
    {-2, 1.4240819171444},
    {-1, -4.383951131945},
    {2, -0.28408632460772},
    {3, 0.021268463753307},
};

// [R7-97] Table 11: residual part of Region 2.
inline constexpr DoubleTerm region2_residual[] = {
    {1, 0, -0.0017731742473213},
    {1, 1, -0.017834862292358},
    {1, 2, -0.045996013696365},
    {1, 3, -0.057581259083432},
    {1, 6, -0.05032527872793},
    {2, 1, -3.3032641670203e-05},
    {2, 2, -0.00018948987516315},
    {2, 4, -0.0039392777243355},
    {2, 7, -0.043797295650573},
    {2, 36, -2.6674547914087e-05},
    {3, 0, 2.0481737692309e-08},
    {3, 1, 4.3870667284435e-07},
    {3, 3, -3.227767723857e-05},
    {3, 6, -0.0015033924542148},
    {3, 35, -0.040668253562649},
    {4, 1, -7.8847309559367e-10},
    {4, 2, 1.2790717852285e-08},
    {4, 3, 4.8225372718507e-07},
    {5, 7, 2.2922076337661e-06},
    {6, 3, -1.6714766451061e-11},
    {6, 16, -0.0021171472321355},
    {6, 35, -23.895741934104},
    {7, 0, -5.905956432427e-18},
    {7, 11, -1.2621808899101e-06},
    {7, 25, -0.038946842435739},
    {8, 8, 1.1256211360459e-11},
    {8, 36, -8.2311340897998},
    {9, 13, 1.9809712802088e-08},
    {10, 4, 1.0406965210174e-19},
    {10, 10, -1.0234747095929e-13},
    {10, 14, -1.0018179379511e-09},
    {16, 29, -8.0882908646985e-11},
    {16, 50, 0.10693031879409},
    {18, 57, -0.33662250574171},
    {20, 20, 8.9185845355421e-25},
    {20, 35, 3.0629316876232e-13},
    {20, 48, -4.2002467698208e-06},
    {21, 21, -5.9056029685639e-26},
    {22, 53, 3.7826947613457e-06},
    {23, 39, -1.2768608934681e-15},
    {24, 26, 7.3087610595061e-29},
    {24, 40, 5.5414715350778e-17},
    {24, 58, -9.436970724121e-07},
};

// [R7-97] Table 37: ideal-gas part of Region 5.
inline constexpr SingleTerm region5_ideal[] = {
    {0, -13.179983674201},
    {1, 6.8540841634434},
    {-3, -0.024805148933466},
    {-2, 0.36901534980333},
    {-1, -3.1161318213925},
    {2, -0.32961626538917},
};

// [R7-97] Table 38: residual part of Region 5 (six terms, as revised in 2007).
inline constexpr DoubleTerm region5_residual[] = {
    {1, 1, 0.0015736404855259},
    {1, 2, 0.00090153761673944},
    {1, 3, -0.0050270077677648},
    {2, 3, 2.2440037409485e-06},
    {2, 9, -4.1163275453471e-06},
    {3, 7, 3.7919454822955e-08},
};

// The factors of each term, multiplied at compile time in the order the formulas multiply them
// (the same double operations, so the same values).
template <std::size_t N>
struct ResidualFactorTable {
    ResidualFactors row[N];
};

template <std::size_t N>
constexpr ResidualFactorTable<N> residual_factors_of(const DoubleTerm (&terms)[N]) {
    ResidualFactorTable<N> table{};
    for (std::size_t i = 0; i < N; ++i) {
        const DoubleTerm& t = terms[i];
        const double n_I = t.n * t.I, n_J = t.n * t.J;
        table.row[i] = {t.n, n_I, n_I * (t.I - 1), n_J, n_I * t.J, n_J * (t.J - 1)};
    }
    return table;
}

template <std::size_t N>
struct IdealFactorTable {
    IdealFactors row[N];
};

template <std::size_t N>
constexpr IdealFactorTable<N> ideal_factors_of(const SingleTerm (&terms)[N]) {
    IdealFactorTable<N> table{};
    for (std::size_t i = 0; i < N; ++i) {
        const double n_J = terms[i].n * terms[i].J;
        table.row[i] = {terms[i].n, n_J, n_J * (terms[i].J - 1)};
    }
    return table;
}

inline constexpr auto region1_factors = residual_factors_of(region1_residual);
inline constexpr auto region2_factors = residual_factors_of(region2_residual);
inline constexpr auto region2_ideal_factors = ideal_factors_of(region2_ideal);
inline constexpr auto region5_factors = residual_factors_of(region5_residual);
inline constexpr auto region5_ideal_factors = ideal_factors_of(region5_ideal);

inline constexpr auto I_of = [](const DoubleTerm& t) { return t.I; };
inline constexpr auto J_of = [](const DoubleTerm& t) { return t.J; };
inline constexpr auto ideal_J_of = [](const SingleTerm& t) { return t.J; };

inline constexpr auto region1_pi = plan_exponents(region1_residual, I_of);
inline constexpr auto region1_tau = plan_exponents(region1_residual, J_of);
inline constexpr auto region2_pi = plan_exponents(region2_residual, I_of);
inline constexpr auto region2_tau = plan_exponents(region2_residual, J_of);
inline constexpr auto region2_tau_ideal = plan_exponents(region2_ideal, ideal_J_of);
inline constexpr auto region5_pi = plan_exponents(region5_residual, I_of);
inline constexpr auto region5_tau = plan_exponents(region5_residual, J_of);
inline constexpr auto region5_tau_ideal = plan_exponents(region5_ideal, ideal_J_of);


// The derivative orders of each base that one property's sums use: bit d stands for the
// exponents lowered by d (k - d).
struct Orders {
    unsigned pi, tau, ideal;
};

// The orders each property's sums use (see the sums above each property's formula).
constexpr Orders orders_of(Property property, bool liquid_forms) {
    constexpr unsigned o0 = 1, o1 = 2, o2 = 4;
    switch (property) {
        case Property::density:
        case Property::viscosity: return {o1, o0, 0};
        case Property::enthalpy: return {o0, o1, o1};
        case Property::entropy: return {o0, o0 | o1, o0 | o1};
        case Property::internal_energy: return {o0 | o1, o0 | o1, o1};
        case Property::cp: return {o0, o2, o2};
        case Property::cv:
        case Property::speed_of_sound: return {o0 | o1 | o2, o0 | o1 | o2, liquid_forms ? 0 : o2};
        case Property::drhodp: return {o1 | o2, o0, 0};
        case Property::conductivity: break;
    }
    return {o0 | o1 | o2, o0 | o1 | o2, o2};
}


// The residual sums of gamma and its derivatives, numbered: bit k of a set of sums for sum k.
enum ResidualSum : unsigned { sum_r, sum_r_pi, sum_r_tau, sum_r_pipi, sum_r_pitau, sum_r_tautau };

// For processors with AVX2 and fma (four_at_a_time_powers()): the powers of the bases of Region
// `region` (1, 2 or 5) that `property` needs, at their places in P, Theta and Ideal, each plan
// written out at compile time; the same values as fill_powers. Where the property takes the four
// sums of cv (cv, speed of sound, conductivity), those too, into sums[k] (bit k of `computed`
// set), the same values as summed one by one. False where a base lies outside the block route's
// range or a rounding was uncertain: then nothing is to be read, and the caller fills the powers
// by fill_powers.
bool fill_powers_simd(unsigned region, Property property, double pi_base, double tau_base, double ideal_base,
                      double* P, double* Theta, double* Ideal, double* sums, unsigned& computed);

}  // namespace IF97::gibbs_tables
