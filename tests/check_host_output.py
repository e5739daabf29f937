#!/usr/bin/env python3
"""Checks of ombrix-host output that need parsing: the SVG charts (as documents, as the structure
a golden file keeps, and as the picture a person sees) and the sweep CSV.

Usage: check_host_output.py chart KIND OUT_FILE GOLDEN [CHART_OPTION...] -- HOST_COMMAND...
       check_host_output.py process KIND OUT_FILE GOLDEN COMMAND... -- HOST_COMMAND...
       check_host_output.py sweep -- HOST_COMMAND...
       check_host_output.py state -- HOST_COMMAND...
       check_host_output.py process-values -- HOST_COMMAND...
"process" draws the chart of a process command (expand or throttle with --chart KIND --out).
HOST_COMMAND is how to run ombrix-host (with an emulator in front when cross-compiled). The chart
is rendered to PNG with rsvg-convert where the environment names it (RSVG_CONVERT). With
UPDATE_GOLDEN=1 in the environment the structure golden is written instead of compared.
"""
import csv
import io
import os
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET
import zlib

SVG = "{http://www.w3.org/2000/svg}"
# Line colours of the chart's style sheet, as rendered (RGB).
COLOURS = {"dome": (0xC0, 0x39, 0x2B), "isobar": (0x24, 0x71, 0xA3), "isotherm": (0x7D, 0x8C, 0x2A),
           "quality": (0xE5, 0x98, 0x66), "isentrope": (0x8E, 0x44, 0xAD), "state": (0x11, 0x11, 0x11)}


def run(command, status=0):
    done = subprocess.run(command, capture_output=True, text=True, timeout=300)
    if done.returncode != status:
        sys.exit(f"{command} exited with {done.returncode}: {done.stderr}")
    return done.stdout.replace("\r\n", "\n")


def path_points(d):
    return [(float(x), float(y)) for x, y in re.findall(r"[ML](-?[\d.]+) (-?[\d.]+)", d)]


def structure(root):
    """The chart without its coordinates: elements, ids, classes, texts and point counts."""
    lines = []

    def walk(element, depth):
        tag = element.tag.replace(SVG, "")
        parts = [tag]
        for key in ("id", "class"):
            if element.get(key):
                parts.append(f"{key}={element.get(key)}")
        if tag == "path":
            parts.append(f"points={len(path_points(element.get('d')))}")
        if element.text and element.text.strip() and tag in ("text", "title"):
            parts.append(repr(element.text.strip()))
        lines.append("  " * depth + " ".join(parts))
        for child in element:
            walk(child, depth + 1)

    walk(root, 0)
    return "\n".join(lines) + "\n"


def read_png(path):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), (depth, colour)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def near(colour, wanted, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, wanted))


def check_picture(kind, svg_file, root, rsvg):
    png = svg_file[:-4] + ".png"
    subprocess.run([rsvg, "-o", png, svg_file], check=True, timeout=120)
    width, height, rows = read_png(png)
    assert (width, height) == (900, 640), (width, height)
    frame = next(e for e in root.iter(SVG + "rect") if e.get("id") == "frame")
    x0, y0 = float(frame.get("x")), float(frame.get("y"))
    x1, y1 = x0 + float(frame.get("width")), y0 + float(frame.get("height"))
    counts = {name: 0 for name in COLOURS}
    outside = 0
    for y in range(height):
        for x in range(width):
            pixel = rows[y][x]
            for name, wanted in COLOURS.items():
                # Thin lines are anti-aliased: their pixels come near their colour, not onto it.
                if name != "state" and near(pixel, wanted, 12 if name == "dome" else 45):
                    counts[name] += 1
                    # Lines stay inside the frame; the legend's samples sit in the right margin.
                    if (x < x0 - 2 or y < y0 - 2 or y > y1 + 2) and x < x1 + 8:
                        outside += 1
    assert counts["dome"] > 400, f"{kind}: the saturation dome is hardly visible ({counts['dome']} pixels)"
    assert counts["quality"] > 300, f"{kind}: the quality lines are hardly visible ({counts['quality']} pixels)"
    assert outside == 0, f"{kind}: {outside} pixels of lines drawn outside the frame"
    # The critical point and the user's states are where the SVG puts them, in their colour.
    for circle in root.iter(SVG + "circle"):
        cx, cy = round(float(circle.get("cx"))), round(float(circle.get("cy")))
        wanted = COLOURS["dome"] if circle.get("class") == "critical" else COLOURS["state"]
        assert near(rows[cy][cx], wanted), f"{kind}: {circle.get('class')} at {cx},{cy} is {rows[cy][cx]}"
    # The dark pixels of the title, the ticks and the labels: all inside the picture with a margin.
    dark = [(x, y) for y in range(height) for x in range(width) if max(rows[y][x]) < 90]
    assert dark, f"{kind}: no text drawn"
    assert min(x for x, _ in dark) >= 2 and max(x for x, _ in dark) <= width - 3, f"{kind}: text cut at the side"


