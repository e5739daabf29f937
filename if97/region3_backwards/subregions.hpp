// The 26 backward equations v(T,p) of Region 3, subregions 3a to 3z, of [SR5-05] (the general
// form and the exponential form of subregion 3n). T in K, p in Pa, v in m3/kg.
#pragma once

#include <cstdint>
#include <vector>

namespace IF97::Region3Backwards {

// One term of a subregion equation: exponent I of the pressure factor, J of the temperature
// factor, coefficient n.
struct Region3BackwardsRow {
    std::int32_t I;
    std::int32_t J;
    double n;
};

// v/v* = [sum n ((p/p* - a)^c)^I ((T/T* - b)^d)^J]^e, summed in table order. Evaluates any
// (T, p); choosing a subregion where the equation is meaningful is the caller's duty.
class Region3BackwardsRegion {
public:
    virtual double v_Tp(double T, double p) const;

protected:
    Region3BackwardsRegion(const Region3BackwardsRow* rows, std::uint32_t count);
    Region3BackwardsRegion(const Region3BackwardsRegion&) = default;
    ~Region3BackwardsRegion() = default;

    // Sets the reducing quantities and the constants a to e of the equation.
    void set_constants(double v, double p, double T, double a, double b, double c, double d, double e);

    double v_star = 0;          // m3/kg
    double p_star = 0;          // Pa
    double T_star = 0;          // K
    std::uint32_t term_count = 0;
    double pi_offset = 0;       // a
    double theta_offset = 0;    // b
    double pi_exponent = 0;     // c
    double theta_exponent = 0;  // d
    double outer_exponent = 0;  // e
    std::vector<std::int32_t> I;
    std::vector<std::int32_t> J;
    std::vector<double> n;
};

// Subregion 3<Letter> with the general form; its table and constants are chosen by the letter.
template <char Letter>
class Region3Subregion final : public Region3BackwardsRegion {
public:
    Region3Subregion();
};

// Subregion 3n: the exponential form v/v* = exp(sum n (p/p* - a)^I (T/T* - b)^J).
class Region3n final : public Region3BackwardsRegion {
public:
    Region3n();
    double v_Tp(double T, double p) const override;
};

using Region3a = Region3Subregion<'a'>;
using Region3b = Region3Subregion<'b'>;
using Region3c = Region3Subregion<'c'>;
using Region3d = Region3Subregion<'d'>;
using Region3e = Region3Subregion<'e'>;
using Region3f = Region3Subregion<'f'>;
using Region3g = Region3Subregion<'g'>;
using Region3h = Region3Subregion<'h'>;
using Region3i = Region3Subregion<'i'>;
using Region3j = Region3Subregion<'j'>;
using Region3k = Region3Subregion<'k'>;
using Region3l = Region3Subregion<'l'>;
using Region3m = Region3Subregion<'m'>;
using Region3o = Region3Subregion<'o'>;
using Region3p = Region3Subregion<'p'>;
using Region3q = Region3Subregion<'q'>;
using Region3r = Region3Subregion<'r'>;
using Region3s = Region3Subregion<'s'>;
using Region3t = Region3Subregion<'t'>;
using Region3u = Region3Subregion<'u'>;
using Region3v = Region3Subregion<'v'>;
using Region3w = Region3Subregion<'w'>;
using Region3x = Region3Subregion<'x'>;
using Region3y = Region3Subregion<'y'>;
using Region3z = Region3Subregion<'z'>;

}  // namespace IF97::Region3Backwards
