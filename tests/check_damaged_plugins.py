#!/usr/bin/env python3
"""Damaged copies of the plug-in, as a disk error or a bad download leaves them: ombrix-host refuses
each with a message and exit status 1, and is never killed by a signal.

Usage: check_damaged_plugins.py PLUGIN WORK_DIR -- HOST_COMMAND...
A fixed, small set of mutants of the ELF file: fields of its header, of its program headers and of
its dynamic section set to values drawn from a fixed seed, and the file cut short.
"""
import os
import random
import struct
import subprocess
import sys

PT_LOAD, PT_DYNAMIC = 1, 2
# Dynamic tags whose values the loader follows: DT_NEEDED, DT_HASH, DT_STRTAB, DT_SYMTAB, DT_RELA,
# DT_RELASZ, DT_STRSZ, DT_SYMENT, DT_INIT_ARRAY, DT_FINI_ARRAY, DT_INIT_ARRAYSZ, DT_GNU_HASH,
# DT_VERSYM, DT_VERDEF.
DYNAMIC_TAGS = {1, 4, 5, 6, 7, 8, 10, 11, 25, 26, 27, 0x6FFFFEF5, 0x6FFFFFF0, 0x6FFFFFFC}


def mutants(data, rng):
    """(name, bytes) of each damaged copy."""
    out = []

    def put(name, offset, fmt, value):
        damaged = bytearray(data)
        struct.pack_into(fmt, damaged, offset, value)
        out.append((name, bytes(damaged)))

    # A damaged field holds bits no writer would put there (at least 2^40).
    garbage = lambda: rng.getrandbits(64) | 1 << rng.randrange(40, 64)
    phoff, = struct.unpack_from("<Q", data, 0x20)
    phentsize, phnum = struct.unpack_from("<HH", data, 0x36)
    put("header e_phoff", 0x20, "<Q", garbage())
    put("header e_phnum", 0x38, "<H", 0xFFFF)
    put("header e_phentsize", 0x36, "<H", 8)
    put("header e_machine", 0x12, "<H", 0x28)
    put("header e_ident class", 0x04, "<B", 1)
    dynamic = None
    for i in range(phnum):
        at = phoff + i * phentsize
        p_type, = struct.unpack_from("<I", data, at)
        if p_type == PT_DYNAMIC:
            dynamic = struct.unpack_from("<Q", data, at + 8)[0], struct.unpack_from("<Q", data, at + 32)[0]
        if p_type not in (PT_LOAD, PT_DYNAMIC):
            continue
        fields = (("p_offset", 8), ("p_vaddr", 16), ("p_filesz", 32)) + ((("p_memsz", 40),) if p_type == PT_LOAD else ())
        for field, offset in fields:
            put(f"program header {i} {field}", at + offset, "<Q", garbage())
    if dynamic:
        offset, size = dynamic
        for at in range(offset, offset + size, 16):
            tag, = struct.unpack_from("<q", data, at)
            if tag == 0:
                break
            if tag in DYNAMIC_TAGS:
                put(f"dynamic entry {tag:#x}", at + 8, "<Q", garbage())
    out.append(("cut after the headers", data[:4096]))
    return out


def main():
    separator = sys.argv.index("--")
    plugin, work = sys.argv[1:separator]
    host = [a for a in sys.argv[separator + 1:] if a]
    data = open(plugin, "rb").read()
    assert data[:4] == b"\x7fELF" and data[4] == 2, "not a 64-bit ELF file"
    os.makedirs(work, exist_ok=True)
    failures = []
    cases = mutants(data, random.Random(97))
    for index, (name, damaged) in enumerate(cases):
        path = os.path.join(work, f"damaged-{index}.so")
        with open(path, "wb") as f:
            f.write(damaged)
        done = subprocess.run(host + ["--plugin", path, "list"], capture_output=True, text=True, timeout=60)
        if done.returncode != 1 or not done.stderr.strip():
            failures.append(f"{name}: exit status {done.returncode}, stderr {done.stderr.strip()[:200]!r}")
        os.remove(path)
    assert not failures, "\n".join(failures)
    print(f"ok: {len(cases)} damaged plug-ins refused")


if __name__ == "__main__":
    main()
