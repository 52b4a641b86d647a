#!/usr/bin/env python3
"""Writes the peicon fuzz target's starting corpus: small PE images with icon resources.

The shell tests read the same files, so their pictures are fixed here:
  icons.exe   (PE32)  group 1: 32x32 32-bit (left half red, right half blue at alpha 128,
                      top-left 4x4 clear) and 16x16 4-bit (green, top-left 4x4 clear by the
                      AND mask); group 7: one 48x48 PNG, opaque yellow.
  icons64.exe (PE32+) group 3: 16x16 8-bit, all palette entry 5 (magenta), no clear pixels.
  plain.exe   (PE32)  no resources.
Run it from anywhere: python3 fuzz/make_peicon_corpus.py
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "peicon")
RT_ICON, RT_GROUP_ICON = 3, 14
SECTION_RVA = 0x1000
FILE_ALIGN = 0x200


def dib(width, height, bits, pixels, palette=(), mask=None):
    """pixels: rows top-down of values (palette indices, (b,g,r) or (b,g,r,a))."""
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bits, 0, 0, 0, 0,
                         len(palette), 0)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    stride = (width * bits + 31) // 32 * 4
    rows = []
    for row in reversed(pixels):
        if bits == 32:
            data = b"".join(struct.pack("<BBBB", *p) for p in row)
        elif bits == 24:
            data = b"".join(struct.pack("<BBB", *p) for p in row)
        elif bits == 8:
            data = bytes(row)
        elif bits == 4:
            data = bytes((row[i] << 4) | (row[i + 1] if i + 1 < len(row) else 0)
                         for i in range(0, len(row), 2))
        rows.append(data.ljust(stride, b"\0"))
    mstride = (width + 31) // 32 * 4
    mrows = []
    for y in reversed(range(height)):
        bits_row = bytearray(mstride)
        for x in range(width):
            if mask and mask[y][x]:
                bits_row[x // 8] |= 0x80 >> (x % 8)
        mrows.append(bytes(bits_row))
    return header + pal + b"".join(rows) + b"".join(mrows)


def png(width, height, rgba):
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + bytes(rgba) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def group(entries):
    """entries: (width, height, bits, size, id)."""
    out = struct.pack("<HHH", 0, 1, len(entries))
    for (w, h, bits, size, ident) in entries:
        out += struct.pack("<BBBBHHIH", w % 256, h % 256, 0, 0, 1, bits, size, ident)
    return out


def resource_section(types):
    """types: {type: [(id, data)]}; returns the section bytes (RVA SECTION_RVA)."""
    # Layout: root dir, type dirs, name dirs, data entries, then the data.
    dirs = bytearray()
    root_entries = sorted(types)
    pieces = []  # (offset placeholder handling done in two passes)
    def directory(n):
        return struct.pack("<IIHHHH", 0, 0, 0, 0, 0, n)
    # offsets
    off = 16 + 8 * len(root_entries)
    type_offsets = {}
    for t in root_entries:
        type_offsets[t] = off
        off += 16 + 8 * len(types[t])
    lang_offsets = {}
    for t in root_entries:
        for (ident, _) in types[t]:
            lang_offsets[(t, ident)] = off
            off += 16 + 8
    entry_offsets = {}
    for t in root_entries:
        for (ident, _) in types[t]:
            entry_offsets[(t, ident)] = off
            off += 16
    data_offsets = {}
    for t in root_entries:
        for (ident, data) in types[t]:
            off = (off + 7) & ~7
            data_offsets[(t, ident)] = off
            off += len(data)
    out = bytearray(off)
    out[0:16] = directory(len(root_entries))
    for i, t in enumerate(root_entries):
        struct.pack_into("<II", out, 16 + 8 * i, t, 0x80000000 | type_offsets[t])
        o = type_offsets[t]
        out[o:o + 16] = directory(len(types[t]))
        for j, (ident, data) in enumerate(types[t]):
            struct.pack_into("<II", out, o + 16 + 8 * j, ident, 0x80000000 | lang_offsets[(t, ident)])
            lo = lang_offsets[(t, ident)]
            out[lo:lo + 16] = directory(1)
            struct.pack_into("<II", out, lo + 16, 0x409, entry_offsets[(t, ident)])
            eo = entry_offsets[(t, ident)]
            struct.pack_into("<IIII", out, eo, SECTION_RVA + data_offsets[(t, ident)], len(data), 0, 0)
            do = data_offsets[(t, ident)]
            out[do:do + len(data)] = data
    return bytes(out)


def pe(section, plus=False):
    dos = bytearray(0x80)
    dos[0:2] = b"MZ"
    struct.pack_into("<I", dos, 0x3C, 0x80)
    opt_size = 240 if plus else 224
    coff = struct.pack("<HHIIIHH", 0x8664 if plus else 0x14C, 1 if section else 0, 0, 0, 0,
                       opt_size, 0x0102)
    opt = bytearray(opt_size)
    struct.pack_into("<H", opt, 0, 0x20B if plus else 0x10B)
    count_at, dirs_at = (108, 112) if plus else (92, 96)
    struct.pack_into("<I", opt, count_at, 16)
    if section:
        struct.pack_into("<II", opt, dirs_at + 16, SECTION_RVA, len(section))
    headers = bytes(dos) + b"PE\0\0" + coff + bytes(opt)
    raw_offset = (len(headers) + 40 + FILE_ALIGN - 1) // FILE_ALIGN * FILE_ALIGN
    table = b""
    body = b""
    if section:
        raw_size = (len(section) + FILE_ALIGN - 1) // FILE_ALIGN * FILE_ALIGN
        table = b".rsrc\0\0\0" + struct.pack("<IIIIIIHHI", len(section), SECTION_RVA, raw_size,
                                             raw_offset, 0, 0, 0, 0, 0x40000040)
        body = section.ljust(raw_size, b"\0")
    image = headers + table
    return image.ljust(raw_offset, b"\0") + body if section else image


def main():
    os.makedirs(OUT, exist_ok=True)
    red, blue = (0, 0, 255, 255), (255, 0, 0, 128)
    big = [[(0, 0, 0, 0) if (x < 4 and y < 4) else (red if x < 16 else blue) for x in range(32)]
           for y in range(32)]
    icon32 = dib(32, 32, 32, big)
    palette = [(0, 0, 0), (0, 255, 0)] + [(128, 128, 128)] * 14
    small = [[0 if (x < 4 and y < 4) else 1 for x in range(16)] for y in range(16)]
    mask = [[x < 4 and y < 4 for x in range(16)] for y in range(16)]
    icon16 = dib(16, 16, 4, small, palette, mask)
    icon48 = png(48, 48, (255, 255, 0, 255))
    icons = {RT_ICON: [(1, icon32), (2, icon16), (5, icon48)],
             RT_GROUP_ICON: [(1, group([(32, 32, 32, len(icon32), 1), (16, 16, 4, len(icon16), 2)])),
                             (7, group([(48, 48, 32, len(icon48), 5)]))]}
    with open(os.path.join(OUT, "icons.exe"), "wb") as f:
        f.write(pe(resource_section(icons)))
    pal8 = [(0, 0, 0)] * 5 + [(255, 0, 255)] + [(0, 0, 0)] * 250
    icon8 = dib(16, 16, 8, [[5] * 16 for _ in range(16)], pal8)
    with open(os.path.join(OUT, "icons64.exe"), "wb") as f:
        f.write(pe(resource_section({RT_ICON: [(9, icon8)],
                                     RT_GROUP_ICON: [(3, group([(16, 16, 8, len(icon8), 9)]))]}),
                   plus=True))
    with open(os.path.join(OUT, "plain.exe"), "wb") as f:
        f.write(pe(b""))


if __name__ == "__main__":
    main()
