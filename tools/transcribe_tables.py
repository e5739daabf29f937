#!/usr/bin/env python3
"""One-off helper: turn the tab-separated IAPWS coefficient tables into C++ array definitions.

Usage: transcribe_tables.py TABLE_DIR NAME RECORD [CXX_NAME]

NAME is the table's file name without .tsv; RECORD the C++ element type. The digits are copied
as written in the table file; the output is pasted into the source that owns the table, and the
build never reads the table files.  --check TABLE_DIR SOURCE... compares every array in the given
sources whose name matches a table file with that file, row by row, as text.
"""
import pathlib
import re
import sys


def read_rows(path):
    rows = []
    header = None
    for line in path.read_text().splitlines():
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        if header is None:
            header = fields
            continue
        rows.append(fields)
    return header, rows


def emit(table_dir, name, record, cxx_name):
    header, rows = read_rows(pathlib.Path(table_dir) / f"{name}.tsv")
    if header[0] == "i" and record == "double":
        rows = [r[1:] for r in rows]
    body = ",\n".join("    " + (r[0] if len(r) == 1 else "{" + ", ".join(r) + "}") for r in rows)
    print(f"constexpr std::array<{record}, {len(rows)}> {cxx_name}{{{{\n{body},\n}}}};")


def check(table_dir, sources):
    failures = 0
    checked = 0
    for source in sources:
        text = pathlib.Path(source).read_text()
        for m in re.finditer(r"std::array<.*?,\s*(\d+)>\s+(\w+)\{\{(.*?)\}\};", text, re.S):
            count, cxx_name, body = int(m.group(1)), m.group(2), m.group(3)
            path = pathlib.Path(table_dir) / f"{cxx_name}.tsv"
            if not path.exists():
                path = pathlib.Path(table_dir) / f"{cxx_name.removesuffix('_table').removesuffix('_terms')}.tsv"
            if not path.exists():
                matches = [f for f in pathlib.Path(table_dir).glob("*.tsv") if f.stem.lower() == cxx_name.lower()]
                if not matches:
                    continue
                path = matches[0]
            header, rows = read_rows(path)
            if header[0] == "i" and "double" in m.group(0).split(">")[0]:
                rows = [r[1:] for r in rows]
            got = [re.sub(r"\s", "", r) for r in re.findall(r"\{([^{}]*)\}", body)]
            if not got:
                got = [re.sub(r"\s", "", r) for r in body.split(",") if r.strip()]
            want = [",".join(r) for r in rows]
            checked += 1
            if got != want or count != len(rows):
                failures += 1
                print(f"MISMATCH {cxx_name} in {source}")
                for g, w in zip(got, want):
                    if g != w:
                        print(f"  source {g} table {w}")
    print(f"{checked} tables compared, {failures} mismatches")
    return failures


if __name__ == "__main__":
    if sys.argv[1] == "--check":
        sys.exit(1 if check(sys.argv[2], sys.argv[3:]) else 0)
    emit(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4] if len(sys.argv) > 4 else sys.argv[2])
