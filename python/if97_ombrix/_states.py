"""Exact states of water through the plug-in's state calls (if97_state_pair, if97_saturated_T,
if97_saturated_p, if97_partial): the C structs built from the field list the header is made of."""
import ctypes
import math
import numbers

from . import _reference

_CTYPES = {"double": ctypes.c_double, "int32_t": ctypes.c_int32, "uint32_t": ctypes.c_uint32}


def _structure(name, fields):
    layout = []
    for ctype, field, count, _unit, _what in fields:
        base = _CTYPES[ctype]
        layout.append((field, base * count if count > 1 else base))
    return type(name, (ctypes.Structure,), {"_fields_": layout})


CState = _structure("if97_state", _reference.STATE_FIELDS)
COptions = _structure("if97_options", _reference.OPTIONS_FIELDS)

PAIRS = {("T", "p"): 1, ("p", "h"): 2, ("p", "s"): 3, ("h", "s"): 4, ("p", "Q"): 5, ("T", "Q"): 6, ("T", "h"): 7,
         ("T", "s"): 8, ("p", "v"): 9, ("p", "rho"): 10, ("T", "v"): 11, ("T", "rho"): 12, ("u", "v"): 13,
         ("u", "rho"): 14, ("p", "u"): 15, ("h", "Q"): 16, ("s", "Q"): 17}
ROOTS = {None: 0, "first": 0, "lower": 1, "higher": 2}
SIDES = {None: 0, "liquid": 1, "vapour": 2}
PHASES = ["liquid", "vapour", "supercritical", "critical point", "two-phase"]
QUANTITIES = {"p": 0, "T": 1, "v": 2, "u": 3, "h": 4, "s": 5, "rho": 6}
# The fields a State shows: all but the struct's bookkeeping.
FIELDS = [f for f in _reference.STATE_FIELDS if f[1] not in ("size", "reserved")]


def _units_text():
    lines = []
    for _ctype, name, count, unit, what in FIELDS:
        shape = "[%d]" % count if count > 1 else ""
        lines.append("    %-12s %s%s" % (name + shape, what, (", " + unit) if unit and unit != "1" else ""))
    return "\n".join(lines)


class State:
    """A state of water from the basic equations of IAPWS-IF97. Attributes (SI units):

%s

    phase_name is the phase as text. For states from arrays each attribute is a numpy array of the
    arrays' broadcast shape (with a last axis of 5 or 7 for fundamental, d_dT and d_dy), and
    phase_name an array of texts. partial(of, by, at_constant) is a first partial derivative among
    "p", "T", "v", "u", "h", "s", "rho" (of a single state).
    """

    def __init__(self, values, struct=None):
        self.__dict__.update(values)
        # lambda is a keyword of Python: lambda_, and the descriptive names of the transport
        # properties beside it.
        if "lambda" in values:
            self.lambda_ = self.conductivity = values["lambda"]
        if "eta" in values:
            self.viscosity = values["eta"]
        self._struct = struct

    def partial(self, of, by, at_constant):
        if self._struct is None:
            raise TypeError("partial() is for a single state; take it per element of an array")
        for name, given in (("of", of), ("by", by), ("at_constant", at_constant)):
            if not isinstance(given, str) or given not in QUANTITIES:
                raise ValueError("partial(%r, %r, %r): %s must be one of %s, not %r"
                                 % (of, by, at_constant, name, ", ".join(repr(q) for q in QUANTITIES), given))
        if by == at_constant:
            raise ValueError("partial(%r, %r, %r): the variable and the quantity held constant must differ"
                             % (of, by, at_constant))
        result = ctypes.c_double()
        status = _partial(ctypes.byref(self._struct), QUANTITIES[of], QUANTITIES[by], QUANTITIES[at_constant],
                          ctypes.byref(result))
        if status != 0:
            raise ValueError("partial(%s, %s, %s): %s" % (of, by, at_constant, _error_text(status).decode()))
        return result.value

    def refractive_index(self, wavelength):
        """The refractive index of this single-phase state at the wavelength in vacuum (m), IAPWS
        R9-97 (261.15 K to 773.15 K, up to 1060 kg/m3, 0.2e-6 m to 1.1e-6 m); ValueError outside."""
        if self._struct is None:
            raise TypeError("refractive_index() is for a single state; take it per element of an array")
        what = "refractive_index(%r)" % (wavelength,)
        n = ctypes.c_double()
        status = _needs(_refractive, what)(ctypes.byref(self._struct), real_number(wavelength, what, "wavelength"),
                                           ctypes.byref(n))
        if status != 0:
            raise ValueError("%s: %s" % (what, _error_text(status).decode()))
        return n.value

    def __repr__(self):
        return "State(region=%d, phase=%r, T=%r, p=%r, rho=%r, h=%r, s=%r)" % (
            self.region, self.phase_name, self.T, self.p, self.rho, self.h, self.s)


