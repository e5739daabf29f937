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


def test_lists_without_numpy(monkeypatch):
    import sys

    monkeypatch.setitem(sys.modules, "numpy", None)  # import numpy fails from here on
    assert w.hmass_Tp([300, 400], 1e6) == [w.hmass_Tp(300, 1e6), w.hmass_Tp(400, 1e6)]
    assert w.hmass_Tp((300, 400), (1e5, 1e6)) == [w.hmass_Tp(300, 1e5), w.hmass_Tp(400, 1e6)]
    with pytest.raises(ValueError, match="psat97: Temperature out of range at index 0"):
        w.psat97([200, 300])
    with_nan = w.psat97([200, 300], errors="nan")
    assert math.isnan(with_nan[0]) and with_nan[1] == w.psat97(300)
    assert w.psat97([200, 300], errors="mask") == [None, w.psat97(300)]
    with pytest.raises(ValueError, match="different lengths"):
        w.hmass_Tp([300, 400, 500], [1e5, 1e6])
    with pytest.raises(TypeError, match="nested sequences need numpy, which is not installed"):
        w.hmass_Tp([[300, 400]], 1e6)


def test_every_docstring_has_its_units_range_and_a_working_example():
    import doctest

    for name, function in w.functions.items():
        doc = function.__doc__
        assert doc.startswith(name + "("), name
        assert "Valid range: " in doc, name
        assert "\nExample:\n" in doc, name
        if "Arguments: " in doc:
            assert "K" in doc or "Pa" in doc or "J/" in doc, name  # units
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    finder = doctest.DocTestFinder()
    for name, function in w.functions.items():
        for test in finder.find(function, name, globs=dict(w.functions)):
            runner.run(test)
    assert runner.failures == 0 and runner.tries >= 65, (runner.failures, runner.tries)


def test_help_lists_the_functions_by_group():
    text = w.__doc__
    groups = ["Properties from temperature and pressure", "Saturated liquid and vapour", "Backward functions",
              "Two-phase functions", "Constants of the formulation"]
    positions = [text.index(g) for g in groups]
    assert positions == sorted(positions)
    assert text.index("rhomass_Tp(T, p)") < positions[1] < text.index("Tsat97(p)") < positions[2]
    assert text.index("Q_pv(p, v)") > positions[3] and text.index("get_Acentric()") > positions[4]


def test_arrays_go_through_the_batch_call_with_views_and_threads():
    numpy = pytest.importorskip("numpy")
    T = numpy.linspace(280, 900, 2001)
    single = numpy.array([w.hmass_Tp(t, 1e6) for t in T[::50]])
    assert (w.hmass_Tp(T, 1e6)[::50] == single).all()
    assert (w.hmass_Tp(T, 1e6, threads=4)[::50] == single).all()
    reversed_view = w.hmass_Tp(T[::-1], 1e6)
    assert reversed_view[0] == w.hmass_Tp(900.0, 1e6)
    grid = w.rhomass_Tp(T[:3, None], numpy.array([[1e5, 1e6]]))
    assert grid.shape == (3, 2) and grid[2, 1] == w.rhomass_Tp(T[2], 1e6)
    with pytest.raises(ValueError, match=r"psat97: Temperature out of range at index \(1,\)"):
        w.psat97(numpy.array([300.0, 200.0, 400.0]))
    states = w.state(T=T[:5], p=1e6, threads=2)
    assert states.h[3] == w.state(T=T[3], p=1e6).h
