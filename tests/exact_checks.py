"""What the checks against exact arithmetic share: a double's bits, its ulp, their options."""

import argparse
import math
import multiprocessing
import struct
import sys


def bits(x):
    return struct.unpack('>Q', struct.pack('>d', x))[0]


def from_bits(b):
    return struct.unpack('>d', struct.pack('>Q', b))[0]


def ulp(x):
    """The spacing of the doubles at |x|; the smallest subnormal at zero, infinity and NaN."""
    x = abs(float(x))
    if x == 0 or math.isinf(x) or math.isnan(x):
        return 5e-324
    return math.ulp(x)


def parse_options(usage, count, seed, extend=None):
    """--count, --seed, --jobs (and what `extend` adds to the parser), then `-- command...`."""
    parser = argparse.ArgumentParser(usage=usage)
    parser.add_argument('--count', type=int, default=count)
    parser.add_argument('--seed', type=int, default=seed)
    parser.add_argument('--jobs', type=int, default=multiprocessing.cpu_count())
    if extend:
        extend(parser)
    parser.add_argument('command', nargs=argparse.REMAINDER)
    options = parser.parse_args()
    if options.command[:1] == ['--']:
        options.command = options.command[1:]
    if not options.command:
        sys.exit(usage)
    return options
