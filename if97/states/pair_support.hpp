// What the pair code shares below its attempts (an internal header of if97/states/): the given
// pair of a call and what its attempts hand on, the answer of an attempt, the named starts and
// bounds, and small helpers over states.
#pragma once

#include <cmath>
#include <limits>

#include "if97/catalogue/region_px.hpp"
#include "if97/common/constants.hpp"
#include "if97/common/errors.hpp"
#include "if97/states/pairs.hpp"
#include "if97/states/state.hpp"

namespace IF97::States {

inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();
inline constexpr double eps = std::numeric_limits<double>::epsilon();

// ---- Named starts and bounds ----

// The lowest pressure of an isotherm's path (the (T,p) equations hold down to 0, where the volume
// is infinite), Pa.
inline constexpr double p_lowest = 1e-3;
// Region 3's states outside the dome lie between these densities (its lightest are the vapours on
// the boundary with Region 2 just above 623.15 K, 113.6 kg/m3; its densest the liquids at 100 MPa
// and 623.15 K, 762 kg/m3), kg/m3: a density outside needs no Region 3 evaluation to say no, and
// the straight roots on its equation look inside.
inline constexpr double rho_region3_lowest = 100;
inline constexpr double rho_region3_isobar_low = 90, rho_region3_isobar_high = 800;
inline constexpr double rho_region3_isotherm_low = 50, rho_region3_isotherm_high = 800;
// A rough first trial of (u, v): a liquid's u rises about cp = 4.2 kJ/(kg K) from 0 at the triple
// point (at 20 MPa, a pressure in its range); a vapour's, an ideal gas's, about cv = 1.5 kJ/(kg K)
// from the saturated vapour's 2375 kJ/kg there.
inline constexpr double uv_liquid_cp = 4200, uv_liquid_p = 20e6;
inline constexpr double uv_vapour_u0 = 2.375e6, uv_vapour_cv = 1500;
// Denser than this a vapour-like (u, v) lies in Region 3 most likely (Region 2's densest vapours,
// at its boundary with Region 3, have about 110 kg/m3); a liquid-like one hotter than 623.15 K less
// this margin, K.
inline constexpr double uv_region3_vapour_rho = 110, uv_region3_liquid_margin = 20;
// The start of the straight Region 3 steps of (u, v): a vapour-like state at 700 K; any start
// within Region 3's temperatures, 1 K above 623.15 K to 860 K.
inline constexpr double uv_region3_vapour_T = 700, uv_region3_T_low_margin = 1, uv_region3_T_high = 860;
// Where a mixture of (u, v) can be at all: a volume above every liquid's below 623.15 K (the
// saturated liquid's there is 1.53e-3 m3/kg), an energy below the saturated vapours' largest
// (2603.7 kJ/kg near 500 K).
inline constexpr double uv_wet_v_lowest = 2e-3, uv_wet_u_highest = 2.605e6;
// The second start of (u, v) in the critical region, for the dense vapours of Region 2 whose u lies
// far below an ideal gas's: volumes below 0.05 m3/kg, at 700 K and 0.6 of the ideal gas's pressure.
inline constexpr double uv_second_v_highest = 0.05, uv_second_T = 700, uv_second_p_factor = 0.6;
// Where u is near 0 (the liquid near the triple point), its tolerances are relative to |u| plus
// this, J/kg.
inline constexpr double uv_u_offset = 1e6;
// A liquid's volume is close to linear in ln(p + B) (Tait's equation), B about 300 MPa.
inline constexpr double tait_B = 300e6;
// The backward equations' largest error of T is about 25 mK: a backward temperature 0.1 K off the
// saturation temperature is a single phase for certain, K.
inline constexpr double off_the_line_margin = 0.1;
// Above this temperature a liquid's expansion coefficient is positive (below it, near the density
// maximum, it can be negative): its entropy falls along an isotherm, its enthalpy rises by at most
// v dp, K.
inline constexpr double T_alpha_positive = 280;
// Near the critical point (this far, kg/m3, from the Helmholtz equation's critical density) the
// branch of a Region 3 state is decided by the saturated states, not by the side of the density.
inline constexpr double rho_branch_margin = 40;
// A Region 3 pressure clearly off the saturation line: more than this relative margin (far above
// the rounding of the Helmholtz pressure and of psat97).
inline constexpr double p_line_margin = 1e-9;
// A state found where the path steps over the given value at a boundary between regions (whose
// equations differ there by up to the formulation's consistency, 0.2 kJ/kg in h) is the nearest
// state: within this relative (plus 1e3 absolute) excess.
inline constexpr double boundary_gap = 1e-4;
// At an end of a path whose every state is a solve (the isentrope of (h,s), the isochore of
// (u,v)), the nearest state is the pair's where it reproduces the value within this (relative,
// plus 1e3 absolute): each of the path's states carries the rounding of its own solve (some 1e-14
// of h or u), far below it; a value further beyond the range's end is out of range.
inline constexpr double path_end_rounding = 1e-12;
// A mixture's quality the wet root reports as a saturated phase: y this close (relative) to y' or
// y'' beside what the root temperature's rounding moves them by.
inline constexpr double saturated_y_margin = 1e-13;
// A wet root is one where its excess lies within this of the value (relative, plus 1e3 absolute):
// far below any excess of a trial where the path leaves the dome.
inline constexpr double wet_root_tolerance = 1e-9;

// A first guess in ln p from an end of an isotherm's part lies at most a factor e^50 from it (a
// vapour's entropy falls as R ln p: a guess from a slope near 0 would leave the range).
inline constexpr double largest_log_guess = 50;

// The highest temperature of an isobar and pressure of an isotherm: Region 5 up to 50 MPa.
inline double T_top(double p) { return p <= p_region5_maximum ? T_region5_maximum : T_maximum; }
inline double p_top(double T) { return T <= T_maximum ? p_maximum : p_region5_maximum; }

// The text of a quantity no state in range has.
Error out_of_range(Quantity q);

// ---- The given pair and the answers of attempts ----

// What a call's attempts hand on to the next ones and to the search.
struct Memo {
    // (p,h), (p,s): the backward equations' temperature and region choice (tried once).
    bool backward_tried = false;
    Result<Backwards::BackwardTemperature> backward = Error::none;
    // (h,s): the backward p(h,s), and where the backward T(p,h) there names a wet state its
    // temperature (a start of the wet root); NaN where none.
    double hs_pressure = nan, hs_wet_T = nan;
    // (u,v): the series' start along the saturation line (computed once, where needed); the
    // temperature at which the single-phase steps were held at the line (NaN: not held); whether
    // the wet root was tried.
    bool series_tried = false;
    double series_T = nan, held_at_line_T = nan;
    bool wet_tried = false;
};

// Which states a call wants: all of them, or only the lowest or the highest of the path's variable
// (a call for one state: an attempt may prove that one alone).
enum class Wanted : std::uint8_t { all, lowest, highest };

// The given pair as the attempts take it: (T,v) as (T,rho) and (u,rho) as (u,v), the quantity
// followed along the path, the error where no state in range has it (the given quantity's), the
// states wanted.
struct Given {
    double a, b;
    Side side;
    Quantity q;
    Error beyond;
    Memo memo;
    Wanted wanted = Wanted::all;
};

// An attempt's answer: the states it proves (all of the pair's on the side asked for, in order;
// where the call wants only the lowest or the highest, it may prove that one alone), or not its
// case (it wrote nothing; the next attempt or the search goes on).
enum class Verdict { proven, not_mine };
using Attempt = Result<Verdict> (*)(Given& given, PairStates& out);
// The search along the pair's path: every state (its errors, or none and the states).
using Search = Error (*)(Given& given, PairStates& out);

inline void append(PairStates& out, const State& st) {
    if (out.count < max_states) out.state[out.count++] = st;
}
// The verdict of an attempt that finds one state by find(state) (a Result<bool>: found or not):
// proven, with the state appended, or not mine.
template <typename Find>
Result<Verdict> proven_by(Find find, PairStates& out) {
    State st;
    IF97_TRY(found, find(st));
    if (!found) return Verdict::not_mine;
    append(out, st);
    return Verdict::proven;
}

// None found by the search: the value out of range.
inline Error none_found(const PairStates& out, Error beyond) { return out.count > 0 ? Error::none : beyond; }

// ---- Helpers over states ----

// (d X/d T) along the saturation line of one saturated phase, by the Clapeyron slope of the line.
double along_line(const State& st, Quantity q, double dp_dT);

// The saturated liquid and vapour at T, psat97(T) computed once for both.
struct SaturatedPair {
    State liquid, vapour;
};
Result<SaturatedPair> saturated_both(double T);

// The quality of the mixture whose quantity q is x, between the saturated values.
double quality_of(Quantity q, double x, const State& l, const State& v);

// Whether a backward temperature T at pressure p lies clearly off the saturation line: then the
// state is a single phase for certain, and the exact saturated states are not needed.
// T_saturation is Tsat97(p) where the caller has it, else NaN.
bool off_the_line(double p, double T, double T_saturation);

}  // namespace IF97::States