def label_boxes(root):
    """The boxes of the labels of lines, states and the critical point, as the chart estimates them."""
    boxes = []
    for group in root.iter(SVG + "g"):
        if group.get("id") not in ("line-labels", "states", "critical-point"):
            continue
        for label in group.iter(SVG + "text"):
            x, y = float(label.get("x")), float(label.get("y"))
            boxes.append((label.text, x, y - 11, x + 6.6 * len(label.text), y + 2))
    return boxes


def segment_crosses(ax, ay, bx, by, x0, y0, x1, y1):
    """Whether the segment from (ax, ay) to (bx, by) passes through the box (Liang-Barsky)."""
    t0, t1 = 0.0, 1.0
    dx, dy = bx - ax, by - ay
    for p, q in ((-dx, ax - x0), (dx, x1 - ax), (-dy, ay - y0), (dy, y1 - ay)):
        if p == 0:
            if q < 0:
                return False
            continue
        r = q / p
        if p < 0:
            t0 = max(t0, r)
        else:
            t1 = min(t1, r)
        if t0 > t1:
            return False
    return True


def check_chart(kind, out_file, golden, options, host, command=None):
    run(host + (command if command else ["chart", kind]) + ["--out", out_file] + options)
    text = open(out_file, encoding="utf-8").read()
    root = ET.fromstring(text)  # raises on a document that is not well-formed
    assert root.tag == SVG + "svg", root.tag
    paths = {p.get("id"): p for p in root.iter(SVG + "path") if p.get("id")}
    frame = next(e for e in root.iter(SVG + "rect") if e.get("id") == "frame")
    x0, y0 = float(frame.get("x")), float(frame.get("y"))
    x1, y1 = x0 + float(frame.get("width")), y0 + float(frame.get("height"))
    critical = [c for c in root.iter(SVG + "circle") if c.get("class") == "critical"]
    # The liquid branch lies left of the default h-s window, with the critical point.
    for branch in ("dome-liquid", "dome-vapour") if critical else ("dome-vapour",):
        assert branch in paths, f"{kind}: no {branch}"
        assert len(path_points(paths[branch].get("d"))) >= 30, f"{kind}: {branch} has few points"
    if kind != "hs" and "--range" not in options:
        assert critical, f"{kind}: no critical point"
    if kind == "hs" and "--range" not in options:
        # The wet isobars are drawn: each one below the critical pressure goes on into the dome
        # and leaves the window at its left or lower edge.
        dome = path_points(paths["dome-vapour"].get("d"))
        for isobar in (p for p in root.iter(SVG + "path") if p.get("class") == "isobar"):
            label = isobar.find(SVG + "title").text
            if label in ("0.01 bar", "0.1 bar", "1 bar", "10 bar"):
                points = path_points(isobar.get("d"))
                reaches = any(x < x0 + 1 or y > y1 - 1 for x, y in points)  # the left or lower edge
                assert reaches, f"hs: the isobar {label} stops at the dome: {points[:3]}"
    if critical:
        # The dome is closed: both branches end at the critical point.
        centre = (float(critical[0].get("cx")), float(critical[0].get("cy")))
        for branch in ("dome-liquid", "dome-vapour"):
            end = path_points(paths[branch].get("d"))[-1]
            assert abs(end[0] - centre[0]) < 0.02 and abs(end[1] - centre[1]) < 0.02, (kind, branch, end, centre)
    classes = [p.get("class") for p in root.iter(SVG + "path")]
    # All nine lines of constant quality meet at the critical point; without it in the window
    # (the default h-s chart) those of high quality still show.
    wanted_quality = 9 if critical else 1 if "--range" in options else 3
    assert classes.count("quality") >= wanted_quality, f"{kind}: {classes.count('quality')} lines of constant quality"
    wanted = {"ts": ("isobar",), "hs": ("isobar", "isotherm"), "ph": ("isotherm", "isentrope")}[kind]
    for line in wanted:
        assert classes.count(line) >= 4, f"{kind}: only {classes.count(line)} {line}s"
    # Every label of a line or a state lies inside the frame, by its estimated width.
    for group in root.iter(SVG + "g"):
        if group.get("id") not in ("line-labels", "states", "critical-point"):
            continue
        for label in group.iter(SVG + "text"):
            x, y = float(label.get("x")), float(label.get("y"))
            w = 6.6 * len(label.text)
            assert x0 <= x and x + w <= x1 + 1 and y0 + 8 <= y <= y1, f"{kind}: label {label.text!r} at {x},{y}"
    # No two labels overlap.
    boxes = label_boxes(root)
    for i, a in enumerate(boxes):
        for b in boxes[i + 1:]:
            clear = a[3] <= b[1] or b[3] <= a[1] or a[4] <= b[2] or b[4] <= a[2]
            assert clear, f"{kind}: labels {a[0]!r} and {b[0]!r} overlap"
    # No line crosses a label: every segment of every line clipped against each label's box.
    lines = [path_points(p.get("d")) for p in root.iter(SVG + "path")
             if p.get("class") in ("dome", "quality", "isobar", "isotherm", "isentrope", "path", "path-dashed")]
    for text, bx0, by0, bx1, by1 in boxes:
        for points in lines:
            for (ax, ay), (cx, cy) in zip(points, points[1:]):
                assert not segment_crosses(ax, ay, cx, cy, bx0, by0, bx1, by1), \
                    f"{kind}: the label {text!r} is crossed by a line near {ax:.0f},{ay:.0f}"
    summary = structure(root)
    if os.environ.get("UPDATE_GOLDEN") == "1":
        open(golden, "w", encoding="utf-8").write(summary)
    else:
        expected = open(golden, encoding="utf-8").read()
        assert summary == expected, f"{kind}: the chart's structure differs from {golden}:\n{summary}"
    rsvg = os.environ.get("RSVG_CONVERT")
    if rsvg:
        check_picture(kind, out_file, root, rsvg)


