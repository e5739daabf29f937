"""The basic equations of IAPWS-IF97 in arbitrary precision (mpmath, 50 digits): Regions 2 and 5
by their Gibbs equations, Region 3 by its Helmholtz equation, the saturation-pressure equation;
the constants and coefficients as the release prints them (decimal, exact), the inputs the doubles
the library was given. An independent transcription of [R7-97] Tables 10, 11, 30, 34, 37 and 38,
checked against the release's own check values by check_values() before it measures anything.

Each evaluation returns a dictionary of properties and derivatives; the ideal-gas parts are kept
apart from the residual ones only in the sums, the derivatives are the textbook identities in
exact arithmetic (at 50 digits a cancellation of 30 digits still leaves 20).
"""
from mpmath import mp, mpf, log, sqrt, findroot

mp.dps = 50

R = mpf('461.526')
T_c = mpf('647.096')
rho_c = mpf(322)
p_c = mpf('22.064e6')

# [R7-97] Table 30: (I, J, n); the first row is n1, the coefficient of ln(delta).
REGION3 = [(0, 0, '1.0658070028513'), (0, 0, '-15.732845290239'), (0, 1, '20.944396974307'),
           (0, 2, '-7.6867707878716'), (0, 7, '2.6185947787954'), (0, 10, '-2.808078114862'),
           (0, 12, '1.2053369696517'), (0, 23, '-0.0084566812812502'), (1, 2, '-1.2654315477714'),
           (1, 6, '-1.1524407806681'), (1, 15, '0.88521043984318'), (1, 17, '-0.64207765181607'),
           (2, 0, '0.38493460186671'), (2, 2, '-0.85214708824206'), (2, 6, '4.8972281541877'),
           (2, 7, '-3.0502617256965'), (2, 22, '0.039420536879154'), (2, 26, '0.12558408424308'),
           (3, 0, '-0.2799932969871'), (3, 2, '1.389979956946'), (3, 4, '-2.018991502357'),
           (3, 16, '-0.0082147637173963'), (3, 26, '-0.47596035734923'), (4, 0, '0.0439840744735'),
           (4, 2, '-0.44476435428739'), (4, 4, '0.90572070719733'), (4, 26, '0.70522450087967'),
           (5, 1, '0.10770512626332'), (5, 3, '-0.32913623258954'), (5, 26, '-0.50871062041158'),
           (6, 0, '-0.022175400873096'), (6, 2, '0.094260751665092'), (6, 26, '0.16436278447961'),
           (7, 2, '-0.013503372241348'), (8, 26, '-0.014834345352472'), (9, 2, '0.00057922953628084'),
           (9, 26, '0.0032308904703711'), (10, 0, '8.0964802996215e-05'), (10, 1, '-0.00016557679795037'),
           (11, 26, '-4.4923899061815e-05')]

# [R7-97] Tables 10 and 11 (Region 2), 37 and 38 (Region 5): ideal (J, n), residual (I, J, n).
REGION2_IDEAL = [(0, '-9.6927686500217'), (1, '10.086655968018'), (-5, '-0.005608791128302'),
                 (-4, '0.071452738081455'), (-3, '-0.40710498223928'), (-2, '1.4240819171444'),
                 (-1, '-4.383951131945'), (2, '-0.28408632460772'), (3, '0.021268463753307')]
