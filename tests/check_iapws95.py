#!/usr/bin/env python3
"""IAPWS-95 against arbitrary precision (tests/iapws95_reference.py, mpmath at 50 digits): at
random (T, rho) over the range (273.16 K to 1273 K, the densities of the fluid there, both phases
and inside the dome, where the equation is still defined), every reduced derivative of phi0 and
phir and the properties p, u, h, s, cv, cp, w, each measured in ulps of the exact value. Points
within `--near` of the critical point (|T/Tc - 1| and |rho/rho_c - 1| both below it) are reported
apart; `--saturated N` adds the saturated states at N temperatures (and at the last doubles
below Tc) against the phase equilibrium; `--around-critical D` samples only the box |T/Tc - 1|, |rho/rho_c - 1| < D (with --near 0,
every point held to the bounds).

Each quantity has a bound in ulps (BOUNDS), and the largest error found is printed beside it
with the point; a larger one fails.

usage: check_iapws95.py [--count N] [--seed S] [--jobs J] [--near F] [--around-critical D] -- COMMAND...
"""
import math
import multiprocessing
import random
import subprocess
import sys

from mpmath import mp, mpf, findroot

import iapws95_reference as ref
from exact_checks import bits, from_bits, parse_options, ulp

PROPERTIES = ('p', 'u', 'h', 's', 'cv', 'cp', 'w')
DERIVATIVES = ('phi', 'd', 'dd', 't', 'tt', 'dt')
# The bounds in ulps of the exact value. The evaluation is in double-double (some 2^-100 of its
# terms' magnitudes), so that every value rounds to within an ulp of the exact one, cancellation
# and all; measured, each is correctly rounded at the default sample and within 1e-6 of the
# critical point (--around-critical 1e-6), cp alone losing digits closer in (some 150 ulps within
# 1e-9, where it exceeds 1e10 J/(kg K)).
BOUNDS = dict.fromkeys(('p', 'u', 'h', 's', 'cv', 'cp', 'w', 'ideal phi', 'ideal t', 'ideal tt', 'residual phi',
                        'residual d', 'residual dd', 'residual t', 'residual tt', 'residual dt'), 1)


def ulps(got, exact):
    exact = mpf(exact)
    if exact == 0:
        return 0.0 if got == 0 else math.inf
    return float(abs(mpf(got) - exact) / mpf(ulp(float(exact))))


def exact_point(point):
    T, rho = point
    s = ref.state(T, rho)
    # Inside the spinodal ((d p/d rho)_T < 0) w is not real, and cp not a heat capacity: left out.
    unstable = s['p'] is None or not isinstance(s['w'], type(mpf(1)))
    out = {k: (None if unstable and k in ('w', 'cp') else s[k]) for k in PROPERTIES}
    for part in ('ideal', 'residual'):
        for k in DERIVATIVES:
            out['%s %s' % (part, k)] = s[part][k]
    return out


def random_points(rng, count, around):
    points = []
    while len(points) < count:
        if around:
            # Within `around` of the critical point: T / Tc - 1 and rho / rho_c - 1 uniform in it.
            T = 647.096 * (1 + rng.uniform(-around, around))
            rho = 322 * (1 + rng.uniform(-around, around))
        else:
            T = rng.uniform(273.16, 1273)
            # Densities log-uniform from a dilute gas to the densest liquid of the range.
            rho = math.exp(rng.uniform(math.log(1e-3), math.log(1250)))
        points.append((T, rho))
    return points


def extend_parser(parser):
    parser.add_argument('--near', type=float, default=0.02)
    parser.add_argument('--around-critical', type=float, default=0,
                        help='sample only within this relative distance of the critical point')
    parser.add_argument('--saturated', type=int, default=0,
                        help='also the saturated states at this many temperatures')


SATURATED = ('p', "rho'", "rho''")
# The saturated states from T against the phase equilibrium solved at 50 digits: p within an ulp,
# the densities within 4 (measured: 0.5 and 0.8; their common shift is the least determined, near
# Tc). Closer than 1e-5 K, and on the last doubles below Tc, the equilibrium's residual reaches the
# exact evaluation's own rounding (2^-70 of the non-analytic terms, by their exp and log), which
# fixes that shift only to some 1e-7 of the densities at the last doubles: reported apart.
SATURATED_BOUNDS = {'p': 1, "rho'": 4, "rho''": 4}
SATURATED_NEAR = 1e-5  # K