def check_sweep(host):
    out = run(host + ["sweep", "hmass_Tp", "--arg1", "300:900:4", "--arg2", "1e5:3e7:3", "--log"])
    rows = list(csv.reader(io.StringIO(out)))
    assert rows[0] == ["T [K]", "p [Pa]", "hmass_Tp [J/kg]", "error"], rows[0]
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
    out = run(host + ["sweep", "psat97", "--arg1", "200:400:3"], status=3)
    rows = list(csv.reader(io.StringIO(out)))
    assert rows[0] == ["T [K]", "psat97 [Pa]", "error"], rows[0]
    assert rows[1] == ["200", "", "Temperature out of range"], rows[1]
    assert rows[2][2] == "" and float(rows[2][1]) > 0, rows[2]


def check_state(host):
    """state, expand and throttle for scripts: --json is valid JSON with the units and values,
    --csv a header and rows of the same length; the given values come back as given."""
    import json
    for args in (["state", "p=10MPa", "T=550C"], ["state", "p=0.1bar", "Q=0.9"], ["state", "h=3500kJ/kg", "s=6.8kJ/(kg K)"]):
        for units in ("si", "engineering"):
            data = json.loads(run(host + ["--units", units] + args + ["--json"]))
            assert data["units"]["T"] == ("K" if units == "si" else "°C"), data["units"]
            for key in ("region", "phase", "T", "p", "properties"):
                assert key in data, (args, key)
            assert all(isinstance(v, (int, float)) or v is None for v in data["properties"].values()), data
            if data["region"] == 4:
                assert 0 <= data["Q"] <= 1 and "saturated_liquid" in data and "saturated_vapour" in data, data
            rows = list(csv.reader(io.StringIO(run(host + ["--units", units] + args + ["--csv"]))))
            assert len(rows) == 2 and len(rows[0]) == len(rows[1]), rows
    data = json.loads(run(host + ["state", "p=1e6", "T=823.15", "--json"]))
    assert data["given"] == {"p": 1000000, "T": 823.15}, data["given"]
    # Every number of --json and --csv reads back as the double the plug-in gave.
    for key, name in (("rho", "rhomass_Tp"), ("h", "hmass_Tp"), ("s", "smass_Tp"), ("cp", "cpmass_Tp"),
                      ("w", "speed_sound_Tp"), ("lambda", "tcond_Tp")):
        assert data["properties"][key] == call(host, name, 823.15, 1e6), (key, data["properties"][key])
    rows = list(csv.DictReader(io.StringIO(run(host + ["state", "p=1e6", "T=823.15", "--csv"]))))
    assert float(rows[0]["h [J/kg]"]) == call(host, "hmass_Tp", 823.15, 1e6), rows[0]
    assert data["T_saturation"] == call(host, "Tsat97", 1e6) and data["superheat"] == 823.15 - data["T_saturation"]
    data = json.loads(run(host + ["--as-host", "expand", "p=10MPa", "T=550C", "--to", "10kPa", "--json"]))
    assert abs(data["inlet"]["properties"]["s"] - data["outlet"]["properties"]["s"]) < 1e-3, data
    assert data["w_t"] > 0, data
    data = json.loads(run(host + ["throttle", "p=10MPa", "T=300C", "--to", "1bar", "--json"]))
    assert data["inlet"]["properties"]["h"] == data["outlet"]["properties"]["h"], data


