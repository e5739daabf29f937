"""Exact states from Python: the object, its arrays, failures, and the same bits as the C struct
and the steam-table program's JSON."""
import ctypes
import doctest
import json
import math
import os
import subprocess
import sys

import pytest

import if97_ombrix as w
from if97_ombrix import _states


def test_state_attributes_and_the_catalogue_bits():
    s = w.state(T=300, p=3e6)
    assert (s.region, s.phase_name) == (1, "liquid")
    assert s.rho == w.rhomass_Tp(300, 3e6) and s.h == w.hmass_Tp(300, 3e6)
    assert getattr(s, "lambda") == w.tcond_Tp(300, 3e6)
    assert math.isnan(s.Q) and math.isnan(s.sigma)
    assert abs(s.partial("h", "p", "s") - s.v) <= 1e-12 * s.v
    assert "kappa_T" in w.State.__doc__ and "1/Pa" in w.State.__doc__


def test_pairs_saturated_states_and_failures():
    wet = w.state(p=1e5, h=1.5e6)
    assert wet.phase_name == "two-phase" and abs(wet.Q - w.Q_phmass(1e5, 1.5e6)) < 1e-12
    assert w.state(p=1e5, Q=0).rho == w.saturated(p=1e5).rho
    assert abs(w.saturated(T=373.15, side="vapour").sigma - 0.0589118686) < 1e-9
    with pytest.raises(ValueError, match="Temperature out of range"):
        w.state(T=200, p=1e5)
    assert math.isnan(w.state(T=200, p=1e5, errors="nan").rho)
    with pytest.raises(TypeError, match="takes two of"):
        w.state(T=300, u=1e5)
    on_line = w.psat97(300)
    with pytest.raises(ValueError, match="Cannot use Region 4"):
        w.state(T=300, p=on_line)
    assert w.state(T=300, p=on_line, side="vapour").phase_name == "vapour"


@pytest.mark.parametrize("call, message", [
    (lambda: w.state(T=200.0, p=1e5),
     "state(T=200.0, p=100000.0): Temperature out of range (273.15 K to 2273.15 K; above 1073.15 K only up to 50 MPa)"),
    (lambda: w.state(P=1e5, x=1.5), "state(p=100000.0, Q=1.5): Quality out of range (0 to 1)"),
    (lambda: w.saturated(T=700), "saturated(T=700.0): Temperature out of range (273.15 K to 647.096 K)"),
    (lambda: w.states(T=200, p=1e5), "states(T=200.0, p=100000.0): Temperature out of range"),
    (lambda: w.state(T=300, p=1e5).partial("H", "P", "S"), "partial('H', 'P', 'S'): of must be one of 'p'"),
    (lambda: w.state(T=300, p=1e5).partial("h", "p", "p"), "the variable and the quantity held constant must differ"),
    (lambda: w.state(T=[300, 200], p=1e5), "state(T=[...], p=100000.0): Temperature out of range"),
])
def test_failures_name_the_call_its_values_and_the_range(call, message):
    with pytest.raises(ValueError) as failure:
        call()
    assert message in str(failure.value), str(failure.value)


def test_pythonic_names_aliases_and_lists_without_numpy():
    s = w.state(T=300, P=1e5)
    assert s.lambda_ == s.conductivity == getattr(s, "lambda") and s.viscosity == s.eta
    assert w.state(p=1e5, x=0.5).Q == 0.5
    with pytest.raises(TypeError, match="given twice"):
        w.state(p=1e5, P=2e5)
    # Lists and tuples without numpy: a list of states, the other value repeated.
    script = ("import sys; sys.modules['numpy'] = None\n"
              "import if97_ombrix as w\n"
              "r = w.state(T=[300, 400], p=1e5); assert [x.T for x in r] == [300.0, 400.0]\n"
              "assert [x.p for x in w.saturated(T=(300, 400))] == [w.psat97(300), w.psat97(400)]\n")
    subprocess.run([sys.executable, "-c", script], check=True, env=dict(os.environ))


