#!/usr/bin/env python3
"""Checks the library's whole-number power kernel against exact rational arithmetic.

Every case (x, k) is sent to the helper program (tests/power_cases.cpp); its answer must be the
exact x^k rounded to the nearest double, ties to even, with overflow to infinity and gradual
underflow. The cases: bases spread log-uniformly over the ranges the formulation uses and far
beyond, negative bases, every exponent from -64 to 64, bases whose powers overflow or underflow,
exact ties (odd m with m^3 of exactly 54 bits lies halfway between two doubles) and powers
constructed to lie extremely close to a midpoint; there the exact arithmetic must have decided,
and the script counts that it did.

usage: check_power_kernel.py [--count N] -- COMMAND...   (COMMAND runs the helper)
"""
import math
import random
import subprocess
import sys
from fractions import Fraction

from exact_checks import bits, from_bits

MAX = Fraction(2) ** 1024 - Fraction(2) ** 971          # DBL_MAX
OVERFLOW = Fraction(2) ** 1024 - Fraction(2) ** 970     # at or above: rounds to infinity


def round_to_double(v):
    """The double nearest to the rational v, ties to even; +-inf past the overflow threshold."""
    if v == 0:
        return 0.0
    sign = -1.0 if v < 0 else 1.0
    a = -v if v < 0 else v
    if a >= OVERFLOW:
        return sign * math.inf
    # exponent of the leading bit
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if Fraction(2) ** e > a:
        e -= 1
    q = max(e - 52, -1074)                  # the ulp's exponent (gradual underflow)
    scaled = a / Fraction(2) ** q           # the significand in units of the ulp
    n = scaled.numerator // scaled.denominator
    rest = scaled - n
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and n % 2 == 1):
        n += 1
    return sign * math.ldexp(float(n), q) if n < 2 ** 53 or q + 53 <= 1024 else sign * math.inf


def exact_power(x, k):
    return Fraction(x) ** k


def distance_to_midpoint(v):
    """|v - nearest midpoint| / |v|, for v not 0."""
    a = abs(v)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if Fraction(2) ** e > a:
        e -= 1
    q = max(e - 52, -1074)
    scaled = a / Fraction(2) ** q
    n = scaled.numerator // scaled.denominator
    return abs(scaled - n - Fraction(1, 2)) * Fraction(2) ** q / a


def cases(count, rng):
    out = []
    exponents = list(range(-64, 65))
    # Spread over the ranges the formulation uses (reduced variables from about 1e-3 to 1e2) and
    # far beyond, both signs; every exponent for each base.
    for i in range(count):
        magnitude = math.exp(rng.uniform(math.log(1e-3), math.log(1e3)) if i % 4 else rng.uniform(-300, 300))
        x = magnitude if rng.random() < 0.75 else -magnitude
        for k in exponents:
            out.append((x, k, 'spread'))
    # Powers that overflow or underflow, near the thresholds, and subnormal results.
    for k in (3, 5, 7, 16, 33, 64, -3, -7, -64):
        for t in (1024, 1023.99, -1074, -1073.5, -1022, -1040):
            root = 2.0 ** (t / k)
            for x in (root, math.nextafter(root, 0), math.nextafter(root, math.inf), -root):
                if x != 0 and math.isfinite(x):
                    out.append((x, k, 'range'))
    # Exact ties: odd m with m^3 of exactly 54 bits, scaled by powers of two.
    ties = [m for m in range(208065, 262144, 2) if (m ** 3).bit_length() == 54]
    for m in rng.sample(ties, 400):
        for scale in (1.0, 2.0 ** -20, 2.0 ** 15):
            out.append((m * scale, 3, 'tie'))
            out.append((-m * scale, 3, 'tie'))
    # Constructed to lie within 2^-77 of a midpoint without being one: sparse bases 1 +- c 2^-a,
    # whose powers have a lone bit on the midpoint and the next bits far below; scaled by powers
    # of two, which keeps the distance.
    near = []
    for a in range(20, 40):
        for c in range(1, 64, 2):
            for sign in (1, -1):
                x = 1 + sign * c * 2.0 ** -a
                for k in list(range(3, 17)) + list(range(-16, -2)):
                    if 0 < distance_to_midpoint(exact_power(x, k)) < Fraction(1, 2 ** 77):
                        near.append((x, k))
    for x, k in near:
        for scale in (1.0, 2.0 ** 10, 2.0 ** -7):
            out.append((x * scale, k, 'near'))
            out.append((-x * scale, k, 'near'))
    # Special values.
    for x in (0.0, -0.0, math.inf, -math.inf, math.nan, 5e-324, -5e-324, 1.0, -1.0):
        for k in (-5, -3, -2, -1, 0, 1, 2, 3, 4, 64):
            out.append((x, k, 'special'))
    return out


def main(argv):
    count = 3000
    if '--count' in argv:
        count = int(argv[argv.index('--count') + 1])
    command = argv[argv.index('--') + 1:]
    rng = random.Random(1997)
    todo = cases(count, rng)
    text = ''.join('%016x %d\n' % (bits(x), k) for x, k, _ in todo)
    answer = subprocess.run(command, input=text, capture_output=True, text=True, check=True).stdout.split('\n')
    wrong = 0
    exact_used = {'tie': 0, 'near': 0}
    counts = {}
    for (x, k, kind), line in zip(todo, answer):
        counts[kind] = counts.get(kind, 0) + 1
        got_bits, used = line.split()
        got = from_bits(int(got_bits, 16))
        if math.isnan(x):
            expected = math.nan if k != 0 else 1.0
        elif x == 0 or math.isinf(x):
            expected = math.pow(x, k)  if k >= 0 or x != 0 else (math.copysign(math.inf, x) if k % 2 else math.inf)
        else:
            expected = round_to_double(exact_power(x, k))
        same = (math.isnan(got) and math.isnan(expected)) or bits(got) == bits(expected)
        if not same:
            wrong += 1
            if wrong <= 20:
                print('wrong: x=%r (%016x) k=%d got %r expected %r' % (x, bits(x), k, got, expected))
        if kind in exact_used and used == '1':
            exact_used[kind] += 1
    if len(answer) - 1 != len(todo):
        print('the helper answered %d of %d cases' % (len(answer) - 1, len(todo)))
        return 1
    print('cases:', ', '.join('%s %d' % kv for kv in sorted(counts.items())))
    print('decided by exact arithmetic: ties %d of %d, near-halfway %d of %d'
          % (exact_used['tie'], counts['tie'], exact_used['near'], counts['near']))
    failed = wrong > 0 or exact_used['tie'] != counts['tie'] or exact_used['near'] != counts['near']
    print('%d passed, %d failed' % (len(todo) - wrong, wrong))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