State.__doc__ = State.__doc__ % _units_text()

_library = None
_pair = _pair_all = _pair_batch = _saturated_T = _saturated_p = _partial = _error_text = None
_saturated_T_batch = _saturated_p_batch = None
_melting = _sublimation = _refractive = None


def bind(library):
    global _library, _pair, _saturated_T, _saturated_p, _partial, _error_text
    _library = library
    _pair = library.if97_state_pair
    _pair.argtypes = [ctypes.c_int32, ctypes.c_double, ctypes.c_double, ctypes.POINTER(COptions), ctypes.POINTER(CState)]
    _pair.restype = ctypes.c_int32
    global _pair_all
    _pair_all = library.if97_state_pair_all
    _pair_all.argtypes = [ctypes.c_int32, ctypes.c_double, ctypes.c_double, ctypes.POINTER(COptions),
                          ctypes.POINTER(CState), ctypes.c_int32, ctypes.POINTER(ctypes.c_int32)]
    _pair_all.restype = ctypes.c_int32
    for name in ("if97_saturated_T", "if97_saturated_p"):
        f = getattr(library, name)
        f.argtypes = [ctypes.c_double, ctypes.c_int32, ctypes.POINTER(COptions), ctypes.POINTER(CState)]
        f.restype = ctypes.c_int32
    _saturated_T = library.if97_saturated_T
    _saturated_p = library.if97_saturated_p
    _partial = library.if97_partial
    _partial.argtypes = [ctypes.POINTER(CState), ctypes.c_int32, ctypes.c_int32, ctypes.c_int32,
                         ctypes.POINTER(ctypes.c_double)]
    _partial.restype = ctypes.c_int32
    _error_text = library.if97_error_text
    _error_text.argtypes = [ctypes.c_int32]
    _error_text.restype = ctypes.c_char_p
    global _pair_batch
    _pair_batch = getattr(library, "if97_state_pair_batch", None)
    if _pair_batch is not None:
        _pair_batch.argtypes = [ctypes.c_int32, ctypes.c_int64, ctypes.c_void_p, ctypes.c_ssize_t, ctypes.c_void_p,
                                ctypes.c_ssize_t, ctypes.POINTER(COptions), ctypes.c_void_p, ctypes.c_ssize_t,
                                ctypes.c_void_p, ctypes.c_ssize_t, ctypes.c_int32]
        _pair_batch.restype = ctypes.c_int32
    global _saturated_T_batch, _saturated_p_batch
    _saturated_T_batch = getattr(library, "if97_saturated_T_batch", None)
    _saturated_p_batch = getattr(library, "if97_saturated_p_batch", None)
    for f in (_saturated_T_batch, _saturated_p_batch):
        if f is not None:
            f.argtypes = [ctypes.c_int32, ctypes.c_int64, ctypes.c_void_p, ctypes.c_ssize_t, ctypes.POINTER(COptions),
                          ctypes.c_void_p, ctypes.c_ssize_t, ctypes.c_void_p, ctypes.c_ssize_t, ctypes.c_int32]
            f.restype = ctypes.c_int32
    global _melting, _sublimation, _refractive
    _refractive = getattr(library, "if97_refractive_index", None)
    if _refractive is not None:
        _refractive.argtypes = [ctypes.POINTER(CState), ctypes.c_double, ctypes.POINTER(ctypes.c_double)]
        _refractive.restype = ctypes.c_int32
    _melting = getattr(library, "if97_melting_pressure", None)
    _sublimation = getattr(library, "if97_sublimation_pressure", None)
    if _melting is not None:
        _melting.argtypes = [ctypes.c_int32, ctypes.c_double, ctypes.POINTER(ctypes.c_double)]
        _melting.restype = ctypes.c_int32
    if _sublimation is not None:
        _sublimation.argtypes = [ctypes.c_double, ctypes.POINTER(ctypes.c_double)]
        _sublimation.restype = ctypes.c_int32


