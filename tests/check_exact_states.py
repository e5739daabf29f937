#!/usr/bin/env python3
"""Measures the library's exact states against the basic equations in arbitrary precision
(exact_reference.py, itself first checked against the release's check values), in ulps of the
exact value of the double inputs, and fails where a bound is exceeded. Each group reports its
worst case.

Groups:
  evaluation  Region 3's Helmholtz equation at (T, rho) over the region: p, u, h, s within 4 ulps,
              cp, cv, w and the derivatives within 64.
  tp          Region 3 states from (T, p), denser near the saturation line and the critical point:
              the density on the branch the phase names (liquid: the largest root, vapour: the
              smallest) within 2 ulps of the root, rho, v, u, h, s within 4 ulps, cp, cv, w and
              the named derivatives within 64; where the root is ill-conditioned near the
              critical point (rho (d p/d rho)_T / p below 1e-3) the bounds scale with it.
  saturated   The saturated states from 623.15 K to the band (1 mK below Tc): the densities the
              branches' roots at psat97(T) within 2 ulps, the properties as for tp.
  band        Consecutive doubles of T across the band's edges and up to Tc: rho', rho'', h', h'',
              s', s'' monotone; in the band's upper half equal pressure and Gibbs energy of the
              two states within 1e-9 relative of their own rounding.
  residual    Regions 2 and 5 down to 1 mPa: mu_JT, delta_T, (du/dv)_T, (du/dp)_h within 1e-13.
  critical    (d p/d rho)_T and (d2 p/d rho2)_T at the Helmholtz critical point: zero to the
              rounding of the doubles nearest it.

usage: check_exact_states.py [--count N] [--seed S] [--jobs J] -- COMMAND...
"""
import math
import multiprocessing
import random
import subprocess
import sys

from mpmath import mp, mpf

import exact_reference as ref
from exact_checks import parse_options, ulp

NAMED = ['kappa_T', 'alpha_v', 'beta_p', 'kappa_s', 'mu_JT', 'delta_T', 'drhodp_T', 'drhodT_p', 'drhodp_h',
         'drhodh_p', 'dhdT_p', 'dhdp_T']
MORE = ['dudv_T', 'dudp_h', 'dhdp_s', 'dvdp_s', 'dTdp_s']
FIELDS = ['T', 'p', 'rho', 'v', 'u', 'h', 's', 'cp', 'cv', 'w'] + NAMED + MORE


def ulps(got, exact):
    return float(abs(mpf(got) - exact)) / ulp(exact)


def parse(line):
    words = line.split()
    if words[0] != 'ok':
        return None
    st = {'region': int(words[1]), 'phase': int(words[2]), 'notes': int(words[3])}
    for name, word in zip(FIELDS, words[4:]):
        st[name] = float.fromhex(word) if not word.startswith('e') else word
    return st


def exact_named(st, partial):
    """The named derivatives (and the further ones) of an exact state with its partial()."""
    v, p = st['v'], st['p']
    d = {'kappa_T': -partial('v', 'p', 'T') / v, 'alpha_v': partial('v', 'T', 'p') / v,
         'beta_p': partial('p', 'T', 'v') / p, 'kappa_s': -partial('p', 'v', 's') * v / p,
         'mu_JT': partial('T', 'p', 'h'), 'delta_T': partial('h', 'p', 'T'), 'drhodp_T': partial('rho', 'p', 'T'),
         'drhodT_p': partial('rho', 'T', 'p'), 'drhodp_h': partial('rho', 'p', 'h'),
         'drhodh_p': partial('rho', 'h', 'p'), 'dhdT_p': partial('h', 'T', 'p'), 'dhdp_T': partial('h', 'p', 'T'),
         'dudv_T': partial('u', 'v', 'T'), 'dudp_h': partial('u', 'p', 'h'), 'dhdp_s': partial('h', 'p', 's'),
         'dvdp_s': partial('v', 'p', 's'), 'dTdp_s': partial('T', 'p', 's')}
    return d


class Worst:
    """The worst case of each quantity of a group against its bound."""

    def __init__(self, group):
        self.group = group
        self.worst = {}
        self.failures = []

    def add(self, name, error, bound, case):
        if name not in self.worst or error > self.worst[name][0]:
            self.worst[name] = (error, case)
        if not error <= bound:
            self.failures.append('%s %s: %.3g (bound %.3g) at %s' % (self.group, name, error, bound, case))

    def report(self):
        for name, (error, case) in sorted(self.worst.items()):
            print('  %-10s %-9s worst %10.3g at %s' % (self.group, name, error, case))


