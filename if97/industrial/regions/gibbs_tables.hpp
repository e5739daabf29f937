// The tables of the Gibbs-energy regions, their factors and the plans of their exponents, known
// at compile time: for gibbs.cpp and for the powers written out for each property
// (gibbs_powers_simd.cpp).
#pragma once

#include <cstddef>
#include <cstring>
#include <utility>

#include "if97/industrial/regions/gibbs.hpp"
#include "if97/power/power.hpp"
#include "if97/common/types.hpp"

namespace IF97::gibbs_tables {

// The factors of one residual term in the sums of gamma and its derivatives, each the product of
// the sum's formula in its order: n, n I, (n I)(I - 1), n J, (n I) J, (n J)(J - 1).
struct ResidualFactors {
    double n, n_I, n_I_I1, n_J, n_I_J, n_J_J1;
};
// And of one ideal-gas term: n, n J, (n J)(J - 1).
struct IdealFactors {
    double n, n_J, n_J_J1;
};

// [R7-97] Table 2: residual part of Region 1 as published, for the base 7.1 - p/p*.
// clang-format off
inline constexpr DoubleTerm region1_published[] = {
    {0, -2, 0.14632971213167},
    {0, -1, -0.84548187169114},
    {0, 0, -3.756360367204},
    {0, 1, 3.3855169168385},
    {0, 2, -0.95791963387872},
    {0, 3, 0.15772038513228},
    {0, 4, -0.016616417199501},
    {0, 5, 0.00081214629983568},
    {1, -9, 0.00028319080123804},
    {1, -7, -0.00060706301565874},
    {1, -1, -0.018990068218419},
    {1, 0, -0.032529748770505},
    {1, 1, -0.021841717175414},
    {1, 3, -5.283835796993e-05},
    {2, -3, -0.00047184321073267},
    {2, 0, -0.00030001780793026},
    {2, 1, 4.7661393906987e-05},
    {2, 3, -4.4141845330846e-06},
    {2, 17, -7.2694996297594e-16},
    {3, -4, -3.1679644845054e-05},
    {3, 0, -2.8270797985312e-06},
    {3, 6, -8.5205128120103e-10},
    {4, -5, -2.2425281908e-06},
    {4, -2, -6.5171222895601e-07},
    {4, 10, -1.4341729937924e-13},
    {5, -8, -4.0516996860117e-07},
    {8, -11, -1.2734301741641e-09},
    {8, -6, -1.7424871230634e-10},
    {21, -29, -6.8762131295531e-19},
    {23, -31, 1.4478307828521e-20},
    {29, -38, 2.6335781662795e-23},
    {30, -39, -1.1947622640071e-23},
    {31, -40, 1.8228094581404e-24},
    {32, -41, -9.3537087292458e-26},
};
// clang-format on

// The same terms for the base p/p* - 7.1, which the evaluation takes: each n times (-1)^I (a change
// of sign, exact), so that every term and every sum has the published value.
template <std::size_t N>
struct RebasedTable {
    DoubleTerm term[N];
};
template <std::size_t N>
constexpr RebasedTable<N> rebased(const DoubleTerm (&published)[N]) {
    RebasedTable<N> table{};
    for (std::size_t i = 0; i < N; ++i)
        table.term[i] = {published[i].I, published[i].J, published[i].I % 2 == 0 ? published[i].n : -published[i].n};
    return table;
}
inline constexpr auto region1_rebased = rebased(region1_published);
inline constexpr const auto& region1_residual = region1_rebased.term;

// [R7-97] Table 10: ideal-gas part of Region 2, exponents J and coefficients n.
// clang-format off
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
// clang-format on

// [R7-97] Table 11: residual part of Region 2.
// clang-format off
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
// clang-format on

// [R7-97] Table 37: ideal-gas part of Region 5.
// clang-format off
inline constexpr SingleTerm region5_ideal[] = {
    {0, -13.179983674201},
    {1, 6.8540841634434},
    {-3, -0.024805148933466},
    {-2, 0.36901534980333},
    {-1, -3.1161318213925},
    {2, -0.32961626538917},
};
// clang-format on

// [R7-97] Table 38: residual part of Region 5 (six terms, as revised in 2007).
// clang-format off
inline constexpr DoubleTerm region5_residual[] = {
    {1, 1, 0.0015736404855259},
    {1, 2, 0.00090153761673944},
    {1, 3, -0.0050270077677648},
    {2, 3, 2.2440037409485e-06},
    {2, 9, -4.1163275453471e-06},
    {3, 7, 3.7919454822955e-08},
};
// clang-format on

// The factors of each term, multiplied at compile time in the order the formulas multiply them
// (the same double operations, so the same values).
template <typename Row, std::size_t N>
struct FactorTable {
    Row row[N];
};

template <std::size_t N>
constexpr FactorTable<ResidualFactors, N> residual_factors_of(const DoubleTerm (&terms)[N]) {
    FactorTable<ResidualFactors, N> table{};
    for (std::size_t i = 0; i < N; ++i) {
        const DoubleTerm& t = terms[i];
        const double n_I = t.n * t.I, n_J = t.n * t.J;
        table.row[i] = {t.n, n_I, n_I * (t.I - 1), n_J, n_I * t.J, n_J * (t.J - 1)};
    }
    return table;
}

template <std::size_t N>
constexpr FactorTable<IdealFactors, N> ideal_factors_of(const SingleTerm (&terms)[N]) {
    FactorTable<IdealFactors, N> table{};
    for (std::size_t i = 0; i < N; ++i) {
        const double n_J = terms[i].n * terms[i].J;
        table.row[i] = {terms[i].n, n_J, n_J * (terms[i].J - 1)};
    }
    return table;
}

// [R7-97] Section 6.2, Eq. 19: the ideal-gas part of the metastable-vapour equation, Table 10's
// with n1 and n2 replaced.
template <std::size_t N>
struct IdealTable {
    SingleTerm term[N];
};
template <std::size_t N>
constexpr IdealTable<N> with_first_two(const SingleTerm (&table)[N], double n1, double n2) {
    IdealTable<N> t{};
    for (std::size_t i = 0; i < N; ++i) t.term[i] = table[i];
    t.term[0].n = n1;
    t.term[1].n = n2;
    return t;
}
inline constexpr auto region2_metastable_ideal_table = with_first_two(region2_ideal, -9.6937268393049, 10.087275970006);
inline constexpr const auto& region2_metastable_ideal = region2_metastable_ideal_table.term;

// [R7-97] Section 6.2, Eq. 18, Table 16: the residual part of the metastable-vapour equation.
// clang-format off
inline constexpr DoubleTerm region2_metastable_residual[] = {
    {1, 0, -0.0073362260186506},
    {1, 2, -0.088223831943146},
    {1, 5, -0.072334555213245},
    {1, 11, -0.0040813178534455},
    {2, 1, 0.0020097803380207},
    {2, 7, -0.053045921898642},
    {2, 16, -0.007619040908697},
    {3, 4, -0.0063498037657313},
    {3, 16, -0.086043093028588},
    {4, 7, 0.007532158152277},
    {4, 10, -0.0079238375446139},
    {5, 9, -0.00022888160778447},
    {5, 10, -0.002645650148281},
};
// clang-format on

inline constexpr auto region1_factors = residual_factors_of(region1_residual);
inline constexpr auto region2_factors = residual_factors_of(region2_residual);
inline constexpr auto region2_ideal_factors = ideal_factors_of(region2_ideal);
inline constexpr auto region5_factors = residual_factors_of(region5_residual);
inline constexpr auto region5_ideal_factors = ideal_factors_of(region5_ideal);
inline constexpr auto region2_metastable_factors = residual_factors_of(region2_metastable_residual);
inline constexpr auto region2_metastable_ideal_factors = ideal_factors_of(region2_metastable_ideal);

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
inline constexpr auto region2_metastable_pi = plan_exponents(region2_metastable_residual, I_of);
inline constexpr auto region2_metastable_tau = plan_exponents(region2_metastable_residual, J_of);
inline constexpr auto region2_metastable_tau_ideal = plan_exponents(region2_metastable_ideal, ideal_J_of);

// The residual sums of gamma and its derivatives, numbered: bit k of a set of sums for sum k.
enum ResidualSum : unsigned { sum_r, sum_r_pi, sum_r_tau, sum_r_pipi, sum_r_pitau, sum_r_tautau };

// The derivative orders of the two bases in sum k: its terms take pi_base^(I - pi_order[k]) and
// tau_base^(J - tau_order[k]).
inline constexpr std::size_t pi_order[6] = {0, 1, 0, 2, 1, 0};
inline constexpr std::size_t tau_order[6] = {0, 0, 1, 0, 1, 2};

constexpr std::size_t property_count = static_cast<std::size_t>(Property::conductivity) + 1;

// The sets of residual sums each property's formulas take.
constexpr unsigned sums_of_property(Property property) {
    constexpr unsigned r = 1u << sum_r, pi = 1u << sum_r_pi, tau = 1u << sum_r_tau, pipi = 1u << sum_r_pipi,
                       pitau = 1u << sum_r_pitau, tautau = 1u << sum_r_tautau;
    switch (property) {
        case Property::density:
        case Property::viscosity: return pi;
        case Property::enthalpy: return tau;
        case Property::entropy: return r | tau;
        case Property::internal_energy: return pi | tau;
        case Property::cp: return tautau;
        case Property::drhodp: return pi | pipi;
        case Property::cv:
        case Property::speed_of_sound:
        case Property::conductivity: break;
    }
    return pi | pipi | pitau | tautau;
}

// Every residual sum: those of a whole state.
constexpr unsigned every_sum = 63;

// The derivative orders of each base that one property's sums use: bit d stands for the
// exponents lowered by d (k - d).
struct Orders {
    unsigned pi, tau, ideal;
};

// Those of a whole state: every order of each base (none of the ideal-gas part in Region 1).
constexpr Orders state_orders(bool liquid_forms) { return {7, 7, liquid_forms ? 0u : 7u}; }

// Those of the residual bases follow from the property's residual sums; the ideal-gas sums are
// gamma_0 (order 0), its tau derivative (1) and its second (2), which Region 1 does without.
constexpr Orders orders_of(Property property, bool liquid_forms) {
    constexpr unsigned o0 = 1, o1 = 2, o2 = 4;
    unsigned ideal = 0;
    switch (property) {
        case Property::enthalpy:
        case Property::internal_energy: ideal = o1; break;
        case Property::entropy: ideal = o0 | o1; break;
        case Property::cp:
        case Property::conductivity: ideal = o2; break;
        case Property::cv:
        case Property::speed_of_sound: ideal = liquid_forms ? 0 : o2; break;
        default: break;
    }
    Orders orders{0, 0, ideal};
    const unsigned sums = sums_of_property(property);
    for (unsigned k = 0; k < 6; ++k) {
        if (!(sums & (1u << k))) continue;
        orders.pi |= 1u << pi_order[k];
        orders.tau |= 1u << tau_order[k];
    }
    return orders;
}

// The residual sums written out term by term, for the tables above (in each file that includes
// this its own copy: internal linkage, so that the file built for AVX2 and fma shares no code with
// the others).
namespace {

// Sum k's term i as the formulas write it: factor * (power of pi_base) * (power of tau_base),
// the powers at the derivative orders of the sum.
constexpr double factor_of(const ResidualFactors& f, unsigned k) {
    switch (k) {
        case sum_r: return f.n;
        case sum_r_pi: return f.n_I;
        case sum_r_tau: return f.n_J;
        case sum_r_pipi: return f.n_I_I1;
        case sum_r_pitau: return f.n_I_J;
        default: return f.n_J_J1;
    }
}

// The sums of a set, in order, taken two by two into the lanes of a vector (each lane the same
// operations as alone), an odd one left on its own.
struct SumList {
    unsigned count = 0;
    unsigned sum[6] = {};
};

constexpr SumList sums_in(unsigned wanted) {
    SumList list;
    for (unsigned k = 0; k < 6; ++k)
        if (wanted & (1u << k)) list.sum[list.count++] = k;
    return list;
}

typedef double v2d __attribute__((vector_size(16)));

// {v[A], v[B]}: one load where the places are neighbours.
template <std::size_t A, std::size_t B>
__attribute__((always_inline)) inline v2d pair_of(const double* v) {
    if constexpr (A == B) {
        return v2d{v[A], v[A]};
    } else if constexpr (B == A + 1) {
        v2d r;
        std::memcpy(&r, v + A, sizeof r);
        return r;
    } else if constexpr (A == B + 1) {
        v2d r;
        std::memcpy(&r, v + B, sizeof r);
        return v2d{r[1], r[0]};
    } else {
        return v2d{v[A], v[B]};
    }
}

template <const auto& Factors, const auto& PiPlan, const auto& TauPlan, std::size_t I, unsigned K>
__attribute__((always_inline)) inline double term(const double* P, const double* Theta) {
    constexpr double c = factor_of(Factors.row[I], K);
    return c * P[PiPlan.slot[pi_order[K]][I]] * Theta[TauPlan.slot[tau_order[K]][I]];
}

template <const auto& Factors, const auto& PiPlan, const auto& TauPlan, std::size_t I, unsigned K, unsigned L>
__attribute__((always_inline)) inline v2d term_pair(const double* P, const double* Theta) {
    constexpr v2d c{factor_of(Factors.row[I], K), factor_of(Factors.row[I], L)};
    return c * pair_of<PiPlan.slot[pi_order[K]][I], PiPlan.slot[pi_order[L]][I]>(P) *
           pair_of<TauPlan.slot[tau_order[K]][I], TauPlan.slot[tau_order[L]][I]>(Theta);
}

// Term I added to each sum of `List`.
template <const auto& Factors, const auto& PiPlan, const auto& TauPlan, const SumList& List, std::size_t I>
__attribute__((always_inline)) inline void add_term(const double* P, const double* Theta, v2d* pairs, double& odd) {
    if constexpr (List.count >= 2)
        pairs[0] += term_pair<Factors, PiPlan, TauPlan, I, List.sum[0], List.sum[1]>(P, Theta);
    if constexpr (List.count >= 4)
        pairs[1] += term_pair<Factors, PiPlan, TauPlan, I, List.sum[2], List.sum[3]>(P, Theta);
    if constexpr (List.count >= 6)
        pairs[2] += term_pair<Factors, PiPlan, TauPlan, I, List.sum[4], List.sum[5]>(P, Theta);
    if constexpr (List.count % 2 == 1) odd += term<Factors, PiPlan, TauPlan, I, List.sum[List.count - 1]>(P, Theta);
}

template <unsigned Wanted>
struct SumsOf {
    static constexpr SumList list = sums_in(Wanted);
};

// The residual sums in `Wanted` in one pass over the table, term by term in table order, each
// added up from 0 as alone: one sum's terms do not wait for another's additions.
template <const auto& Factors, const auto& PiPlan, const auto& TauPlan, unsigned Wanted, std::size_t... I>
void sums_of_table(const double* P, const double* Theta, double* sum, std::index_sequence<I...>) {
    constexpr const SumList& list = SumsOf<Wanted>::list;
    v2d pairs[3] = {};
    double odd = 0;
    (add_term<Factors, PiPlan, TauPlan, SumsOf<Wanted>::list, I>(P, Theta, pairs, odd), ...);
    for (unsigned j = 0; j + 1 < list.count; j += 2) {
        sum[list.sum[j]] = pairs[j / 2][0];
        sum[list.sum[j + 1]] = pairs[j / 2][1];
    }
    if (list.count % 2 == 1) sum[list.sum[list.count - 1]] = odd;
}

}  // namespace

// For processors with AVX2 and fma (four_at_a_time_powers()): the powers of the bases of Region
// `region` (1, 2 or 5) that `property` needs, at their places in P, Theta and Ideal, each plan
// written out at compile time; the same values as fill_powers. Then the property's residual sums
// (sums_of_property) into sums[k], bit k of `computed` set for each, the same values as
// sums_of_table gives. False where a base lies outside the block route's range or a rounding was
// uncertain: then nothing is to be read, and the caller fills the powers by fill_powers.
bool fill_powers_simd(unsigned region, Property property, double pi_base, double tau_base, double ideal_base, double* P,
                      double* Theta, double* Ideal, double* sums, unsigned& computed);
// The same for a whole state: every order of every base, and every residual sum.
bool fill_state_powers_simd(unsigned region, double pi_base, double tau_base, double ideal_base, double* P,
                            double* Theta, double* Ideal, double* sums, unsigned& computed);
// For processors with AVX2 and fma: four states of Region `region` (1 or 2) at once, one in each
// lane of a vector (gibbs_lanes_simd.cpp), from their bases pi_base[0..3], tau_base[0..3] and
// ideal_base[0..3]: the residual sums of `property` (a thermodynamic one) into sums[lane][k] and the
// ideal-gas sums of its orders into ideal[lane][k], bits k of `computed` and `ideal_computed` set
// for those; each the value sums_of_table and the ideal-gas sum give for that state alone. False
// where a base lies outside the block route's range or a power's rounding is uncertain in a lane.
bool lane_sums_simd(unsigned region, Property property, const double* pi_base, const double* tau_base,
                    const double* ideal_base, double (*sums)[6], double (*ideal)[3], unsigned& computed,
                    unsigned& ideal_computed);

}  // namespace IF97::gibbs_tables
