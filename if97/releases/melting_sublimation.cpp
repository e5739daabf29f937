#include "if97/releases/melting_sublimation.hpp"

#include "if97/elementary/elementary.hpp"

namespace IF97::Releases {

namespace {

struct Term {
    double a, b;
};

struct Curve {
    Ice ice;
    double Tn, pn;  // K, Pa
    double T_min, T_max;
    Term terms[3];
    int count;
    bool logarithmic;  // ln(pi) = sum (ice VII), else pi = 1 + sum
};

// [R14-08]: the melting curves, each reduced by its triple point (ice Ih by the triple point
// 273.16 K, 611.657 Pa; the others by the lower triple point of their ice), in MPa converted to Pa.
constexpr Curve curves[] = {
    {Ice::Ih, 273.16, 611.657, 251.165, 273.16, {{1195393.37, 3}, {80818.3159, 25.75}, {3338.2686, 103.75}}, 3, false},
    {Ice::III, 251.165, 208.566e6, 251.165, 256.164, {{-0.299948, 60}, {0, 0}, {0, 0}}, 1, false},
    {Ice::V, 256.164, 350.1e6, 256.164, 273.31, {{-1.18721, 8}, {0, 0}, {0, 0}}, 1, false},
    {Ice::VI, 273.31, 632.4e6, 273.31, 355, {{-1.07476, 4.6}, {0, 0}, {0, 0}}, 1, false},
    {Ice::VII, 355, 2216e6, 355, 715, {{1.73683, -1}, {-0.0544606, 5}, {8.06106e-08, 22}}, 3, true},
};

// [R14-08]: the sublimation curve of ice Ih, ln(p/pt) = theta^-1 sum a_i theta^b_i.
constexpr Term sublimation_terms[] = {{-21.2144006, 0.00333333333}, {27.3203819, 1.20666667}, {-6.1059813, 1.70333333}};
constexpr double T_triple = 273.16, p_triple = 611.657;  // K, Pa

const Curve* curve_of(Ice ice) {
    for (const Curve& c : curves)
        if (c.ice == ice) return &c;
    return nullptr;
}

}  // namespace

CurveRange melting_range(Ice ice) {
    const Curve* c = curve_of(ice);
    return c == nullptr ? CurveRange{0, 0} : CurveRange{c->T_min, c->T_max};
}

Result<double> melting_pressure(Ice ice, double T) {
    const Curve* c = curve_of(ice);
    if (c == nullptr || !(T >= c->T_min && T <= c->T_max)) return Error::temperature_out_of_range;
    const double theta = T / c->Tn;
    double sum = 0;
    for (int i = 0; i < c->count; ++i) sum += c->terms[i].a * (1 - elementary::pow(theta, c->terms[i].b));
    const double pi = c->logarithmic ? elementary::exp(sum) : 1 + sum;
    return pi * c->pn;
}

Result<double> sublimation_pressure(double T) {
    if (!(T >= sublimation_range.T_min && T <= sublimation_range.T_max)) return Error::temperature_out_of_range;
    const double theta = T / T_triple;
    double sum = 0;
    for (const Term& t : sublimation_terms) sum += t.a * elementary::pow(theta, t.b);
    return elementary::exp(sum / theta) * p_triple;
}

bool liquid_pressure_range(double T, double& p_low, double& p_high) {
    if (!(T >= 251.165 && T <= 715)) return false;
    p_low = 0;
    if (T < T_triple) {
        p_low = melting_pressure(Ice::Ih, T).value();
        p_high = melting_pressure(T < 256.164 ? Ice::III : Ice::V, T).value();
        return true;
    }
    const Ice upper = T <= 273.31 ? Ice::V : T <= 355 ? Ice::VI : Ice::VII;
    p_high = melting_pressure(upper, T).value();
    return true;
}

}  // namespace IF97::Releases