def test_arrays_give_an_object_of_arrays():
    numpy = pytest.importorskip("numpy")
    T = numpy.array([[300.0, 650.0], [200.0, 900.0]])
    s = w.state(T=T, p=25e6, errors="mask")
    assert s.rho.shape == (2, 2) and s.d_dT.shape == (2, 2, 7)
    assert s.rho.mask[1, 0] and not s.rho.mask[0, 1]
    assert s.rho[0, 1] == w.state(T=650, p=25e6).rho
    assert list(s.phase_name[0]) == ["liquid", "supercritical"]
    sat = w.saturated(p=numpy.array([1e4, 1e6]), side="vapour")
    assert sat.T[1] == w.Tsat97(1e6)
    # Saturated states over arrays through their batch call: each point the single call's, sigma
    # included; a failure named by its index, or NaN.
    T = numpy.linspace(280, 640, 9)[::-1]
    liquid = w.saturated(T=T, threads=0)
    for i, x in enumerate(T):
        one = w.saturated(T=float(x))
        assert (liquid.rho[i], liquid.sigma[i], liquid.Q[i] != liquid.Q[i]) == (one.rho, one.sigma, True)
    with pytest.raises(ValueError, match=r"saturated\(p=\[\.\.\.\]\): Pressure out of range at index \(1,\)"):
        w.saturated(p=numpy.array([1e5, 3e7]))
    assert numpy.isnan(w.saturated(p=numpy.array([1e5, 3e7]), errors="nan").h[1])


def test_the_docstrings_examples():
    runner = doctest.DocTestRunner()
    for test in doctest.DocTestFinder().find(_states, "_states", globs=vars(_states)):
        runner.run(test)
    for test in doctest.DocTestFinder(recurse=False).find(w, "if97_ombrix", globs={"if97_ombrix": w}):
        runner.run(test)
    assert runner.failures == 0 and runner.tries >= 4, (runner.failures, runner.tries)


def _host():
    plugin = w.plugin_path
    host = os.path.join(os.path.dirname(plugin), "ombrix-host" + (".exe" if os.name == "nt" else ""))
    if not os.path.isfile(host):
        pytest.skip("ombrix-host is not beside the plug-in")
    return [host, "--plugin", plugin]


# The C struct (read through ctypes), the Python object and the program's JSON agree bit for bit.
@pytest.mark.parametrize("given", [("T=300", "p=3e6"), ("T=650", "p=25e6"), ("p=1e5", "h=2.8e6"),
                                   ("T=1500", "p=1e6"), ("p=2e7", "s=4000")])
def test_the_c_struct_the_python_object_and_the_host_agree(given):
    values = {g.split("=")[0]: float(g.split("=")[1]) for g in given}
    s = w.state(**values)
    order = [k for pair in _states.PAIRS for k in pair if set(pair) == set(values)][:2]
    struct = _states.CState()
    struct.size = ctypes.sizeof(struct)
    options = _states._options()
    assert _states._pair(_states.PAIRS[tuple(order)], values[order[0]], values[order[1]], ctypes.byref(options),
                         ctypes.byref(struct)) == 0
    data = json.loads(subprocess.run(_host() + ["state", "--json", *given], capture_output=True, text=True,
                                     check=True).stdout)
    # The program's JSON names are the module's.
    for key, value in data["properties"].items():
        field = key
        assert getattr(s, field) == getattr(struct, field), key
        if value is not None and key not in values:  # the program shows a given value as given
            assert value == getattr(s, field), key
    assert data["region"] == s.region and data["T"] == s.T and data["p"] == s.p


def test_every_pair_and_several_states():
    s = w.state(T=500, p=1e6)
    for given in ({"p": s.p, "h": s.h}, {"T": s.T, "s": s.s}, {"u": s.u, "v": s.v}, {"p": s.p, "rho": s.rho},
                  {"h": s.h, "s": s.s}, {"T": s.T, "v": s.v}):
        back = w.state(**given)
        assert abs(back.T - 500) < 1e-9 and abs(back.p - 1e6) < 1e-3, given
    two = w.states(p=1e5, rho=999.9)
    assert len(two) == 2 and two[0].T < two[1].T
    assert w.state(p=1e5, rho=999.9, root="higher").T == two[1].T
    assert abs(w.state(T=450, p=1e6, metastable=True).v - 0.192516540) < 1e-9
    with pytest.raises(TypeError, match="takes two of"):
        w.state(p=1e5, T=300, h=1e5)
    with pytest.raises(ValueError, match="Density out of range"):
        w.state(T=300, rho=2000)


