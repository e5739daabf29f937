// The vocabulary of the internal API: what to evaluate, on which side of the saturation line, in
// which region; and the view of a constant coefficient table that every equation holds.
#pragma once

#include <cstddef>
#include <cstdint>

namespace IF97 {

// A quantity of a single-phase state.
enum class Property : std::uint8_t {
    density,          // kg/m3
    enthalpy,         // J/kg
    entropy,          // J/(kg K)
    internal_energy,  // J/kg
    cp,               // isobaric heat capacity, J/(kg K)
    cv,               // isochoric heat capacity, J/(kg K)
    speed_of_sound,   // m/s
    drhodp,           // (d rho / d p) at constant T, kg/(m3 Pa)
    viscosity,        // Pa s
    conductivity,     // W/(m K)
};

// Which phase to evaluate on or next to the saturation line.
enum class Side : std::uint8_t { none, liquid, vapour };

// An IF97 region; two_phase is Region 4. number() is the IF97 region number.
enum class Region : std::uint8_t { region1, region2, region3, two_phase, region5 };
constexpr int number(Region region) { return static_cast<int>(region) + 1; }

// The second input of the (p,h) and (p,s) functions.
enum class InputKind : std::uint8_t { enthalpy, entropy };

// A constant table seen as a pointer and its length; the length comes from the array itself.
template <typename T>
struct Table {
    const T* rows;
    std::size_t size;

    template <std::size_t N>
    constexpr Table(const T (&array)[N]) : rows(array), size(N) {}  // NOLINT: an array is a table
    constexpr Table() : rows(nullptr), size(0) {}

    constexpr const T* begin() const { return rows; }
    constexpr const T* end() const { return rows + size; }
    constexpr const T& operator[](std::size_t i) const { return rows[i]; }
    constexpr bool empty() const { return size == 0; }
};

// One term of a single sum: exponent J, coefficient n.
struct SingleTerm {
    std::int32_t J;
    double n;
};

// One term of a double sum: exponents I and J, coefficient n.
struct DoubleTerm {
    std::int32_t I;
    std::int32_t J;
    double n;
};

// What a Helmholtz equation f(T, rho) gives of one state, whichever formulation's: the properties
// (Pa, J/kg, J/(kg K), m/s, kg/(m3 Pa)), the derivatives of the specific Helmholtz energy f (J/kg
// per the units of T and rho), the first derivatives of p, s, u, h and p v in T and rho (each from
// its own sums, so that nothing cancels between sums rounded apart), and the pressure and the
// specific Gibbs energy g = f + p/rho as double-doubles where the evaluation has them (else hi
// the value and lo 0). The states are built from it (States::helmholtz_state_of).
struct HelmholtzEvaluation {
    double p, h, s, u, cp, cv, w, drhodp;
    double f_rho, f_T, f_rhorho, f_rhoT, f_TT;
    double p_T, p_rho, s_T, s_rho, u_T, u_rho, h_T, h_rho, pv_T, pv_rho;
    double p_hi, p_lo, g_hi, g_lo;
};

}  // namespace IF97
