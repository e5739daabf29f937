#!/bin/sh
# cmake --install under /usr/local on Debian, into a staging root (DESTDIR): the Python module lands
# in a folder of Debian's /usr/bin/python3's own default sys.path for that prefix, and is imported
# from there (its path entries under /usr/local read in the staging root), finding the plug-in.
# usage: check_install_debian.sh BUILD_DIR
set -eu
build=$1
[ -f /etc/debian_version ] && [ -x /usr/bin/python3 ] || { echo "not Debian: nothing to check"; exit 0; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr/local > "$root/install.log" 2>&1 || { cat "$root/install.log"; exit 1; }
module=$(/usr/bin/python3 -c "import sys; print(next(p for p in sys.path if p.startswith('/usr/local/lib/') and p.endswith('dist-packages')))")
grep -q "Python module: $module/if97_ombrix" "$root/install.log" || { cat "$root/install.log"; exit 1; }
test -f "$root$module/if97_ombrix/__init__.py"
ls "$root"/usr/local/lib/*-linux-gnu*/if97_ombrix.so > /dev/null
STAGING="$root" /usr/bin/python3 - <<'PY'
import os, sys
staging = os.environ["STAGING"]
# Only the interpreter's own default path, its /usr/local entries read in the staging root.
sys.path = [staging + p if p.startswith("/usr/local/") else p for p in sys.path]
import if97_ombrix as w
assert w.__file__.startswith(staging + "/usr/local/lib/python3"), w.__file__
assert w.get_Tcrit() == 647.096 and w.state(T=300, p=1e5).region == 1
print("installed under /usr/local, the module is where /usr/bin/python3 looks:", w.plugin_path)
PY
