"""The Python module over the plug-in: values, failures, arrays, threads."""
import math
from concurrent.futures import ThreadPoolExecutor

import pytest

import if97_ombrix as w


def test_catalogue_by_name():
    assert len(w.functions) == 65
    assert w.get_Tcrit() == 647.096
    assert abs(w.rhomass_Tp(300, 3e6) - 997.852940) < 5e-6
    assert abs(w.T_phmass(3e6, 5e5) - 391.798509) < 5e-6
    assert w.Region_ph(1e6, 2e6) == 4


def test_failure_raises_with_the_plugins_text():
    with pytest.raises(ValueError, match="psat97: Temperature out of range"):
        w.psat97(200)
    with pytest.raises(ValueError, match="No finite result for these inputs"):
        w.smass_Tp(300, 0)
    assert math.isnan(w.psat97(200, errors="nan"))
    with pytest.raises(TypeError, match="takes 2 arguments"):
        w.rhomass_Tp(300)


def test_arrays_broadcast_and_failing_points():
    numpy = pytest.importorskip("numpy")
    T = numpy.array([300.0, 400.0, 500.0])
    rho = w.rhomass_Tp(T, 3e6)
    assert rho.shape == (3,)
    assert rho[0] == w.rhomass_Tp(300, 3e6)
    grid = w.hmass_Tp(T[:, None], numpy.array([1e5, 1e6]))
    assert grid.shape == (3, 2)
    assert grid[2, 1] == w.hmass_Tp(500, 1e6)
    temperatures = numpy.array([200.0, 300.0, 400.0])
    with pytest.raises(ValueError, match="Temperature out of range at index"):
        w.psat97(temperatures)
    with_nan = w.psat97(temperatures, errors="nan")
    assert math.isnan(with_nan[0]) and with_nan[1] == w.psat97(300)
    masked = w.psat97(temperatures, errors="mask")
    assert list(masked.mask) == [True, False, False]


def test_a_thread_pool_agrees_with_one_thread():
    states = [(250.0 + 5 * i, 1e5 * (1 + i % 40)) for i in range(400)]

    def one(state):
        try:
            return ("ok", w.cpmass_Tp(*state))
        except ValueError as error:
            return ("error", str(error))

    serial = [one(s) for s in states]
    with ThreadPoolExecutor(max_workers=8) as pool:
        parallel = list(pool.map(one, states))
    assert parallel == serial
    assert any(kind == "error" for kind, _ in serial)  # T below 273.15 K fails, with its text
