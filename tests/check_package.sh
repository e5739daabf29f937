#!/bin/sh
# Makes the package of this build (CPack) and uses what it holds as a user would: the Debian
# package unpacked into a temporary root, or the Windows zip extracted and run under wine.
# usage: check_package.sh BUILD_DIR deb|zip [EMULATOR]   (IF97_NO_PYTHON=1: the Python module is
# not imported, for an instrumented plug-in that only an instrumented program can load)
set -eu
build=$1
kind=$2
emulator=${3:-}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
(cd "$build" && cpack -B "$root/out" > "$root/cpack.log" 2>&1) || { cat "$root/cpack.log"; exit 1; }
if [ "$kind" = deb ]; then
  deb=$(ls "$root"/out/*.deb)
  dpkg-deb -x "$deb" "$root/tree"
  test -f "$root/tree/usr/include/if97_ombrix.h"
  # Laid out as Debian lays packages out: the plug-in in the multiarch folder, the documentation
  # under the package's name with the licence and the copyright file.
  ls "$root"/tree/usr/lib/*-linux-gnu*/if97_ombrix.so > /dev/null
  test -f "$root/tree/usr/share/doc/if97-ombrix/copyright"
  test -f "$root/tree/usr/share/doc/if97-ombrix/LICENSE"
  grep -q '^License: Expat' "$root/tree/usr/share/doc/if97-ombrix/copyright"
  "$root/tree/usr/bin/ombrix-host" call get_Tcrit | grep -q '^647.096$'
  "$root/tree/usr/bin/ombrix-host" call rhomass_Tp 300 3e6 | grep -q '^997.85294'
  # The Python module where Debian keeps pure modules for every Python 3 version, finding the plug-in.
  if [ "${IF97_NO_PYTHON:-0}" != 1 ] && command -v /usr/bin/python3 > /dev/null; then
    PYTHONPATH="$root/tree/usr/lib/python3/dist-packages" /usr/bin/python3 -c \
      'import if97_ombrix; assert if97_ombrix.get_Tcrit() == 647.096'
  fi
  echo "the Debian package's ombrix-host and Python module run against its plug-in"
else
  zip=$(ls "$root"/out/*.zip)
  python3 -m zipfile -e "$zip" "$root/tree"
  folder=$(ls -d "$root"/tree/*/)
  for f in bin/if97_ombrix.dll bin/if97_ombrix_plus.dll bin/ombrix-host.exe include/if97_ombrix.h; do test -f "$folder$f"; done
  ls "$folder"share/doc/*/functions.md "$folder"share/doc/*/README.md "$folder"share/doc/*/LICENSE > /dev/null
  $emulator "${folder}bin/ombrix-host.exe" call get_Tcrit | tr -d '\r' | grep -q '^647.096$'
  echo "the zip's ombrix-host.exe runs against its DLL"
fi