# The ices of the melting curves, by name.
ICES = {"Ih": 1, "III": 3, "V": 5, "VI": 6, "VII": 7}


def melting_pressure(T, ice="Ih"):
    """The melting pressure (Pa) of ice "Ih", "III", "V", "VI" or "VII" at T (K), IAPWS R14-08, within
    its curve's range (Ih 251.165 K to 273.16 K, III to 256.164 K, V to 273.31 K, VI to 355 K,
    VII to 715 K); ValueError outside.

    >>> round(melting_pressure(260) / 1e6, 3)
    138.268
    """
    if ice not in ICES:
        raise ValueError("ice must be 'Ih', 'III', 'V', 'VI' or 'VII'")
    what = "melting_pressure(T=%r, ice=%r)" % (T, ice)
    p = ctypes.c_double()
    status = _needs(_melting, what)(ICES[ice], real_number(T, what, "T"), ctypes.byref(p))
    if status != 0:
        raise ValueError("%s: %s" % (what, error_text(status)))
    return p.value


def sublimation_pressure(T):
    """The sublimation pressure (Pa) of ice Ih at T (K), 50 K to 273.16 K, IAPWS R14-08.

    >>> round(sublimation_pressure(230), 5)
    8.94735
    """
    what = "sublimation_pressure(T=%r)" % (T,)
    p = ctypes.c_double()
    status = _needs(_sublimation, what)(real_number(T, what, "T"), ctypes.byref(p))
    if status != 0:
        raise ValueError("%s: %s" % (what, error_text(status)))
    return p.value


def error_text(status):
    return _error_text(status).decode()


def check_threads(threads):
    """The threads argument of a batch call as the C int32 it is: 0 (every core) or more."""
    if isinstance(threads, bool) or not isinstance(threads, numbers.Integral):
        raise TypeError("threads must be a whole number (0 every core, 1 the calling thread), not %r" % (threads,))
    if not 0 <= threads <= 2 ** 31 - 1:
        raise ValueError("threads must be from 0 (every core) to %d, not %d" % (2 ** 31 - 1, threads))
    return int(threads)


def _not_real(what, name, kind_text):
    return TypeError("%s: %s must be real numbers, not %s" % (what, name, kind_text))


def real_number(value, what, name):
    """A plain number as a float; a text, a bool, a complex number or a date is a TypeError
    naming the argument (float() would read a text, and numpy would drop an imaginary part)."""
    kind = getattr(getattr(value, "dtype", None), "kind", None)
    if kind is not None and kind not in _REAL_KINDS or kind is None and (
            isinstance(value, bool) or not hasattr(type(value), "__float__")):
        raise _not_real(what, name, "%s (%r)" % (getattr(value, "dtype", type(value).__name__), value))
    return float(value)


_REAL_KINDS = "iuf"  # numpy's kinds of signed and unsigned integers and reals


