#!/usr/bin/env python3
"""Random shows for comparing builds: configuration files, seeds and frame counts.

    random_shows.py PELMORIX-RECORD SEED FIRST COUNT DIR

writes DIR/show-K.cfg for the shows K = FIRST .. FIRST + COUNT - 1 and prints one line for each,
"K SHOW-SEED FRAMES DIR/show-K.cfg". Show K depends only on SEED and K, so any one of them can be
made again alone. The settings' ranges and names come from the recorder (--settings of a file of
zeros, which gives every minimum, and of a file of 1000s, every maximum).

The values go across and beyond every range: inside, at both ends, just outside, negative, huge,
from 32768 to 65535 (which the 16-bit fields read as negative) and those that wrap into the range;
written as the file reads them, in decimal (some with "+" or leading zeros) or in hexadecimal
("$1F", "$ffffffe0", "-$A"), some lines with words after the number. A third of the shows have
burst power 1 and spark scale 1, where a spark's velocity is -1, 0 or 1 and the rounding of every
half shows. The seeds cover 64 bits; the frames run from 200 to 3000.
"""
import os
import subprocess
import sys
import tempfile

MASK64 = (1 << 64) - 1


class SplitMix64:
    """The generator's own random numbers, the same under every Python."""

    def __init__(self, seed):
        self.state = seed & MASK64

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK64
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK64
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK64
        return z ^ (z >> 31)

    def below(self, n):
        return self.next() % n

    def between(self, low, high):
        return low + self.below(high - low + 1)


def recorder_settings(record, value):
    """The recorder's fourteen settings, as (name, value), of a file where each holds `value`."""
    with tempfile.NamedTemporaryFile('w', suffix='.cfg', newline='', delete=False) as f:
        f.write(f'{value}\r\n' * 14)
    try:
        out = subprocess.run([record, '--config', f.name, '--settings'], check=True,
                             capture_output=True, text=True).stdout
    finally:
        os.unlink(f.name)
    return [(name, int(v)) for name, v in (line.split() for line in out.splitlines()[:14])]


INT32_MAX = (1 << 31) - 1


def value_for(rng, low, high):
    """A number for a setting of range low..high, inside it or beyond it; within what the file
    can hold (a 32-bit number whose decimal digits are at most 2^31 - 1)."""
    kind = rng.below(100)
    if kind < 45:
        return rng.between(low, high)
    if kind < 60:
        return low if rng.below(2) == 0 else high
    if kind < 70:
        return low - rng.between(1, 5) if rng.below(2) == 0 else high + rng.between(1, 20)
    if kind < 78:
        return -rng.between(1, 70000)
    if kind < 86:
        # Its low 16 bits lie in the range: the field keeps them.
        wraps = rng.between(1, 30000) * (1 if rng.below(2) == 0 else -1)
        return rng.between(low, high) + wraps * 65536
    if kind < 94:
        return rng.between(-INT32_MAX, INT32_MAX)
    return rng.between(32768, 65535)


def token_for(rng, value):
    """`value` written in one of the file's forms."""
    form = rng.below(100)
    if form < 70:
        return str(value)
    if form < 78:
        return f'+{value}' if value >= 0 else str(value)
    if form < 84:
        return ('-' if value < 0 else '') + '0' * rng.between(1, 5) + str(abs(value))
    digits = '{:x}' if rng.below(2) == 0 else '{:X}'
    if form < 92 or value >= 0:
        return '$' + digits.format(value & 0xFFFFFFFF)  # a negative one as its 32-bit pattern
    return '-$' + digits.format(-value)


def show(ranges, seed, k):
    """Show k of `seed`: its seed, its frames and the lines of its file."""
    rng = SplitMix64(seed * 0x100000001B3 + k)
    special = [0, 1, 1 << 63, MASK64]
    show_seed = special[rng.below(4)] if rng.below(8) == 0 else rng.next()
    bucket = rng.below(100)
    frames = (rng.between(200, 499) if bucket < 50 else
              rng.between(500, 1499) if bucket < 85 else rng.between(1500, 3000))
    least = rng.below(3) == 0
    lines = []
    for name, low, high in ranges:
        if least and name in ('burstPower', 'sparkScale'):
            value = 1
        else:
            value = value_for(rng, low, high)
        line = token_for(rng, value)
        if rng.below(10) == 0:
            line += ' ' + ['shells', 'is the setting', '# note', '12'][rng.below(4)]
        lines.append(line)
    return show_seed, frames, lines


def main():
    if len(sys.argv) != 6:
        sys.exit('usage: random_shows.py PELMORIX-RECORD SEED FIRST COUNT DIR')
    record, seed, first, count, folder = sys.argv[1], *map(int, sys.argv[2:5]), sys.argv[5]
    lows, highs = recorder_settings(record, 0), recorder_settings(record, 1000)
    ranges = [(name, low, high) for (name, low), (_, high) in zip(lows, highs)]
    for k in range(first, first + count):
        show_seed, frames, lines = show(ranges, seed, k)
        path = os.path.join(folder, f'show-{k}.cfg')
        with open(path, 'w', newline='') as f:
            f.write(''.join(f'{line}\r\n' for line in lines))
        print(k, show_seed, frames, path)


if __name__ == '__main__':
    main()
