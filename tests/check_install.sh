#!/bin/sh
# Installs the build into a temporary prefix and uses the install tree as a user would: the
# installed ombrix-host finds the installed plug-in, a program builds against it through
# find_package and through pkg-config, and runs, and the installed Python module finds the
# installed plug-in. usage: check_install.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > "$prefix/install.log"
test -f "$prefix/include/if97_ombrix.h"
ls "$prefix"/share/doc/*/functions.md > /dev/null
"$prefix/bin/ombrix-host" call get_Tcrit | grep -q '^647.096$'
cmake -S "$source/tests/consumer" -B "$prefix/consumer" -DCMAKE_PREFIX_PATH="$prefix" > /dev/null
cmake --build "$prefix/consumer" > /dev/null
"$prefix/consumer/consumer" | grep -q 'failed: Temperature out of range'
pc=$(ls -d "$prefix"/lib*/pkgconfig "$prefix"/lib/*/pkgconfig 2>/dev/null | head -n 1)
flags=$(PKG_CONFIG_PATH="$pc" pkg-config --cflags --libs if97_ombrix)
cc "$source/examples/steam_table.c" $flags -o "$prefix/with-pkg-config"
"$prefix/with-pkg-config" | grep -q '^density at 823.15 K, 10 MPa'
if command -v /usr/bin/python3 > /dev/null; then
  # The module lies where the interpreter's sysconfig puts pure modules under the prefix, and the
  # install says so.
  module=$(/usr/bin/python3 -c "import sys, sysconfig; print(sysconfig.get_path('purelib', 'posix_prefix', {'base': sys.argv[1], 'platbase': sys.argv[1]}))" "$prefix")
  grep -q "Python module: $module/if97_ombrix" "$prefix/install.log"
  test -f "$module/if97_ombrix/__init__.py" && test -f "$module/if97_ombrix/_reference.py"
  PYTHONPATH="$module" /usr/bin/python3 -c 'import if97_ombrix; assert if97_ombrix.get_Tcrit() == 647.096'
fi
echo "install tree used through the host, find_package, pkg-config and the Python module"
