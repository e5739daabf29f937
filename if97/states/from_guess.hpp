// A single-phase state from a guess (an internal header of if97/states/): the pairs the backward
// equations answer, (p,h), (p,s) and (h,s), start from their backward state.
#pragma once

#include "if97/states/pair_support.hpp"

namespace IF97::States {

// The single-phase state whose qa and qb are a and b, by Newton's method from (T0, p0)
// (from_guess_gibbs): in (T, p) with each trial state the (T,p) choice's own (so that a state
// across the saturation line is the other phase's, never a metastable one), in (T, rho) by the
// Helmholtz equation once a trial lies in Region 3. Accepted where it converges, in Region 3 on
// the side of the saturation line `side` names (none above the critical temperature): the only
// state of water there with a and b (the caller's pairs have one state on each side). False where
// it does not converge: the caller searches.
Result<bool> from_guess(Quantity qa, double a, Quantity qb, double b, double T0, double p0, Side side, State& out);

}  // namespace IF97::States