def real_grids(numpy, arguments, names, what):
    """The arguments as aligned float64 arrays broadcast against each other, and the combined
    mask of the masked arrays among them (None where there are none). An array of complex
    numbers, dates, texts, objects or booleans is a TypeError naming its argument."""
    datas, masks = [], []
    for value, name in zip(arguments, names):
        if isinstance(value, (str, bytes)):
            raise _not_real(what, name, "a text (%r)" % (value,))
        array = numpy.asanyarray(value)
        if array.dtype.kind not in _REAL_KINDS:
            raise _not_real(what, name, "an array of %s" % array.dtype)
        if isinstance(array, numpy.ma.MaskedArray):
            masks.append(numpy.ma.getmaskarray(array))
            array = numpy.ma.getdata(array)
        datas.append(numpy.asarray(array, dtype=numpy.float64))
    grids = numpy.broadcast_arrays(*datas)
    shape = grids[0].shape if grids else ()
    mask = None
    for m in masks:
        m = numpy.broadcast_to(m, shape)
        mask = m.copy() if mask is None else mask | m
    return grids, mask


def strided(numpy, grid):
    """(address, stride in bytes, owner) of a 1-d view of doubles as it is, or of a flat aligned
    copy: the caller holds the owner until the call that reads the address has returned."""
    address = grid.ctypes.data
    aligned = address % 8 == 0 and all(step % 8 == 0 for step in grid.strides)
    if aligned and (grid.ndim == 0 or all(step == 0 for step in grid.strides)):
        return address, 0, grid
    if aligned and grid.ndim == 1:
        return address, grid.strides[0], grid
    copy = numpy.array(grid, dtype=numpy.float64, order="C").ravel()  # a new, aligned buffer
    return copy.ctypes.data, 8, copy


def _state_dtype(numpy):
    names, formats, offsets = [], [], []
    for ctype, name, count, _unit, _what in _reference.STATE_FIELDS:
        base = {"double": numpy.float64, "int32_t": numpy.int32, "uint32_t": numpy.uint32}[ctype]
        names.append(name)
        formats.append((base, (count,)) if count > 1 else base)
        offsets.append(getattr(CState, name).offset)
    return numpy.dtype({"names": names, "formats": formats, "offsets": offsets, "itemsize": ctypes.sizeof(CState)})


def _values(struct):
    values = {}
    for _ctype, name, count, _unit, _what in FIELDS:
        field = getattr(struct, name)
        values[name] = list(field) if count > 1 else field
    values["phase_name"] = PHASES[struct.phase] if 0 <= struct.phase < len(PHASES) else "unknown"
    return values


def _one(call, what, ranges=None):
    struct = CState()
    struct.size = ctypes.sizeof(CState)
    status = call(struct)
    if status != 0:
        return None, _failure(what, _error_text(status).decode(), ranges)
    return struct, None


def _evaluate(call_at, arguments, names, what, errors, ranges=None):
    """call_at(a, b) fills a struct; arguments are two plain numbers."""
    a, b = (real_number(x, what, name) for x, name in zip(arguments, names))
    struct, failure = _one(lambda st: call_at(a, b, st), what, ranges)
    if failure is None:
        return State(_values(struct), struct)
    if errors == "raise":
        raise ValueError(failure)
    return State(_nan_values())


def _is_array(value):
    return hasattr(value, "__len__") and not isinstance(value, (str, bytes))


def _nan_values():
    values = {}
    for _ctype, name, count, _unit, _what in FIELDS:
        nan = math.nan if _ctype == "double" else 0
        values[name] = [nan] * count if count > 1 else nan
    values["phase_name"] = None
    return values


# The formulations a state can be computed by (if97_options.formulation).
FORMULATIONS = {"IF97": 0, "IAPWS-95": 1}


def _formulation_code(formulation):
    if formulation not in FORMULATIONS:
        raise ValueError("formulation must be 'IF97' or 'IAPWS-95'")
    return FORMULATIONS[formulation]


def _options(side=None, root=None, metastable=False, formulation="IF97", releases=False):
    options = COptions()
    options.size = ctypes.sizeof(COptions)
    options.side = SIDES[side]
    options.root = ROOTS[root]
    options.metastable = 1 if metastable else 0
    options.formulation = _formulation_code(formulation)
    options.releases = 1 if releases else 0
    return options


