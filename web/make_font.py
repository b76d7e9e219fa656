#!/usr/bin/env python3
"""Converts a PSF console font with a Unicode table (Debian's default8x16.psf.gz) into the 256 glyphs of
code page 437, 16 bytes each, written as a script the page loads: `const MORVANE_FONT = "<base64>";`.
A character the table misses takes the glyph at its own code, as the font is then taken to be in PC order."""
import base64
import gzip
import sys

# Code page 437's glyphs for the control codes and 127; the rest is Python's cp437 codec.
LOW_GLYPHS = (" \u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A\u266B\u263C"
              "\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193\u2192\u2190\u221F\u2194\u25B2\u25BC")


def cp437_to_unicode(code):
    if code < 32:
        return ord(LOW_GLYPHS[code])
    if code == 127:
        return 0x2302
    return ord(bytes([code]).decode("cp437"))


def read_psf1(data):
    if len(data) < 4 or data[0] != 0x36 or data[1] != 0x04:
        sys.exit("not a PSF console font")
    mode, height = data[2], data[3]
    if height != 16:
        sys.exit(f"the font's glyphs are {height} pixels high, not 16")
    count = 512 if mode & 1 else 256
    glyphs = data[4:4 + count * 16]
    if len(glyphs) < count * 16:
        sys.exit("the font file is cut short")
    table = {}
    if mode & 6:
        glyph, in_sequence = 0, False
        rest = data[4 + count * 16:]
        for pos in range(0, len(rest) - 1, 2):
            if glyph >= count:
                break
            value = rest[pos] | rest[pos + 1] << 8
            if value == 0xFFFF:
                glyph, in_sequence = glyph + 1, False
            elif value == 0xFFFE:
                in_sequence = True  # combining sequences draw no single character
            elif not in_sequence:
                table.setdefault(value, glyph)  # the first entry wins
    return glyphs, table


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_font.py FONT.psf.gz OUT.js")
    with gzip.open(sys.argv[1]) as font:
        glyphs, table = read_psf1(font.read())
    out = bytearray()
    for code in range(256):
        glyph = table.get(cp437_to_unicode(code), code)
        out += glyphs[glyph * 16:glyph * 16 + 16]
    with open(sys.argv[2], "w") as js:
        js.write("// The 8x16 glyphs of code page 437 from Debian's console-data font default8x16 (GPL).\n")
        js.write(f'const MORVANE_FONT = "{base64.b64encode(bytes(out)).decode()}";\n')


if __name__ == "__main__":
    main()
