#!/usr/bin/env python3
"""Helpers of scripts/muse-check.sh: the song's notes, the plug-in's saved
state and the check of a recording."""

import base64
import hashlib
import re
import struct
import sys
import wave
import zlib

TICKS_PER_BEAT = 384            # the song's division
# A few bars at 120 BPM from the first beat: (beat, length in beats, key, velocity).
NOTES = [(0, 2, 55, 100), (0, 2, 62, 90),
         (2, 2, 48, 100), (2, 2, 60, 90), (2, 2, 64, 90), (2, 2, 67, 90),
         (4, 1, 72, 100), (5, 1, 74, 100), (6, 2, 76, 100), (6, 2, 55, 90)]
END_BEAT = 12


def add_notes(path):
    """A MIDI track playing the synth on the song's first MIDI port, with the
    notes in one part."""
    xml = open(path, encoding="utf-8").read()
    if xml.count("</SynthI>") != 1 or "<miditrack>" in xml:
        sys.exit("muse-check: the song is not as MusE saved it with one synth")
    events = "".join(f'\n        <event tick="{b * TICKS_PER_BEAT}" len="{n * TICKS_PER_BEAT}" a="{k}" b="{v}" />'
                     for b, n, k, v in NOTES)
    track = ("\n    <miditrack>\n      <name>notes</name>\n      <record>0</record>\n      <mute>0</mute>\n"
             "      <solo>0</solo>\n      <off>0</off>\n      <channels>0</channels>\n      <locked>0</locked>\n"
             "      <selected>0</selected>\n      <device>0</device>\n      <channel>0</channel>\n"
             "      <echo>1</echo>\n      <transposition>0</transposition>\n      <velocity>0</velocity>\n"
             "      <delay>0</delay>\n      <len>100</len>\n      <compression>100</compression>\n"
             "      <automation>1</automation>\n      <part>\n        <name>notes</name>\n"
             f'        <poslen tick="0" len="{END_BEAT * TICKS_PER_BEAT}" />\n'
             "        <selected>0</selected>\n        <color>0</color>" + events + "\n        </part>\n"
             "      </miditrack>")
    xml = xml.replace("</SynthI>", "</SynthI>" + track, 1)
    open(path, "w", encoding="utf-8").write(xml)


def state(path):
    """The name of the sound the plug-in's saved state holds first, and the
    digest of that state."""
    xml = open(path, encoding="utf-8").read()
    m = re.search(r"<customData>\s*([A-Za-z0-9+/=\s]+?)\s*</customData>", xml)
    if not m:
        sys.exit("muse-check: the song holds no state of the plug-in")
    data = base64.b64decode(re.sub(r"\s", "", m.group(1)))
    name = "?"
    try:
        body = zlib.decompress(data[4:])
        i = body.find(b"\x40\x04\xc0\x00\x00\x41\x94")
        if i >= 0:
            name = body[i + 7:i + 39].split(b"\0")[0].decode("utf-8", "replace")
    except zlib.error:
        pass
    print(name.replace(" ", "_"), hashlib.sha1(data).hexdigest(), len(data))


def peaks(path):
    """Peak of the recording and of its quieter channel, and the second the
    first sound starts at."""
    with wave.open(path, "rb") as w:
        ch, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
        data = w.readframes(w.getnframes())
    if width == 2:
        v = [x / 32768.0 for x in struct.unpack(f"<{len(data) // 2}h", data)]
    elif width == 4:
        v = [x / 2147483648.0 for x in struct.unpack(f"<{len(data) // 4}i", data)]
    else:
        sys.exit(f"muse-check: {path}: {width}-byte samples")
    per = [max((abs(x) for x in v[c::ch]), default=0.0) for c in range(ch)]
    first = next((i // ch for i, x in enumerate(v) if abs(x) > 0.001), -1)
    print(f"{max(per):.4f} {min(per):.4f} {first / rate if first >= 0 else -1:.3f} {len(v) / ch / rate:.2f}")


if __name__ == "__main__":
    cmd, args = sys.argv[1], sys.argv[2:]
    if cmd == "add-notes":
        add_notes(*args)
    elif cmd == "state":
        state(*args)
    elif cmd == "peaks":
        peaks(*args)
    else:
        sys.exit(f"muse-check: unknown helper {cmd}")
