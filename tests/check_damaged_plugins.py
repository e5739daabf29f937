#!/usr/bin/env python3
"""Damaged copies of the plug-in, as a disk error, a bad download or a hostile file leaves them:
ombrix-host refuses each with its own message and exit status 1, or, where the damage is in a
field nothing reads, loads it and answers exactly as with the good file. It is never killed by a
signal, never stopped by the system's loader (exit 127, "Inconsistency detected by ld.so"), never
silent.

Usage: check_damaged_plugins.py PLUGIN WORK_DIR -- HOST_COMMAND...
The mutants: named ones (fields the loader trusts, each set to a value no writer would put
there), the file cut short, and 400 drawn from a fixed seed over every field of the ELF header,
of the program headers, of the section headers, of the dynamic section and of the GNU hash
table's header (random bits, one bit flipped, a small step up or down, 0, all ones, a power of 2).
"""
import os
import random
import struct
import subprocess
import sys

PT_LOAD, PT_DYNAMIC, PT_TLS = 1, 2, 7
DT_NULL, DT_RELA, DT_REL, DT_PLTREL, DT_GNU_HASH, DT_RELACOUNT = 0, 7, 17, 20, 0x6FFFFEF5, 0x6FFFFFF9
# Dynamic tags whose values the loader follows: DT_NEEDED, DT_HASH, DT_STRTAB, DT_SYMTAB, DT_RELA,
# DT_RELASZ, DT_STRSZ, DT_SYMENT, DT_INIT_ARRAY, DT_FINI_ARRAY, DT_INIT_ARRAYSZ, DT_GNU_HASH,
# DT_VERSYM, DT_VERDEF.
FOLLOWED_TAGS = {1, 4, 5, 6, 7, 8, 10, 11, 25, 26, 27, 0x6FFFFEF5, 0x6FFFFFF0, 0x6FFFFFFC}
EHDR_FIELDS = [(0x04, "B"), (0x05, "B"), (0x06, "B"), (0x10, "H"), (0x12, "H"), (0x14, "I"), (0x18, "Q"), (0x20, "Q"),
               (0x28, "Q"), (0x30, "I"), (0x34, "H"), (0x36, "H"), (0x38, "H"), (0x3A, "H"), (0x3C, "H"), (0x3E, "H")]
PHDR_FIELDS = [(0, "I"), (4, "I"), (8, "Q"), (16, "Q"), (24, "Q"), (32, "Q"), (40, "Q"), (48, "Q")]
SHDR_FIELDS = [(0, "I"), (4, "I"), (8, "Q"), (16, "Q"), (24, "Q"), (32, "Q"), (40, "I"), (44, "I"), (48, "Q"), (56, "Q")]


class Elf:
    def __init__(self, data):
        self.data = data
        self.phoff, = struct.unpack_from("<Q", data, 0x20)
        self.shoff, = struct.unpack_from("<Q", data, 0x28)
        self.phentsize, self.phnum, self.shentsize, self.shnum = struct.unpack_from("<HHHH", data, 0x36)
        self.segments = []  # (index, header offset, type, offset, vaddr, filesz, memsz)
        for i in range(self.phnum):
            at = self.phoff + i * self.phentsize
            p_type, = struct.unpack_from("<I", data, at)
            offset, vaddr, _paddr, filesz, memsz = struct.unpack_from("<QQQQQ", data, at + 8)
            self.segments.append((i, at, p_type, offset, vaddr, filesz, memsz))
        self.dynamic = []  # (file offset of the entry, tag, value)
        for _i, _at, p_type, offset, _vaddr, filesz, _memsz in self.segments:
            if p_type == PT_DYNAMIC:
                for at in range(offset, offset + filesz, 16):
                    tag, value = struct.unpack_from("<qQ", data, at)
                    self.dynamic.append((at, tag, value))
                    if tag == DT_NULL:
                        break

    def file_offset(self, address):
        for _i, _at, p_type, offset, vaddr, filesz, _memsz in self.segments:
            if p_type == PT_LOAD and vaddr <= address < vaddr + filesz:
                return offset + address - vaddr
        raise ValueError("address %#x not in the file" % address)

    def entry(self, tag):
        return next((at, value) for at, t, value in self.dynamic if t == tag)

    def fields(self):
        """(name, offset, format) of every field of every header the mutator damages."""
        out = [("ELF header +%#x" % at, at, fmt) for at, fmt in EHDR_FIELDS]
        for i, at, *_rest in self.segments:
            out += [("program header %d +%d" % (i, off), at + off, fmt) for off, fmt in PHDR_FIELDS]
        for i in range(self.shnum):
            at = self.shoff + i * self.shentsize
            out += [("section header %d +%d" % (i, off), at + off, fmt) for off, fmt in SHDR_FIELDS]
        for at, tag, _value in self.dynamic:
            out += [("dynamic entry %#x tag" % tag, at, "q"), ("dynamic entry %#x value" % tag, at + 8, "Q")]
        gnu_hash = self.file_offset(self.entry(DT_GNU_HASH)[1])
        out += [("GNU hash header +%d" % off, gnu_hash + off, "I") for off in (0, 4, 8, 12)]
        return out


def put(data, offset, fmt, value):
    damaged = bytearray(data)
    bits = 8 * struct.calcsize(fmt)
    value &= (1 << bits) - 1
    if fmt.islower():
        value -= (1 << bits) if value >> (bits - 1) else 0
    struct.pack_into("<" + fmt, damaged, offset, value)
    return bytes(damaged)


