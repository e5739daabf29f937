// Correctly rounded powers by exact integer arithmetic (slow, certain): the last word on a power
// that the double-double routes of the power kernel and the elementary pow could not certify.
#pragma once

namespace IF97 {

// The correctly rounded |x|^k, for a finite nonzero x and 3 <= |k| <= 64, walking from
// `candidate` (at most max_steps steps of one double).
double exactly_rounded(double x, int k, double candidate, long max_steps);

// x^(p/q) correctly rounded, for a positive finite x, 1 <= |p| <= 48 and 1 <= q <= 4, from a
// candidate within a few doubles of it (the slow path of the elementary pow for exponents of
// quarters).
double rational_power_exactly_rounded(double x, int p, int q, double candidate);

}  // namespace IF97
