#!/usr/bin/env python3
"""The page's app icons from the desktop icon (packaging/icons, drawn by
tools/make_icons from the game's own peg picture): each size is the
coverage-weighted mean of the source pixels under each icon pixel, written
as a compressed 8-bit RGBA PNG.

  make_app_icons.py SOURCE.png OUTDIR 192 512   ->  OUTDIR/icon-192.png ...
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    at, idat, width, height = 8, [], 0, 0
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            if depth != 8 or colour != 6:
                sys.exit(f'{path}: not an 8-bit RGBA PNG')
        elif kind == b'IDAT':
            idat.append(body)
        at += 12 + length
    raw = zlib.decompress(b''.join(idat))
    stride, rows, prev = width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, rows


def resample(width, height, rows, size):
    """Premultiplied box filter: transparent pixels lend no colour."""
    out = []
    sx, sy = width / size, height / size
    for oy in range(size):
        y0, y1 = oy * sy, (oy + 1) * sy
        line = bytearray()
        for ox in range(size):
            x0, x1 = ox * sx, (ox + 1) * sx
            acc = [0.0, 0.0, 0.0, 0.0]
            area = 0.0
            for y in range(int(y0), min(height, int(-(-y1 // 1)))):
                wy = min(y1, y + 1) - max(y0, y)
                for x in range(int(x0), min(width, int(-(-x1 // 1)))):
                    w = wy * (min(x1, x + 1) - max(x0, x))
                    p = rows[y][x * 4:x * 4 + 4]
                    alpha = p[3] * w
                    acc[0] += p[0] * alpha
                    acc[1] += p[1] * alpha
                    acc[2] += p[2] * alpha
                    acc[3] += alpha
                    area += w
            a = acc[3] / area
            rgb = [round(acc[i] / acc[3]) if acc[3] else 0 for i in range(3)]
            line += bytes(rgb + [round(a)])
        out.append(line)
    return out


def write_png(path, size, rows):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    raw = b''.join(b'\0' + bytes(r) for r in rows)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    width, height, rows = read_png(sys.argv[1])
    for size in map(int, sys.argv[3:]):
        write_png(f'{sys.argv[2]}/icon-{size}.png', size, resample(width, height, rows, size))


main()
