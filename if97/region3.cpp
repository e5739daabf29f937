/*
 * Properties of water at high pressure near the critical point follow from one dimensionless
 * Helmholtz function of density and temperature and its derivatives. A State turns T and rho into
 * the reduced variables delta and tau, one summing routine runs over the coefficient rows with a
 * factor for each derivative, and the property formulas combine those sums. Callers that know
 * pressure instead of density enter through evaluate, which first gets the density from a backward
 * volume equation and then uses the same formulas. The derivatives carry their powers of delta and
 * tau with them, so the formulas must not multiply by these again.
 */
#include "if97/region3.hpp"

#include <array>
#include <cmath>

#include "if97/constants.hpp"
#include "if97/errors.hpp"
#include "if97/power.hpp"
#include "if97/region3_backwards/subregion_choice.hpp"

namespace IF97 {

namespace {

// [R7-97] Table 30: the first row is n1, the coefficient of ln(delta).
constexpr std::array<RegionResidualElement, 40> region3_helmholtz{{
    {0, 0, 1.0658070028513},
    {0, 0, -15.732845290239},
    {0, 1, 20.944396974307},
    {0, 2, -7.6867707878716},
    {0, 7, 2.6185947787954},
    {0, 10, -2.808078114862},
    {0, 12, 1.2053369696517},
    {0, 23, -0.0084566812812502},
    {1, 2, -1.2654315477714},
    {1, 6, -1.1524407806681},
    {1, 15, 0.88521043984318},
    {1, 17, -0.64207765181607},
    {2, 0, 0.38493460186671},
    {2, 2, -0.85214708824206},
    {2, 6, 4.8972281541877},
    {2, 7, -3.0502617256965},
    {2, 22, 0.039420536879154},
    {2, 26, 0.12558408424308},
    {3, 0, -0.2799932969871},
    {3, 2, 1.389979956946},
    {3, 4, -2.018991502357},
    {3, 16, -0.0082147637173963},
    {3, 26, -0.47596035734923},
    {4, 0, 0.0439840744735},
    {4, 2, -0.44476435428739},
    {4, 4, 0.90572070719733},
    {4, 26, 0.70522450087967},
    {5, 1, 0.10770512626332},
    {5, 3, -0.32913623258954},
    {5, 26, -0.50871062041158},
    {6, 0, -0.022175400873096},
    {6, 2, 0.094260751665092},
    {6, 26, 0.16436278447961},
    {7, 2, -0.013503372241348},
    {8, 26, -0.014834345352472},
    {9, 2, 0.00057922953628084},
    {9, 26, 0.0032308904703711},
    {10, 0, 8.0964802996215e-05},
    {10, 1, -0.00016557679795037},
    {11, 26, -4.4923899061815e-05},
}};

}  // namespace

// The three arrays run in parallel and keep the table's order, because sum and the logarithmic
// term rely on index 0 being n1.
Region3::Region3() : R_gas(461.526) {
    for (const RegionResidualElement& term : region3_helmholtz) {
        res_n.push_back(term.n);
        res_I.push_back(term.I);
        res_J.push_back(term.J);
    }
}

// At T = 647.096 and rho = 322 both variables are 1, so each power term reduces to its
// coefficient; rho = 644 gives delta = 2.
Region3::State::State(double T_, double rho_) : T(T_), rho(rho_), delta(rho_ / 322), tau(647.096 / T_) {}

// The sum over the terms 1 to 39 of (n * factor(I, J)) * delta^I * tau^J, started at `start`.
template <typename Factor>
double Region3::sum(State& s, double start, Factor factor) const {
    double total = start;
    // Row 0 is left out because its exponents 0, 0 would add n1 as a plain constant; each caller
    // passes that row's contribution as start. The bound 40 must follow the table's length.
    for (std::size_t i = 1; i < 40; ++i) total += factor(res_n[i], res_I[i], res_J[i]) * s.delta(res_I[i]) * s.tau(res_J[i]);
    return total;
}

double Region3::phi(State& s) const {
    // The logarithm needs a positive density. Among the properties only entropy uses phi itself.
    return sum(s, res_n[0] * std::log(s.delta.base()), [](double n, int, int) { return n; });
}

double Region3::phi_d(State& s) const {
    // This is delta times the first derivative: the product restores delta^I, so a row with I = 3
    // counts 3 n delta^3 tau^J, and n1 ln(delta) leaves just n1.
    return sum(s, res_n[0], [](double n, int I, int) { return n * I; });
}

double Region3::phi_dd(State& s) const {
    return sum(s, -res_n[0], [](double n, int I, int) { return n * I * (I - 1); });
}

double Region3::phi_dt(State& s) const {
    // The logarithm does not depend on tau, so the tau derivatives start from zero.
    return sum(s, 0.0, [](double n, int I, int J) { return n * I * J; });
}

double Region3::phi_t(State& s) const {
    return sum(s, 0.0, [](double n, int, int J) { return n * J; });
}

double Region3::phi_tt(State& s) const {
    return sum(s, 0.0, [](double n, int, int J) { return n * J * (J - 1); });
}

double Region3::isochoric_heat(State& s) const { return -R_gas * phi_tt(s); }

double Region3::isobaric_heat(State& s) const {
    const double d = phi_d(s);
    const double x = d - phi_dt(s);
    // The denominator is dp/drho at constant T divided by R T. It tends to zero at the critical
    // point, where the heat capacity grows without bound.
    return R_gas * ((x * x) / (2 * d + phi_dd(s)) - phi_tt(s));
}

double Region3::density_slope(State& s) const {
    const double pressure = s.rho * R_gas * s.T * phi_d(s);
    // Since pressure is rho R T phi_d, this reduces to 1 / (R T (2 phi_d + phi_dd)), the slope of
    // density with pressure at constant temperature.
    return s.rho / pressure / (phi_dd(s) / phi_d(s) + 2);
}

double Region3::phi(double T, double rho) const { return at(T, rho, &Region3::phi); }
double Region3::phi_d(double T, double rho) const { return at(T, rho, &Region3::phi_d); }
double Region3::phi_dd(double T, double rho) const { return at(T, rho, &Region3::phi_dd); }
double Region3::phi_dt(double T, double rho) const { return at(T, rho, &Region3::phi_dt); }
double Region3::phi_t(double T, double rho) const { return at(T, rho, &Region3::phi_t); }
double Region3::phi_tt(double T, double rho) const { return at(T, rho, &Region3::phi_tt); }

double Region3::pressure(double T, double rho) const {
    State s(T, rho);
    return rho * R_gas * T * phi_d(s);
}

double Region3::enthalpy(double T, double rho) const {
    State s(T, rho);
    return R_gas * T * (phi_t(s) + phi_d(s));
}

double Region3::entropy(double T, double rho) const {
    State s(T, rho);
    return R_gas * (phi_t(s) - phi(s));
}

double Region3::internal_energy(double T, double rho) const {
    State s(T, rho);
    return R_gas * T * phi_t(s);
}

double Region3::isochoric_heat(double T, double rho) const { return at(T, rho, &Region3::isochoric_heat); }
double Region3::isobaric_heat(double T, double rho) const { return at(T, rho, &Region3::isobaric_heat); }

double Region3::sound_velocity(double T, double rho) const {
    State s(T, rho);
    const double d = phi_d(s);
    const double x = d - phi_dt(s);
    // phi_tt is negative wherever the isochoric heat is positive, so subtracting the quotient adds
    // to the squared speed.
    return std::sqrt(R_gas * T * (2 * d + phi_dd(s) - (x * x) / phi_tt(s)));
}

double Region3::density_slope(double T, double rho) const { return at(T, rho, &Region3::density_slope); }

double Region3::tcond_critical(double T, double /*p*/, double rho) const {
    // One State serves all three properties, which therefore belong to exactly the same T and rho;
    // the pressure argument is ignored.
    State s(T, rho);
    const double cp = isobaric_heat(s);
    const double cv = isochoric_heat(s);
    const double drhodp = density_slope(s);
    return tcond_critical_from(T, rho, cp, cv, drhodp);
}

double Region3::conductivity(double T, double p, double rho) const {
    return conductivity_from(T, rho, tcond_critical(T, p, rho));
}

double Region3::evaluate(std::int32_t key, double T, double p, std::int32_t side) const {
    using namespace Region3Backwards;
    const char letter = adjust_subregion_for_side(side, p, choose_subregion(T, p));
    // No iteration refines this density, so pressure(T, rho) gives p back only as closely as the
    // backward equation does. The letter must already be adjusted for the side, since it selects
    // the equation.
    const double rho = 1 / subregion_volume(letter, T, p);
    switch (static_cast<std::uint32_t>(key)) {
        case key_rhomass: return rho;
        case key_hmass: return enthalpy(T, rho);
        case key_smass: return entropy(T, rho);
        case key_umass: return internal_energy(T, rho);
        case key_cpmass: return isobaric_heat(T, rho);
        case key_cvmass: return isochoric_heat(T, rho);
        case key_speed_sound: return sound_velocity(T, rho);
        case key_drhodp: return density_slope(T, rho);
        case key_visc: return viscosity(T, rho);
        case key_tcond: return conductivity(T, p, rho);
        // The density is computed before the key is examined, so a failure there comes first. No
        // return follows the switch, so this call must not come back.
        default: errors::raise_invalid_argument(errors::bad_output_key);
    }
}

}  // namespace IF97
