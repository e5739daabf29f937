// The 26 backward equations v(T,p) of Region 3, subregions 3a to 3z, of [SR5-05] (the general
// form and the exponential form of subregion 3n). T in K, p in Pa, v in m3/kg.
#pragma once

#include <cstdint>

#include "if97/power/power.hpp"
#include "if97/common/types.hpp"

namespace IF97::Region3Backwards {

// Subregions 3a to 3z, in the order of their letters.
enum class Subregion : std::uint8_t { a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z };

// The lower-case letter that names `subregion` in the release.
constexpr char letter(Subregion subregion) { return static_cast<char>('a' + static_cast<int>(subregion)); }

// One term of a subregion equation: exponent I of the pressure factor, J of the temperature
// factor, coefficient n.
struct SubregionTerm {
    std::int32_t I;
    std::int32_t J;
    double n;
};

// v/v* = [sum n ((p/p* - a)^c)^I ((T/T* - b)^d)^J]^e, summed in table order; for subregion 3n
// v/v* = exp(sum n (p/p* - a)^I (T/T* - b)^J).
struct SubregionEquation {
    Table<SubregionTerm> terms;
    Exponents I_exponents, J_exponents;
    double v_star, p_star, T_star;  // m3/kg, Pa, K
    double a, b, c, d, e;
};

const SubregionEquation& subregion_equation(Subregion subregion);

// v(T, p) of `subregion`. Evaluates any (T, p); choosing a subregion where the equation is
// meaningful is the caller's duty.
double subregion_volume(Subregion subregion, double T, double p);

}  // namespace IF97::Region3Backwards
