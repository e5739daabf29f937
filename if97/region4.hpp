// Region 4, the saturation line: [R7-97] Section 8, Eqs. 30 and 31 with Table 34, and the
// surface tension of [R1-76].
#pragma once

#include <vector>

namespace IF97 {

// The saturation-pressure equation and its backward form, and the surface tension.
// Valid for 273.15 K <= T <= 647.096 K and 611.213 Pa <= p <= 22.064 MPa (surface tension from
// 248.16 K); T in K, p in Pa, surface tension in N/m.
class Region4 final {
public:
    Region4();

    // [R7-97] Eq. 30. Throws out_of_range "Temperature out of range" outside [273.15, 647.096].
    double saturation_pressure(double T) const;
    // [R7-97] Eq. 31. Throws out_of_range "Pressure out of range" outside [611.213, 22064000].
    double saturation_temperature(double p) const;
    // [R1-76] Eq. 1. Throws out_of_range "Temperature out of range" outside [248.16, 647.096].
    double surface_tension(double T) const;

private:
    std::vector<double> n;  // n[0] = 0, n[k] the coefficient of term k
    double p_star;
    double T_star;
};

}  // namespace IF97
