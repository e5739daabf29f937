#!/usr/bin/env python3
"""ombrix-host as a user types it: each case its arguments, the exit status it must give, and
texts its output (standard output and error together) must and must not contain.

Usage: check_host_cases.py -- HOST_COMMAND...
"""
import json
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
    ("compress p=1bar T=20C --to 10bar --efficiency 80%", 0, ["process: compression", "eta_s   0.8"], []),
    ("pump p=10kPa Q=0 --to 1bar", 0, ["process: compression"], []),
    ("pump p=10bar Q=0 --to 1bar", 2, ["pump raises the pressure"], []),
    ("--units engineering heat p=150bar T=50C --to T=600C", 0, ["process: heating", "heat q = h2 - h1"], []),
    ("--units engineering heat p=1bar Q=1 --to Q=0", 0, ["process: cooling", "-2257.51"], []),
    ("cycle rankine --boiler 15MPa --boiler-T 600C --condenser 10kPa", 0,
     ["Rankine cycle", "thermal efficiency", "back-work ratio", "steam rate"], []),
    ("cycle rankine --boiler 15MPa --boiler-T 600C --condenser 10kPa --condenser-T 45C", 2, ["one of them"], []),
    ("cycle rankine --boiler 1kPa --boiler-T 600C --condenser 10kPa", 2, ["above the condenser's"], []),
    # Every pair's message says the range that holds, in the units chosen.
    ("state T=600C h=1000kJ/kg", 1, ["out of range: 2865.07", "<= h <= 3706.34", "at T = 600 °C"], []),
    ("--units engineering state T=600C s=1kJ/(kg K)", 1, ["<= s <=", "from 1000 bar"], []),
    ("state h=3000kJ/kg Q=1", 1, ["<= h <= 2803.28", "along the saturation line"], []),
    ("state p=500Pa Q=0.5", 1, ["no wet state exists"], []),
    # IAPWS-95 by --formulation 95: the release's state at 500 K, 838.025 kg/m3; a wet (u,v).
    ("--formulation 95 state T=500 p=10.0003858MPa", 0, ["IAPWS-95, compressed liquid", "838.025"], ["region"]),
    ("--formulation 95 state T=450 Q=0.5 --json", 0, ['"formulation": "IAPWS-95"'], []),
    ("--formulation 95 state u=2MJ/kg v=1", 0, ["IAPWS-95, two-phase", "0.7510814"], []),
    ("--formulation 95 state p=1bar h=1MJ/kg", 0, ["IAPWS-95, two-phase", "0.2580335"], []),
    ("--formulation 95 --as-host state T=500 p=1bar", 2, ["not with --formulation 95"], []),
    ("--formulation 96 state T=500 p=1bar", 2, ["--formulation takes 95"], []),
    ("--units engineering state p=10MPa T=550C --compare", 0, ["IAPWS-IF97    IAPWS-95      difference", "28.04697"], []),
    ("state p=10MPa T=550C --compare --json", 0, ['"IF97": {', '"IAPWS-95": {', '"formulation": "IAPWS-95"'], []),
    ("state p=10MPa T=550C --compare --as-host", 2, ["not with --as-host"], []),
    # Below the triple-point pressure the catalogue's (p,Q) functions stop; the mixture is the library's.
    ("--as-host state T=273.155 Q=0.5", 0, ["1250441", "the library's exact state at (T, Q)"], []),
    ("--units engineering expand p=10MPa T=550C --to 0.5kPa", 1, ["6.758370774 kJ/(kg K) is out of range"], ["6758.37", "9248.8"]),
    # Edges named truly: a saturated state's own values given back, the gap between regions.
    ("state p=101417.97792131013 h=2675572.029220834 --json", 0,
     ['"phase": "saturated vapour"', '"on_saturation_line": true'], []),
    ("state p=101417.97792131013 h=419099.15499770304", 0, ["saturated liquid", "within the rounding"],
     ["two-phase (wet steam) ("]),
    ("state p=40MPa h=3972843.75", 0, ["no state of the formulation has h = 3972843.75", "differs by -34.36"], []),
    ("state T=647.1 p=22.064MPa", 0, ["supercritical fluid"], []),
    ("state T=700 p=22.064MPa", 0, ["supercritical fluid"], []),
    # JSON's names are the Python module's, and its units map covers every key with a unit.
    ("--units engineering state --json T=100C Q=0.5", 0,
     ['"kappa_s":', '"sigma":', '"u": "kJ/kg"', '"cp": "kJ/(kg K)"', '"latent_heat": "kJ/kg"'],
     ['"kappa":', '"surface_tension"']),
    ("--units engineering expand p=10MPa T=550C --to 10kPa --json", 0, ['"h2s": "kJ/kg"', '"w_t": "kJ/kg"'], []),
    # A saturated state is on the line.
    ("state --json T=100C Q=0", 0, ['"on_saturation_line": true'], []),
    ("state --json T=100C Q=0.5", 0, ['"on_saturation_line": false'], []),
]