# The spellings users of other IF97 codes type, as aliases: P for p, x for Q.
ALIASES = {"P": "p", "x": "Q"}


def _with_aliases(given):
    out = {}
    for name, value in given.items():
        key = ALIASES.get(name, name)
        if key in out:
            raise TypeError("%s given twice (as %s and %s)" % (key, key, name))
        out[key] = value
    return out


# The range a failure's text speaks of, in the units of the arguments.
RANGES = {
    "Temperature out of range": "273.15 K to 2273.15 K; above 1073.15 K only up to 50 MPa",
    "Pressure out of range": "0 Pa to 100 MPa; up to 50 MPa above 1073.15 K",
    "Quality out of range": "0 to 1",
}


SATURATED_RANGES = {
    "Temperature out of range": "273.15 K to 647.096 K",
    "Pressure out of range": "611.213 Pa to 22.064 MPa",
}


def _failure(what, text, ranges=None):
    """The message of a failure: the call with its values, the plug-in's text, and the range it
    speaks of where there is one."""
    ranges = RANGES if ranges is None else ranges
    return "%s: %s%s" % (what, text, " (%s)" % ranges[text] if text in ranges else "")


def _pair_of(given, name):
    names = tuple(given)
    for (a, b), code in PAIRS.items():
        if len(names) == 2 and set(names) == {a, b}:
            return code, (a, b)
    raise TypeError("%s() takes two of T, p, h, s, u, v, rho, Q: %s; given %s"
                    % (name, ", ".join("(%s, %s)" % pair for pair in PAIRS), ", ".join(names) or "none"))


def _check_choices(side, root):
    if side not in SIDES:
        raise ValueError("side must be None, 'liquid' or 'vapour'")
    if root not in ROOTS:
        raise ValueError("root must be None, 'first', 'lower' or 'higher'")


def _batch_arrays(batch, arguments, names, what, errors):
    """The states over numpy arrays (broadcast together) through a batch call: an object of arrays.
    batch(n, [(address, stride) of each argument], records, record stride, status, status stride)
    fills the records and statuses. Every buffer the call reads or writes is held here until it
    returns. The points of a masked array's mask are masked in every result (and never raise)."""
    import numpy
    grids, masked = real_grids(numpy, arguments, names, what)
    shape = grids[0].shape
    size = int(numpy.prod(shape))
    flat = [strided(numpy, g) for g in grids]
    # The structs the batch call fills (each to the size of the first); the arrays of the result
    # are views of their fields, without a copy.
    records = numpy.empty(size, dtype=_state_dtype(numpy))
    records["size"][:1] = ctypes.sizeof(CState)
    status = numpy.empty(size, dtype=numpy.int32)
    code = batch(size, [(address, stride) for address, stride, _owner in flat], records.ctypes.data,
                 ctypes.sizeof(CState), status.ctypes.data, 4)
    del flat  # the inputs' copies, held until here
    if code != 0:
        raise ValueError("%s: %s" % (what, error_text(code)))
    failed = status != 0
    ignored = masked.reshape(-1) if masked is not None else numpy.zeros(size, dtype=bool)
    counted = failed & ~ignored
    if counted.any() and errors == "raise":
        first = int(numpy.argmax(counted))
        raise ValueError("%s: %s at index %s" % (what, error_text(int(status[first])), numpy.unravel_index(first, shape)))
    columns = {}
    # A failed or masked point's struct holds nothing: NaN in its numbers, 0 in its codes.
    empty = failed | ignored
    if empty.any():
        for ctype, name, _count, _unit, _what in FIELDS:
            records[name][empty] = math.nan if ctype == "double" else 0
    phases = records["phase"].reshape(shape)
    point_mask = (counted | ignored if errors == "mask" else ignored).reshape(shape)
    for ctype, name, count, _unit, _what in FIELDS:
        column = records[name].reshape(shape + ((count,) if count > 1 else ()))
        if errors == "mask" or masked is not None:
            mask = point_mask if count == 1 else numpy.repeat(point_mask[..., None], count, -1)
            column = numpy.ma.masked_array(column, mask=mask)
        columns[name] = column
    # The names by one lookup over the array (a phase outside the list is "unknown", a failure or
    # a masked point None).
    table = numpy.array(list(PHASES) + ["unknown", None], dtype=object)
    index = numpy.where((phases >= 0) & (phases < len(PHASES)), phases, len(PHASES))
    index = numpy.where(empty.reshape(shape), len(PHASES) + 1, index)
    columns["phase_name"] = table[index]
    return State(columns)


