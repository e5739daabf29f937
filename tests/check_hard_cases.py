#!/usr/bin/env python3
"""The worst-case files of the elementary functions (tests/hard_cases/FUNCTION.txt): every argument
listed there, the hardest to round over the function's whole range that the search of
tools/search_hard_cases.cpp found, must be rounded correctly by the library's exp, log, log10 and
pow (to the nearest double, ties to even, against decimal arithmetic at 60 digits), and atan must
lie within one ulp of its exact value. The distance each file gives is checked too: the value
computed in decimal lies that close to a midpoint (to 2^-50 ulp), so that a file cannot hold
easy cases under a hard name. Prints, per function, the hardest distance and how many cases took
the slow path.

usage: check_hard_cases.py [--folder DIR] -- COMMAND...
"""
import math
import os
import subprocess
import sys
from decimal import Decimal, localcontext

from check_elementary import atan_decimal, reference
from exact_checks import bits, from_bits, parse_options, ulp

FUNCTIONS = ('exp', 'log', 'log10', 'pow', 'atan')


def read_cases(path, function):
    cases = []
    for line in open(path):
        if line.startswith('#') or not line.strip():
            continue
        fields = line.split()
        x = float.fromhex(fields[0])
        y = float.fromhex(fields[1]) if function == 'pow' else 0.0
        cases.append((x, y, float(fields[-1])))
    return cases


def exact_value(function, x, y):
    """The value at 60 digits as a Decimal."""
    with localcontext() as c:
        c.prec = 60
        c.Emin, c.Emax = -999999, 999999
        if function == 'exp':
            return Decimal(x).exp()
        if function == 'log':
            return Decimal(x).ln()
        if function == 'log10':
            return Decimal(x).log10()
        if function == 'pow':
            return (Decimal(y) * Decimal(x).ln()).exp()
        return atan_decimal(x)


def midpoint_distance(v):
    """The distance of the Decimal v to the nearest midpoint between doubles, in ulps."""
    with localcontext() as c:
        c.prec = 60
        d = float(v)
        n = math.nextafter(d, math.inf) if Decimal(d) < v else math.nextafter(d, -math.inf)
        mid = (Decimal(d) + Decimal(n)) / 2
        return float(abs(v - mid) / abs(Decimal(n) - Decimal(d)))


def main():
    options = parse_options(__doc__, 0, 0, lambda p: p.add_argument(
        '--folder', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), 'hard_cases')))
    failures = []
    for function in FUNCTIONS:
        cases = read_cases(os.path.join(options.folder, function + '.txt'), function)
        if not cases:
            failures.append('%s: the worst-case file lists no case' % function)
            continue
        lines = ''.join('%s %016x %016x\n' % (function, bits(x), bits(y)) for x, y, _ in cases)
        answer = subprocess.run(options.command, input=lines, capture_output=True, text=True,
                                check=True).stdout.split()
        results = [(from_bits(int(answer[2 * k], 16)), answer[2 * k + 1] == '1') for k in range(len(cases))]
        slow = 0
        for (x, y, distance), (r, took_slow) in zip(cases, results):
            slow += took_slow
            name = '%s(%s%s)' % (function, x.hex(), ', ' + y.hex() if function == 'pow' else '')
            exact = exact_value(function, x, y)
            measured = midpoint_distance(exact)
            if abs(measured - distance) > max(2.0 ** -50, 1e-3 * distance):
                failures.append('%s: the file says %.3e ulp from a midpoint, decimal says %.3e' % (name, distance, measured))
            if function == 'atan':
                with localcontext() as c:
                    c.prec = 40
                    if not abs(Decimal(r) - exact) / Decimal(ulp(r)) < 1:
                        failures.append('%s = %s: not within one ulp' % (name, r.hex()))
                continue
            want = reference((function, x, y))
            if r != want:
                failures.append('%s = %s, the correctly rounded value is %s' % (name, r.hex(), want.hex()))
        print('%-6s %3d cases, the hardest %.2e ulp from a midpoint (2^%.1f); %d took the slow path'
              % (function, len(cases), min(c[2] for c in cases), math.log2(min(c[2] for c in cases)), slow))
    for f in failures[:20]:
        print('FAIL', f)
    if failures:
        sys.exit('%d failures' % len(failures))


if __name__ == '__main__':
    main()