def state(host, *given):
    """The exact state of two given values (SI, as exact text), by ombrix-host state --json."""
    run = subprocess.run(host + ["state", "--json"] + ["%s=%r" % g for g in given], capture_output=True, text=True,
                         check=True)
    return json.loads(run.stdout)["properties"]


def check_cycle(host):
    """The textbook reheat cycle (15 MPa and 600 C, reheat at 4 MPa to 600 C, 10 kPa, both
    efficiencies 0.85) against its states computed one by one: every point's h and s and the
    cycle's energies within 1e-12 of those."""
    run = subprocess.run(host + ["cycle", "rankine", "--boiler", "15MPa", "--boiler-T", "600C", "--reheat", "4MPa",
                                 "--reheat-T", "600C", "--condenser", "10kPa", "--turbine", "0.85", "--pump", "0.85",
                                 "--json"], capture_output=True, text=True, check=True)
    cycle = json.loads(run.stdout)
    eta = 0.85
    s1 = state(host, ("p", 1e4), ("Q", 0.0))
    s2s = state(host, ("p", 15e6), ("s", s1["s"]))
    s2 = state(host, ("p", 15e6), ("h", s1["h"] + (s2s["h"] - s1["h"]) / eta))
    s3 = state(host, ("p", 15e6), ("T", 873.15))
    s4s = state(host, ("p", 4e6), ("s", s3["s"]))
    s4 = state(host, ("p", 4e6), ("h", s3["h"] - eta * (s3["h"] - s4s["h"])))
    s5 = state(host, ("p", 4e6), ("T", 873.15))
    s6s = state(host, ("p", 1e4), ("s", s5["s"]))
    s6 = state(host, ("p", 1e4), ("h", s5["h"] - eta * (s5["h"] - s6s["h"])))
    w_pump = s2["h"] - s1["h"]
    w_turbine = (s3["h"] - s4["h"]) + (s5["h"] - s6["h"])
    q_in = (s3["h"] - s2["h"]) + (s5["h"] - s4["h"])
    expected = {"w_pump": w_pump, "w_turbine": w_turbine, "q_in": q_in, "q_out": s6["h"] - s1["h"],
                "w_net": w_turbine - w_pump, "eta_th": (w_turbine - w_pump) / q_in}
    wrong = []
    for name, points in (("1", s1), ("2", s2), ("3", s3), ("4", s4), ("5", s5), ("6", s6)):
        for q in ("h", "s"):
            if abs(cycle[name]["properties"][q] - points[q]) > 1e-12 * abs(points[q]):
                wrong.append("point %s: %s %r, expected %r" % (name, q, cycle[name]["properties"][q], points[q]))
    for name, value in expected.items():
        if abs(cycle[name] - value) > 1e-12 * abs(value):
            wrong.append("%s %r, expected %r" % (name, cycle[name], value))
    # The textbook's figures (Cengel and Boles, to their four digits): eta_th about 0.389.
    if not 0.385 < cycle["eta_th"] < 0.392:
        wrong.append("eta_th %r far from the textbook's" % cycle["eta_th"])
    for line in wrong:
        print("cycle rankine: " + line)
    return len(wrong)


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
    failures += check_cycle(host)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
