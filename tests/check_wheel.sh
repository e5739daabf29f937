#!/bin/sh
# pip as a user runs it, offline: a wheel built from the source tree in a fresh virtual
# environment with the system's site packages (Debian's setuptools and wheel, no index), installed
# there, and the module imported from another folder: a state, an array call (numpy where the
# system has it, else a list) and a pair.
# usage: check_wheel.sh SOURCE_DIR
set -eu
source_dir=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
/usr/bin/python3 -m venv --system-site-packages "$root/venv"
pip="$root/venv/bin/python -m pip --disable-pip-version-check --no-input"
# A copy of the tree without its build folders, so that the wheel is built from the sources alone.
mkdir "$root/src"
(cd "$source_dir" && tar --exclude='./build*' --exclude='./.git' --exclude='*.egg-info' -cf - .) | (cd "$root/src" && tar -xf -)
$pip wheel --no-build-isolation --no-deps --no-index -w "$root/wheels" "$root/src" > "$root/wheel.log" 2>&1 ||
  { tail -40 "$root/wheel.log"; exit 1; }
wheel=$(ls "$root"/wheels/if97_ombrix-*.whl)
case "$wheel" in *-none-any.whl) echo "the wheel $wheel claims to be pure"; exit 1 ;; esac
$pip install --no-index --no-deps "$wheel" > "$root/install.log" 2>&1 || { cat "$root/install.log"; exit 1; }
cd "$root"
env -u IF97_OMBRIX_PLUGIN -u PYTHONPATH "$root/venv/bin/python" - <<'PY'
import os
import if97_ombrix as w
assert os.path.dirname(w.plugin_path) == os.path.dirname(w.__file__), w.plugin_path  # its own plug-in
s = w.state(T=300, p=1e5)
assert s.region == 1 and abs(s.rho - 996.5574825) < 1e-6, s
try:
    import numpy
    rho = w.rhomass_Tp(numpy.array([300.0, 400.0]), 1e5)
    assert abs(rho[0] - s.rho) < 1e-9 and rho.shape == (2,)
except ImportError:
    rho = w.rhomass_Tp([300.0, 400.0], 1e5)
    assert abs(rho[0] - s.rho) < 1e-9 and len(rho) == 2
wet = w.state(p=1e5, h=1.5e6)
assert wet.phase_name == "two-phase" and 0 < wet.Q < 1
print("the wheel's module runs against its own plug-in:", w.plugin_path)
PY