REGION2_RESIDUAL = [
    (1, 0, '-0.0017731742473213'), (1, 1, '-0.017834862292358'), (1, 2, '-0.045996013696365'),
    (1, 3, '-0.057581259083432'), (1, 6, '-0.05032527872793'), (2, 1, '-3.3032641670203e-05'),
    (2, 2, '-0.00018948987516315'), (2, 4, '-0.0039392777243355'), (2, 7, '-0.043797295650573'),
    (2, 36, '-2.6674547914087e-05'), (3, 0, '2.0481737692309e-08'), (3, 1, '4.3870667284435e-07'),
    (3, 3, '-3.227767723857e-05'), (3, 6, '-0.0015033924542148'), (3, 35, '-0.040668253562649'),
    (4, 1, '-7.8847309559367e-10'), (4, 2, '1.2790717852285e-08'), (4, 3, '4.8225372718507e-07'),
    (5, 7, '2.2922076337661e-06'), (6, 3, '-1.6714766451061e-11'), (6, 16, '-0.0021171472321355'),
    (6, 35, '-23.895741934104'), (7, 0, '-5.905956432427e-18'), (7, 11, '-1.2621808899101e-06'),
    (7, 25, '-0.038946842435739'), (8, 8, '1.1256211360459e-11'), (8, 36, '-8.2311340897998'),
    (9, 13, '1.9809712802088e-08'), (10, 4, '1.0406965210174e-19'), (10, 10, '-1.0234747095929e-13'),
    (10, 14, '-1.0018179379511e-09'), (16, 29, '-8.0882908646985e-11'), (16, 50, '0.10693031879409'),
    (18, 57, '-0.33662250574171'), (20, 20, '8.9185845355421e-25'), (20, 35, '3.0629316876232e-13'),
    (20, 48, '-4.2002467698208e-06'), (21, 21, '-5.9056029685639e-26'), (22, 53, '3.7826947613457e-06'),
    (23, 39, '-1.2768608934681e-15'), (24, 26, '7.3087610595061e-29'), (24, 40, '5.5414715350778e-17'),
    (24, 58, '-9.436970724121e-07')]
REGION5_IDEAL = [(0, '-13.179983674201'), (1, '6.8540841634434'), (-3, '-0.024805148933466'),
                 (-2, '0.36901534980333'), (-1, '-3.1161318213925'), (2, '-0.32961626538917')]
REGION5_RESIDUAL = [(1, 1, '0.0015736404855259'), (1, 2, '0.00090153761673944'), (1, 3, '-0.0050270077677648'),
                    (2, 3, '2.2440037409485e-06'), (2, 9, '-4.1163275453471e-06'), (3, 7, '3.7919454822955e-08')]
# [R7-97] Table 34: n1 to n10.
SATURATION = ['1167.0521452767', '-724213.16703206', '-17.073846940092', '12020.82470247', '-3232555.0322333',
              '14.91510861353', '-4823.2657361591', '405113.40542057', '-0.23855557567849', '650.17534844798']

_R3 = [(i, j, mpf(n)) for i, j, n in REGION3]
_N = [mpf(n) for n in SATURATION]


def _gibbs_table(ideal, residual, T_star, tau_offset):
    return ([(j, mpf(n)) for j, n in ideal], [(i, j, mpf(n)) for i, j, n in residual], mpf(T_star), mpf(tau_offset))


REGION2 = _gibbs_table(REGION2_IDEAL, REGION2_RESIDUAL, 540, '0.5')
REGION5 = _gibbs_table(REGION5_IDEAL, REGION5_RESIDUAL, 1000, 0)


def psat(T):
    """[R7-97] Eq. 30: the saturation pressure (Pa) at T (K)."""
    T = mpf(T)
    n = _N
    theta = T + n[8] / (T - n[9])
    A = theta ** 2 + n[0] * theta + n[1]
    B = n[2] * theta ** 2 + n[3] * theta + n[4]
    C = n[5] * theta ** 2 + n[6] * theta + n[7]
    return (2 * C / (-B + sqrt(B * B - 4 * A * C))) ** 4 * mpf(10) ** 6


def phi_sums(T, rho):
    """The reduced Helmholtz sums of Region 3 at (T, rho): phi, delta phi_d, delta^2 phi_dd,
    delta^3 phi_ddd, tau phi_t, tau^2 phi_tt, delta tau phi_dt."""
    delta = mpf(rho) / rho_c
    tau = T_c / mpf(T)
    n1 = _R3[0][2]
    s = {'phi': n1 * log(delta), 'd': n1, 'dd': -n1, 'ddd': 2 * n1, 't': mpf(0), 'tt': mpf(0), 'dt': mpf(0)}
    for I, J, n in _R3[1:]:
        x = n * delta ** I * tau ** J
        s['phi'] += x
        s['d'] += I * x
        s['dd'] += I * (I - 1) * x
        s['ddd'] += I * (I - 1) * (I - 2) * x
        s['t'] += J * x
        s['tt'] += J * (J - 1) * x
        s['dt'] += I * J * x
    return s


_R3_FLOAT = [(i, j, float(n)) for i, j, n in REGION3]


