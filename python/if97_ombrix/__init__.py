"""IAPWS-IF97 water and steam properties from the if97_ombrix plug-in.

The 65 functions of the plug-in's catalogue, by name, with positional arguments in SI units
(K, Pa, J/kg, J/(kg K), kg/m3, m3/kg, vapour quality 0..1)::

    >>> import if97_ombrix
    >>> if97_ombrix.rhomass_Tp(300, 3e6)
    997.8529400984818

Each function's docstring gives its arguments with their units, its valid range, its result and
an example (help(if97_ombrix.rhomass_Tp)); the functions are listed by group below.

A failure raises ValueError with the plug-in's text ("Temperature out of range", ...). The
functions also take sequences: numpy arrays (broadcast against each other, returning an array,
evaluated in one call of the plug-in's batch entry point on `threads` threads: 1 by default, 0
every core),
or, without numpy, lists and tuples of equal length beside plain numbers (a plain loop, returning
a list). The keyword `errors` says what a failing point gives: "raise" (the default: ValueError
naming the first failing index), "nan" (NaN there) or "mask" (a numpy.ma masked array with the
failing points masked; for a list, None there; for a single value, NaN). A masked array's masked
points are masked in the result and never raise. Arguments are real numbers (integers or reals,
scalars or arrays): a text, a bool, a complex number, a date, or an array of those or of objects,
is a TypeError naming the argument; threads is a whole number from 0 to 2**31 - 1.

Exact states by the basic equations, every property and derivative at once::

    >>> s = if97_ombrix.state(T=650, p=25e6)
    >>> s.region, round(s.rho, 6), round(s.kappa_s, 6)
    (3, 488.875052, 4.486349)

state() takes any of the pairs (T, p), (p, h), (p, s), (h, s), (p, Q), (T, Q), (T, h), (T, s),
(p, v), (p, rho), (T, v), (T, rho), (u, v), (u, rho), (p, u), (h, Q), (s, Q) as keywords,
states() every state of a pair that has several, saturated() the saturated liquid or vapour at T
or p; state() and saturated() take numpy arrays too (an object of arrays). See
help(if97_ombrix.State) for the attributes and their units.

The plug-in is found, in this order: the file named by the environment variable
IF97_OMBRIX_PLUGIN; a copy beside this module; the installed plug-in (where `cmake --install`
put the module); the build tree of a source checkout (build/bin). Only the standard library's
ctypes is needed; numpy is optional.
"""
import ctypes
import math
import os
import re

from . import _reference
from . import _states
from ._states import State, melting_pressure, saturated, state, states, sublimation_pressure

__all__ = ["functions", "plugin_path", "state", "states", "saturated", "State", "melting_pressure",
           "sublimation_pressure"]

_FILE = "if97_ombrix.dll" if os.name == "nt" else "if97_ombrix.so"


def _candidates():
    named = os.environ.get("IF97_OMBRIX_PLUGIN")
    if named:
        yield named
    here = os.path.dirname(os.path.abspath(__file__))
    yield os.path.join(here, _FILE)
    try:
        from . import _installed  # written by cmake --install

        yield os.path.normpath(os.path.join(here, _installed.PLUGIN_FROM_MODULE, _FILE))
    except ImportError:
        pass
    yield os.path.normpath(os.path.join(here, "..", "..", "build", "bin", _FILE))


def _load():
    tried = []
    for path in _candidates():
        if os.path.isfile(path):
            return ctypes.CDLL(path), path
        tried.append(path)
    raise ImportError("if97_ombrix: the plug-in %s is not in any of: %s" % (_FILE, ", ".join(tried)))


_library, plugin_path = _load()

_external = _library.ombrix_external
_external.argtypes = [ctypes.POINTER(ctypes.c_double), ctypes.c_void_p, ctypes.c_int32]
_external.restype = ctypes.c_int32
_last_error = _library.ombrix_last_error
_last_error.argtypes = []
_last_error.restype = ctypes.c_char_p
_user_definition = _library.user_definition
_user_definition.restype = ctypes.c_int32
_states.bind(_library)
_batch = getattr(_library, "if97_evaluate", None)
if _batch is not None:
    _batch.argtypes = [ctypes.c_int32, ctypes.c_int64, ctypes.c_void_p, ctypes.c_ssize_t, ctypes.c_void_p,
                       ctypes.c_ssize_t, ctypes.c_void_p, ctypes.c_ssize_t, ctypes.c_void_p, ctypes.c_ssize_t,
                       ctypes.c_int32]
    _batch.restype = ctypes.c_int32


def _catalogue():
    rows = []
    index = 0
    while True:
        name = ctypes.c_char_p()
        text = ctypes.c_char_p()
        outs = [ctypes.c_int32() for _ in range(8)]
        if _user_definition(ctypes.c_int32(index), ctypes.byref(name), ctypes.byref(text),
                            *[ctypes.byref(o) for o in outs]) != 1:
            return rows
        rows.append((name.value.decode(), text.value.decode(), outs[0].value, outs[2].value))
        index += 1


def _call(number, name, arguments):
    val = (ctypes.c_double * 2)(*(list(arguments) + [0.0, 0.0])[:2])
    if _external(val, None, number) == 1:
        return val[0], None
    return None, "%s: %s" % (name, _last_error().decode())


