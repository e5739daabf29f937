#!/usr/bin/env python3
"""Checks the library's own exp, log, log10, pow and atan against high-precision arithmetic.

Every case is sent to the helper program (tests/elementary_cases.cpp). exp, log, log10 and pow
must give the exact value rounded to the nearest double, ties to even (Python's decimal module
computes exp and ln correctly rounded at any precision; 60 digits here, and float() of a Decimal
rounds correctly), with IEEE's special values, overflow to infinity and gradual underflow; pow
with an exponent of quarters is checked by exact rational arithmetic instead (its exact values
and exact ties included). atan must lie within one ulp of the exact value (and is counted where
it is the nearest double).

The cases, from a fixed seed: arguments over the ranges the IF97 equations use and far beyond,
near 1, near overflow and underflow, subnormal ones, special values; and constructed hard cases:
arguments of exp whose value lies within 2^-50 ulp or less of a midpoint between two doubles
(x = RN(ln(1 + M)) for midpoints M near 1), arguments of log found near such midpoints, and the
exact ties of x^1.5 and x^1.25. The hard cases must have taken the slow path, and the script
counts that they did, and how often the slow path ran over the random cases.

usage: check_elementary.py [--count N] [--seed S] [--jobs J] -- COMMAND...
"""
import math
import multiprocessing
import random
import subprocess
import sys
import time
from decimal import Decimal, getcontext, localcontext
from fractions import Fraction

from exact_checks import bits, from_bits, parse_options, ulp

PRECISION = 60


def reference(case):
    """The correctly rounded value of a case (exp, log, log10, pow of a non-quarter exponent)."""
    f, x, y = case
    with localcontext() as c:
        c.prec = PRECISION
        c.Emin = -999999
        c.Emax = 999999
        if math.isnan(x) or (f == 'pow' and math.isnan(y)):
            return math.nan
        if f == 'exp':
            if math.isinf(x):
                return math.inf if x > 0 else 0.0
            if x > 710:
                return math.inf
            if x < -746:
                return 0.0
            return float(Decimal(x).exp())
        if f in ('log', 'log10'):
            if x < 0:
                return math.nan
            if x == 0:
                return -math.inf
            if math.isinf(x):
                return math.inf
            return float(Decimal(x).ln() if f == 'log' else Decimal(x).log10())
        if f == 'pow':
            t = Decimal(y) * Decimal(x).ln()
            if t > 746:
                return math.inf
            if t < -746:
                return 0.0
            return float(t.exp())
    raise ValueError(f)


def atan_decimal(x):
    if math.isinf(x) or math.isnan(x):
        return None
    with localcontext() as c:
        c.prec = 40
        v = Decimal(x)
        k = 0
        while abs(v) > Decimal('0.03'):
            v = v / (1 + (1 + v * v).sqrt())
            k += 1
        term, total, n, v2 = v, v, 1, v * v
        while True:
            term = -term * v2
            n += 2
            add = term / n
            if abs(add) < Decimal(10) ** -45:
                break
            total += add
        return total * (2 ** k)


def exact_values(chunk):
    """exp x or ln x at 60 digits, as text."""
    with localcontext() as c:
        c.prec = PRECISION
        return [str(Decimal(x).exp() if f == 'exp' else Decimal(x).ln()) for f, x in chunk]


def references(chunk):
    return [reference(case) for case in chunk]


def atan_references(chunk):
    return [atan_decimal(x) for x in chunk]


def is_quarter(y):
    return abs(4 * y) <= 48 and (4 * y) == int(4 * y)


def pow_quarter_correct(x, y, r):
    """Whether r is x^y (y = p/4) rounded to the nearest double, ties to even, exactly."""
    p, q = int(4 * y), 4
    g = math.gcd(abs(p), q)
    p, q = p // g, q // g
    X = Fraction(x)
    target = X ** p  # compare m^q with x^p for the midpoints m around r

    def side(m):  # sign of x^(p/q) - m
        d = target - Fraction(m) ** q
        return (d > 0) - (d < 0)
    if r == 0:  # underflow: x^(p/q) below half the least subnormal (a tie there goes to 0)
        return side(Fraction(2) ** -1075) <= 0
    if math.isinf(r):  # overflow: x^(p/q) at or above 2^1024 - 2^970
        return side(Fraction(2) ** 1024 - Fraction(2) ** 970) >= 0
    if r < 0:
        return False
    R = Fraction(r)
    up = Fraction(math.nextafter(r, math.inf))
    down = Fraction(math.nextafter(r, 0.0))
    mid_up, mid_down = (R + up) / 2, (R + down) / 2
    even = bits(r) % 2 == 0
    s_up, s_down = side(mid_up), side(mid_down)
    return (s_up < 0 or (s_up == 0 and even)) and (s_down > 0 or (s_down == 0 and even))