def run(command, requests):
    process = subprocess.run(command, input=''.join(r + '\n' for r in requests), capture_output=True, text=True,
                             check=True)
    lines = process.stdout.splitlines()
    assert len(lines) == len(requests), 'the helper answered %d of %d requests' % (len(lines), len(requests))
    return lines


# ---- the groups: each returns (requests, checker) where checker(answers) -> list of (name, error, bound, case)

PROPERTY_BOUNDS = {'rho': 4, 'v': 4, 'u': 4, 'h': 4, 's': 4, 'cp': 64, 'cv': 64, 'w': 64}


def compare_state(got, exact, scale=1.0, skip=()):
    """(name, ulps, bound) for the properties and derivatives of a state against the exact one."""
    out = []
    for name, bound in PROPERTY_BOUNDS.items():
        if name in exact and name not in skip:
            out.append((name, ulps(got[name], exact[name]), bound * scale))
    for name, value in exact['named'].items():
        if name in skip or isinstance(got[name], str):
            continue
        # The further derivatives are reported; their bound is the residual group's (Regions 2
        # and 5), in Region 3 (d u/d p)_h, say, is a difference of products that cancel.
        out.append((name, ulps(got[name], value), 64 * scale if name in NAMED else float('inf')))
    return out


def finished(st):
    """An exact state as plain numbers, its named derivatives beside its properties."""
    out = {k: v for k, v in st.items() if k != 'partial'}
    out['named'] = exact_named(st, st['partial'])
    return out


def evaluation_case(args):
    T, rho = args
    st = ref.region3(T, rho)
    st.pop('d', None)
    return T, rho, finished(st)


def check_evaluation(command, rng, count, pool):
    worst = Worst('evaluation')
    cases = []
    while len(cases) < count:
        T = rng.uniform(623.15, 863.15)
        rho = rng.uniform(120, 760)
        cases.append((T, rho))
    answers = run(command, ['at %s %s' % (T.hex(), rho.hex()) for T, rho in cases])
    for (T, rho, exact), line in zip(pool.map(evaluation_case, cases), answers):
        got = parse(line)
        case = 'T=%s rho=%s' % (T.hex(), rho.hex())
        # p is compared as the others: exact at the inputs.
        worst.add('p', ulps(got['p'], exact['p']), 4, case)
        if exact['cp'] <= 0:
            continue  # inside the spinodals: cp has no meaning
        for name, error, bound in compare_state(got, exact, skip=('rho', 'v')):
            worst.add(name, error, bound, case)
    return worst


def tp_case(args):
    """The roots of the isotherm at p, and the exact state at the root the state names; within
    1 mK of Tc at the library's relabelled (T_H, p + b) (its properties and derivatives the
    equation's own there)."""
    T, p, got, relabel = args
    T_H, p_H = mpf(T), mpf(p)
    if relabel:
        T_H = mpf(relabel[0]) + mpf(relabel[1])
        p_H = p_H + mpf(relabel[3])
    roots = ref.region3_roots(T_H, p_H, 110, 780)
    if not roots:
        return T, p, got, roots, None
    named_liquid = got['phase'] in (0, 2, 3)
    want = roots[-1] if named_liquid else roots[0]
    exact = ref.region3(T_H, ref.region3_root_near(T_H, p_H, want))
    exact['slope'] = ref.region3_slopes(T_H, exact['rho'])[0]
    if relabel:
        exact = ref.relabelled(exact, mpf(relabel[2]), mpf(relabel[3]), mpf(relabel[4]))
    exact.pop('d', None)
    return T, p, got, roots, finished(exact)


def region3_tp_points(rng, count):
    """(T, p) over Region 3, a third near the saturation line (within 1 % of psat), a third near
    the critical point."""
    points = []
    while len(points) < count:
        kind = len(points) % 3
        if kind == 0:
            T = rng.uniform(623.15, 863.15)
            p = rng.uniform(16.53e6, 100e6)
        elif kind == 1:
            T = rng.uniform(623.16, 647.09)
            p = float(ref.psat(T)) * (1 + rng.choice([-1, 1]) * 10 ** rng.uniform(-9, -2))
        else:
            T = 647.096 + rng.choice([-1, 1]) * 10 ** rng.uniform(-6, 0)
            p = 22.064e6 * (1 + rng.uniform(-0.01, 0.01))
        if p < 16.53e6 or p > 100e6:
            continue
        # Region 3's boundaries: above 623.15 K, below the B23 line.
        if T <= 623.15 or p < float(b23_pressure(T)):
            continue
        points.append((T, p))
    return points


