#!/usr/bin/env python3
"""Helpers of scripts/ardour-check.sh: the session's notes, its saved plug-in
state, window snapshots (XWD to PNG) and the comparison of renders."""

import base64
import hashlib
import re
import struct
import sys
import wave
import zlib

TICKS_PER_BEAT = 1920           # the session's musical time
SUPERCLOCK_PER_S = 282240000    # the session's audio time
SMF_PPQ = 480

# A few bars at 120 BPM from the first beat, so that a render made at once
# after opening plays its samples from the first block:
# (beat, length in beats, key, velocity).
NOTES = [(0, 2, 55, 100), (0, 2, 62, 90),
         (2, 2, 48, 100), (2, 2, 60, 90), (2, 2, 64, 90), (2, 2, 67, 90),
         (4, 1, 72, 100), (5, 1, 74, 100), (6, 2, 76, 100), (6, 2, 55, 90)]
END_BEAT = 12


def smf_bytes():
    events = []
    for beat, length, key, vel in NOTES:
        events.append((beat * SMF_PPQ, 1, bytes((0x90, key, vel))))
        events.append(((beat + length) * SMF_PPQ, 0, bytes((0x80, key, 0))))
    events.sort(key=lambda e: (e[0], e[1]))
    track = bytearray()
    now = 0

    def vlq(v):
        out = [v & 0x7F]
        v >>= 7
        while v:
            out.insert(0, 0x80 | (v & 0x7F))
            v >>= 7
        return bytes(out)
    for tick, _, data in events:
        track += vlq(tick - now) + data
        now = tick
    track += vlq(END_BEAT * SMF_PPQ - now) + b"\xff\x2f\x00"
    return (b"MThd" + struct.pack(">IHHH", 6, 0, 1, SMF_PPQ)
            + b"MTrk" + struct.pack(">I", len(track)) + bytes(track))


def add_notes(session_dir, name):
    """The notes as a MIDI region on the track's playlist, and the session
    range over them, written into the saved session."""
    import os
    # The session keeps its files in the one folder of its interchange folder.
    folders = os.listdir(f"{session_dir}/interchange")
    if len(folders) != 1:
        sys.exit("ardour-check: the session's interchange folder is not as Ardour makes it")
    midi_dir = f"{session_dir}/interchange/{folders[0]}/midifiles"
    os.makedirs(midi_dir, exist_ok=True)
    with open(f"{midi_dir}/notes.mid", "wb") as f:
        f.write(smf_bytes())
    path = f"{session_dir}/{name}.ardour"
    xml = open(path, encoding="utf-8").read()
    # A duration is written with the position it starts from.
    length = f"b{END_BEAT * TICKS_PER_BEAT}@b0"
    region = ('<Region name="notes{suffix}" muted="0" opaque="1" locked="0" video-locked="0" automatic="0" '
              'whole-file="{whole}" import="0" external="0" sync-marked="0" left-of-split="0" right-of-split="0" '
              'hidden="0" position-locked="0" valid-transients="0" start="b0" length="' + length + '" '
              'position="b0" sync-position="b0" ancestral-start="b0" ancestral-length="b0@b0" stretch="1" shift="1" '
              'layering-index="0" tags="" reg-group="0" id="{id}" type="midi" first-edit="nothing" '
              'source-0="90001" master-source-0="90001"/>')
    xml = xml.replace("<Sources/>", '<Sources>\n    <Source name="notes.mid" type="midi" flags="" id="90001" '
                      'origin="" natural-position="b0"/>\n  </Sources>', 1)
    xml = xml.replace("<Regions/>", "<Regions>\n    " + region.format(suffix="", whole=1, id=90002)
                      + "\n  </Regions>", 1)
    xml, n = re.subn(r'(<Playlist [^>]*name="synth"[^>]*)/>',
                     lambda m: m.group(1) + ">\n      " + region.format(suffix=".1", whole=0, id=90003)
                     + "\n    </Playlist>", xml, count=1)
    if n != 1:
        sys.exit("ardour-check: the session has no playlist of the track")
    end = int((END_BEAT * 0.5 + 1) * SUPERCLOCK_PER_S)
    xml = xml.replace("<Locations/>", '<Locations>\n    <Location id="90004" name="session" start="a0" '
                      f'end="a{end}" flags="IsSessionRange" locked="0" timestamp="0" cue="0"/>\n  </Locations>', 1)
    open(path, "w", encoding="utf-8").write(xml)