def log_uniform(rng, lo, hi):
    return math.exp(rng.uniform(math.log(lo), math.log(hi)))


def random_double(rng):
    """A positive double with its bits drawn uniformly (every binade alike, subnormals too)."""
    while True:
        x = from_bits(rng.getrandbits(63))
        if math.isfinite(x) and x > 0:
            return x


def cases_exp(rng, n):
    out = []
    for i in range(n):
        kind = i % 4
        if kind == 0:
            x = rng.uniform(-746, 710)
        elif kind == 1:
            x = rng.choice((-1, 1)) * log_uniform(rng, 2.0 ** -60, 1.0)
        elif kind == 2:
            x = rng.uniform(-50, 50)
        else:
            x = rng.uniform(-1, 1) * 2.0 ** rng.randint(-40, 9)
        out.append(('exp', x, 0.0))
    for x in (0.0, -0.0, math.inf, -math.inf, math.nan, 709.782712893384, 709.7827128933841, 709.78271289338397,
              -745.1332191019411, -745.1332191019412, -745.13321910194122, -708.3964185322641, -708.39641853226408,
              -744.44007192138122, 2.0 ** -54, -2.0 ** -54, 2.0 ** -53, -2.0 ** -53, 5e-324, -5e-324, 1.0, -1.0):
        out.append(('exp', x, 0.0))
    return out


def cases_log(rng, n, f='log'):
    out = []
    for i in range(n):
        kind = i % 4
        if kind == 0:
            x = random_double(rng)
        elif kind == 1:
            x = 1 + rng.choice((-1, 1)) * log_uniform(rng, 2.0 ** -52, 2.0 ** -5)
        elif kind == 2:
            x = log_uniform(rng, 1e-3, 1e9)
        else:
            x = rng.uniform(0.5, 2.0)
        out.append((f, x, 0.0))
    specials = [0.0, -0.0, -1.0, math.inf, -math.inf, math.nan, 5e-324, 2.2250738585072014e-308,
                1.7976931348623157e308, 1.0, math.nextafter(1, 2), math.nextafter(1, 0), 2.0, 0.5]
    if f == 'log':
        # A few ulps from 1, as a solver's ratio at convergence gives: r - r^2/2 of a short r lies
        # on or beside a midpoint, and r^3/3 decides.
        specials += [1 + k * 2.0 ** -52 for k in range(1, 513)] + [1 - k * 2.0 ** -53 for k in range(1, 513)]
    if f == 'log10':
        specials += [10.0 ** k for k in range(-5, 23)]
    out += [(f, x, 0.0) for x in specials]
    return out


# The exponents of the equations: quarters (Region 3, subregion 2a), the surface tension's 1.256,
# the conductivity's critical enhancement (0.630/1.239), and random ones.
EQUATION_EXPONENTS = [k / 4 for k in range(-6, 7) if k % 4 != 0] + [1.256, 0.630 / 1.239]


def cases_pow(rng, n):
    out = []
    for i in range(n):
        kind = i % 3
        if kind == 0:
            y = rng.choice(EQUATION_EXPONENTS)
            x = log_uniform(rng, 1e-6, 1e3)
        elif kind == 1:
            y = rng.uniform(-3, 3)
            x = log_uniform(rng, 1e-30, 1e30)
        else:
            y = rng.choice(EQUATION_EXPONENTS)
            x = 1 + rng.uniform(-1, 1) * 2.0 ** rng.randint(-52, -1)
        if y == int(y):
            y += 0.5
        out.append(('pow', x, y))
    for x, y in ((0.0, 1.5), (0.0, -0.25), (math.inf, 0.25), (math.inf, -0.25), (-math.inf, 1.5), (-2.0, 0.5),
                 (1.0, 1.256), (math.nan, 0.5), (4.0, 0.5), (16.0, 0.25), (16.0, -0.75), (2.0 ** -1000, 1.5),
                 (1e300, 1.5), (1e-300, -1.5), (1e300, 0.630 / 1.239)):
        out.append(('pow', x, y))
    return out


def pow_special(x, y):
    if math.isnan(x) or math.isnan(y):
        return 1.0 if x == 1 else math.nan
    if x == 1:
        return 1.0
    if x == 0:
        return 0.0 if y > 0 else math.inf
    if math.isinf(x):
        return math.inf if y > 0 else 0.0
    if x < 0:
        return math.nan
    return math.pow(x, y)


