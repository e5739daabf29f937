/*
 * Links pressure and temperature on the saturation line through one equation that is quadratic
 * both in the fourth root of pressure and in a transformed temperature. saturation_pressure solves
 * it for the first and saturation_temperature for the second, so neither iterates. The free
 * functions forward to a Region4 of their own, built on the first call and constant afterwards.
 */
#include "if97/region4.hpp"

#include <array>
#include <cmath>

#include "if97/constants.hpp"
#include "if97/errors.hpp"
#include "if97/properties.hpp"

namespace IF97 {

namespace {

// [R7-97] Table 34: coefficients n1 to n10 of the saturation-line equations.
constexpr std::array<SaturationElement, 10> saturation_table{{
    {1, 1167.0521452767},
    {2, -724213.16703206},
    {3, -17.073846940092},
    {4, 12020.82470247},
    {5, -3232555.0322333},
    {6, 14.91510861353},
    {7, -4823.2657361591},
    {8, 405113.40542057},
    {9, -0.23855557567849},
    {10, 650.17534844798},
}};

// Lowest temperature of the surface-tension release: 273.16 - 25 in double arithmetic, one ulp
// above the double nearest to 248.16.
constexpr double surface_tension_T_minimum = 273.16 - 25.0;

}  // namespace

// Appends in table order without reading the number in each row, so the rows must stay sorted from
// 1 to 10.
Region4::Region4() : n{0.0}, p_star(1000000.0), T_star(1.0) {
    for (const SaturationElement& term : saturation_table) n.push_back(term.n);
}

double Region4::saturation_pressure(double T) const {
    if (!(T >= T_minimum && T <= T_critical)) errors::raise_out_of_range(errors::temperature_out_of_range);
    const double t = T / T_star;
    // n[10] is 650.175, above the critical temperature, so the divisor stays negative and cannot
    // reach zero in the accepted range.
    const double theta = t + n[9] / (t - n[10]);
    const double a = theta * theta + n[1] * theta + n[2];
    const double b = n[3] * (theta * theta) + n[4] * theta + n[5];
    const double c = n[6] * (theta * theta) + n[7] * theta + n[8];
    // x is the fourth root of p / p_star: at 300 K about 0.24386, which gives 3536.6 Pa.
    const double x = 2 * c / (-b + std::sqrt(b * b - 4 * a * c));
    return p_star * std::pow(x, 4.0);
}

double Region4::saturation_temperature(double p) const {
    // Negated so that a pressure that is not a number is rejected too.
    if (!(p >= p_minimum && p <= p_critical)) errors::raise_out_of_range(errors::pressure_out_of_range);
    const double beta = std::sqrt(std::sqrt(p / p_star));
    const double e = (beta + n[3]) * beta + n[6];
    const double f = (n[1] * beta + n[4]) * beta + n[7];
    const double g = (n[2] * beta + n[5]) * beta + n[8];
    const double d = 2 * g / (-f - std::sqrt(f * f - 4 * e * g));
    const double y = n[10] + d;
    // Undoes the theta transformation, again a quadratic. Its roots lie on either side of n[10];
    // the minus sign picks the one below, where the saturation temperatures are.
    return T_star * 0.5 * (y - std::sqrt(y * y - 4 * (n[10] * d + n[9])));
}

double Region4::surface_tension(double T) const {
    if (!(T >= surface_tension_T_minimum && T <= T_critical))
        errors::raise_out_of_range(errors::temperature_out_of_range);
    // The range test keeps tau from going negative, where the fractional power would give NaN. At
    // the critical temperature tau and the tension are zero.
    const double tau = 1 - T / 647.096;
    // B = 0.2358 N/m, b = -0.625, mu = 1.256.
    return std::pow(tau, 1.256) * 0.2358 * (1 + (-0.625) * tau);
}

double psat97(double T) {
    static const Region4 region;
    return region.saturation_pressure(T);
}

double Tsat97(double p) {
    static const Region4 region;
    return region.saturation_temperature(p);
}

double sigma97(double T) {
    static const Region4 region;
    return region.surface_tension(T);
}

double get_Acentric() {
    // omega = -log10(psat(0.7 Tc) / pc) - 1, computed on every call.
    return -std::log10(psat97(452.9672) / 22064000.0) - 1;
}

}  // namespace IF97
