#!/usr/bin/env python3
"""The README's commands as a user types them: every line of its ```sh blocks (a line ending in a
backslash joined to the next) run by the shell, and every ```python block run by python3, each in
a folder that has the tree's build, interface, examples and python folders, as the top of a
clone after `make run` has; each must exit 0. The set-up block (```text) is not run, nor is a
line of make or pip (the suite itself, and the wheel test, run those).

Usage: check_readme.py SOURCE_DIR BUILD_DIR
"""
import os
import re
import subprocess
import sys
import tempfile


def blocks(text):
    for kind, body in re.findall(r"```(\w+)\n(.*?)```", text, re.S):
        yield kind, body


def commands(body):
    joined = body.replace("\\\n", " ")
    for line in joined.splitlines():
        line = line.strip()
        if line and not line.startswith("#") and not line.startswith(("make ", "pip ")):
            yield line


def main():
    source, build = sys.argv[1], sys.argv[2]
    text = open(os.path.join(source, "README.md"), encoding="utf-8").read()
    failures = ran = 0
    with tempfile.TemporaryDirectory() as top:
        os.symlink(build, os.path.join(top, "build"))
        for folder in ("interface", "examples", "python"):
            os.symlink(os.path.join(source, folder), os.path.join(top, folder))
        env = dict(os.environ, PYTHONPATH=os.path.join(top, "python"))
        env.pop("IF97_OMBRIX_PLUGIN", None)
        for kind, body in blocks(text):
            runs = []
            if kind == "sh":
                runs = [(line, ["sh", "-c", line]) for line in commands(body)]
            elif kind == "python":
                python = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable
                runs = [(body.strip().splitlines()[0] + " ...", [python, "-c", body])]
            for shown, argv in runs:
                ran += 1
                done = subprocess.run(argv, cwd=top, env=env, capture_output=True, text=True, timeout=600)
                if done.returncode != 0:
                    failures += 1
                    print("README: %s\n  exit %d\n%s%s" % (shown, done.returncode, done.stdout[-2000:], done.stderr[-2000:]))
    print("%d of %d README commands ran as written" % (ran - failures, ran))
    sys.exit(1 if failures or ran == 0 else 0)


if __name__ == "__main__":
    main()
