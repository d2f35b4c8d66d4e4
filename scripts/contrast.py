#!/usr/bin/env python3
"""Fails when words painted in one colour on another cannot be read.

    contrast.py TEXT GROUND SIZE WHAT

TEXT and GROUND are #rrggbb colours, SIZE the words' size in pixels. The
ratio of the two colours' relative luminances (each plus 0.05) must be at
least 4.5, or 3 for words of 24 px and more. The art scripts call it on the
colours they paint words in before they paint them.
"""
import sys


def luminance(colour):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__.strip().splitlines()[2].strip())
    text, ground, size, what = argv[1], argv[2], int(argv[3]), argv[4]
    a, b = luminance(text), luminance(ground)
    ratio = (max(a, b) + 0.05) / (min(a, b) + 0.05)
    needed = 3.0 if size >= 24 else 4.5
    if ratio < needed:
        sys.exit(f"{what}: {text} on {ground} reads at {ratio:.1f}:1; words of {size} px need {needed:.1f}:1")


if __name__ == "__main__":
    main(sys.argv)
