#!/usr/bin/env python3
"""Writes the Windows program's icon (app/windows/orbit.ico) from the program's picture
(packaging/orbit.xpm): one image of 40 x 40 pixels in 16 colours, as a 4-bit device-independent
bitmap with an all-opaque mask. Run it again after changing the picture:
    python3 scripts/make_windows_icon.py packaging/orbit.xpm app/windows/orbit.ico
"""
import re
import struct
import sys


def read_xpm(path):
    strings = re.findall(r'"([^"]*)"', open(path, encoding="ascii").read())
    width, height, count, per_pixel = (int(v) for v in strings[0].split()[:4])
    palette, codes = [], {}
    for line in strings[1:1 + count]:
        code, rest = line[:per_pixel], line[per_pixel:].split()
        value = rest[rest.index("c") + 1]
        if not value.startswith("#") or len(value) != 7:
            sys.exit(f"colour {value!r}: only #RRGGBB colours are supported")
        codes[code] = len(palette)
        palette.append(tuple(int(value[i:i + 2], 16) for i in (1, 3, 5)))
    rows = []
    for line in strings[1 + count:1 + count + height]:
        rows.append([codes[line[i:i + per_pixel]] for i in range(0, width * per_pixel, per_pixel)])
    return width, height, palette, rows


def icon(width, height, palette, rows):
    if len(palette) > 16:
        sys.exit(f"{len(palette)} colours: a 16-colour icon holds at most 16")
    palette = palette + [(0, 0, 0)] * (16 - len(palette))
    xor_stride = ((width * 4 + 31) // 32) * 4
    and_stride = ((width + 31) // 32) * 4
    pixels = b""
    for row in reversed(rows):  # bottom-up
        packed = bytearray(xor_stride)
        for x, index in enumerate(row):
            packed[x // 2] |= index << (4 if x % 2 == 0 else 0)
        pixels += bytes(packed)
    mask = bytes(and_stride * height)  # every pixel opaque
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 4, 0,
                         len(pixels) + len(mask), 0, 0, 16, 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    image = header + colours + pixels + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main():
    source, target = sys.argv[1], sys.argv[2]
    width, height, palette, rows = read_xpm(source)
    with open(target, "wb") as out:
        out.write(icon(width, height, palette, rows))


if __name__ == "__main__":
    main()
