"""IAPWS-95 ([R6-95]) in arbitrary precision (mpmath, 50 digits): the Helmholtz energy
phi0 + phir as the release writes it, its derivatives by mpmath's numerical differentiation at
that precision (so that no derivative formula of the library is taken over), and the properties
of Table 3. The coefficients as the release prints them (decimal, exact), the inputs the doubles
the library was given. check_values() holds it against Table 6 before it measures anything.
"""
from mpmath import mp, mpf, exp, log, diff, findroot

mp.dps = 50

T_C = mpf('647.096')
RHO_C = mpf(322)
R = mpf('461.51805')

# [R6-95] Table 1: n0_1 .. n0_8 and gamma0_4 .. gamma0_8.
IDEAL_N = [mpf(x) for x in ('-8.3204464837497', '6.6832105275932', '3.00632', '0.012436', '0.97315', '1.2795',
                            '0.96956', '0.24873')]
IDEAL_GAMMA = [mpf(x) for x in ('1.28728967', '3.53734222', '7.74073708', '9.24437796', '27.5075105')]

# [R6-95] Table 2: polynomial (d, t, n), exponential (c, d, t, n), Gaussian (d, t, n, alpha,
# beta, gamma, epsilon), non-analytic (n, a, b, B, C, D, A, beta).
POLYNOMIAL = [
    (1, '-0.5', '0.12533547935523e-1'),
    (1, '0.875', '0.78957634722828e1'),
    (1, '1', '-0.87803203303561e1'),
    (2, '0.5', '0.31802509345418'),
    (2, '0.75', '-0.26145533859358'),
    (3, '0.375', '-0.78199751687981e-2'),
    (4, '1', '0.88089493102134e-2'),
]
EXPONENTIAL = [
    (1, 1, '4', '-0.66856572307965'),
    (1, 1, '6', '0.20433810950965'),
    (1, 1, '12', '-0.66212605039687e-4'),
    (1, 2, '1', '-0.19232721156002'),
    (1, 2, '5', '-0.25709043003438'),
    (1, 3, '4', '0.16074868486251'),
    (1, 4, '2', '-0.4009282892587e-1'),
    (1, 4, '13', '0.39343422603254e-6'),
    (1, 5, '9', '-0.75941377088144e-5'),
    (1, 7, '3', '0.56250979351888e-3'),
    (1, 9, '4', '-0.15608652257135e-4'),
    (1, 10, '11', '0.11537996422951e-8'),
    (1, 11, '4', '0.36582165144204e-6'),
    (1, 13, '13', '-0.13251180074668e-11'),
    (1, 15, '1', '-0.62639586912454e-9'),
    (2, 1, '7', '-0.10793600908932'),
    (2, 2, '1', '0.17611491008752e-1'),
    (2, 2, '9', '0.22132295167546'),
    (2, 2, '10', '-0.40247669763528'),
    (2, 3, '10', '0.58083399985759'),
    (2, 4, '3', '0.49969146990806e-2'),
    (2, 4, '7', '-0.31358700712549e-1'),
    (2, 4, '10', '-0.74315929710341'),
    (2, 5, '10', '0.47807329915480'),
    (2, 6, '6', '0.20527940895948e-1'),
    (2, 6, '10', '-0.13636435110343'),
    (2, 7, '10', '0.14180634400617e-1'),
    (2, 9, '1', '0.83326504880713e-2'),
    (2, 9, '2', '-0.29052336009585e-1'),
    (2, 9, '3', '0.38615085574206e-1'),
    (2, 9, '4', '-0.20393486513704e-1'),
    (2, 9, '8', '-0.16554050063734e-2'),
    (2, 10, '6', '0.19955571979541e-2'),
    (2, 10, '9', '0.15870308324157e-3'),
    (2, 12, '8', '-0.16388568342530e-4'),
    (3, 3, '16', '0.43613615723811e-1'),
    (3, 4, '22', '0.34994005463765e-1'),
    (3, 4, '23', '-0.76788197844621e-1'),
    (3, 5, '23', '0.22446277332006e-1'),
    (4, 14, '10', '-0.62689710414685e-4'),
    (6, 3, '50', '-0.55711118565645e-9'),
    (6, 6, '44', '-0.19905718354408'),
    (6, 6, '46', '0.31777497330738'),
    (6, 6, '50', '-0.11841182425981'),
]
GAUSSIAN = [
    (3, '0', '-0.31306260323435e2', '20', '150', '1.21', '1'),
    (3, '1', '0.31546140237781e2', '20', '150', '1.21', '1'),
    (3, '4', '-0.25213154341695e4', '20', '250', '1.25', '1'),
]
NONANALYTIC = [
    ('-0.14874640856724', '3.5', '0.85', '0.2', '28', '700', '0.32', '0.3'),
    ('0.31806110878444', '3.5', '0.95', '0.2', '32', '800', '0.32', '0.3'),
]


def phi0(delta, tau):
    s = log(delta) + IDEAL_N[0] + IDEAL_N[1] * tau + IDEAL_N[2] * log(tau)
    for n, g in zip(IDEAL_N[3:], IDEAL_GAMMA):
        s += n * log(1 - exp(-g * tau))
    return s