def hard_exp_cases():
    """x = RN(ln(1 + M)) for midpoints 1 + M (M = (j + 1/2) 2^-52, or 1 - M, M = (j + 1/2) 2^-53):
    exp(x) lies within |x - ln(1 + M)| (1 + M) of the midpoint. Of each scale the closest."""
    found = []
    for s in range(26, 46):
        for sign in (1, -1):
            best = []
            lo = 2 ** (52 - s) if sign > 0 else 2 ** (53 - s)
            for j in range(lo, lo + min(lo, 1000)):
                M = Fraction(2 * j + 1, 2 ** (53 if sign > 0 else 54)) * sign
                # ln(1 + M) by its series, far below the double's resolution.
                term, total, n = M, Fraction(0), 1
                while abs(term) > Fraction(1, 2 ** 230):
                    total += term / n if n % 2 == 1 else -term / n
                    n += 1
                    term *= M
                x = float(total)
                distance = abs(Fraction(x) - total) * (1 + M) / Fraction(ulp(float(1 + M)))
                best.append((distance, x, Fraction(x) > total, M))
            best.sort()
            found += best[:2]
    cases = []
    for distance, x, above, M in found:
        mid = 1 + M
        lower = math.nextafter(float(mid), 0) if Fraction(float(mid)) > mid else float(mid)
        upper = math.nextafter(lower, math.inf)
        cases.append((x, upper if above else lower, -math.log2(distance) + 53 if distance > 0 else 999))
    return cases


def hard_log_cases(rng, tries):
    """Midpoints y of the doubles near ln x for large x, x = RN(exp(y)): ln x lies within
    |x / exp(y) - 1| of y. The closest of the tries."""
    found = []
    with localcontext() as c:
        c.prec = PRECISION
        for _ in range(tries):
            y0 = rng.uniform(-700, 700)
            u = ulp(y0)
            y = Decimal(y0) + Decimal(u) / 2
            e = y.exp()
            x = float(e)
            rel = (Decimal(x) - e) / e
            distance = abs(rel) / Decimal(u)
            correct = float(Decimal(y0) + Decimal(u)) if rel > 0 else y0
            found.append((distance, x, correct))
    found.sort()
    return [(x, correct, -math.log2(float(d)) + 53) for d, x, correct in found[:40]]