def state(errors="raise", side=None, root=None, metastable=False, threads=1, formulation="IF97", releases=False,
          **given):
    """The exact state of water from two of T, p, h, s, u, v, rho, Q (K, Pa, J/kg, J/(kg K), J/kg,
    m3/kg, kg/m3, vapour quality): (T, p), (p, h), (p, s), (h, s), (p, Q), (T, Q), (T, h), (T, s),
    (p, v), (p, rho), (T, v), (T, rho), (u, v), (u, rho), (p, u), (h, Q), (s, Q), numbers or numpy
    arrays (an object of arrays, through the plug-in's batch call on `threads` threads: 1 by
    default, 0 every core). Where a pair has several states (liquid at 1 bar has 999.9 kg/m3
    at about 1 °C and at about 7 °C), side ("liquid" or "vapour") keeps those on one side of the
    saturation line and root ("lower" or "higher": of T, or of p for the pairs with T) picks one;
    the default is the first of states(). For (T, p), side picks the phase on the saturation line,
    and metastable=True gives the supercooled vapour of the metastable-vapour equation below it
    (with IAPWS-95 the metastable branch of the isotherm: the supercooled vapour above the
    saturation pressure, the superheated liquid below it, up to the spinodal).
    A failure raises ValueError with the plug-in's text; errors="nan" gives NaN there, "mask" (for
    arrays) masked arrays. formulation="IAPWS-95" computes the state by the scientific formulation
    (every pair, each property within an ulp of the equation's exact value); the default is
    "IF97". releases=True fills epsilon (the static dielectric constant,
    IAPWS R8-97) and pKw (the ionization constant, R11-07) of a single phase. See
    State for the attributes.

    >>> s = state(T=300, p=3e6)
    >>> s.region, s.phase_name
    (1, 'liquid')
    >>> round(state(p=1e5, rho=999.9, root="higher").T - 273.15, 3)
    7.072
    """
    if errors not in ("raise", "nan", "mask"):
        raise ValueError("errors must be 'raise', 'nan' or 'mask'")
    given = _with_aliases(given)
    pair, order = _pair_of(given, "state")
    _check_choices(side, root)
    threads = check_threads(threads)
    options = _options(side, root, metastable, formulation, releases)
    first, second = given[order[0]], given[order[1]]
    what = _call_text("state", order, (first, second))
    if (_is_array(first) or _is_array(second)) and not _have_numpy():
        # Lists and tuples without numpy: a list of states, the other value repeated.
        return [state(errors=errors, side=side, root=root, metastable=metastable, formulation=formulation,
                      releases=releases, **{order[0]: a, order[1]: b})
                for a, b in _zipped(first, second, what)]
    if _is_array(first) or _is_array(second):
        batch = _needs(_pair_batch, what)
        return _batch_arrays(lambda n, flat, records, record_stride, status, status_stride: batch(
            pair, n, flat[0][0], flat[0][1], flat[1][0], flat[1][1], ctypes.byref(options), records, record_stride,
            status, status_stride, threads), [first, second], order, what, errors)
    return _evaluate(lambda a, b, st: _pair(pair, a, b, ctypes.byref(options), ctypes.byref(st)), [first, second],
                     order, what, errors)


def _call_text(name, order, values):
    """How a failing call is named in its message: state(T=200.0, p=100000.0); an array as [...]."""
    shown = []
    for key, value in zip(order, values):
        shown.append("%s=%s" % (key, "[...]" if _is_array(value) else repr(float(value))
                                if isinstance(value, numbers.Real) and not isinstance(value, bool) else repr(value)))
    return "%s(%s)" % (name, ", ".join(shown))


