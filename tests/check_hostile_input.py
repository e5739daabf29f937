#!/usr/bin/env python3
"""ombrix-host against hostile command lines: each ends in time, with the exit status and the
message it should, never a hang, a crash or a plausible wrong number; files are written through a
link as to the file it names, and never at a name someone could plant a link at.

Usage: check_hostile_input.py WORK_DIR -- HOST_COMMAND...
"""
import os
import subprocess
import sys

# (arguments, exit status, a text the output must hold (stderr, or stdout where marked), where
# standard output goes: None a pipe, "full" /dev/full)
CASES = [
    (["chart", "ts", "--range", "1000:1000.0000000000001,300:400", "--out", "x.svg"], 2, "too narrow to draw", None),
    (["chart", "ph", "--range", "0:4000,1:1.0000000001"], 2, "too narrow to draw", None),
    (["chart", "ts", "--range", "-1e308:1e308,300:400"], 2, "too wide to draw", None),
    (["table", "superheated", "--p", "1e5:1e7:3000", "--T", "300:1000:100000", "--csv"], 2, "give --force", None),
    (["--plugin", "/dev/zero", "list"], 1, "not a regular file", None),
    (["--plugin", "fifo", "list"], 1, "not a regular file", None),
    (["--plugin", ".", "list"], 1, "not a regular file", None),
    (["call", "Tsat97", "0e9223372036854775807MPa"], 1, "Pressure out of range", None),
    (["call", "Tsat97", "1e9223372036854775807MPa"], 2, "too large", None),
    (["call", "hmass_pQ", "1e5", "1e-9223372036854775808%"], 0, "stdout:417436.", None),
    (["call", "hmass_pQ", "1e5", "1e-99999999999999999999%"], 0, "stdout:417436.", None),
    (["--help"], 1, "cannot write the output", "full"),
    (["--version"], 1, "cannot write the output", "full"),
    (["state", "--help"], 1, "cannot write the output", "full"),
    (["sweep", "psat97", "--arg1", "-1.7e308:1.7e308:5"], 1, "5 of 5 points failed", None),
    (["sweep", "Tsat97", "--arg1", "-inf:1e5:3"], 2, "must be finite numbers", None),
    (["sweep", "Tsat97", "--arg1", "1e-300:1e300:4:log"], 1, "4 of 4 points failed", None),
]


def main():
    separator = sys.argv.index("--")
    work = sys.argv[1]
    host = [a for a in sys.argv[separator + 1:] if a]
    os.makedirs(work, exist_ok=True)
    os.chdir(work)
    if not os.path.exists("fifo"):
        os.mkfifo("fifo")
    failures = []
    for args, status, text, stdout in CASES:
        out = open(os.devnull if stdout is None else "/dev/full", "w") if stdout else subprocess.PIPE
        try:
            done = subprocess.run(host + args, stdout=out, stderr=subprocess.PIPE, text=True, timeout=60)
        except subprocess.TimeoutExpired:
            failures.append(f"{args}: still running after 60 s")
            continue
        where, wanted = (done.stdout or "", text[7:]) if text.startswith("stdout:") else (done.stderr, text)
        if done.returncode != status or wanted not in where:
            failures.append(f"{args}: exit status {done.returncode} (expected {status}), {where.strip()[:300]!r}")
        if "sweep" in args and done.stdout and any(v in done.stdout for v in ("inf,", "nan,")):
            failures.append(f"{args}: a grid point overflowed: {done.stdout[:300]!r}")
    # A chart through a symbolic link: the link stays, the file it names is the new chart; a link
    # planted where an old scheme put its temporary file is left alone.
    for name in ("real.svg", "link.svg", "other.txt"):
        if os.path.lexists(name):
            os.remove(name)
    open("real.svg", "w").write("old")
    open("other.txt", "w").write("keep")
    os.symlink("real.svg", "link.svg")
    for pid_guess in range(0, 4):
        planted = f"link.svg.partial-{pid_guess}"
        if not os.path.lexists(planted):
            os.symlink("other.txt", planted)
    subprocess.run(host + ["chart", "ts", "--out", "link.svg"], check=True, capture_output=True, timeout=60)
    if not os.path.islink("link.svg") or not open("real.svg").read().startswith("<?xml"):
        failures.append("the chart through a link replaced the link or missed its file")
    if open("other.txt").read() != "keep":
        failures.append("a planted link was written through")
    if any(".ombrix-host-" in n for n in os.listdir(".")):
        failures.append("a temporary file was left behind")
    mode = os.stat("real.svg").st_mode & 0o777
    umask = os.umask(0)
    os.umask(umask)
    if mode != 0o666 & ~umask:
        failures.append(f"the chart has mode {mode:o}, not 0666 less the umask {umask:o}")
    done = subprocess.run(host + ["chart", "ts", "--out", "-"], capture_output=True, text=True, timeout=60)
    if not done.stdout.startswith("<?xml"):
        failures.append("--out - did not write to standard output")
    failures += stale_temporaries(host) + plugin_lookup(host)
    assert not failures, "\n".join(failures)
    print(f"ok: {len(CASES)} hostile command lines, files written through links, stale temporaries, plug-in lookup")