def named_mutants(elf, rng):
    """The damage found by probing the loader, each in its own field, and the damage of a disk."""
    data, out = elf.data, []
    garbage = lambda: rng.getrandbits(64) | 1 << rng.randrange(40, 64)
    pltrel_at, _ = elf.entry(DT_PLTREL)
    out.append(("DT_PLTREL set to DT_REL", put(data, pltrel_at + 8, "Q", DT_REL)))
    relacount_at, relacount = elf.entry(DT_RELACOUNT)
    out.append(("DT_RELACOUNT raised by 0x3c00", put(data, relacount_at + 8, "Q", relacount + 0x3C00)))
    gnu_hash = elf.file_offset(elf.entry(DT_GNU_HASH)[1])
    out.append(("GNU hash bloom size of 3", put(data, gnu_hash + 8, "I", 3)))
    tls = [s for s in elf.segments if s[2] == PT_TLS]
    assert tls, "the plug-in has a TLS segment (its per-thread error text)"
    out.append(("PT_TLS p_memsz of 2^53", put(data, tls[0][1] + 40, "Q", 1 << 53)))
    out.append(("header e_phoff", put(data, 0x20, "Q", garbage())))
    out.append(("header e_phnum", put(data, 0x38, "H", 0xFFFF)))
    out.append(("header e_phentsize", put(data, 0x36, "H", 8)))
    out.append(("header e_machine", put(data, 0x12, "H", 0x28)))
    out.append(("header e_ident class", put(data, 0x04, "B", 1)))
    for i, at, p_type, *_rest in elf.segments:
        if p_type in (PT_LOAD, PT_DYNAMIC):
            fields = (("p_offset", 8), ("p_vaddr", 16), ("p_filesz", 32)) + ((("p_memsz", 40),) if p_type == PT_LOAD else ())
            for field, offset in fields:
                out.append((f"program header {i} {field}", put(data, at + offset, "Q", garbage())))
    for at, tag, _value in elf.dynamic:
        if tag in FOLLOWED_TAGS:
            out.append((f"dynamic entry {tag:#x}", put(data, at + 8, "Q", garbage())))
    out.append(("cut after the headers", data[:4096]))
    return out


def drawn_mutants(elf, rng, count):
    data, fields, out = elf.data, elf.fields(), []
    for _ in range(count):
        name, offset, fmt = rng.choice(fields)
        bits = 8 * struct.calcsize(fmt)
        old, = struct.unpack_from("<" + fmt.upper(), data, offset)
        how = rng.randrange(6)
        if how == 0:
            value, said = rng.getrandbits(bits), "random"
        elif how == 1:
            bit = rng.randrange(bits)
            value, said = old ^ (1 << bit), "bit %d flipped" % bit
        elif how == 2:
            step = rng.choice([1, 8, 0x40, 0x1000, 0x3C00]) * rng.choice([1, -1])
            value, said = old + step, "%+d" % step
        elif how == 3:
            value, said = 0, "0"
        elif how == 4:
            value, said = (1 << bits) - 1, "all ones"
        else:
            power = rng.randrange(bits)
            value, said = 1 << power, "2^%d" % power
        out.append(("%s %s" % (name, said), put(data, offset, fmt, value)))
    return out


def main():
    separator = sys.argv.index("--")
    plugin, work = sys.argv[1:separator]
    host = [a for a in sys.argv[separator + 1:] if a]
    data = open(plugin, "rb").read()
    assert data[:4] == b"\x7fELF" and data[4] == 2, "not a 64-bit ELF file"
    os.makedirs(work, exist_ok=True)
    rng = random.Random(97)
    elf = Elf(data)
    named = named_mutants(elf, rng)
    drawn = drawn_mutants(elf, rng, 400)
    command = ["list"]
    good = subprocess.run(host + ["--plugin", plugin] + command, capture_output=True, text=True, timeout=60)
    assert good.returncode == 0, good.stderr
    failures, refused, loaded = [], 0, 0
    for index, (name, damaged) in enumerate(named + drawn):
        path = os.path.join(work, f"damaged-{index}.so")
        with open(path, "wb") as f:
            f.write(damaged)
        done = subprocess.run(host + ["--plugin", path] + command, capture_output=True, text=True, timeout=120)
        message = done.stderr.strip()
        if index < len(named):
            # The damage the loader would have stopped on: refused, with the host's message.
            ok = done.returncode == 1 and message.startswith("ombrix-host: ") and "damaged" in message
        else:
            ok = (done.returncode == 1 and message.startswith("ombrix-host: ")) or (
                done.returncode == 0 and done.stdout == good.stdout and not message)
        if not ok:
            failures.append(f"{name}: exit status {done.returncode}, stderr {message[:300]!r}")
        refused += done.returncode == 1
        loaded += done.returncode == 0
        os.remove(path)
    assert not failures, "%d of %d mutants:\n%s" % (len(failures), len(named) + len(drawn), "\n".join(failures))
    print(f"ok: {len(named)} named damaged plug-ins refused; of {len(drawn)} drawn, {refused - len(named)} refused, "
          f"{loaded} loaded (damage in a field the loader does not read) and answered as the good file")


if __name__ == "__main__":
    main()
