#!/usr/bin/env python3
"""Compares the PNG frames of two folders pixel by pixel (scripts/frames.sh compare).

Frames with the same bytes are the same; the others are decoded (8-bit grey, RGB or
RGBA, not interlaced: what the engine writes) and the differing pixels counted, with
the largest channel difference and the box they lie in. Exit status 1 when any frame
differs or is missing.
"""
import os
import struct
import sys
import zlib

CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}
# A step in a channel larger than this is counted apart: smaller ones are rounding.
PLAIN = 8


def decode(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace:
        raise ValueError(f"{path}: only 8-bit, non-interlaced grey, RGB or RGBA")
    bpp = CHANNELS[colour]
    raw = zlib.decompress(b"".join(idat))
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                corner = previous[i - bpp] if i >= bpp else 0
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, bpp, rows


def compare(old, new):
    wa, ha, ba, ra = decode(old)
    wb, hb, bb, rb = decode(new)
    if (wa, ha, ba) != (wb, hb, bb):
        return f"size {wa}x{ha}x{ba} against {wb}x{hb}x{bb}"
    count, worst, plain, box = 0, 0, 0, [wa, ha, -1, -1]
    for y in range(ha):
        if ra[y] == rb[y]:
            continue
        for x in range(wa):
            a, b = ra[y][x * ba:(x + 1) * ba], rb[y][x * ba:(x + 1) * ba]
            if a != b:
                count += 1
                step = max(abs(p - q) for p, q in zip(a, b))
                worst = max(worst, step)
                plain += step > PLAIN
                box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
    if not count:
        return None
    return (f"{count} pixels differ (by up to {worst}; {plain} by more than {PLAIN}) "
            f"within x {box[0]}..{box[2]}, y {box[1]}..{box[3]}")


def main(old_dir, new_dir):
    names = sorted(n for n in os.listdir(old_dir) if n.endswith(".png"))
    failed = 0
    for name in names:
        old, new = os.path.join(old_dir, name), os.path.join(new_dir, name)
        if not os.path.exists(new):
            print(f"{name}: missing in {new_dir}")
            failed += 1
            continue
        with open(old, "rb") as a, open(new, "rb") as b:
            if a.read() == b.read():
                continue
        verdict = compare(old, new)
        if verdict:
            print(f"{name}: {verdict}")
            failed += 1
    print(f"{len(names) - failed} of {len(names)} frames match")
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: pngdiff.py OLD_DIR NEW_DIR")
    sys.exit(main(sys.argv[1], sys.argv[2]))
