#!/bin/sh
# Checks for what `make run` (and with "tests", `make test`) needs: cmake, a C and C++ compiler,
# make, and for the tests GoogleTest, python3 with pytest, numpy, mpmath, venv, setuptools and
# wheel (the wheel test), rsvg-convert (the charts as PNG) and pkg-config. What is missing is installed with apt-get when run as root
# on Debian; otherwise the script stops with the one command that installs it.
need=""
command -v cmake >/dev/null 2>&1 || need="$need cmake"
command -v g++ >/dev/null 2>&1 || need="$need g++"
command -v gcc >/dev/null 2>&1 || need="$need gcc"
command -v make >/dev/null 2>&1 || need="$need make"
if [ "$1" = tests ]; then
  [ -f /usr/include/gtest/gtest.h ] || need="$need libgtest-dev"
  [ -x /usr/bin/python3 ] || need="$need python3"
  [ -x /usr/bin/python3 ] && ! /usr/bin/python3 -c 'import pytest' 2>/dev/null && need="$need python3-pytest"
  [ -x /usr/bin/python3 ] && ! /usr/bin/python3 -c 'import numpy' 2>/dev/null && need="$need python3-numpy"
  [ -x /usr/bin/python3 ] && ! /usr/bin/python3 -c 'import mpmath' 2>/dev/null && need="$need python3-mpmath"
  command -v rsvg-convert >/dev/null 2>&1 || need="$need librsvg2-bin"
  command -v pkg-config >/dev/null 2>&1 || need="$need pkg-config"
  [ -x /usr/bin/python3 ] && ! /usr/bin/python3 -c 'import ensurepip' 2>/dev/null && need="$need python3-venv"
  [ -x /usr/bin/python3 ] && ! /usr/bin/python3 -c 'import setuptools, wheel' 2>/dev/null && need="$need python3-setuptools python3-wheel"
fi
[ -z "$need" ] && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "installing:$need"
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $need && exit 0
  exit 1
fi
echo "missing:$need" >&2
echo "install with: sudo apt-get install$need" >&2
exit 1
