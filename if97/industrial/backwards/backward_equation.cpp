#include "if97/industrial/backwards/backward_equation.hpp"

#include <cmath>

#include "if97/elementary/elementary.hpp"
#include "if97/power/power.hpp"

namespace IF97::Backwards {

namespace {

// Tables hold at most 46 terms, so at most that many distinct exponents.
constexpr std::size_t max_terms = 64;

// The powers of the first base whose exponents are not whole numbers, into value[k]: where the
// table's are all quarters (I_quarter), from one fourth root for them all; the same values as
// power() of each.
void other_first_powers(const Terms& t, double base, double* value) {
    if (t.I_quarter_count > 0 && base > 0) {
        int quarters[max_terms];
        double out[max_terms];
        for (std::size_t i = 0; i < t.I_quarter_count; ++i) quarters[i] = t.I_quarter[i];
        elementary::quarter_powers(base, quarters, static_cast<int>(t.I_quarter_count), out);
        for (std::size_t k = 0, i = 0; k < t.I_count; ++k)
            if (!t.I_whole[k]) value[k] = out[i++];
        return;
    }
    for (std::size_t k = 0; k < t.I_count; ++k)
        if (!t.I_whole[k]) value[k] = power(base, t.distinct_I[k]);
}

// sum n first^I second^J [sign^J], each distinct power computed once.
double sum_of_terms(const Terms& t, double first, double second, bool with_sign, double sign_factor) {
    double first_power[max_terms], second_power[max_terms], sign_power[max_terms];
    // The whole-number powers of each base built together, the others by the elementary pow (or
    // its quarter powers): the same values as power() of each.
    PlannedPowers second_planned(PlannedPowers::Unfilled{});
    const PlannedPowers first_planned(t.I_plan, first, 1, second_planned, t.J_plan, second, 1);
    other_first_powers(t, first, first_power);
    for (std::size_t k = 0; k < t.I_count; ++k)
        if (t.I_whole[k]) first_power[k] = first_planned(t.I_plan, 0, k);
    for (std::size_t k = 0; k < t.J_count; ++k) {
        second_power[k] = t.J_whole[k] ? second_planned(t.J_plan, 0, k) : power(second, t.distinct_J[k]);
        // Without a sign factor the last product is by 1, which leaves every term as it is. The
        // sign factor is 1 or -1, whose whole-number powers are exactly 1 or -1.
        if (!with_sign)
            sign_power[k] = 1.0;
        else if (t.J_whole[k])
            sign_power[k] = sign_factor < 0 && (static_cast<int>(t.distinct_J[k]) & 1) ? -1.0 : 1.0;
        else
            sign_power[k] = power(sign_factor, t.distinct_J[k]);
    }
    double sum = 0;
    for (std::size_t i = 0; i < t.size; ++i)
        sum += first_power[t.I_slot[i]] * t.terms[i].n * second_power[t.J_slot[i]] * sign_power[t.J_slot[i]];
    return sum;
}

double hs_sum(const HSEquation& eq, double h, double s) {
    return sum_of_terms(eq.terms, h / eq.h_star + eq.first_shift, s / eq.s_star + eq.second_shift, false, 0);
}

}  // namespace

double temperature_px(const TemperatureEquation& eq, double p, double x) {
    return eq.T_star * sum_of_terms(eq.terms, p / eq.p_star + eq.first_shift, x / eq.x_star + eq.second_shift, true,
                                    eq.sign_factor);
}

double enthalpy_s(const BoundaryEquation& eq, double s) {
    const double sum = sum_of_terms(eq.terms, power(s / eq.s_star, eq.inner_exponent) + eq.first_shift,
                                    s / eq.s2_star + eq.second_shift, false, 0);
    const double w = eq.exp_weight;
    return eq.h_star * ((1 - w) * power(sum, eq.outer_exponent) + w * elementary::exp(sum));
}

double pressure_hs(const HSEquation& eq, double h, double s) {
    return eq.p_star * power(hs_sum(eq, h, s), eq.outer_exponent);
}

double temperature_hs(const HSEquation& eq, double h, double s) { return eq.T_star * hs_sum(eq, h, s); }

}  // namespace IF97::Backwards