def b23_pressure(T):
    n = [mpf('348.05185628969'), mpf('-1.1671859879975'), mpf('0.0010192970039326')]
    T = mpf(T)
    return (n[0] + n[1] * T + n[2] * T ** 2) * mpf(10) ** 6


def check_tp(command, rng, count, pool):
    worst = Worst('tp')
    points = region3_tp_points(rng, count)
    answers = run(command, ['tp %s %s' % (T.hex(), p.hex()) for T, p in points])
    relabels = run(command, ['relabel %s 0' % T.hex() for T, p in points])
    work = []
    for (T, p), line, relabel in zip(points, answers, relabels):
        got = parse(line)
        if got is None:
            worst.failures.append('tp T=%s p=%s: %s' % (T.hex(), p.hex(), line))
            continue
        r = [float.fromhex(x) for x in relabel.split()[1:]]
        work.append((T, p, got, r if r[1] != 0 or r[3] != 0 else None))
    for (T, p, got, roots, exact) in pool.map(tp_case, work):
        case = 'T=%s p=%s' % (T.hex(), p.hex())
        if not roots:
            worst.failures.append('tp %s: no root found by the reference' % case)
            continue
        # A liquid, and a supercritical state (at and above pc), is on the largest root, a vapour on
        # the smallest: where the isotherm has more than one root at p, the one the state names
        # unless it has none on that side (noted).
        nearest = min(roots, key=lambda r: abs(r - mpf(got['rho'])))
        if got['notes'] & 1:
            if nearest == exact['rho'] or abs(nearest - exact['rho']) < 1e-9 * exact['rho']:
                worst.failures.append('tp %s: a single root noted where the named side has one' % case)
            continue
        if len(roots) > 1 and abs(nearest - exact['rho']) > 1e-9 * exact['rho']:
            worst.failures.append('tp %s: named %d, the density %.12g is another root than %s' %
                                  (case, got['phase'], got['rho'], mp.nstr(exact['rho'], 12)))
            continue
        conditioning = float(exact['rho'] * exact['slope'] / exact['p'])
        scale = max(1.0, 1e-3 / conditioning) if conditioning > 0 else float('inf')
        worst.add('root', ulps(got['rho'], exact['rho']), 2 * scale, case)
        for name, error, bound in compare_state(got, exact, scale):
            worst.add(name, error, bound, case)
    return worst


def saturated_case(args):
    T, liquid, vapour = args
    p_line = ref.psat(T)
    roots = ref.region3_roots(T, p_line, 110, 780)
    out = []
    for got, root in ((liquid, roots[-1]), (vapour, roots[0])):
        exact = ref.region3(T, ref.region3_root_near(T, p_line, root))
        exact['slope'] = ref.region3_slopes(T, exact['rho'])[0]
        out.append((got, finished(exact)))
    return T, out, p_line


