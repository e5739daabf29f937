/*
 * Evaluates four forms of backward equation that rest on one sum of terms in powers of two reduced
 * variables. Construction copies the table rows into separate exponent and coefficient vectors and
 * indexes the exponents, so that terms with equal exponents share a power. The public methods
 * scale and shift their inputs, call sum_of_terms directly or through hs_sum, and turn the sum
 * into a temperature, enthalpy or pressure. Evaluations are const and keep their powers in local
 * arrays, so calls share no working state.
 */
#include "if97/backwards/backwards_region.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace IF97::Backwards {

namespace {

// Tables hold at most 46 terms, so at most that many distinct exponents.
constexpr std::size_t max_distinct = 64;

// The distinct values of `exponents` in order of first appearance, and each one's position.
void index_exponents(const std::vector<double>& exponents, std::vector<double>& distinct,
                     std::vector<std::uint8_t>& slot) {
    // Exponents are matched by exact equality of doubles: a column 0, 0, 1, 0 gives the distinct
    // values {0, 1} and the slots 0, 0, 1, 0.
    for (double e : exponents) {
        auto it = std::find(distinct.begin(), distinct.end(), e);
        if (it == distinct.end()) it = distinct.insert(distinct.end(), e);
        slot.push_back(static_cast<std::uint8_t>(it - distinct.begin()));
    }
    // sum_of_terms keeps one power per distinct exponent in arrays of max_distinct entries, so a
    // longer list must stop construction here.
    if (distinct.size() > max_distinct) throw std::length_error("backward equation with too many exponents");
}

}  // namespace

BackwardsRegion::BackwardsRegion(const BackwardsElement* rows, std::uint32_t count) : term_count(count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        I.push_back(rows[i].I);
        J.push_back(rows[i].J);
        n.push_back(rows[i].n);
    }
    index_exponents(I, distinct_I, I_slot);
    index_exponents(J, distinct_J, J_slot);
}

double BackwardsRegion::sum_of_terms(double first, double second, bool with_sign) const {
    std::array<double, max_distinct> first_power, second_power, sign_power;
    for (std::size_t k = 0; k < distinct_I.size(); ++k) first_power[k] = std::pow(first, distinct_I[k]);
    for (std::size_t k = 0; k < distinct_J.size(); ++k) {
        second_power[k] = std::pow(second, distinct_J[k]);
        // Without a sign factor the last product is by 1, which leaves every term as it is.
        sign_power[k] = with_sign ? std::pow(sign_factor, distinct_J[k]) : 1.0;
    }
    double sum = 0;
    for (std::uint32_t i = 0; i < term_count; ++i)
        sum += first_power[I_slot[i]] * n[i] * second_power[J_slot[i]] * sign_power[J_slot[i]];
    return sum;
}

// The delegated constructor builds the term vectors first; the scalar constants, until then at
// their default of 0, are filled in afterwards.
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
    return T_star * sum_of_terms(p / p_star + first_shift, x / x_star + second_shift, true);
}

double BackwardsRegion::enthalpy_s(double s) const {
    const double sum = sum_of_terms(std::pow(s / s_star, inner_exponent) + first_shift, s / s2_star + second_shift, false);
    const double w = exp_weight;
    return h_star * ((1 - w) * std::pow(sum, outer_exponent) + w * std::exp(sum));
}

double BackwardsRegion::hs_sum(double h, double s) const {
    return sum_of_terms(h / h_star + first_shift, s / s_star + second_shift, false);
}

double BackwardsRegion::pressure_hs(double h, double s) const { return p_star * std::pow(hs_sum(h, s), outer_exponent); }

double BackwardsRegion::temperature_hs(double h, double s) const { return T_star * hs_sum(h, s); }

}  // namespace IF97::Backwards
