// The library's own exp, log, log10, pow and atan: the same bits on every compiler, C library and
// processor, since no C library function decides a result (sqrt, IEEE's and correctly rounded, is
// the one used).
//
// exp, log and log10 are correctly rounded (the exact value rounded to the nearest double, ties
// to even) over their whole domain, with IEEE's special values, overflow and underflow to
// subnormals and zero. Each is first a quick double-double evaluation (error below 2^-66.5 of the
// value), certified by a rounding test with the margin 2^-64; where that fails (about one call in
// 2^10), an accurate one (below 2^-74, margin 2^-70); where that fails too (about one call in
// 2^16, and every hard case) a slow path in fixed-point arithmetic of 192 fraction bits decides,
// with an error below 2^-170 of the value, far below the 2^-120 that the hardest cases of these
// functions need. The error bounds are derived beside each evaluation and measured by the tests.
//
// pow(x, y) for an exponent that is not a whole number (whole numbers are whole_power's, in
// if97/power): y = 0.5 is sqrt; otherwise exp(y ln x) in double-double, certified the same way as
// exp. Where the tests fail: for an exponent of quarters (y = q/4: the IF97 Region 3 and 2a
// equations) exact integer arithmetic decides (exact values and ties included), so those powers
// are correctly rounded; for any other exponent the fixed-point path decides, correctly rounded
// unless the exact power lies within 2^-165 of the value from a midpoint between two doubles (no
// such case is known; there the result is still the same everywhere and within one ulp). Several
// quarter powers of one base (quarter_powers) come from its fourth root in double-double (sqrt of
// sqrt with their exact remainders), each certified by a test and decided likewise.
//
// atan is a double-double evaluation rounded once: deterministic, within 0.5 + 2^-12 ulp of the
// exact value (correctly rounded almost always), without a slow path.
#pragma once

namespace IF97::elementary {

double exp(double x);
double log(double x);
double log10(double x);
double pow(double x, double y);
double atan(double x);

// The powers x^(q/4) of one positive base for the exponents quarters[i] / 4 (q not a multiple of
// 4, |q| <= 6): each pow(x, q/4), correctly rounded, the fourth root taken once for them all.
void quarter_powers(double x, const int* quarters, int n, double* out);

// The same, and whether the slow path decided (for the tests' count of it).
double exp_traced(double x, bool* slow);
double log_traced(double x, bool* slow);
double log10_traced(double x, bool* slow);
double pow_traced(double x, double y, bool* slow);

// The slow paths alone (for the tests, which compare the fast paths with them).
double exp_slow(double x);
double log_slow(double x);
double log10_slow(double x);
double pow_slow(double x, double y);

}  // namespace IF97::elementary
