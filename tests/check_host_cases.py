#!/usr/bin/env python3
"""ombrix-host as a user types it: each case its arguments, the exit status it must give, and
texts its output (standard output and error together) must and must not contain.

Usage: check_host_cases.py -- HOST_COMMAND...
"""
import subprocess
import sys

# (arguments, exit status, must contain, must not contain)
CASES = [
    # Tables that say their phase: the saturated state's row, Tsat in the heading, a row on the
    # other side of the line marked, the latent columns.
    ("--units engineering table superheated --p 1bar --T 50C,150C", 0,
     ["Tsat = 99.60592 °C", "saturated vapour", "compressed liquid, not superheated vapour", "vapour"], []),
    ("--units engineering table compressed --p 1bar --T 20C,120C", 0,
     ["saturated liquid", "superheated vapour, not compressed liquid"], []),
    ("--units engineering table superheated --p 250bar --T 300C,400C", 0,
     ["fluid above the critical pressure", "liquid", "supercritical"], ["superheated vapour at"]),
    ("table superheated --p 1e6 --csv", 0, [",phase,note", ",saturated vapour,", ",vapour,"], []),
    ("table saturation --p 1e5", 0, ["h_fg [J/kg]", "s_fg [J/(kg K)]", "2257513"], ["u_fg"]),
    ("table saturation --p 1e5 --all", 0, ["u_fg [J/kg]"], []),
    # A bare number in the units the values print in.
    ("--units engineering state p=10 T=500", 0, ["p = 10 bar, T = 500 °C"], ["0.0001 bar"]),
    ("--units us state p=100 T=500", 0, ["p = 100 psia, T = 500 °F"], []),
    ("--units engineering call hmass_Tp 300 1", 0, ["3074.54"], []),
    ("call hmass_Tp 300 1e5", 0, ["112663.82"], []),
    # Units as people type them.
    ("state p=10kpa T=200c", 0, ["p = 10000 Pa, T = 473.15 K"], []),
    ("state p=10MPA T=473.15k", 0, ["p = 10000000 Pa"], []),
    ("state p=10BARA T=200C", 0, ["p = 1000000 Pa"], []),
    ("state p=10bra T=200C", 2, ["did you mean bar?"], []),
    ("state T=200 C p=1 bar", 0, ["T = 473.15 K, p = 100000 Pa"], ["needs two values"]),
    ("--units engineering expand p=10MPa T=550C --to 10kPa --efficiency 85%", 0, ["eta_s   0.85"], []),
    # Processes that go the way they can.
    ("--units engineering throttle p=1atm T=120C --to 20bar", 2, ["a throttle lowers the pressure"], ["outlet:"]),
    ("compress p=1bar T=20C --to 10bar", 2, ["expand compresses too"], []),
    # A saturated state is on the line.
    ("state --json T=100C Q=0", 0, ['"on_saturation_line": true'], []),
    ("state --json T=100C Q=0.5", 0, ['"on_saturation_line": false'], []),
]


def main():
    if "--" not in sys.argv:
        sys.exit(__doc__)
    host = sys.argv[sys.argv.index("--") + 1:]
    failures = 0
    for arguments, status, present, absent in CASES:
        run = subprocess.run(host + arguments.split(" "), capture_output=True, text=True, encoding="utf-8")
        output = run.stdout + run.stderr
        wrong = []
        if run.returncode != status:
            wrong.append("exit %d, expected %d" % (run.returncode, status))
        wrong += ["missing %r" % text for text in present if text not in output]
        wrong += ["unwanted %r" % text for text in absent if text in output]
        if wrong:
            failures += 1
            print("ombrix-host %s: %s\n%s" % (arguments, "; ".join(wrong), output))
    print("%d of %d cases as expected" % (len(CASES) - failures, len(CASES)))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