def _is_sequence(value):
    return hasattr(value, "__len__") and not isinstance(value, (str, bytes))


def _numpy():
    try:
        import numpy
    except ImportError:
        return None
    return numpy


def _on_numpy(numpy, number, name, names, arguments, errors, threads):
    """Arrays through the batch call: numpy's buffers passed as they are (a 1-d view with its
    stride, reversed or repeated ones too), broadcasting done by numpy. Every buffer the call reads
    or writes is held here until it returns. The points of a masked array's mask are masked in the
    result (and never raise)."""
    grids, masked = _states.real_grids(numpy, arguments, names, name)
    shape = grids[0].shape if grids else ()
    size = int(numpy.prod(shape)) if shape else 1
    result, status = numpy.empty(size), numpy.empty(size, dtype=numpy.int32)
    flat = [_states.strided(numpy, g) for g in grids] + [(None, 0, None)] * (2 - len(grids))
    code = _batch(number, size, flat[0][0], flat[0][1], flat[1][0], flat[1][1], result.ctypes.data, 8,
                  status.ctypes.data, 4, threads)
    del flat  # the inputs' copies, held until here
    if code != 0:
        raise ValueError("%s: %s" % (name, _states.error_text(code)))
    result = result.reshape(shape)
    status = status.reshape(shape)
    failed = status != 0
    if masked is not None:
        failed &= ~masked
    if failed.any() and errors == "raise":
        first = numpy.unravel_index(int(numpy.argmax(failed)), shape) if shape else ()
        raise ValueError("%s: %s at index %s" % (name, _states.error_text(int(status[first])), first))
    if errors == "mask" or masked is not None:
        mask = failed if errors == "mask" else numpy.zeros(shape, dtype=bool)
        if masked is not None:
            mask = mask | masked
            result[masked] = math.nan
        out = numpy.ma.masked_array(result, mask=mask)
        return out if shape else out[()]
    return result if shape else result[()]


def _on_lists(number, name, names, arguments, errors):
    """Sequences without numpy: lists or tuples of numbers of one length beside plain numbers."""
    lengths = {len(a) for a in arguments if _is_sequence(a)}
    if len(lengths) > 1:
        raise ValueError("%s: sequences of different lengths %s (without numpy they are not broadcast)"
                         % (name, sorted(lengths)))
    if any(_is_sequence(x) for a in arguments if _is_sequence(a) for x in a):
        raise TypeError("%s: nested sequences need numpy, which is not installed" % name)
    count = lengths.pop()
    result = []
    for i in range(count):
        point = [_states.real_number(a[i] if _is_sequence(a) else a, name, n) for a, n in zip(arguments, names)]
        value, failure = _call(number, name, point)
        if failure is None:
            result.append(value)
        elif errors == "raise":
            raise ValueError("%s at index %d" % (failure, i))
        else:
            result.append(math.nan if errors == "nan" else None)
    return result


def _make(name, argument_text, count, number):
    names = re.findall(r"\{(\w+)\}", argument_text) or ["argument %d" % (i + 1) for i in range(count)]

    def function(*arguments, errors="raise", threads=1):
        if len(arguments) != count:
            raise TypeError("%s takes %d argument%s (%s), %d given"
                            % (name, count, "" if count == 1 else "s", argument_text.strip() or "none",
                               len(arguments)))
        if errors not in ("raise", "nan", "mask"):
            raise ValueError("errors must be 'raise', 'nan' or 'mask'")
        threads = _states.check_threads(threads)
        if not any(_is_sequence(a) for a in arguments):
            value, failure = _call(number, name, [_states.real_number(a, name, n) for a, n in zip(arguments, names)])
            if failure is None:
                return value
            if errors == "raise":
                raise ValueError(failure)
            return math.nan
        numpy = _numpy()
        if numpy is not None:
            if _batch is None:
                raise TypeError("%s: arrays need the plug-in's batch calls, which this (older) plug-in lacks" % name)
            return _on_numpy(numpy, number, name, names, arguments, errors, threads)
        if any(type(a).__module__ == "numpy" for a in arguments):
            raise TypeError("%s: numpy arrays need numpy, which is not installed" % name)
        return _on_lists(number, name, names, arguments, errors)

    function.__name__ = name
    function.__qualname__ = name
    function.__doc__ = _reference.DOCS.get(
        name, "%s(%s): catalogue function %d of the if97_ombrix plug-in, SI units." % (name, argument_text.strip(), number))
    return function


functions = {}
for _name, _text, _count, _number in _catalogue():
    functions[_name] = _make(_name, _text, _count, _number)
    globals()[_name] = functions[_name]
    __all__.append(_name)


def _listing():
    lines = ["", "Functions by group:"]
    for title, names in _reference.GROUPS:
        lines += ["", "  " + title + ":"]
        for name in names:
            if name in functions:
                doc = _reference.DOCS[name].split("\n")
                call = doc[0].replace('errors="raise"', "").replace(", )", ")")
                lines.append("    %-24s %s" % (call, doc[2].split(": ", 1)[-1].rstrip(".")))
    return "\n".join(lines) + "\n"


__doc__ += _listing()