def chunk(session_file):
    """The plug-in's program and the digest of its saved state."""
    xml = open(session_file, encoding="utf-8").read()
    m = re.search(r'<chunk program="(-?\d+)">\s*([A-Za-z0-9+/=\s]+?)\s*</chunk>', xml)
    if not m:
        sys.exit("ardour-check: the session holds no state of the plug-in")
    data = base64.b64decode(re.sub(r"\s", "", m.group(2)))
    print(m.group(1), hashlib.sha1(data).hexdigest(), len(data))


def read_xwd(path):
    data = open(path, "rb").read()
    f = struct.unpack(">25I", data[:100])
    header_size, depth, width, height = f[0], f[3], f[4], f[5]
    byte_order, bpp, bpl = f[7], f[11], f[12]
    rmask, gmask, bmask, ncolors = f[14], f[15], f[16], f[19]
    pix = data[header_size + ncolors * 12:]
    fmt = "<I" if byte_order == 0 else ">I"
    step = bpp // 8

    def shift(mask):
        return (mask & -mask).bit_length() - 1
    rs, gs, bs = shift(rmask), shift(gmask), shift(bmask)
    rows = []
    for y in range(height):
        line = pix[y * bpl:(y + 1) * bpl]
        row = bytearray()
        for x in range(width):
            v = struct.unpack(fmt, line[x * step:x * step + step].ljust(4, b"\0"))[0]
            row += bytes(((v & rmask) >> rs, (v & gmask) >> gs, (v & bmask) >> bs))
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def part(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + r for r in rows)
    with open(path + ".tmp", "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + part(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + part(b"IDAT", zlib.compress(raw, 6)) + part(b"IEND", b""))
    import os
    os.replace(path + ".tmp", path)


def snapshot(xwd_path, png_path):
    """Converts, prints the size and the number of colours."""
    width, height, rows = read_xwd(xwd_path)
    write_png(png_path, width, height, rows)
    colours = set()
    for r in rows:
        for x in range(0, len(r), 3 * 7):
            colours.add(r[x:x + 3])
    print(width, height, len(colours))


def region_changes(xwd_a, xwd_b, x0, y0, w, h):
    _, _, a = read_xwd(xwd_a)
    _, _, b = read_xwd(xwd_b)
    n = 0
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            n += a[y][3 * x:3 * x + 3] != b[y][3 * x:3 * x + 3]
    print(n)


def compare_renders(path_a, path_b):
    """Prints the peak of the first render, the largest difference and the
    peak of the first render's quieter channel."""
    def frames(path):
        with wave.open(path, "rb") as w:
            if w.getsampwidth() != 2:
                sys.exit(f"ardour-check: {path}: not 16-bit")
            data = w.readframes(w.getnframes())
        return struct.unpack(f"<{len(data) // 2}h", data)
    a, b = frames(path_a), frames(path_b)
    quieter = min(max(abs(v) for v in a[c::2]) for c in range(2)) / 32768.0
    if len(a) != len(b):
        print(max(abs(v) for v in a) / 32768.0, 1.0, quieter)
        return
    print(max(abs(v) for v in a) / 32768.0, max(abs(p - q) for p, q in zip(a, b)) / 32768.0, quieter)


if __name__ == "__main__":
    cmd, args = sys.argv[1], sys.argv[2:]
    if cmd == "add-notes":
        add_notes(*args)
    elif cmd == "chunk":
        chunk(*args)
    elif cmd == "snapshot":
        snapshot(*args)
    elif cmd == "region-changes":
        region_changes(args[0], args[1], *map(int, args[2:]))
    elif cmd == "compare-renders":
        compare_renders(*args)
    else:
        sys.exit(f"ardour-check: unknown helper {cmd}")
