"""The module under many threads: every buffer a batch call reads or writes belongs to that call,
so 32 threads at once, each with its own 2-d, broadcast, non-contiguous, strided or 0-d arrays,
give exactly the results of the same calls made one after another."""
from concurrent.futures import ThreadPoolExecutor

import pytest

import if97_ombrix as w

numpy = pytest.importorskip("numpy")


def _inputs(k):
    """The arguments of job k: (T, p) of every kind of array the module accepts."""
    n = 40 + k % 7
    T = numpy.linspace(280.0 + k, 900.0, n)
    p = numpy.geomspace(1e4, 5e7, n)
    kinds = [
        (T[:, None], p[None, :]),                                 # 2-d by broadcasting
        (numpy.full((n, 1), 300.0 + k), numpy.full((1, n), 1e6)),  # the reported case
        (numpy.asfortranarray(numpy.add.outer(T, numpy.zeros(3))), 2e6),  # not C-contiguous
        (T[::-3], p[::3]),                                        # strided, reversed
        (numpy.stack([T, T])[:, ::2].T, numpy.stack([p, p])[:, ::2].T),  # transposed view
        (numpy.array(350.0 + k), numpy.array(1e5)),               # 0-d
    ]
    return kinds[k % len(kinds)]


def _job(k):
    T, p = _inputs(k)
    out = {
        "rho": w.rhomass_Tp(T, p, errors="nan", threads=1 + k % 3),
        "h": w.hmass_Tp(T, p, errors="nan"),
        "state_rho": w.state(T=T, p=p, errors="nan", threads=k % 2).rho,
    }
    Tsat = numpy.clip(numpy.asarray(T, dtype=float), 280, 640)
    out["sat"] = w.saturated(T=Tsat, errors="nan").rho
    out["ph"] = w.state(p=p, h=numpy.asarray(T) * 3000.0, errors="nan").T
    return out


def _same(a, b):
    a, b = numpy.asarray(a), numpy.asarray(b)
    return a.shape == b.shape and numpy.array_equal(a, b, equal_nan=True)


def test_thirty_two_threads_agree_with_serial_calls():
    jobs = range(192)
    serial = [_job(k) for k in jobs]
    with ThreadPoolExecutor(max_workers=32) as pool:
        for _ in range(2):
            parallel = list(pool.map(_job, jobs))
            for k, (one, many) in enumerate(zip(serial, parallel)):
                for name in one:
                    assert _same(one[name], many[name]), (k, name)