def _have_numpy():
    try:
        import numpy  # noqa: F401
    except ImportError:
        return False
    return True


def _zipped(first, second, what):
    """Two values of which one or both are lists or tuples, as pairs (the other repeated)."""
    a = list(first) if _is_array(first) else None
    b = list(second) if _is_array(second) else None
    if a is not None and b is not None and len(a) != len(b):
        raise ValueError("%s: the lists have %d and %d values" % (what, len(a), len(b)))
    n = len(a) if a is not None else len(b)
    return [(a[i] if a is not None else first, b[i] if b is not None else second) for i in range(n)]


def _needs(batch, what):
    if batch is None:
        raise TypeError("%s: arrays need the plug-in's batch calls, which this (older) plug-in lacks" % what)
    return batch


def states(side=None, **given):
    """Every state of water of one pair (numbers), in order: the liquid side's first, then the
    two-phase ones, then the vapour side's, each by T rising (by p for the pairs with T); side
    keeps one side's. The keywords as for state().

    >>> [round(x.T - 273.15, 3) for x in states(p=1e5, rho=999.9)]
    [0.954, 7.072]
    """
    given = _with_aliases(given)
    pair, order = _pair_of(given, "states")
    _check_choices(side, None)
    options = _options(side)
    buffer = (CState * 6)()
    buffer[0].size = ctypes.sizeof(CState)
    count = ctypes.c_int32()
    what = _call_text("states", order, [given[name] for name in order])
    a, b = (real_number(given[name], what, name) for name in order)
    status = _pair_all(pair, a, b, ctypes.byref(options), buffer, 6, ctypes.byref(count))
    if status != 0:
        raise ValueError(_failure(what, _error_text(status).decode()))
    return [State(_values(buffer[i]), buffer[i]) for i in range(count.value)]


def saturated(T=None, p=None, side="liquid", errors="raise", threads=1, formulation="IF97"):
    """The saturated liquid (side="liquid") or vapour ("vapour") at temperature T (273.15 K to
    647.096 K) or pressure p (611.213 Pa to 22.064 MPa), numbers or numpy arrays (through the
    plug-in's batch call on `threads` threads, as for state()), with its surface tension sigma.
    Failures as for state(); formulation="IAPWS-95" solves IAPWS-95's phase equilibrium (273.16 K
    to 647.096 K, 611.654771 Pa to 22.064 MPa).

    >>> round(saturated(T=373.15, side="vapour").sigma, 6)
    0.058912
    """
    if (T is None) == (p is None):
        raise TypeError("saturated() takes T or p")
    if side not in ("liquid", "vapour"):
        raise ValueError("side must be 'liquid' or 'vapour'")
    if errors not in ("raise", "nan", "mask"):
        raise ValueError("errors must be 'raise', 'nan' or 'mask'")
    threads = check_threads(threads)
    code = SIDES[side]
    options = _options(formulation=formulation)
    given, name = (T, "T") if T is not None else (p, "p")
    what = _call_text("saturated", [name], [given])
    if _is_array(given) and not _have_numpy():
        return [saturated(side=side, errors=errors, formulation=formulation, **{name: value}) for value in given]
    if _is_array(given):
        batch = _needs(_saturated_T_batch if T is not None else _saturated_p_batch, what)
        return _batch_arrays(lambda n, flat, records, record_stride, status, status_stride: batch(
            code, n, flat[0][0], flat[0][1], ctypes.byref(options), records, record_stride, status, status_stride,
            threads), [given],
            [name], what, errors)
    single = _saturated_T if T is not None else _saturated_p
    return _evaluate(lambda a, _b, st: single(a, code, ctypes.byref(options), ctypes.byref(st)), [given, 0.0],
                     [name, name], what, errors, SATURATED_RANGES if formulation == "IF97" else None)
