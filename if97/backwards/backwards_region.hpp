// The one evaluation engine behind every backward equation and boundary line of IAPWS-IF97 and its
// supplementary releases: a sum of terms n (first reduced variable + shift)^I (second + shift)^J
// with real exponents, read in four forms.
#pragma once

#include <cstdint>
#include <vector>

namespace IF97::Backwards {

// One term of a backward equation: exponents I and J (real numbers) and coefficient n.
struct BackwardsElement {
    double I;
    double J;
    double n;
};

// Everything that tells one backward equation from another: its table and its constants. A
// constant an equation does not use is 0.
struct BackwardsConstants {
    const BackwardsElement* rows;
    std::uint32_t count;
    double p_star;          // Pa
    double x_star;          // J/kg or J/(kg K): the second input of temperature_px
    double T_star;          // K
    double h_star;          // J/kg
    double s_star;          // J/(kg K)
    double s2_star;         // J/(kg K): the second reduced variable of enthalpy_s
    double first_shift;
    double second_shift;
    double outer_exponent;
    double inner_exponent;
    double exp_weight;
    double sign_factor;     // 1 or -1, raised to J in temperature_px
};

// Every power is the real power function of two doubles; each term is formed as
// power(first) * n * power(second) and added to a running sum started at 0, in table order.
class BackwardsRegion {
public:
    // T = T* sum n (p/p* + first_shift)^I (x/x* + second_shift)^J sign_factor^J.
    virtual double temperature_px(double p, double x) const;
    // h = h* ((1 - w) S^outer + w e^S), S = sum n ((s/s*)^inner + first_shift)^I (s/s2* + second_shift)^J.
    virtual double enthalpy_s(double s) const;
    // p = p* S^outer, S = sum n (h/h* + first_shift)^I (s/s* + second_shift)^J.
    virtual double pressure_hs(double h, double s) const;
    // T = T* S with the same S as pressure_hs.
    virtual double temperature_hs(double h, double s) const;

protected:
    BackwardsRegion(const BackwardsElement* rows, std::uint32_t count);
    explicit BackwardsRegion(const BackwardsConstants& constants);
    BackwardsRegion(const BackwardsRegion&) = default;
    ~BackwardsRegion() = default;

    double hs_sum(double h, double s) const;
    // sum n first^I second^J [sign^J] with each distinct power computed once.
    double sum_of_terms(double first, double second, bool with_sign) const;

    double p_star = 0;
    double x_star = 0;
    double T_star = 0;
    double h_star = 0;
    double s_star = 0;
    double s2_star = 0;
    std::uint32_t term_count = 0;
    double first_shift = 0;
    double second_shift = 0;
    double outer_exponent = 0;
    double inner_exponent = 0;
    double exp_weight = 0;
    double sign_factor = 0;
    std::vector<double> I;
    std::vector<double> J;
    std::vector<double> n;
    // The distinct exponents of I and J, and for each term the position of its own in them.
    std::vector<double> distinct_I, distinct_J;
    std::vector<std::uint8_t> I_slot, J_slot;
};

// A backward equation whose table and constants are `Constants`; the named equations of the
// backward families are aliases of it.
template <const BackwardsConstants& Constants>
class BackwardsEquation final : public BackwardsRegion {
public:
    BackwardsEquation() : BackwardsRegion(Constants) {}
};

}  // namespace IF97::Backwards