def stale_temporaries(host):
    """A write killed on the way leaves its temporary; the next write to that file removes it, but
    not the temporary of a writer still running, nor another file's."""
    dead = subprocess.Popen(["true"])
    dead.wait()
    stale = f".target.svg.ombrix-host-{dead.pid}-AbC123"
    running = f".target.svg.ombrix-host-{os.getpid()}-XyZ789"
    other = f".other.svg.ombrix-host-{dead.pid}-AbC123"
    for name in (stale, running, other):
        open(name, "w").write("partial")
    subprocess.run(host + ["chart", "ts", "--out", "target.svg"], check=True, capture_output=True, timeout=60)
    out = []
    if os.path.exists(stale):
        out.append("the temporary of a killed write was left behind by the next write")
    if not os.path.exists(running) or not os.path.exists(other):
        out.append("the next write removed a running writer's temporary, or another file's")
    for name in (running, other, "target.svg"):
        if os.path.exists(name):
            os.remove(name)
    return out


def plugin_lookup(host):
    """--plugin NAME: the file checked is the file loaded, never one the library path holds."""
    out = []
    os.makedirs("elsewhere", exist_ok=True)
    folder = os.path.dirname(os.path.abspath(host[-1]))
    good = os.path.join(folder, "if97_ombrix.so")
    with open(good, "rb") as f, open("elsewhere/plug.so", "wb") as g:
        g.write(f.read())
    open("plug.so", "w").write("not a plug-in")
    open("empty.so", "w").close()
    environment = dict(os.environ, LD_LIBRARY_PATH=os.path.abspath("elsewhere"))
    done = subprocess.run(host + ["--plugin", "plug.so", "list"], capture_output=True, text=True, timeout=60,
                          env=environment)
    if done.returncode != 1 or "./plug.so" not in done.stderr:
        out.append(f"--plugin plug.so loaded another file than ./plug.so: {done.returncode}, {done.stderr[:200]!r}")
    done = subprocess.run(host + ["--plugin", "empty.so", "list"], capture_output=True, text=True, timeout=60)
    if done.returncode != 1 or "No such file" in done.stderr or "empty.so" not in done.stderr:
        out.append(f"an empty plug-in file: {done.returncode}, {done.stderr[:200]!r}")
    # A bare name that is not here is the one beside the program.
    done = subprocess.run(host + ["--plugin", "if97_ombrix_plus.so", "list"], capture_output=True, text=True,
                          timeout=60)
    if done.returncode != 0 or "joule_thomson_Tp" not in done.stdout:
        out.append(f"--plugin if97_ombrix_plus.so is not the one beside the program: {done.stderr[:200]!r}")
    return out


if __name__ == "__main__":
    main()