def call(host, name, *arguments):
    return float(run(host + ["call", name] + [repr(float(a)) for a in arguments]))


def check_process_values(host):
    """expand against the same process worked by hand from the catalogue functions: a pump
    (compression of liquid, h2 = h1 + (h2s - h1) / eta) and a turbine (expansion into the wet
    region, h2 = h1 - eta (h1 - h2s)); the JSON carries every value exactly."""
    import json
    p1, T1, p2, eta = 1e4, 318.15, 1e7, 0.8
    h1, s1 = call(host, "hmass_Tp", T1, p1), call(host, "smass_Tp", T1, p1)
    h2s = call(host, "hmass_Tp", call(host, "T_psmass", p2, s1), p2)
    data = json.loads(run(host + ["--as-host", "expand", "p=0.1bar", "T=45C", "--to", "100bar", "--efficiency", "0.8", "--json"]))
    assert data["process"] == "compression", data["process"]
    assert data["inlet"]["properties"]["h"] == h1, (data["inlet"]["properties"]["h"], h1)
    assert data["h2s"] == h2s and data["isentropic_outlet"]["properties"]["h"] == h2s, (data["h2s"], h2s)
    assert data["outlet"]["properties"]["h"] == h1 + (h2s - h1) / eta, data["outlet"]["properties"]["h"]
    assert data["w_t"] == h1 - (h1 + (h2s - h1) / eta), data["w_t"]
    assert abs(data["w_t"] + 12570.7) < 1, data["w_t"]  # about -12.57 kJ/kg, not the isentropic -10.06 times 0.8
    p1, T1, p2, eta = 1e7, 823.15, 1e4, 0.85
    h1, s1 = call(host, "hmass_Tp", T1, p1), call(host, "smass_Tp", T1, p1)
    Q2s = call(host, "Q_psmass", p2, s1)
    h2s = call(host, "hmass_pQ", p2, Q2s)
    data = json.loads(run(host + ["--as-host", "expand", "p=10MPa", "T=550C", "--to", "10kPa", "--efficiency", "0.85", "--json"]))
    assert data["process"] == "expansion", data["process"]
    assert data["isentropic_outlet"]["Q"] == Q2s, (data["isentropic_outlet"]["Q"], Q2s)
    assert data["outlet"]["properties"]["h"] == h1 - eta * (h1 - h2s), data["outlet"]["properties"]["h"]
    assert data["w_t"] == h1 - (h1 - eta * (h1 - h2s)), data["w_t"]


def main():
    separator = sys.argv.index("--")
    args, host = sys.argv[1:separator], [a for a in sys.argv[separator + 1:] if a]
    if args[0] == "chart":
        check_chart(args[1], args[2], args[3], args[4:], host)
    elif args[0] == "process":
        check_chart(args[1], args[2], args[3], [], host, args[4:])
    elif args[0] == "state":
        check_state(host)
    elif args[0] == "process-values":
        check_process_values(host)
    else:
        check_sweep(host)
    print("ok")


if __name__ == "__main__":
    main()
