/*
 * Computes water and steam properties from tabulated Gibbs-energy sums, with temperature and
 * pressure as the inputs. A region's constructor loads its coefficient tables and reducing
 * constants. Each request then builds a State, whose shifted bases come from the region's virtual
 * shift functions, and the derivative sums draw their powers from that State. Property formulas
 * combine those sums, and evaluate picks a formula by key. Region 1 has no ideal-gas part, so it
 * replaces the three formulas that assume one. An Isotherm must be built before the evaluations
 * that reuse its temperature powers.
 */
#include "if97/gibbs_regions.hpp"

#include <array>
#include <cmath>

#include "if97/errors.hpp"

namespace IF97 {

namespace {

// [R7-97] Table 2, with every n multiplied by (-1)^I: stored for the base p/p* - 7.1 instead of
// the published 7.1 - p/p*, so the sum has the published value.
constexpr std::array<RegionResidualElement, 34> region1_residual{{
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
}};

// [R7-97] Table 10: ideal-gas part of Region 2, exponents J and coefficients n.
constexpr std::array<RegionIdealElement, 9> region2_ideal{{
    {0, -9.6927686500217},
    {1, 10.086655968018},
    {-5, -0.005608791128302},
    {-4, 0.071452738081455},
    {-3, -0.40710498223928},
    {-2, 1.4240819171444},
    {-1, -4.383951131945},
    {2, -0.28408632460772},
    {3, 0.021268463753307},
}};

// [R7-97] Table 11: residual part of Region 2.
constexpr std::array<RegionResidualElement, 43> region2_residual{{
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
}};

// [R7-97] Table 37: ideal-gas part of Region 5.
constexpr std::array<RegionIdealElement, 6> region5_ideal{{
    {0, -13.179983674201},
    {1, 6.8540841634434},
    {-3, -0.024805148933466},
    {-2, 0.36901534980333},
    {-1, -3.1161318213925},
    {2, -0.32961626538917},
}};

// [R7-97] Table 38: residual part of Region 5 (six terms, as revised in 2007).
constexpr std::array<RegionResidualElement, 6> region5_residual{{
    {1, 1, 0.0015736404855259},
    {1, 2, 0.00090153761673944},
    {1, 3, -0.0050270077677648},
    {2, 3, 2.2440037409485e-06},
    {2, 9, -4.1163275453471e-06},
    {3, 7, 3.7919454822955e-08},
}};

// Copies a constexpr array into the vector type that the BaseRegion constructor takes, keeping
// table order.
template <typename Table>
std::vector<typename Table::value_type> terms(const Table& table) {
    return {table.begin(), table.end()};
}

}  // namespace

// Splits the rows into parallel arrays, so index i must mean the same term in res_n, res_I and
// res_J, and likewise in the ideal pair. T_reducing and p_reducing are still 0 here; the derived
// constructor sets them in its body, and no State may be built before that.
BaseRegion::BaseRegion(std::vector<RegionResidualElement> residual, std::vector<RegionIdealElement> ideal)
    : R_gas(461.526) {
    for (const RegionResidualElement& term : residual) {
        res_n.push_back(term.n);
        res_I.push_back(term.I);
        res_J.push_back(term.J);
    }
    for (const RegionIdealElement& term : ideal) {
        ideal_n.push_back(term.n);
        ideal_J.push_back(term.J);
    }
}

// The shifts are virtual calls on the region, so each State gets the bases that match that
// region's table. Theta and Theta_ideal are separate because the residual and ideal-gas sums may
// use different temperature bases.
BaseRegion::State::State(const BaseRegion& region, double T_, double p_)
    : T(T_),
      p(p_),
      pi(p_ / region.p_reducing),
      tau(region.T_reducing / T_),
      P(region.pi_shift(p_)),
      Theta(region.tau_shift(T_)),
      Theta_ideal(region.tau_ideal(T_)) {}

// Takes T and both temperature bases from the isotherm and derives only the pressure side from p_.
// The isotherm must come from the same region, since its bases contain that region's T_reducing
// and shift; nothing here checks this.
BaseRegion::State::State(const BaseRegion& region, const Isotherm& isotherm, double p_)
    : T(isotherm.T),
      p(p_),
      pi(p_ / region.p_reducing),
      tau(region.T_reducing / isotherm.T),
      P(region.pi_shift(p_)),
      Theta(isotherm.Theta),
      Theta_ideal(isotherm.Theta_ideal) {}

// The calls below discard their results: they are made so that the powers are already held when a
// State copies Theta and Theta_ideal. A new sum using another exponent, such as J - 3, would need
// it added to these lists.
BaseRegion::Isotherm::Isotherm(const BaseRegion& region, double T_)
    : T(T_), Theta(region.tau_shift(T_)), Theta_ideal(region.tau_ideal(T_)) {
    // Every exponent any sum asks for: J, J - 1 and J - 2 of both tables.
    for (int J : region.res_J)
        for (int k : {J, J - 1, J - 2}) Theta(k);
    // Does nothing for Region 1, whose ideal table is empty.
    for (int J : region.ideal_J)
        for (int k : {J, J - 1, J - 2}) Theta_ideal(k);
}

// The residual part of gamma itself. The derivative sums below follow the same pattern: each
// differentiation brings down the exponent as a factor and lowers the power by one.
double BaseRegion::gam_r(State& s) const {
    double sum = 0;
    for (std::size_t i = 0; i < res_n.size(); ++i) sum += res_n[i] * s.P(res_I[i]) * s.Theta(res_J[i]);
    return sum;
}

// The shifted base rises with pi at slope 1, so no minus sign appears, even for Region 1. The term
// {2, 17, n} adds n * 2 * P(1) * Theta(17); terms with I = 0 get a zero factor but still request
// P(-1).
double BaseRegion::gam_r_pi(State& s) const {
    double sum = 0;
    for (std::size_t i = 0; i < res_n.size(); ++i) sum += res_n[i] * res_I[i] * s.P(res_I[i] - 1) * s.Theta(res_J[i]);
    return sum;
}

// The shift in tau is a constant, so differentiating by the shifted base equals differentiating by
// tau. J may be negative: J = -2 gives the factor -2 and the power -3.
double BaseRegion::gam_r_tau(State& s) const {
    double sum = 0;
    for (std::size_t i = 0; i < res_n.size(); ++i) sum += res_n[i] * res_J[i] * s.P(res_I[i]) * s.Theta(res_J[i] - 1);
    return sum;
}

// The factor I * (I - 1) removes terms with I = 0 or 1, so only terms from I = 2 upwards
// contribute.
double BaseRegion::gam_r_pipi(State& s) const {
    double sum = 0;
    for (std::size_t i = 0; i < res_n.size(); ++i)
        sum += res_n[i] * res_I[i] * (res_I[i] - 1) * s.P(res_I[i] - 2) * s.Theta(res_J[i]);
    return sum;
}

double BaseRegion::gam_r_pitau(State& s) const {
    double sum = 0;
    for (std::size_t i = 0; i < res_n.size(); ++i)
        sum += res_n[i] * res_I[i] * res_J[i] * s.P(res_I[i] - 1) * s.Theta(res_J[i] - 1);
    return sum;
}

// Negative exponents give positive factors here: J = -2 yields (-2) * (-3) = 6 with the power -4.
double BaseRegion::gam_r_tautau(State& s) const {
    double sum = 0;
    for (std::size_t i = 0; i < res_n.size(); ++i)
        sum += res_n[i] * res_J[i] * (res_J[i] - 1) * s.P(res_I[i]) * s.Theta(res_J[i] - 2);
    return sum;
}

// The early return is needed because the logarithm does not come from the table: without it Region
// 1 would gain a ln(pi) term. Elsewhere p must be positive for the logarithm to be finite.
double BaseRegion::gam_0(State& s) const {
    if (ideal_n.empty()) return 0;
    double sum = 0;
    for (std::size_t j = 0; j < ideal_n.size(); ++j) sum += ideal_n[j] * s.Theta_ideal(ideal_J[j]);
    return std::log(s.p / p_reducing) + sum;
}

// The derivative of ln(pi), the same for every region with an ideal table. The guard keeps this
// 1/pi out of Region 1's density and internal energy.
double BaseRegion::gam_0_pi(State& s) const {
    if (ideal_n.empty()) return 0;
    return 1 / (s.p / p_reducing);
}

// Needs no guard for an empty table, since the loop then leaves 0. The logarithm does not depend
// on tau, so only table terms appear.
double BaseRegion::gam_0_tau(State& s) const {
    double sum = 0;
    for (std::size_t j = 0; j < ideal_n.size(); ++j) sum += ideal_n[j] * ideal_J[j] * s.Theta_ideal(ideal_J[j] - 1);
    return sum;
}

double BaseRegion::gam_0_tautau(State& s) const {
    double sum = 0;
    for (std::size_t j = 0; j < ideal_n.size(); ++j)
        sum += ideal_n[j] * ideal_J[j] * (ideal_J[j] - 1) * s.Theta_ideal(ideal_J[j] - 2);
    return sum;
}

// From rho = p / (R T pi gamma_pi), where p / pi cancels to p_reducing. With the ideal part alone
// this is p / (R T): 3500 Pa and 300 K give about 0.02528 kg/m3.
double BaseRegion::density(State& s) const {
    return p_reducing / (R_gas * s.T) / (gam_0_pi(s) + gam_r_pi(s));
}

// The second tau derivative of gamma is negative wherever the heat capacity is positive, hence the
// leading minus.
double BaseRegion::isobaric_heat(State& s) const {
    return -R_gas * (s.tau * s.tau) * (gam_r_tautau(s) + gam_0_tautau(s));
}

// Gas form: the leading 1 in A and in B stands for the ideal-gas contribution, as pi * gam_0_pi =
// 1. With no residual part A = B = 1 and the result is cp - R. It is wrong for a region without an
// ideal part, so Region 1 overrides it.
double BaseRegion::isochoric_heat(State& s) const {
    const double A = 1 + s.pi * gam_r_pi(s) - s.tau * s.pi * gam_r_pitau(s);
    const double B = 1 - (s.pi * s.pi) * gam_r_pipi(s);
    return isobaric_heat(s) - R_gas * (A * A) / B;
}

// Also relies on pi * gam_0_pi = 1. The numerator's bracket is (1 + pi * g_pi) squared, written
// out. With no residual part, tau^2 * gam_0_tautau = -cp / R, and the result reduces to sqrt(R T
// cp / cv).
double BaseRegion::sound_velocity(State& s) const {
    const double g_pi = gam_r_pi(s);
    const double A = 1 + s.pi * g_pi - s.tau * s.pi * gam_r_pitau(s);
    const double B = 1 - (s.pi * s.pi) * gam_r_pipi(s);
    return std::sqrt(R_gas * s.T * (1 + 2 * s.pi * g_pi + (s.pi * s.pi) * (g_pi * g_pi)) /
                     (B + (A * A) / ((s.tau * s.tau) * (gam_0_tautau(s) + gam_r_tautau(s)))));
}

// Differentiates rho = p / (R T (1 + pi * gam_r_pi)) by p at constant T. With no residual part it
// is rho / p, the ideal-gas slope.
double BaseRegion::density_slope(State& s) const {
    const double B = 1 - (s.pi * s.pi) * gam_r_pipi(s);
    return density(s) / s.p * B / (1 + s.pi * gam_r_pi(s));
}

// These public overloads each build a fresh State through at(), whose parameter type selects the
// State& overload of the same name. Calling several in a row recomputes the powers each time.
double BaseRegion::gam_r(double T, double p) const { return at(T, p, &BaseRegion::gam_r); }
double BaseRegion::gam_r_pi(double T, double p) const { return at(T, p, &BaseRegion::gam_r_pi); }
double BaseRegion::gam_r_tau(double T, double p) const { return at(T, p, &BaseRegion::gam_r_tau); }
double BaseRegion::gam_r_pipi(double T, double p) const { return at(T, p, &BaseRegion::gam_r_pipi); }
double BaseRegion::gam_r_pitau(double T, double p) const { return at(T, p, &BaseRegion::gam_r_pitau); }
double BaseRegion::gam_r_tautau(double T, double p) const { return at(T, p, &BaseRegion::gam_r_tautau); }
double BaseRegion::gam_0(double T, double p) const { return at(T, p, &BaseRegion::gam_0); }
double BaseRegion::gam_0_pi(double T, double p) const { return at(T, p, &BaseRegion::gam_0_pi); }
double BaseRegion::gam_0_tau(double T, double p) const { return at(T, p, &BaseRegion::gam_0_tau); }
double BaseRegion::gam_0_tautau(double T, double p) const { return at(T, p, &BaseRegion::gam_0_tautau); }
double BaseRegion::density(double T, double p) const { return at(T, p, &BaseRegion::density); }

// h = R T tau gamma_tau, and T * tau is T_reducing, so the temperature enters only through the
// sums.
double BaseRegion::enthalpy(State& s) const { return R_gas * T_reducing * (gam_0_tau(s) + gam_r_tau(s)); }

double BaseRegion::entropy(State& s) const {
    return R_gas * (s.tau * (gam_0_tau(s) + gam_r_tau(s)) - (gam_r(s) + gam_0(s)));
}

// Enthalpy minus p / rho, both expressed in units of R T: the pi * gamma_pi product is the p / rho
// part.
double BaseRegion::internal_energy(State& s) const {
    return R_gas * s.T * (s.tau * (gam_0_tau(s) + gam_r_tau(s)) - s.pi * (gam_0_pi(s) + gam_r_pi(s)));
}

double BaseRegion::enthalpy(double T, double p) const { return at(T, p, &BaseRegion::enthalpy); }
double BaseRegion::entropy(double T, double p) const { return at(T, p, &BaseRegion::entropy); }
double BaseRegion::internal_energy(double T, double p) const { return at(T, p, &BaseRegion::internal_energy); }
double BaseRegion::isobaric_heat(double T, double p) const { return at(T, p, &BaseRegion::isobaric_heat); }
// The State& versions of this, sound_velocity and density_slope are virtual, and a call through a
// member pointer still dispatches virtually, so Region 1 gets its liquid forms here.
double BaseRegion::isochoric_heat(double T, double p) const { return at(T, p, &BaseRegion::isochoric_heat); }
double BaseRegion::sound_velocity(double T, double p) const { return at(T, p, &BaseRegion::sound_velocity); }
double BaseRegion::density_slope(double T, double p) const { return at(T, p, &BaseRegion::density_slope); }

// The cast turns a negative key into a large unsigned value, so it reaches the default case unless
// it equals a listed key.
double BaseRegion::evaluate(std::int32_t key, State& s) const {
    switch (static_cast<std::uint32_t>(key)) {
        case key_rhomass: return density(s);
        case key_hmass: return enthalpy(s);
        case key_T: return s.T;
        case key_p: return s.p;
        case key_smass: return entropy(s);
        case key_umass: return internal_energy(s);
        case key_cpmass: return isobaric_heat(s);
        case key_cvmass: return isochoric_heat(s);
        case key_speed_sound: return sound_velocity(s);
        case key_drhodp: return density_slope(s);
        case key_visc: return viscosity(s.T, density(s));
        // conductivity builds its own State from T and p, so this key computes temperature powers
        // again even when s came from an Isotherm.
        case key_tcond: return conductivity(s.T, s.p, density(s));
        default: errors::raise_out_of_range(errors::unmatched_input);
    }
}

double BaseRegion::evaluate(std::int32_t key, double T, double p) const {
    State s(*this, T, p);
    return evaluate(key, s);
}

double BaseRegion::evaluate(std::int32_t key, const Isotherm& isotherm, double p) const {
    State s(*this, isotherm, p);
    return evaluate(key, s);
}

// One State serves all three properties, so they share their powers. rho is taken as given and not
// recomputed, so it must be the density at this T and p.
double BaseRegion::tcond_critical(double T, double p, double rho) const {
    State s(*this, T, p);
    const double cp = isobaric_heat(s);
    const double cv = isochoric_heat(s);
    const double drhodp = density_slope(s);
    return tcond_critical_from(T, rho, cp, cv, drhodp);
}

double BaseRegion::conductivity(double T, double p, double rho) const {
    return conductivity_from(T, rho, tcond_critical(T, p, rho));
}

// The empty ideal table makes every gam_0 function return 0, which the liquid formulas below count
// on.
Region1::Region1() : BaseRegion(terms(region1_residual), {}) {
    T_reducing = 1386;
    p_reducing = 16.53 * 1e6;  // the double product, 16530000.000000002 Pa
}

// Negative over the region's pressures: 3 MPa gives about -6.92 and 100 MPa about -1.05. It
// belongs with the sign-changed coefficients of region1_residual; reversing only one of the two
// would flip every term with odd I.
double Region1::pi_shift(double p) const { return p / p_reducing - 7.1; }
// 300 K gives 4.62 - 1.222 = 3.398. The base stays positive below about 1134 K, well above this
// region's range.
double Region1::tau_shift(double T) const { return T_reducing / T - 1.222; }
// A placeholder base: with no ideal terms, no power of it is ever requested.
double Region1::tau_ideal(double /*T*/) const { return 0; }

// The general form with residual derivatives only. The gas form's 1 has no counterpart here, so pi
// cancels out and M replaces A.
double Region1::isochoric_heat(State& s) const {
    const double M = gam_r_pi(s) - s.tau * gam_r_pitau(s);
    return R_gas * (-(s.tau * s.tau) * gam_r_tautau(s) + (M * M) / gam_r_pipi(s));
}

double Region1::sound_velocity(State& s) const {
    const double g_pi = gam_r_pi(s);
    const double M = g_pi - s.tau * gam_r_pitau(s);
    return std::sqrt(R_gas * s.T * (g_pi * g_pi) / ((M * M) / ((s.tau * s.tau) * gam_r_tautau(s)) - gam_r_pipi(s)));
}

// Derivative of rho = p_reducing / (R T g_pi) by p; the p_reducing factor cancels against the one
// from dpi/dp. The slope is positive because gam_r_pipi is negative for a stable liquid.
double Region1::density_slope(State& s) const {
    const double g_pi = gam_r_pi(s);
    return -gam_r_pipi(s) / ((g_pi * g_pi) * R_gas * s.T);
}

Region2::Region2() : BaseRegion(terms(region2_residual), terms(region2_ideal)) {
    T_reducing = 540;
    p_reducing = 1e6;
}

double Region2::pi_shift(double p) const { return p / p_reducing; }
// Only the residual base is shifted: at 300 K it is 1.8 - 0.5 = 1.3, while tau_ideal gives 1.8.
// Using one for the other would give wrong sums without any error.
double Region2::tau_shift(double T) const { return T_reducing / T - 0.5; }
double Region2::tau_ideal(double T) const { return T_reducing / T; }

Region5::Region5() : BaseRegion(terms(region5_residual), terms(region5_ideal)) {
    T_reducing = 1000;
    p_reducing = 1e6;
}

double Region5::pi_shift(double p) const { return p / p_reducing; }
// No shift in this region, so both temperature bases are equal, for example 0.8 at 1250 K; State
// still keeps their powers separately.
double Region5::tau_shift(double T) const { return T_reducing / T; }
double Region5::tau_ideal(double T) const { return T_reducing / T; }

}  // namespace IF97
