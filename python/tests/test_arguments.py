"""Arguments checked and converted explicitly: what is not real numbers is a TypeError naming the
argument, threads is a C int of 0 and up, a masked array's mask is honoured, partial() names the
quantities it takes."""
import datetime
import fractions

import pytest

import if97_ombrix as w

numpy = pytest.importorskip("numpy")


@pytest.mark.parametrize("call, message", [
    (lambda: w.rhomass_Tp(300 + 1j, 1e5), r"rhomass_Tp: T must be real numbers, not complex"),
    (lambda: w.rhomass_Tp(numpy.complex128(300), 1e5), r"rhomass_Tp: T must be real numbers, not complex128"),
    (lambda: w.rhomass_Tp(numpy.array([300 + 0j]), 1e5), r"T must be real numbers, not an array of complex128"),
    (lambda: w.rhomass_Tp(300, numpy.array(["2020-01-01"], dtype="datetime64[D]")), r"p must .* datetime64"),
    (lambda: w.rhomass_Tp(numpy.array([300, None]), 1e5), r"T must be real numbers, not an array of object"),
    (lambda: w.rhomass_Tp("300", 1e5), r"T must be real numbers, not str"),
    (lambda: w.rhomass_Tp([300, "400"], 1e5), r"T must be real numbers, not an array of <U"),
    (lambda: w.rhomass_Tp(True, 1e5), r"T must be real numbers, not bool"),
    (lambda: w.Tsat97(datetime.date(2020, 1, 1)), r"Tsat97: p must be real numbers, not date"),
    (lambda: w.state(T=300 + 1j, p=1e5), r"state\(T=.*, p=.*\): T must be real numbers"),
    (lambda: w.state(T=numpy.array([300 + 1j]), p=1e5), r"state\(T=.*, p=.*\): T must be real numbers"),
    (lambda: w.saturated(p=numpy.array(["1e5"])), r"saturated\(p=.*\): p must be real numbers"),
    (lambda: w.states(p=1e5, rho=1j), r"states\(p=.*, rho=.*\): rho must be real numbers"),
    (lambda: w.rhomass_Tp(300, 1e5, threads="x"), r"threads must be a whole number"),
    (lambda: w.rhomass_Tp(300, 1e5, threads=2.0), r"threads must be a whole number"),
    (lambda: w.state(T=300, p=1e5, threads=True), r"threads must be a whole number"),
])
def test_what_is_not_a_real_number_is_a_type_error_naming_it(call, message):
    with pytest.raises(TypeError, match=message):
        call()


@pytest.mark.parametrize("threads", [-1, 2 ** 31, 2 ** 40])
def test_threads_outside_the_c_range(threads):
    for call in (lambda: w.rhomass_Tp(numpy.array([300.0]), 1e5, threads=threads),
                 lambda: w.state(T=numpy.array([300.0]), p=1e5, threads=threads),
                 lambda: w.saturated(T=numpy.array([300.0]), threads=threads)):
        with pytest.raises(ValueError, match="threads must be from 0"):
            call()


def test_numbers_of_every_real_kind_are_taken():
    value = w.rhomass_Tp(300, 1e5)
    assert w.rhomass_Tp(numpy.float32(300), numpy.int64(100000)) == value
    assert w.rhomass_Tp(fractions.Fraction(300), 10 ** 5) == value
    assert list(w.rhomass_Tp(numpy.array([300], dtype=numpy.uint16), 1e5)) == [value]
    # An array of another byte order, or not aligned, is read as its values.
    assert list(w.rhomass_Tp(numpy.array([300.0], dtype=">f8"), 1e5)) == [value]
    raw = numpy.zeros(17, dtype=numpy.uint8)
    unaligned = raw[1:].view(numpy.float64)
    unaligned[:] = [300.0, 1e5]
    assert not unaligned.flags.aligned
    assert w.rhomass_Tp(unaligned[:1], unaligned[1:]).tolist() == [value]


def test_a_masked_array_keeps_its_mask():
    T = numpy.ma.masked_array([300.0, 200.0, 400.0, numpy.nan], mask=[False, True, False, True])
    rho = w.rhomass_Tp(T, 1e5)  # the masked 200 K and NaN would fail: masked, they do not raise
    assert isinstance(rho, numpy.ma.MaskedArray)
    assert list(rho.mask) == [False, True, False, True]
    assert rho[0] == w.rhomass_Tp(300, 1e5) and rho[2] == w.rhomass_Tp(400, 1e5)
    with pytest.raises(ValueError, match="at index \\(1,\\)"):
        w.rhomass_Tp(numpy.ma.masked_array([300.0, 200.0], mask=[True, False]), 1e5)
    failing = w.rhomass_Tp(numpy.ma.masked_array([200.0, 300.0], mask=[False, True]), 1e5, errors="nan")
    assert list(failing.mask) == [False, True] and numpy.isnan(failing.data[0])
    # Broadcast: a masked row masks its whole row.
    grid = w.hmass_Tp(numpy.ma.masked_array([[300.0], [350.0]], mask=[[True], [False]]), numpy.array([1e5, 1e6]))
    assert grid.mask.tolist() == [[True, True], [False, False]]
    s = w.state(T=T, p=1e5)
    assert list(s.rho.mask) == [False, True, False, True] and s.phase_name[1] is None
    assert s.rho[2] == w.state(T=400, p=1e5).rho and s.d_dT.mask[1].all()
    sat = w.saturated(T=numpy.ma.masked_array([300.0, 900.0], mask=[False, True]))
    assert list(sat.rho.mask) == [False, True]


def test_partial_names_the_quantities_it_takes():
    s = w.state(T=300, p=1e5)
    for of, by, at in (("H", "p", "s"), ("h", "x", "s"), ("h", "p", 5)):
        with pytest.raises(ValueError, match=r"must be one of 'p', 'T', 'v', 'u', 'h', 's', 'rho'"):
            s.partial(of, by, at)