def test_a_mixtures_derivatives_and_the_infinite_ones():
    m = w.state(p=1e5, Q=0.5)
    # Along its saturated states: (dh/dp)_s is v (to IF97's 2e-7 between h'' - h' and T (s'' - s')),
    # (dT/dp)_h the inverse slope of the saturation line.
    assert m.partial("h", "p", "s") == pytest.approx(m.v, rel=1e-6)
    assert m.partial("T", "p", "h") == pytest.approx(1 / m.dpdT_saturation, rel=1e-12)
    with pytest.raises(ValueError, match="Infinite for this state"):
        m.partial("h", "T", "p")
    with pytest.raises(ValueError, match="Undefined for this state"):
        m.partial("T", "p", "T")


def test_iapws95_by_the_formulation_option():
    # The release's state at 500 K and 838.025 kg/m3, from its pressure and from its density.
    s = w.state(T=500, p=10.0003858e6, formulation="IAPWS-95")
    assert s.formulation == 1 and s.region == 0 and s.phase_name == "liquid"
    assert abs(s.rho - 838.025) < 5e-4
    assert w.state(T=500, rho=838.025, formulation="IAPWS-95").cv == pytest.approx(3221.06219, abs=5e-3)
    assert w.state(T=500, p=10e6).formulation == 0
    # Table 8 at 450 K; the arrays through the batch call.
    assert w.saturated(T=450, formulation="IAPWS-95").rho == pytest.approx(890.341250, abs=5e-7)
    numpy = pytest.importorskip("numpy")
    rho = w.saturated(T=numpy.array([275.0, 450.0]), side="vapour", formulation="IAPWS-95").rho
    assert rho[1] == pytest.approx(4.81200360, abs=5e-9)
    wet = w.state(u=2e6, v=1, formulation="IAPWS-95")
    assert wet.formulation == 1 and wet.Q == pytest.approx(0.7510814, abs=5e-8)
    with pytest.raises(ValueError, match="formulation must be"):
        w.state(T=500, p=1e6, formulation="95")


def test_melting_and_sublimation_pressures():
    assert w.melting_pressure(260) == pytest.approx(138.268e6, abs=5e2)
    assert w.melting_pressure(550, ice="VII") == pytest.approx(6308.71e6, abs=5e3)
    assert w.sublimation_pressure(230) == pytest.approx(8.94735, abs=5e-5)
    with pytest.raises(ValueError, match="Temperature out of range"):
        w.melting_pressure(280)
    with pytest.raises(ValueError, match="ice must be"):
        w.melting_pressure(260, ice="II")


def test_dielectric_refractive_and_ionization_of_a_state():
    # IAPWS-95's state at the releases' check points (T, rho): R8-97, R9-97, R11-07.
    assert math.isnan(w.state(T=298.15, rho=999.242866, formulation="IAPWS-95").epsilon)
    s = w.state(T=298.15, rho=999.242866, formulation="IAPWS-95", releases=True)
    assert s.epsilon == pytest.approx(78.5907250, abs=5e-7)
    r = w.state(T=298.15, rho=997.047435, formulation="IAPWS-95")
    assert r.refractive_index(0.2265e-6) == pytest.approx(1.39277824, abs=5e-9)
    assert w.state(T=600, rho=700, formulation="IAPWS-95", releases=True).pKw == pytest.approx(11.203153, abs=5e-7)
    assert math.isnan(w.state(p=1e5, Q=0.5, releases=True).epsilon)
    with pytest.raises(ValueError, match="Outside the range of the release"):
        r.refractive_index(2e-6)
