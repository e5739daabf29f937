// The convergence policies of the pair code's roots (an internal header of if97/states/), each
// named for what it finds, its numbers' reasons beside them, once. The iterations themselves are
// the root kit's (roots.hpp).
#pragma once

#include <cmath>

#include "if97/states/pair_support.hpp"
#include "if97/states/roots.hpp"

namespace IF97::States {

// Steps of the searches along a path: refinement of one root in its bracket (Newton converges in a
// handful; halving of the widest bracket reaches one ulp in about 60, geometric halving from
// 1 mPa to 100 MPa in about 70), so 200 is a bound no converging root meets.
inline constexpr int path_steps = 200;

// A root of a path's search: along an isobar, an isotherm, the saturation line, or a path whose
// every state is itself a solve (as the isentrope of (h,s)). The root is found when the value is
// reproduced within 4 eps of itself (a few ulps of the sums it comes from), when the bracket is one
// ulp wide (2 eps), or when Newton's step is below an ulp. The search halves where a step would
// leave the bracket or did not halve the excess, as a rough slope near the critical point does.
// "No convergence" past path_steps. A pressure, which runs over decades, is halved geometrically.
inline constexpr BracketPolicy path_root(bool geometric) {
    return {4 * eps,    0,   BracketPolicy::NewtonTest::none, 0, 2 * eps, eps, true, false, geometric, false, false,
            path_steps, true};
}

// The turning point of a path's quantity (where its slope changes sign): 100 steps of false
// position (with the Illinois rule, a handful suffice) until the bracket is 1e-12 of itself, far
// below where the quantity's own rounding hides its slope's sign.
inline constexpr TurningPolicy path_turning(bool geometric) { return {100, 1e-12, geometric}; }

// The wet root along the saturation line of (h,s) and (u,v): x within 2 eps of itself (plus 1e3
// J/kg, where x is near 0), or Newton's next step below an ulp of T; false position where a step
// would leave the bracket (the excess is near linear in T there), the bracket's low end, 273.15 K,
// tried only where a step needs it; the best trial where the steps end (the caller says whether it
// is a root).
inline constexpr BracketPolicy wet_line_root{
    2 * eps, 1e3, BracketPolicy::NewtonTest::step, eps, 0, 0, false, true, false, true, true, path_steps, false};

// The start of that root from the series of the saturated states: Newton's step below 1e-10 of T
// (far below the series' own error, some 1e-7 K), halving where a step leaves the bracket; no start
// where the bracket closes to 1e-10 without it (the maximum of a value that stays below the root)
// or within 16 steps.
inline constexpr BracketPolicy wet_series_start{
    -1, 1, BracketPolicy::NewtonTest::moved, 1e-10, 1e-10, 0, false, false, false, false, false, 16, false};

// Bound of the straight Newton roots on one side of the saturation line (a handful converge).
inline constexpr int side_steps = 24;

// A root along an isotherm (in p, or in ln p for a vapour) or an isobar (in T) on one side of the
// line, from its saturated state: the value within 2 eps of itself, or the next step within an ulp
// of the variable, accepted after a step below 1e-9 (the value's conditioning then bounds it); steps
// in ln p at most a factor e^2; a root at the side's end is the search's (a saturated state within
// its rounding).
inline constexpr NewtonPolicy side_root_linear{2 * eps, 0, eps, 1e-9, side_steps, HUGE_VAL, false, false, false, true};
inline constexpr NewtonPolicy side_root_log{2 * eps, 0, eps, 1e-9, side_steps, 2, true, false, false, true};

// The density along an isotherm (in p for a liquid, in ln p on ln rho for a vapour or gas, which is
// exact for an ideal gas): the density within 1e-14 of itself, accepted after a step below 1e-8
// (whose trial is the whole state); steps in ln p at most a factor e^2.
inline constexpr NewtonPolicy isotherm_density_liquid{1e-14,    0,     -1,    1e-8,  side_steps,
                                                      HUGE_VAL, false, false, false, false};
inline constexpr NewtonPolicy isotherm_density_vapour{1e-14, 0, -1, 1e-8, side_steps, 2, true, true, false, false};

// Region 3 straight on its Helmholtz equation: the temperature at a density (p rises with T) or
// the density at a temperature (in ln rho; s falls as rho rises): the value within 2 eps of itself,
// or the step down to 1e-13 (the rounding of the Helmholtz terms, which cancel to some 1e-13 of p),
// any trial from the first; the trial nearest the value; steps at most 50 K or a factor e.
inline constexpr int region3_steps = 30;
inline constexpr NewtonPolicy region3_in_T{2 * eps, 0, 1e-13, HUGE_VAL, region3_steps, 50, false, false, true, false};
inline constexpr NewtonPolicy region3_in_log_rho{2 * eps, 0,    1e-13, HUGE_VAL, region3_steps,
                                                 1,       true, false, true,     false};
// (T,h) likewise, but to a step of 1e-9 alone: the state's own evaluation takes it from there.
inline constexpr NewtonPolicy region3_h_in_log_rho{-1, 0, 1e-9, HUGE_VAL, region3_steps, 1, true, false, true, false};

// (u, v) in Region 3 in T alone at the given density (u's slope is cv): u within 1e-12 of itself
// (plus 1e6 J/kg, where u is near 0), accepted after a step below 1e-8 of T; steps at most 50 K.
inline constexpr NewtonPolicy uv_region3_in_T{1e-12, uv_u_offset, -1, 1e-8, side_steps, 50, false, false, false, false};

// A single-phase state from a guess (the backward equations'), by Newton's method in the
// equation's own variables, (T, p) or (T, rho) once a trial lies in Region 3: accepted with both
// values within 4 eps of themselves; or settled, the values within 1e-12 (plus 1e-12) and the step
// down to the rounding of the sums: in (T, p) 2 eps of T and 1e-11 of p (a liquid's h and s fix its
// pressure only to some 1e-12), in (T, rho) 1e-12 of each (hundreds of ulps of p where the
// Helmholtz terms cancel); or a cycle of two at that rounding (the better of the two). A step of
// 50 K or half of p or rho or more is the general search's (a guess across a boundary or the line);
// 12 steps.
inline constexpr Newton2Policy from_guess_gibbs{
    4 * eps, {1e-12, 1e-12}, {1e-12, 1e-12}, {2 * eps, 1e-11}, true, true, {50, 0.5}, {false, true}, true, 12};
inline constexpr Newton2Policy from_guess_helmholtz{4 * eps, {1e-12, 1e-12}, {1e-12, 1e-12}, {1e-12, 1e-12}, true,
                                                    true,    {50, 0.5},      {false, true},  true,           12};
// The same where the pressure is given ((p,h), (p,s)) and the trials are in (T, rho): the pressure
// is no variable then, and a cycle is not looked for.
inline constexpr Newton2Policy from_guess_helmholtz_at_p{4 * eps, {1e-12, 1e-12}, {1e-12, 1e-12}, {1e-12, 1e-12}, true,
                                                         false,   {50, 0.5},      {false, true},  true,           12};

// (u, v) over the (T,p) states, in (T, ln p) on (u, ln v) for a vapour-like volume, in
// (T, ln(p + B)) on (u, v) for a liquid-like one: accepted after a step below 1e-8 (in T relative,
// in the logarithm absolute), u within 1e-12 of itself plus 1e6 J/kg and v within 1e-14 (relative);
// steps clamped to 100 K and a factor e; 24 steps.
inline constexpr Newton2Policy uv_over_Tp{-1,    {1e-12, 1e-14}, {0, 0},         {1e-8, 1e-8}, false,
                                          false, {100, 1},       {false, false}, false,        side_steps};

}  // namespace IF97::States
