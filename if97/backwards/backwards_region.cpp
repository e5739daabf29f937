#include "if97/backwards/backwards_region.hpp"

#include <cmath>

namespace IF97::Backwards {

BackwardsRegion::BackwardsRegion(const BackwardsElement* rows, std::uint32_t count) : term_count(count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        I.push_back(rows[i].I);
        J.push_back(rows[i].J);
        n.push_back(rows[i].n);
    }
}

BackwardsRegion::BackwardsRegion(const BackwardsConstants& c) : BackwardsRegion(c.rows, c.count) {
    p_star = c.p_star;
    x_star = c.x_star;
    T_star = c.T_star;
    h_star = c.h_star;
    s_star = c.s_star;
    s2_star = c.s2_star;
    first_shift = c.first_shift;
    second_shift = c.second_shift;
    outer_exponent = c.outer_exponent;
    inner_exponent = c.inner_exponent;
    exp_weight = c.exp_weight;
    sign_factor = c.sign_factor;
}

double BackwardsRegion::temperature_px(double p, double x) const {
    const double first = p / p_star + first_shift;
    const double second = x / x_star + second_shift;
    double sum = 0;
    for (std::uint32_t i = 0; i < term_count; ++i)
        sum += std::pow(first, I[i]) * n[i] * std::pow(second, J[i]) * std::pow(sign_factor, J[i]);
    return T_star * sum;
}

double BackwardsRegion::enthalpy_s(double s) const {
    const double first = std::pow(s / s_star, inner_exponent) + first_shift;
    const double second = s / s2_star + second_shift;
    double sum = 0;
    for (std::uint32_t i = 0; i < term_count; ++i) sum += std::pow(first, I[i]) * n[i] * std::pow(second, J[i]);
    const double w = exp_weight;
    return h_star * ((1 - w) * std::pow(sum, outer_exponent) + w * std::exp(sum));
}

double BackwardsRegion::hs_sum(double h, double s) const {
    const double first = h / h_star + first_shift;
    const double second = s / s_star + second_shift;
    double sum = 0;
    for (std::uint32_t i = 0; i < term_count; ++i) sum += std::pow(first, I[i]) * n[i] * std::pow(second, J[i]);
    return sum;
}

double BackwardsRegion::pressure_hs(double h, double s) const { return p_star * std::pow(hs_sum(h, s), outer_exponent); }

double BackwardsRegion::temperature_hs(double h, double s) const { return T_star * hs_sum(h, s); }

}  // namespace IF97::Backwards