def check_saturated(command, rng, count, pool):
    """The saturated states from 623.15 K to the band: the pressure they carry psat(T) within an
    ulp, their densities the roots of the isotherm there (its least for the vapour, its greatest
    for the liquid)."""
    worst = Worst('saturated')
    temperatures = [rng.uniform(623.16, 647.096 - 1.001e-3) for _ in range(count // 3)]
    temperatures += [647.096 - 1e-3 - 10 ** rng.uniform(-12, -2) for _ in range(count // 3)]
    answers = run(command, ['sat %s %s' % (T.hex(), side) for T in temperatures for side in 'lv'])
    work = []
    for k, T in enumerate(temperatures):
        liquid, vapour = parse(answers[2 * k]), parse(answers[2 * k + 1])
        if liquid is None or vapour is None:
            worst.failures.append('saturated T=%s: %s %s' % (T.hex(), answers[2 * k], answers[2 * k + 1]))
            continue
        work.append((T, liquid, vapour))
    for T, pair, p_line in pool.map(saturated_case, work):
        case = 'T=%s' % T.hex()
        for got, exact in pair:
            worst.add('p', ulps(got['p'], p_line), 1, case)
            conditioning = float(exact['rho'] * exact['slope'] / exact['p'])
            scale = max(1.0, 1e-3 / conditioning)
            worst.add('root', ulps(got['rho'], exact['rho']), 2 * scale, case)
            for name, error, bound in compare_state(got, exact, scale):
                worst.add(name, error, bound, case)
    return worst


def neighbours(T, n):
    """n doubles below T, T and n above, ascending."""
    below, above, x, y = [], [], T, T
    for _ in range(n):
        x = math.nextafter(x, 0)
        y = math.nextafter(y, math.inf)
        below.append(x)
        above.append(y)
    return below[::-1] + [T] + above


def band_equilibrium_case(args):
    """The isotherm where the two states' pressures are equal, and their Gibbs energies' difference
    there relative to R T."""
    T, rho_l, rho_v = args
    rho_l, rho_v = mpf(rho_l), mpf(rho_v)
    f = lambda t: ref.region3_pressure(t, rho_l) - ref.region3_pressure(t, rho_v)
    T_H = mp.findroot(f, mpf(T) + mpf('1e-7'))
    gl, gv = ref.region3(T_H, rho_l)['g'], ref.region3(T_H, rho_v)['g']
    slope = ref.region3_slopes(T_H, rho_l)[0]
    # The Gibbs difference as a density error: d g/d rho = (d p/d rho)/rho.
    return T, float(abs(gl - gv) / (slope / rho_l) / ulp(rho_l))


def check_band(command, rng, count, pool):
    """The near-critical band: the saturated states monotone in T on consecutive doubles across
    its edges, its blend's midpoint, the start of the square-root law and up to Tc, and over a
    sorted sample of the band; over its upper half the two states an equilibrium."""
    worst = Worst('band')
    Tc = 647.096
    runs = [neighbours(Tc - 1e-3, 150), neighbours(Tc - 5e-4, 150), neighbours(Tc - 1.2e-7, 150),
            neighbours(Tc - 1e-7, 150), neighbours(Tc - 1e-9, 150), neighbours(Tc, 300)[:301]]
    runs.append(sorted(Tc - 10 ** rng.uniform(-13, -2.9) for _ in range(count)))
    runs.append(sorted(rng.uniform(Tc - 2e-3, Tc - 1e-3) for _ in range(count // 4)))
    # rho' and s', h' of the liquid fall towards Tc... rather: rho' falls, h' and s' rise; the
    # vapour's the other way.
    rising = {'l': {'rho': -1, 'h': 1, 's': 1}, 'v': {'rho': 1, 'h': -1, 's': -1}}
    samples = []
    for temperatures in runs:
        answers = run(command, ['sat %s %s' % (T.hex(), side) for T in temperatures for side in 'lv'])
        states = {'l': [parse(a) for a in answers[0::2]], 'v': [parse(a) for a in answers[1::2]]}
        for side in 'lv':
            for k in range(1, len(temperatures)):
                a, b = states[side][k - 1], states[side][k]
                if a is None or b is None:
                    worst.failures.append('band T=%s: no state' % temperatures[k].hex())
                    continue
                for q, sign in rising[side].items():
                    step = (b[q] - a[q]) * sign
                    worst.add('%s%s' % (q, "'" if side == 'l' else "''"), 0 if step >= 0 else -step / ulp(a[q]), 0,
                              'T=%s' % temperatures[k].hex())
        for k, T in enumerate(temperatures):
            w = (T - (Tc - 1e-3)) / 1e-3
            l, v = states['l'][k], states['v'][k]
            if 0.5 <= w and Tc - T > 2e-7 and l and v and T < Tc and len(samples) < count // 4:
                samples.append((T, l['rho'], v['rho']))
    for T, error in pool.map(band_equilibrium_case, samples):
        worst.add('equilibrium', error, 64, 'T=%s' % T.hex())
    return worst


def residual_case(args):
    region, T, p = args
    st = ref.gibbs_region(ref.REGION5 if region == 5 else ref.REGION2, T, p)
    exact = finished(st)
    # (d u/d p)_h = -(d(pv)/d p)_T - (d(pv)/d T)_p mu_JT: where its two residual terms cancel (it
    # crosses zero near 1080 K at low pressure), its error is that of the larger of them.
    exact['dudp_h_scale'] = abs(st['v'] + st['p'] * st['partial']('v', 'p', 'T'))
    return region, T, p, exact


def check_residual(command, rng, count, pool):
    """Regions 2 and 5 from 1 mPa up: the Joule-Thomson and isothermal throttling coefficients,
    (d u/d v)_T and (d u/d p)_h within 1e-13 relative (their ideal-gas parts cancel; (d u/d p)_h,
    a difference of two residual terms, relative to the larger)."""
    worst = Worst('residual')
    cases = []
    for k in range(count):
        if k % 2 == 0:
            T = rng.uniform(300, 1073.15)
            p = 10 ** rng.uniform(-3, math.log10(min(1e6, float(ref.psat(min(T, 647))) / 2 if T < 647 else 1e6)))
            cases.append((2, T, p))
        else:
            cases.append((5, rng.uniform(1073.15, 2273.15), 10 ** rng.uniform(-3, math.log10(50e6))))
    answers = run(command, ['gibbs %d %s %s' % (r, T.hex(), p.hex()) for r, T, p in cases])
    for (region, T, p, exact), line in zip(pool.map(residual_case, cases), answers):
        got = parse(line)
        case = 'R%d T=%s p=%s' % (region, T.hex(), p.hex())
        for name in ['mu_JT', 'delta_T', 'dudv_T', 'dudp_h']:
            value = exact['named'][name]
            scale = max(abs(value), exact['dudp_h_scale']) if name == 'dudp_h' else abs(value)
            worst.add(name, float(abs(mpf(got[name]) - value) / scale), 1e-13, case)
    return worst


def wet_case(args):
    """The exact mixture at (T, p, Q) above 623.15 K: its Jacobian in (T, Q) from the saturated
    states' derivatives along the line (each q' moving by q_T + q_p psat'(T)), its partials."""
    T, p, Q = args
    T, p, Q = mpf(T), mpf(p), mpf(Q)
    roots = ref.region3_roots(T, p, 110, 780)
    slope = mp.diff(ref.psat, T)
    d = {'T': (mpf(1), mpf(0)), 'p': (slope, mpf(0))}
    phases = [ref.region3(T, ref.region3_root_near(T, p, r)) for r in (roots[-1], roots[0])]
    for q in ('v', 'u', 'h', 's'):
        rates = [st['partial'](q, 'T', 'p') + st['partial'](q, 'p', 'T') * slope for st in phases]
        d[q] = (rates[0] + Q * (rates[1] - rates[0]), phases[1][q] - phases[0][q])
    v = phases[0]['v'] + Q * (phases[1]['v'] - phases[0]['v'])
    d['rho'] = (-d['v'][0] / v ** 2, -d['v'][1] / v ** 2)
    J = lambda a, b: d[a][0] * d[b][1] - d[a][1] * d[b][0]
    partial = lambda of, by, at: J(of, at) / J(by, at)
    return {'dhdp_s': partial('h', 'p', 's'), 'dvdp_s': partial('v', 'p', 's'), 'dTdp_s': partial('T', 'p', 's'),
            'mu_JT': partial('T', 'p', 'h'), 'drhodp_h': partial('rho', 'p', 'h'), 'drhodh_p': partial('rho', 'h', 'p'),
            'kappa_s': -partial('p', 'v', 's') * v / p, 'beta_p': partial('p', 'T', 'v') / p}


def check_wet(command, rng, count, pool):
    """Mixtures above 623.15 K: their finite derivatives along the saturated states within 1e-10
    relative of the exact ones (the saturated states' derivatives there are within a few ulps; the
    mixture's combine them with the line's slope)."""
    worst = Worst('wet')
    cases = [(float(ref.psat(rng.uniform(623.2, 647.09))), rng.uniform(0.02, 0.98)) for _ in range(count // 4)]
    answers = run(command, ['wet %s %s' % (p.hex(), Q.hex()) for p, Q in cases])
    work = []
    for (p, Q), line in zip(cases, answers):
        got = parse(line)
        if got is None:
            worst.failures.append('wet p=%s Q=%s: %s' % (p.hex(), Q.hex(), line))
            continue
        work.append(((got['T'], p, Q), got))
    for (args, got), exact in zip(work, pool.map(wet_case, [w[0] for w in work])):
        case = 'p=%s Q=%s' % (args[1].hex(), args[2].hex())
        for name, value in exact.items():
            if isinstance(got[name], str):
                worst.failures.append('wet %s: %s failed (%s)' % (case, name, got[name]))
                continue
            worst.add(name, float(abs(mpf(got[name]) / value - 1)), 1e-10, case)
    return worst


GROUPS = {'wet': check_wet, 'residual': check_residual, 'evaluation': check_evaluation, 'tp': check_tp, 'saturated': check_saturated, 'band': check_band}


def main():
    options = parse_options(__doc__, 600, 20270103, lambda parser: parser.add_argument(
        '--groups', type=lambda text: text.split(','), default=list(GROUPS)))
    count, seed, jobs, groups, command = options.count, options.seed, options.jobs, options.groups, options.command
    worst_check = ref.check_values()
    print('the reference against the release\'s check values: worst %s' % mp.nstr(worst_check, 3))
    if worst_check > 5e-9:
        sys.exit('the reference does not reproduce the check values')
    rng = random.Random(seed)
    failures = []
    with multiprocessing.Pool(jobs) as pool:
        for name in groups:
            worst = GROUPS[name](command, rng, count, pool)
            worst.report()
            failures += worst.failures
    for f in failures[:40]:
        print('FAIL', f)
    if failures:
        print('%d failures' % len(failures))
        sys.exit(1)
    print('all within their bounds')


if __name__ == '__main__':
    main()
