// The pairs along the saturation line (an internal header of if97/states/): (h,Q) and (s,Q), whose
// path is the line at a quality, and the wet roots of (h,s) and (u,v), which follow the line to
// the temperature whose mixture has both values.
#pragma once

#include "if97/states/pair_support.hpp"

namespace IF97::States {

// Every state of (x, Q), x the mixture's h or s (q), along the line from 273.15 K to Tc, in order
// of T. Where the mixture's x turns at most once along the line (its slopes at the ends show
// whether it does), the turning point splits the line; where it turns more often (a quality near
// 0.45 above 640 K, and for s between about 0.42 and 0.57, where the saturated phases' x change at
// rates of about Q : 1 - Q), the line is split at every point where q = -x'_T / (x''_T - x'_T) has
// an extremum (line_turns.inc), q being monotone between them, so that each part holds at most one
// turning point, found and searched as the whole line is.
Error line_states(Quantity q, double x, double Q, PairStates& out);

// Where along the line a mixture has the given h (qx, with y = s) or u (with y = v), by the series
// of wet_start.inc: a start for the exact root; NaN where the root lies outside the series' range
// or their steps do not settle.
double wet_start(Quantity qx, double x, double y);

// Whether the series place the mixture of (u, v) clearly inside the dome at T (wet_start's): v
// between v'(T) and v''(T), 1e-7 of itself from each (far beyond the series' error).
bool clearly_wet(double T, double v);

// The mixture along the saturation line whose qy is y and qx is x: x = u with y = v, or x = h
// with y = s. The search starts from first_T, the series' start or the caller's guess.
//
// At a temperature T of the line the mixture of y has the quality Q = (y - y')/(y'' - y') and
// the value x' + Q (x'' - x'). That value rises with T along the line while y lies inside the
// dome: at constant v, (d u/d T)_v is the mixture's cv, which is positive; at constant s,
// dh = v dp, and p rises along the line. So wet_line_root finds the root in a bracket from
// 273.15 K to Tc, a trial outside the dome counting as above it. False where there is none: the
// caller searches then.
Result<bool> wet_root(Quantity qx, double x, Quantity qy, double y, double first_T, State& out);

}  // namespace IF97::States