def phir(delta, tau):
    s = mpf(0)
    for d, t, n in POLYNOMIAL:
        s += mpf(n) * delta ** d * tau ** mpf(t)
    for c, d, t, n in EXPONENTIAL:
        s += mpf(n) * delta ** d * tau ** mpf(t) * exp(-delta ** c)
    for d, t, n, alpha, beta, gamma, epsilon in GAUSSIAN:
        s += mpf(n) * delta ** d * tau ** mpf(t) * exp(-mpf(alpha) * (delta - mpf(epsilon)) ** 2 -
                                                         mpf(beta) * (tau - mpf(gamma)) ** 2)
    for n, a, b, B, C, D, A, beta in NONANALYTIC:
        n, a, b, B, C, D, A, beta = (mpf(x) for x in (n, a, b, B, C, D, A, beta))
        X = (delta - 1) ** 2
        theta = (1 - tau) + A * X ** (1 / (2 * beta))
        Delta = theta ** 2 + B * X ** a
        s += n * Delta ** b * delta * exp(-C * X - D * (tau - 1) ** 2)
    return s


def reduced(f, delta, tau):
    """phi, delta phi_d, delta^2 phi_dd, tau phi_t, tau^2 phi_tt, delta tau phi_dt of f."""
    return {
        'phi': f(delta, tau),
        'd': delta * diff(f, (delta, tau), (1, 0)),
        'dd': delta ** 2 * diff(f, (delta, tau), (2, 0)),
        't': tau * diff(f, (delta, tau), (0, 1)),
        'tt': tau ** 2 * diff(f, (delta, tau), (0, 2)),
        'dt': delta * tau * diff(f, (delta, tau), (1, 1)),
    }


def state(T, rho):
    """p, u, h, s, cv, cp, w at (T, rho) (SI units), with the reduced derivatives."""
    # At the double 647.096 (4.2e-14 K below the decimal Tc) the library takes tau = 1: its
    # critical point, where its saturated states meet.
    tau = mpf(1) if T == 647.096 else T_C / mpf(T)
    T, rho = mpf(T), mpf(rho)
    delta = rho / RHO_C
    o, r = reduced(phi0, delta, tau), reduced(phir, delta, tau)
    RT = R * T
    across = 1 + r['d'] - r['dt']
    along = 1 + 2 * r['d'] + r['dd']
    tt = o['tt'] + r['tt']
    return {
        'ideal': o, 'residual': r,
        'p': rho * RT * (1 + r['d']),
        'u': RT * (o['t'] + r['t']),
        'h': RT * (1 + o['t'] + r['t'] + r['d']),
        's': R * (o['t'] + r['t'] - o['phi'] - r['phi']),
        'cv': -R * tt,
        'cp': -R * tt + R * across ** 2 / along,
        'w': (RT * (along - across ** 2 / tt)) ** mpf('0.5'),
    }


def saturated(T, rho_l, rho_v):
    """p, rho', rho'' of the phase equilibrium at T (equal p and g on both branches), solved at
    50 digits from the densities given."""
    tau = mpf(1) if T == 647.096 else T_C / mpf(T)
    RT = R * mpf(T)

    def p_and_g(delta):
        f = phir(delta, tau)
        d = delta * diff(lambda x: phir(x, tau), delta)
        return delta * RHO_C * RT * (1 + d), RT * (1 + phi0(delta, tau) + f + d)

    # In the mean m and the half width w of the reduced densities, each difference divided by w:
    # so that the trivial root (both branches one density) is none, however narrow the dome.
    def equations(m, w):
        pl, gl = p_and_g(m + w)
        pv, gv = p_and_g(m - w)
        return [(pl - pv) / RT / RHO_C / w, (gl - gv) / RT / w]

    dl, dv = mpf(rho_l) / RHO_C, mpf(rho_v) / RHO_C
    m, w = findroot(equations, ((dl + dv) / 2, (dl - dv) / 2), tol=mpf(10) ** -36)
    return p_and_g(m - w)[0], (m + w) * RHO_C, (m - w) * RHO_C


def check_values():
    """Table 6 at 500 K and 838.025 kg/m3, to its 9 digits."""
    delta, tau = mpf('838.025') / RHO_C, T_C / 500
    o, r = reduced(phi0, delta, tau), reduced(phir, delta, tau)
    table = {'phi': ('0.204797733e1', '-0.342693206e1'), 'd': ('0.384236747', '-0.364366650'),
             'dd': ('-0.147637878', '0.856063701'), 't': ('0.904611106e1', '-0.581403435e1'),
             'tt': ('-0.193249185e1', '-0.223440737e1'), 'dt': ('0', '-0.112176915e1')}
    scale = {'phi': 1, 'd': delta, 'dd': delta ** 2, 't': tau, 'tt': tau ** 2, 'dt': delta * tau}
    for key, (ideal, residual) in table.items():
        for got, want in ((o[key] / scale[key], mpf(ideal)), (r[key] / scale[key], mpf(residual))):
            if abs(got - want) > mpf('5e-9') * max(1, abs(want)):
                raise AssertionError('Table 6 %s: %s, not %s' % (key, got, want))
