#!/usr/bin/env python3
"""Every C and C++ source is formatted as .clang-format says, but for the files the tools write
(GENERATED below), which stay byte for byte as their generators write them. Skipped (exit 77)
where clang-format 14, the version the sources are formatted with, is not installed: another
version formats some constructs otherwise.

usage: check_format.py SOURCE_FOLDER
"""
import os
import re
import shutil
import subprocess
import sys

GENERATED = {
    'if97/catalogue/isotherms.inc',
    'if97/catalogue/psat_bounds.inc',
    'if97/catalogue/saturation_bounds.inc',
    'if97/elementary/elementary_tables.inc',
    'if97/elementary/fixed_constants.inc',
    'if97/industrial/regions/exact_constants.inc',
    'if97/states/line_series.inc',
    'if97/states/line_turns.inc',
    'if97/states/wet_start.inc',
    'interface/if97_ombrix.h',
}
FOLDERS = ('bench', 'examples', 'fuzz', 'if97', 'interface', 'tests', 'tools')
SUFFIXES = ('.cpp', '.hpp', '.h', '.inc', '.c')


def sources(root):
    for folder in FOLDERS:
        for base, dirs, files in os.walk(os.path.join(root, folder)):
            dirs.sort()
            for name in sorted(files):
                path = os.path.relpath(os.path.join(base, name), root).replace(os.sep, '/')
                if name.endswith(SUFFIXES) and path not in GENERATED:
                    yield path


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = sys.argv[1]
    tool = shutil.which('clang-format-14') or shutil.which('clang-format')
    if tool is None:
        print('no clang-format: skipped')
        sys.exit(77)
    version = subprocess.run([tool, '--version'], capture_output=True, text=True).stdout
    if not re.search(r'version 14\.', version):
        print('clang-format is not version 14 (%s): skipped' % version.strip())
        sys.exit(77)
    files = list(sources(root))
    result = subprocess.run([tool, '--dry-run', '--Werror', '--style=file'] + files, cwd=root,
                            capture_output=True, text=True)
    if result.returncode != 0:
        unformatted = sorted(set(re.findall(r'^([^\s:]+):\d+:\d+: error', result.stderr, re.M)))
        print('not formatted as .clang-format says (clang-format -i FILE):')
        for path in unformatted:
            print('  ' + path)
        sys.exit(1)
    print('%d sources formatted' % len(files))


if __name__ == '__main__':
    main()