def _pressure_float(T, rho):
    """Region 3's pressure in doubles (for scanning an isotherm only)."""
    delta, tau = rho / 322.0, 647.096 / T
    d = _R3_FLOAT[0][2]
    for I, J, n in _R3_FLOAT[1:]:
        d += I * n * delta ** I * tau ** J
    return rho * 461.526 * T * d


def region3_pressure(T, rho):
    T, rho = mpf(T), mpf(rho)
    return rho * R * T * phi_sums(T, rho)['d']


def region3_slopes(T, rho):
    """(d p/d rho)_T and (d2 p/d rho2)_T."""
    T, rho = mpf(T), mpf(rho)
    s = phi_sums(T, rho)
    return R * T * (2 * s['d'] + s['dd']), R * T / rho * (2 * s['d'] + 4 * s['dd'] + s['ddd'])


def _from_jacobian(T, rho_or_p, d):
    """Every partial derivative among p, T, v, u, h, s, rho by the Jacobians in the variables
    (T, y): d[q] = (dq/dT, dq/dy)."""
    def partial(of, by, at):
        a, b, c = d[of], d[by], d[at]
        return (a[0] * c[1] - a[1] * c[0]) / (b[0] * c[1] - b[1] * c[0])
    return partial


def region3(T, rho):
    """The state of Region 3 at (T, rho)."""
    T, rho = mpf(T), mpf(rho)
    s = phi_sums(T, rho)
    p = rho * R * T * s['d']
    st = {'T': T, 'rho': rho, 'p': p, 'v': 1 / rho, 'u': R * T * s['t'], 'h': R * T * (s['t'] + s['d']),
          's': R * (s['t'] - s['phi']), 'cv': -R * s['tt'], 'g': R * T * (s['phi'] + s['d'])}
    x = s['d'] - s['dt']
    st['cp'] = R * (x * x / (2 * s['d'] + s['dd']) - s['tt'])
    w2 = R * T * (2 * s['d'] + s['dd'] - x * x / s['tt'])
    st['w'] = sqrt(w2) if w2 >= 0 else mpf('nan')
    # Derivatives in (T, rho).
    d = {'T': (mpf(1), mpf(0)), 'rho': (mpf(0), mpf(1)), 'v': (mpf(0), -1 / rho ** 2),
         'p': (rho * R * x, R * T * (2 * s['d'] + s['dd'])),
         's': (-R * s['tt'] / T, -R * x / rho),
         'u': (-R * s['tt'], R * T * s['dt'] / rho),
         'h': (R * (x - s['tt']), R * T * (s['d'] + s['dd'] + s['dt']) / rho)}
    st['d'] = d
    st['partial'] = _from_jacobian(T, rho, d)
    return st


def relabelled(st, T_rate, b, b_rate):
    """A Region 3 state of the equation at (T_H, rho) as the library reports it near the critical
    point: at T, its pressure less b, its derivatives by T times dT_H/dT (and p's less db/dT), cp,
    cv and w the relabelled derivatives'."""
    out = dict(st)
    d = {q: (v[0] * T_rate, v[1]) for q, v in st['d'].items()}
    d['T'] = (mpf(1), mpf(0))
    d['p'] = (d['p'][0] - b_rate, d['p'][1])
    out['p'] = st['p'] - b
    out['d'] = d
    partial = _from_jacobian(st['T'], st['rho'], d)
    out['partial'] = partial
    out['cp'] = partial('h', 'T', 'p')
    out['cv'] = partial('u', 'T', 'v')
    w2 = partial('p', 'rho', 's')
    out['w'] = sqrt(w2) if w2 >= 0 else mpf('nan')
    return out


