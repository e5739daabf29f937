#include "if97/iapws95/states95.hpp"

#include <cmath>

#include "if97/catalogue/tp_driver.hpp"
#include "if97/elementary/elementary.hpp"
#include "if97/iapws95/saturation95.hpp"

namespace IF97::IAPWS95 {

namespace {

constexpr double eps = 0x1p-52;
// Beyond every density of the range (some 1250 kg/m3 at 1000 MPa and 273.16 K).
constexpr double rho_ceiling = 1500;

// A start from IF97 where its (T, p) functions reach, else the ideal gas or the ceiling's side.
double start_density(double T, double p, bool liquid, double low, double high) {
    const double T_if97 = T < 273.15 ? 273.15 : T;
    const double p_if97 = p > 100e6 ? 100e6 : p;
    const Result<double> rho = evaluate_Tp(Property::density, T_if97, p_if97, liquid ? Side::liquid : Side::vapour);
    double start = rho.ok() ? rho.value() : (liquid ? high : p / (R_specific * T));
    if (!(start > low && start < high)) start = liquid ? (low + high) / 2 : std::sqrt(low * high);
    return start;
}

}  // namespace

bool density_on_branch(double T, double p, double low, double high, double start, State& out) {
    double rho = start;
    double last = HUGE_VAL;
    int stalled = 0;
    for (int k = 0; k < 100; ++k) {
        const State s = state_Trho(T, rho);
        const double f = s.p - p;
        if (f == 0) {
            out = s;
            return true;
        }
        // The bracket: p rises with rho on the branch.
        if (f < 0)
            low = rho;
        else
            high = rho;
        // Newton in ln rho: d p / d ln rho = rho (d p/d rho)_T.
        double next = s.dp_drho_T > 0 ? rho * elementary::exp(-f / (rho * s.dp_drho_T)) : -1;
        if (!(next > low && next < high)) next = low > 0 ? std::sqrt(low * high) : high / 2;
        const double size = std::fabs(next - rho) / rho;
        stalled = size <= 1e-12 && size >= last / 2 ? stalled + 1 : 0;
        last = size;
        if (size <= 2 * eps || stalled >= 2 || next == rho) {
            out = state_Trho(T, next);
            return true;
        }
        rho = next;
    }
    return false;
}

Result<PhaseState> state_Tp(double T, double p, Side side) {
    if (!(T >= T_triple && T <= T_extrapolation_maximum)) return Error::temperature_out_of_range;
    if (!(p > 0 && p <= (T > T_maximum ? p_extrapolation_maximum : p_maximum))) return Error::pressure_out_of_range;
    PhaseState r{};
    r.extrapolated = T > T_maximum;
    double low = 0, high = rho_ceiling;
    bool liquid = false;
    if (T < T_critical) {
        IF97_TRY(line, saturated_T(T));
        if (p == line.p) {
            if (side == Side::none) return Error::region4_from_Tp;
            r.state = side == Side::liquid ? line.liquid : line.vapour;
            r.liquid = side == Side::liquid;
            return r;
        }
        liquid = p > line.p;
        if (liquid)
            low = line.liquid.rho;
        else
            high = line.vapour.rho;
    } else {
        // Above Tc one state: the denser than rho_c where p lies above the critical isochore's.
        liquid = p > state_Trho(T, rho_critical).p;
    }
    const double start = start_density(T, p, liquid, low, high);
    if (!density_on_branch(T, p, low, high, start, r.state)) return Error::no_convergence;
    r.liquid = T < T_critical ? liquid : r.state.rho > rho_critical;
    return r;
}

}  // namespace IF97::IAPWS95