def saturated_exact(args):
    T, line = args
    got = [from_bits(int(x, 16)) for x in line.split()[1:]]
    exact = ref.saturated(T, got[1], got[2])
    return T, [ulps(g, w) for g, w in zip(got, exact)]


def check_saturated(options):
    rng = random.Random(options.seed)
    temperatures = [rng.uniform(273.16, 647.096) for _ in range(options.saturated)]
    temperatures += [647.096 - 10 ** -rng.uniform(0, 4) for _ in range(options.saturated // 4)]
    # The consecutive doubles below Tc.
    T = 647.096
    for _ in range(8):
        T = math.nextafter(T, 0)
        temperatures.append(T)
    requests = ''.join('sat %016x 0\n' % bits(T) for T in temperatures)
    answer = subprocess.run(options.command, input=requests, capture_output=True, text=True, check=True).stdout.split('\n')
    with multiprocessing.Pool(options.jobs) as pool:
        errors = pool.map(saturated_exact, zip(temperatures, answer), chunksize=4)
    worst, worst_near = {}, {}
    for T, e in errors:
        table = worst_near if 647.096 - T < SATURATED_NEAR else worst
        for name, x in zip(SATURATED, e):
            if x > table.get(name, (-1, None))[0]:
                table[name] = (x, T)
    print('IAPWS-95 saturated at %d temperatures, errors in ulps of the equilibrium (bound):' % len(temperatures))
    failures = []
    for name in SATURATED:
        e, T = worst[name]
        near = worst_near.get(name)
        print('  %-6s %8.1f (%g)  at T = %.10f K%s' % (name, e, SATURATED_BOUNDS[name], T,
                                                      '; within %g K of Tc: %.3g' % (SATURATED_NEAR, near[0]) if near else ''))
        if e > SATURATED_BOUNDS[name]:
            failures.append(name)
    return failures


def main():
    options = parse_options(__doc__, 2000, 95, extend_parser)
    rng = random.Random(options.seed)
    points = random_points(rng, options.count, options.around_critical)
    requests = ''.join('state %016x %016x\n' % (bits(T), bits(rho)) for T, rho in points)
    answer = subprocess.run(options.command, input=requests, capture_output=True, text=True, check=True).stdout.split('\n')
    names = list(PROPERTIES) + ['%s %s' % (part, k) for part in ('ideal', 'residual') for k in DERIVATIVES]
    with multiprocessing.Pool(options.jobs) as pool:
        exact = pool.map(exact_point, points, chunksize=16)
    worst = {}
    worst_near = {}
    for (T, rho), line, want in zip(points, answer, exact):
        fields = line.split()
        got = dict(zip(names, (from_bits(int(x, 16)) for x in fields[1:])))
        near = abs(T / 647.096 - 1) < options.near and abs(rho / 322 - 1) < options.near
        for name in names:
            if name in ('ideal d', 'ideal dd', 'ideal dt'):
                continue  # exactly 1, -1 and 0
            if want[name] is None:
                continue
            e = ulps(got[name], want[name])
            table = worst_near if near else worst
            if e > table.get(name, (-1, None))[0]:
                table[name] = (e, (T, rho))
    failures = []
    print('IAPWS-95 at %d points (T, rho), errors in ulps of the exact value (bound):' % len(points))
    for name in names:
        if name not in worst:
            continue
        e, (T, rho) = worst[name]
        bound = BOUNDS[name]
        near = worst_near.get(name)
        print('  %-13s %10.1f (%g)  at T = %.6f K, rho = %.6g kg/m3%s' % (
            name, e, bound, T, rho, '; near Tc: %.1f' % near[0] if near else ''))
        if e > bound:
            failures.append(name)
    if options.saturated:
        failures += check_saturated(options)
    if failures:
        sys.exit('over their bounds: ' + ', '.join(failures))


if __name__ == '__main__':
    main()
