#!/usr/bin/env python3
"""Checks of ombrix-host output that need parsing: the SVG charts and the sweep CSV.

Usage: check_host_output.py chart KIND OUT_FILE -- HOST_COMMAND...
       check_host_output.py sweep -- HOST_COMMAND...
HOST_COMMAND is how to run ombrix-host (with an emulator in front when cross-compiled).
"""
import csv
import io
import subprocess
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"


def run(command):
    done = subprocess.run(command, capture_output=True, text=True, timeout=300)
    if done.returncode != 0:
        sys.exit(f"{command} exited with {done.returncode}: {done.stderr}")
    return done.stdout.replace("\r\n", "\n")


def check_chart(kind, out_file, host):
    run(host + ["chart", kind, "--out", out_file])
    root = ET.parse(out_file).getroot()  # raises on a document that is not well-formed
    assert root.tag == SVG + "svg", root.tag
    paths = {p.get("id"): p for p in root.iter(SVG + "path") if p.get("id")}
    for branch in ("dome-liquid", "dome-vapour"):
        assert branch in paths, f"{kind}: no {branch}"
        points = paths[branch].get("d").count("L") + 1
        assert points >= 50, f"{kind}: {branch} has only {points} points"
    isolines = [p for p in root.iter(SVG + "path") if p.get("class") in ("isobar", "isotherm")]
    assert len(isolines) >= 3, f"{kind}: only {len(isolines)} isobars and isotherms"
    texts = " ".join(t.text or "" for t in root.iter(SVG + "text"))
    for unit in {"ts": ("s [kJ/(kg K)]", "T [K]"), "hs": ("s [kJ/(kg K)]", "h [kJ/kg]"),
                 "ph": ("h [kJ/kg]", "p [MPa]")}[kind]:
        assert unit in texts, f"{kind}: no axis label {unit}"


def check_sweep(host):
    out = run(host + ["sweep", "hmass_Tp", "--arg1", "300:900:4", "--arg2", "1e5:3e7:3", "--log"])
    rows = list(csv.reader(io.StringIO(out)))
    assert rows[0] == ["T", "p", "hmass_Tp", "error"], rows[0]
    assert len(rows) == 1 + 12, len(rows)
    failed = 0
    for T, p, h, error in rows[1:]:
        if error:
            failed += 1
            assert h == "", (T, p, h, error)
            continue
        direct = run(host + ["call", "hmass_Tp", T, p]).strip()
        assert direct == h, f"sweep {h} != call {direct} at T {T} p {p}"
        assert float(h) == float(direct)
    out = run(host + ["sweep", "psat97", "--arg1", "200:400:3"])
    rows = list(csv.reader(io.StringIO(out)))
    assert rows[0] == ["T", "psat97", "error"], rows[0]
    assert rows[1] == ["200", "", "Temperature out of range"], rows[1]
    assert rows[2][2] == "" and float(rows[2][1]) > 0, rows[2]


def main():
    separator = sys.argv.index("--")
    args, host = sys.argv[1:separator], [a for a in sys.argv[separator + 1:] if a]
    if args[0] == "chart":
        check_chart(args[1], args[2], host)
    else:
        check_sweep(host)
    print("ok")


if __name__ == "__main__":
    main()