def main():
    options = parse_options(__doc__, 1000000, 97)
    count, seed, jobs, command = options.count, options.seed, options.jobs, options.command
    started = time.time()
    rng = random.Random(seed)
    cases = cases_exp(rng, count) + cases_log(rng, count) + cases_log(rng, count // 5, 'log10') + cases_pow(rng, count // 2)
    atan_args = [rng.choice((-1, 1)) * log_uniform(rng, 2.0 ** -30, 2.0 ** 30) for _ in range(max(count // 50, 100))]
    atan_args += [0.0, -0.0, 1.0, -1.0, 2.0 ** -28, 2.0 ** 61, math.inf, -math.inf]
    hard_exp = hard_exp_cases()
    hard_log = hard_log_cases(rng, max(count // 50, 2000))
    ties = []
    for _ in range(200):  # x = t^2 (t odd, 18 bits): x^1.5 = t^3 of 54 bits, a midpoint
        t = rng.randrange(2 ** 17 + 1, 2 ** 18, 2)
        if (t ** 3).bit_length() == 54:
            ties.append((float(t * t) * 4.0 ** rng.randint(-20, 20), 1.5))  # scaled by 4^k: still a tie
    for _ in range(200):  # x = t^4 (t odd, 11 bits): x^1.25 = t^5, a midpoint where it has 54 bits
        t = rng.randrange(2 ** 10 + 1, 2 ** 11, 2)
        if (t ** 5).bit_length() == 54:
            ties.append((float(t ** 4), 1.25))
        ties.append((float(t ** 4), 0.75))  # exact

    # The error bounds of the double-double values the rounding tests certify, measured on a sample
    # of both builds (with fma where the processor has it, and without).
    bound_args = [('exp', x) for f, x, _ in cases[:count] if f == 'exp' and -708 <= x <= 709 and abs(x) >= 2.0 ** -54]
    bound_args = bound_args[:max(count // 10, 100)]
    bound_args += [('log', x) for f, x, _ in cases[count:2 * count] if f == 'log' and 0 < x < math.inf][:max(count // 10, 100)]
    BOUNDS = {('exp', 'first'): 2.0 ** -59.5, ('log', 'first'): 2.0 ** -59.5, ('exp', 'quick'): 2.0 ** -67.5, ('log', 'quick'): 2.0 ** -66.5, ('exp', 'accurate'): 2.0 ** -75,
              ('log', 'accurate'): 2.0 ** -74}

    # The slow paths alone on a sample: they too must round correctly.
    slow_cases = [(f + '_slow', x, y) for f, x, y in rng.sample(cases, min(len(cases), max(count // 100, 200)))
                  if f != 'pow' or not is_quarter(y)]

    lines = []
    for f, x, y in cases + slow_cases:
        lines.append('%s %016x %016x\n' % (f, bits(x), bits(y)))
    for x, y in ties:
        lines.append('pow %016x %016x\n' % (bits(x), bits(y)))
    for x, _, _ in hard_exp:
        lines.append('exp %016x 0\n' % bits(x))
    for x, _, _ in hard_log:
        lines.append('log %016x 0\n' % bits(x))
    for x in atan_args:
        lines.append('atan %016x 0\n' % bits(x))
    for x in atan_args:  # the build without fma must give the same bits
        lines.append('atan_plain %016x 0\n' % bits(x))
    # Quarter powers of one base in one call: random bases, and the bases of the exact ties.
    quarter_args = [log_uniform(rng, 1e-3, 1e3) for _ in range(max(count // 100, 200))] + [x for x, _ in ties]
    quarter_answer = subprocess.run(command, input=''.join('quarters %016x 0\n' % bits(x) for x in quarter_args),
                                    capture_output=True, text=True, check=True).stdout.split('\n')
    bound_lines = ['%s_%s %016x %d\n' % (f, kind, bits(x), build) for f, x in bound_args
                   for kind in ('first', 'quick', 'accurate') for build in (0, 1)]
    t0 = time.time()
    bound_answer = subprocess.run(command, input=''.join(bound_lines), capture_output=True, text=True,
                                  check=True).stdout.split('\n')
    answer = subprocess.run(command, input=''.join(lines), capture_output=True, text=True, check=True).stdout.split('\n')
    helper_time = time.time() - t0
    results = [(from_bits(int(a.split()[0], 16)), a.split()[1] == '1') for a in answer if a.strip()]
    if len(results) != len(lines):
        sys.exit('the helper answered %d of %d cases' % (len(results), len(lines)))

    # References, in parallel where they are computed in decimal.
    decimal_cases = [(f.replace('_slow', ''), x, y) for f, x, y in cases + slow_cases]
    todo = [i for i, (f, x, y) in enumerate(decimal_cases) if not (f == 'pow' and is_quarter(y))]
    chunk = max(1, len(todo) // (jobs * 8) + 1)
    with multiprocessing.Pool(jobs) as pool:
        refs = pool.map(references, [[decimal_cases[i] for i in todo[k:k + chunk]] for k in range(0, len(todo), chunk)])
        atan_refs = pool.map(atan_references, [atan_args[k:k + 500] for k in range(0, len(atan_args), 500)])
        exact = [v for part in pool.map(exact_values, [bound_args[k:k + 500] for k in range(0, len(bound_args), 500)])
                 for v in part]
    expected = {}
    for part, k in zip(refs, range(0, len(todo), chunk)):
        for j, v in enumerate(part):
            expected[todo[k + j]] = v
    atan_expected = [v for part in atan_refs for v in part]

    failures = []
    slow_counts = {}
    totals = {}

    def same(a, b):
        return (math.isnan(a) and math.isnan(b)) or (a == b and math.copysign(1, a) == math.copysign(1, b)) or (a == b and a != 0)

    names = [case[0] for case in cases + slow_cases]
    for i, (f, x, y) in enumerate(decimal_cases):
        r, slow = results[i]
        name = names[i]
        totals[name] = totals.get(name, 0) + 1
        if slow:
            slow_counts[name] = slow_counts.get(name, 0) + 1
        if f == 'pow' and is_quarter(y):
            if math.isnan(x) or x <= 0 or math.isinf(x) or x == 1:
                ok = same(r, pow_special(x, y))
            else:
                ok = pow_quarter_correct(x, y, r)
        else:
            want = expected[i]
            if f == 'pow' and (x <= 0 or math.isinf(x) or math.isnan(x) or x == 1):
                want = pow_special(x, y)
            ok = same(r, want) or (r == want == 0)
            if f == 'exp' and x == 0:
                ok = r == 1.0
        if not ok:
            failures.append('%s(%r%s) = %r (%s)' % (name, x, ', %r' % y if f == 'pow' else '', r, bits(r)))
    base = len(decimal_cases)
    tie_slow = 0
    for k, (x, y) in enumerate(ties):
        r, slow = results[base + k]
        tie_slow += slow
        if not pow_quarter_correct(x, y, r):
            failures.append('pow(%r, %r) = %r: not the correctly rounded exact value or tie' % (x, y, r))
    base += len(ties)
    hard_needed = 0
    for f, hard in (('exp', hard_exp), ('log', hard_log)):
        for k, (x, want, needs) in enumerate(hard):
            r, slow = results[base + k]
            if r != want:
                failures.append('%s(%r) = %r, expected %r (a hard case needing %.0f bits)' % (f, x, r, want, needs))
            if needs >= 76 and not slow:
                failures.append('%s(%r), needing %.0f bits, did not take the slow path' % (f, x, needs))
            hard_needed += needs >= 76
        base += len(hard)
    nearest = 0
    for k, x in enumerate(atan_args):
        r, _ = results[base + k]
        want = atan_expected[k]
        if math.isnan(x):
            continue
        if math.isinf(x):
            ok = r == math.copysign(1.5707963267948966, x)
            nearest += ok
        else:
            with localcontext() as c:
                c.prec = 40
                error = abs(Decimal(r) - want) / Decimal(ulp(r))
            ok = error < 1
            nearest += error <= Decimal('0.5')
        if not ok:
            failures.append('atan(%r) = %r, more than one ulp from %s' % (x, r, want))
        plain, _ = results[base + len(atan_args) + k]
        if bits(plain) != bits(r):
            failures.append('atan(%r): %r without fma, %r with it' % (x, plain, r))

    worst = {}
    with localcontext() as c:
        c.prec = PRECISION
        c.Emin, c.Emax = -999999, 999999
        k = 0
        for (f, x), v in zip(bound_args, exact):
            v = Decimal(v)
            for kind in ('first', 'quick', 'accurate'):
                for build in (0, 1):
                    h, l, scale = bound_answer[k].split()
                    k += 1
                    value = (Decimal(from_bits(int(h, 16))) + Decimal(from_bits(int(l, 16)))) * Decimal(2) ** int(scale)
                    if v == 0:
                        error = abs(value)
                        ok = error == 0
                    else:
                        error = abs(value - v) / abs(v)
                        ok = error < Decimal(BOUNDS[(f, kind)])
                    key = (f, kind)
                    worst[key] = max(worst.get(key, Decimal(0)), error)
                    if not ok:
                        failures.append('%s %s value of %r errs by %.3g, beyond its bound' % (f, kind, x, float(error)))
    for x, answer_line in zip(quarter_args, quarter_answer):
        for q, h in zip((-6, -5, -3, -2, -1, 1, 2, 3, 5, 6), answer_line.split()):
            r = from_bits(int(h, 16))
            if not pow_quarter_correct(x, q / 4, r):
                failures.append('quarter_powers: %r^(%d/4) = %r, not correctly rounded' % (x, q, r))
    hardest_exp = max((n for _, _, n in hard_exp), default=0)
    hardest_log = max((n for _, _, n in hard_log), default=0)
    print('%d random and special cases (%s), %d of the slow paths alone, %d exact ties and exact values of pow,'
          % (len(cases), ', '.join('%s %d' % (f, totals.get(f, 0)) for f in ('exp', 'log', 'log10', 'pow')),
             len(slow_cases), len(ties)))
    print('%d hard cases of exp (the hardest needs %.0f bits) and %d of log (%.0f bits), %d needing 76 bits or more;'
          % (len(hard_exp), hardest_exp, len(hard_log), hardest_log, hard_needed))
    print('slow path taken: %s; in the exact ties %d of %d'
          % (', '.join('%s %d of %d' % (f, slow_counts.get(f, 0), totals.get(f, 0)) for f in ('exp', 'log', 'log10', 'pow')),
             tie_slow, len(ties)))
    print('quarter powers of one base: %d bases, ten exponents each' % len(quarter_args))
    print('atan: %d arguments, %d correctly rounded, every one within one ulp unless listed below' % (len(atan_args), nearest))
    print('largest errors of the certified values (bounds: first 2^-59.5; quick exp 2^-67.5, log 2^-66.5; '
          'accurate exp 2^-75, log 2^-74): ' +
          ', '.join('%s %s 2^%.1f' % (f, kind, math.log2(float(worst[(f, kind)])) if worst.get((f, kind)) else -999)
                    for f in ('exp', 'log') for kind in ('first', 'quick', 'accurate')) +
          ' over %d arguments, each build' % len(bound_args))
    print('helper %.1f s, all %.1f s' % (helper_time, time.time() - started))
    if failures:
        print('%d failures:' % len(failures))
        for f in failures[:50]:
            print('  ' + f)
        sys.exit(1)


if __name__ == '__main__':
    main()