def _gibbs_sums(region, T, p):
    ideal, residual, T_star, tau_offset = region
    pi = mpf(p) / mpf(10) ** 6
    tau = T_star / mpf(T)
    g = {'0': log(pi), '0t': mpf(0), '0tt': mpf(0), 'r': mpf(0), 'rp': mpf(0), 'rpp': mpf(0), 'rt': mpf(0),
         'rtt': mpf(0), 'rpt': mpf(0)}
    for J, n in ideal:
        g['0'] += n * tau ** J
        g['0t'] += n * J * tau ** (J - 1)
        g['0tt'] += n * J * (J - 1) * tau ** (J - 2)
    t = tau - tau_offset
    for I, J, n in residual:
        g['r'] += n * pi ** I * t ** J
        g['rp'] += n * I * pi ** (I - 1) * t ** J
        g['rpp'] += n * I * (I - 1) * pi ** (I - 2) * t ** J
        g['rt'] += n * J * pi ** I * t ** (J - 1)
        g['rtt'] += n * J * (J - 1) * pi ** I * t ** (J - 2)
        g['rpt'] += n * I * J * pi ** (I - 1) * t ** (J - 1)
    return pi, tau, T_star, g


def gibbs_region(region, T, p):
    """The state of Region 2 or 5 at (T, p)."""
    T, p = mpf(T), mpf(p)
    pi, tau, T_star, g = _gibbs_sums(region, T, p)
    p_star = mpf(10) ** 6
    gp = 1 / pi + g['rp']
    gpp = -1 / pi ** 2 + g['rpp']
    gt = g['0t'] + g['rt']
    gtt = g['0tt'] + g['rtt']
    gpt = g['rpt']
    gam = g['0'] + g['r']
    v = R * T * gp / p_star
    st = {'T': T, 'p': p, 'v': v, 'rho': 1 / v, 'h': R * T * tau * gt, 's': R * (tau * gt - gam),
          'u': R * T * (tau * gt - pi * gp), 'cp': -R * tau ** 2 * gtt, 'g': R * T * gam}
    st['cv'] = R * (-tau ** 2 * gtt + (gp - tau * gpt) ** 2 / gpp)
    st['w'] = sqrt(R * T * gp ** 2 / ((gp - tau * gpt) ** 2 / (tau ** 2 * gtt) - gpp))
    # Derivatives of the specific Gibbs energy in (T, p).
    g_p = v
    g_pp = R * T * gpp / p_star ** 2
    g_T = R * (gam - tau * gt)
    g_TT = R * tau ** 2 * gtt / T
    g_Tp = R * (gp - tau * gpt) / p_star
    d = {'T': (mpf(1), mpf(0)), 'p': (mpf(0), mpf(1)), 'v': (g_Tp, g_pp), 'rho': (-g_Tp / v ** 2, -g_pp / v ** 2),
         's': (-g_TT, -g_Tp), 'h': (-T * g_TT, g_p - T * g_Tp), 'u': (-T * g_TT - p * g_Tp, -T * g_Tp - p * g_pp)}
    st['partial'] = _from_jacobian(T, p, d)
    return st


def region3_roots(T, p, low=100, high=800, steps=300):
    """Every density of Region 3's isotherm T where the pressure is p, ascending: sign changes of
    p(rho) - p on a grid (finer within 5 kg/m3 of the critical density near Tc, where the roots
    of a three-root isotherm close up), each refined in full precision."""
    T, p = mpf(T), mpf(p)
    f = lambda r: region3_pressure(T, r) - p
    # The coarse grid in doubles (its rounding is far below the pressure's rise between its
    # points away from the critical point), the fine one in full precision.
    Tf, pf = float(T), float(p)
    grid = [low + (high - low) * k / steps for k in range(steps + 1)]
    values = [_pressure_float(Tf, r) - pf for r in grid]
    if abs(T - T_c) < mpf('0.01'):
        fine = [rho_c - 5 + mpf(10) * k / 1000 for k in range(1001)]
        with mp.workdps(25):
            fine_values = [f(r) for r in fine]
        merged = sorted(list(zip(grid, values)) + list(zip(fine, fine_values)))
        merged = [(a, fa) for a, fa in merged if not (abs(a - rho_c) <= 5 and not isinstance(a, type(rho_c)))]
        grid, values = [a for a, _ in merged], [fa for _, fa in merged]
    roots = []
    for a, b, fa, fb in zip(grid, grid[1:], values, values[1:]):
        if fa == 0:
            roots.append(a)
        elif (fa < 0) != (fb < 0):
            roots.append(findroot(f, (mpf(a), mpf(b)), solver='anderson'))
    return roots


def region3_root_near(T, p, rho):
    """The density of Region 3's isotherm T where the pressure is p, by Newton's method from rho."""
    T, p = mpf(T), mpf(p)
    r = mpf(rho)
    for _ in range(100):
        s = phi_sums(T, r)
        f = r * R * T * s['d'] - p
        slope = R * T * (2 * s['d'] + s['dd'])
        step = f / slope
        r -= step
        if abs(step) < abs(r) * mpf(10) ** (-mp.dps + 5):
            break
    return r


def saturated_region3(T):
    """The saturated liquid and vapour densities of Region 3's isotherm T at psat(T): its largest
    and smallest roots there."""
    roots = region3_roots(T, psat(T), 200, 600, 800)
    return roots[-1], roots[0]


def equilibrium(T, liquid, vapour):
    """The Helmholtz equation's own phase equilibrium at T (equal pressure and Gibbs energy),
    from the densities given, by Newton's method in both; (rho', rho'', p)."""
    T = mpf(T)

    def residuals(a, b):
        sa, sb = phi_sums(T, a), phi_sums(T, b)
        return [a * sa['d'] - b * sb['d'], (sa['phi'] + sa['d']) - (sb['phi'] + sb['d'])]

    a, b = findroot(residuals, (mpf(liquid), mpf(vapour)))
    return a, b, region3_pressure(T, a)


def critical_point():
    """(T, rho) where (d p/d rho)_T and (d2 p/d rho2)_T vanish, from IF97's own critical point."""
    def both(T, rho):
        a, b = region3_slopes(T, rho)
        return [a / 1e5, b / 1e3]

    return findroot(both, (mpf('647.096000001'), mpf(322)))


def check_values():
    """[R7-97] Tables 33, 15, 42 and 35: the release's check values, 9 digits; returns the worst
    relative difference."""
    worst = mpf(0)

    def check(got, quoted):
        nonlocal worst
        worst = max(worst, abs(got / mpf(quoted) - 1))

    for T, rho, p, h, u, s, cp, w in [
            (650, 500, '25.5837018', '1863.43019', '1812.26279', '4.05427273', '13.8935717', '502.005554'),
            (650, 200, '22.2930643', '2375.12401', '2263.65868', '4.85438792', '44.6579342', '383.444594'),
            (750, 500, '78.3095639', '2258.68845', '2102.06932', '4.46971906', '6.34165359', '760.696041')]:
        st = region3(T, rho)
        for key, value, scale in [('p', p, 1e6), ('h', h, 1e3), ('u', u, 1e3), ('s', s, 1e3), ('cp', cp, 1e3),
                                  ('w', w, 1)]:
            check(st[key], mpf(value) * scale)
    for region, T, p, v, h, u, s, cp, w in [
            (REGION2, 300, '0.0035e6', '39.4913866', '2549.91145', '2411.6916', '8.52238967', '1.91300162', '427.920172'),
            (REGION2, 700, '0.0035e6', '92.3015898', '3335.68375', '3012.62819', '10.1749996', '2.08141274', '644.289068'),
            (REGION2, 700, '30e6', '0.00542946619', '2631.49474', '2468.61076', '5.17540298', '10.3505092', '480.386523'),
            (REGION5, 1500, '0.5e6', '1.3845509', '5219.76855', '4527.4931', '9.65408875', '2.61609445', '917.06869'),
            (REGION5, 1500, '30e6', '0.0230761299', '5167.23514', '4474.95124', '7.72970133', '2.72724317', '928.548002'),
            (REGION5, 2000, '30e6', '0.0311385219', '6571.22604', '5637.07038', '8.53640523', '2.88569882', '1067.36948')]:
        st = gibbs_region(region, T, mpf(p))
        for key, value, scale in [('v', v, 1), ('h', h, 1e3), ('u', u, 1e3), ('s', s, 1e3), ('cp', cp, 1e3),
                                  ('w', w, 1)]:
            check(st[key], mpf(value) * scale)
    for T, p in [(300, '3536.58941'), (500, '2638897.76'), (600, '12344314.6')]:
        check(psat(T), p)
    return worst


if __name__ == '__main__':
    print('worst relative difference from the check values:', mp.nstr(check_values(), 3))
    T, rho = critical_point()
    print('critical point of the Helmholtz equation:', mp.nstr(T, 25), mp.nstr(rho, 25))
