#!/usr/bin/env python3
"""Writes the game's music as General MIDI files, rendered to audio at build time.

    compose.py PIECE OUT.mid [--repeat N]

PIECE is map_theme, play_theme, win_sting or lose_sting. The themes are loops: with
--repeat N (N > 1) the loop is written N times in a row and then the first two bars
once more, so the renderer can cut out a later pass whose start already carries the
reverb tail of the pass before, and cross-fade its first moment from the pass after
(the loop point has no seam). Everything here is plain data and arithmetic; the
same input always writes the same bytes.

Notes are written NOTE:EIGHTHS ("E5:2", "r:2" a rest); a bar of 4/4 is 8 eighths and
every bar must add up, or the script stops naming the piece, section and bar.
"""

import math
import struct
import sys

PPQ = 480
EIGHTH = PPQ // 2
BAR = 8 * EIGHTH

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# General MIDI programs (numbered from 0) and drum keys.
PIANO, CELESTA, GLOCKENSPIEL, MUSIC_BOX, VIBRAPHONE, MARIMBA, XYLOPHONE = 0, 8, 9, 10, 11, 12, 13
NYLON_GUITAR, ACOUSTIC_BASS, FINGER_BASS = 24, 32, 33
STRINGS, PIZZICATO, HARP, TIMPANI, SLOW_STRINGS = 48, 45, 46, 47, 49
TRUMPET, TROMBONE, TUBA, MUTED_TRUMPET, BRASS, FRENCH_HORN = 56, 57, 58, 59, 61, 60
OBOE, CLARINET, FLUTE, PICCOLO = 68, 71, 73, 72
KICK, SIDE_STICK, SNARE, CLAP, CLOSED_HAT, CRASH, TAMBOURINE, SHAKER = 36, 37, 38, 39, 42, 49, 54, 70
LOW_TOM, MID_TOM, HIGH_TOM, TRIANGLE_OPEN = 45, 47, 50, 81

CHORDS = {
    "C": ("C", "E", "G"), "Am": ("A", "C", "E"), "F": ("F", "A", "C"), "G": ("G", "B", "D"),
    "Dm": ("D", "F", "A"), "Em": ("E", "G", "B"), "E": ("E", "G#", "B"), "Bb": ("Bb", "D", "F"),
    "Gm": ("G", "Bb", "D"), "Cm": ("C", "Eb", "G"), "Ab": ("Ab", "C", "Eb"),
}


def fail(message):
    sys.stderr.write("compose.py: " + message + "\n")
    sys.exit(1)


def midi_number(name):
    """C4 is 60; sharps with #, flats with b."""
    letter, rest = name[0], name[1:]
    if letter not in NOTE_NAMES:
        fail("not a note name: '%s'" % name)
    shift = 0
    while rest[:1] in ("#", "b"):
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    try:
        octave = int(rest)
    except ValueError:
        fail("not a note name: '%s'" % name)
    return 12 * (octave + 1) + NOTE_NAMES[letter] + shift


def pitch_class(name):
    return (NOTE_NAMES[name[0]] + name[1:].count("#") - name[1:].count("b")) % 12


def chord_tones(symbol, low):
    """The chord's three tones in close position, the lowest at or above MIDI note `low`."""
    if symbol not in CHORDS:
        fail("unknown chord '%s'" % symbol)
    out = []
    for name in CHORDS[symbol]:
        n = low + (pitch_class(name) - low) % 12
        out.append(n)
    return sorted(out)


def chord_root(symbol, low):
    root = CHORDS[symbol][0]
    return low + (pitch_class(root) - low) % 12


def parse_line(text, where):
    """NOTE:EIGHTHS tokens, '|' between bars; returns (start, length, pitch or None)."""
    events, t, bar_start, bar = [], 0, 0, 1
    for token in text.split():
        if token == "|":
            if t - bar_start != BAR:
                fail("%s: bar %d has %d eighths, not 8" % (where, bar, (t - bar_start) // EIGHTH))
            bar_start, bar = t, bar + 1
            continue
        name, _, length = token.partition(":")
        eighths = int(length) if length else 1
        pitch = None if name == "r" else midi_number(name)
        events.append((t, eighths * EIGHTH, pitch))
        t += eighths * EIGHTH
    if t - bar_start != BAR:
        fail("%s: bar %d has %d eighths, not 8" % (where, bar, (t - bar_start) // EIGHTH))
    return events, t


class Song:
    def __init__(self, tempo):
        self.tempo = tempo
        self.notes = []  # (start, length, channel, pitch, velocity)
        self.controls = []  # (tick, channel, kind, a, b): kind "program", "cc" or "bend"

    def note(self, start, length, channel, pitch, velocity):
        self.notes.append((start, max(1, length), channel, pitch, max(1, min(127, velocity))))

    def program(self, tick, channel, program):
        self.controls.append((tick, channel, "program", program, 0))

    def cc(self, tick, channel, number, value):
        self.controls.append((tick, channel, "cc", number, value))

    def bend(self, tick, channel, value):
        self.controls.append((tick, channel, "bend", value, 0))

    def write(self, path, end):
        """One track per channel after a tempo track; every track ends at tick `end`."""
        def vlq(value):
            out = [value & 0x7F]
            value >>= 7
            while value:
                out.append(0x80 | (value & 0x7F))
                value >>= 7
            return bytes(reversed(out))

        def track(events):
            # Offs before ons at one tick, so a repeated pitch restarts cleanly.
            events.sort(key=lambda e: (e[0], e[1]))
            data, now = bytearray(), 0
            for tick, _, payload in events:
                data += vlq(tick - now) + payload
                now = tick
            data += vlq(end - now) + b"\xff\x2f\x00"
            return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)

        micro = round(60_000_000 / self.tempo)
        tracks = [track([(0, 0, b"\xff\x51\x03" + micro.to_bytes(3, "big")),
                         (0, 0, b"\xff\x58\x04\x04\x02\x18\x08")])]
        for channel in sorted({n[2] for n in self.notes} | {c[1] for c in self.controls}):
            events = []
            for tick, ch, kind, a, b in self.controls:
                if ch != channel:
                    continue
                if kind == "program":
                    events.append((tick, 1, bytes([0xC0 | ch, a])))
                elif kind == "cc":
                    events.append((tick, 1, bytes([0xB0 | ch, a, b])))
                else:
                    events.append((tick, 1, bytes([0xE0 | ch, a & 0x7F, a >> 7])))
            for start, length, ch, pitch, velocity in self.notes:
                if ch != channel:
                    continue
                events.append((start, 2, bytes([0x90 | ch, pitch, velocity])))
                events.append((start + length, 0, bytes([0x80 | ch, pitch, 0])))
            tracks.append(track(events))
        with open(path, "wb") as f:
            f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), PPQ))
            for t in tracks:
                f.write(t)


# --- the themes ----------------------------------------------------------------

LEAD, COUNTER, ACCOMP, BASS, PAD, DRUMS = 0, 1, 2, 3, 4, 9

# Bass figures: (eighth, degree, eighths) with degree 0 root, 7 fifth, 12 octave.
BASS_FIGURES = {
    "bounce": [(0, 0, 2), (3, 0, 1), (4, 7, 2), (6, 12, 1), (7, 7, 1)],
    "walk": [(0, 0, 2), (2, 7, 2), (4, 12, 2), (6, 7, 2)],
    "long": [(0, 0, 4), (4, 7, 4)],
    "waltz": [(0, 0, 3), (3, 7, 1), (4, 12, 2), (6, 7, 2)],
}

# Drum bars: key -> eighths hit (velocity follows the beat).
DRUM_BARS = {
    "full": {KICK: [0, 3, 4], CLAP: [2, 6], CLOSED_HAT: list(range(8)), TAMBOURINE: [2, 6]},
    "drive": {KICK: [0, 4, 5], SNARE: [2, 6], CLOSED_HAT: list(range(8))},
    "light": {KICK: [0, 4], SIDE_STICK: [2, 6], SHAKER: list(range(8))},
    "soft": {KICK: [0], SHAKER: [1, 3, 5, 7], TRIANGLE_OPEN: []},
    "none": {},
}
FILL = {SNARE: [4, 5, 6, 7], MID_TOM: [6], LOW_TOM: [7]}


def add_section(song, start, section, tempo_feel):
    chords = section["chords"]
    if len(chords) != 8:
        fail("%s: a section has 8 bars of chords" % section["name"])
    events, length = parse_line(section["melody"], section["name"])
    if length != 8 * BAR:
        fail("%s: the melody has %d bars, the chords 8" % (section["name"], length // BAR))

    song.program(start, LEAD, section["lead"])
    shift = section.get("shift", 0)
    for t, n, pitch in events:
        if pitch is None:
            continue
        beat_accent = 8 if (t % (2 * EIGHTH)) == 0 else 0
        # The lead sings slightly legato; the counter line an octave up is a soft sparkle.
        song.note(start + t, n - EIGHTH // 8, LEAD, pitch + shift, section.get("lead_velocity", 92) + beat_accent)
        if section.get("counter"):
            song.note(start + t, min(n, 2 * EIGHTH), COUNTER, pitch + shift + 12, 58 + beat_accent)
    if section.get("counter"):
        song.program(start, COUNTER, section["counter"])

    song.program(start, ACCOMP, section["accomp_program"])
    song.program(start, PAD, section.get("pad_program", STRINGS))
    for b, symbol in enumerate(chords):
        bar = start + b * BAR
        tones = [p + shift for p in chord_tones(symbol, 55)]  # close position from G3
        style = section["accomp"]
        if style == "offbeat":
            for e in (1, 3, 5, 7):
                for p in tones:
                    song.note(bar + e * EIGHTH, EIGHTH - 20, ACCOMP, p + 12, 56 if e in (3, 7) else 50)
        elif style == "arp":
            upper = tones + [tones[0] + 12, tones[1] + 12]
            for e, i in enumerate((0, 1, 2, 3, 4, 3, 2, 1)):
                song.note(bar + e * EIGHTH, 2 * EIGHTH, ACCOMP, upper[i] + 12, 54 if e % 2 == 0 else 46)
        elif style == "strum":
            for e, (vel, n) in zip((0, 3, 4, 6), ((62, 3), (48, 1), (56, 2), (50, 2))):
                for k, p in enumerate(tones):
                    song.note(bar + e * EIGHTH + 12 * k, n * EIGHTH - 30, ACCOMP, p + 12, vel)
        if section.get("pad"):
            for p in tones:
                song.note(bar, BAR - 10, PAD, p, section["pad"])
        root = chord_root(symbol, 36) + shift  # from C2
        for e, degree, n in BASS_FIGURES[section["bass"]]:
            song.note(bar + e * EIGHTH, n * EIGHTH - 30, BASS, root + degree, 88 if e == 0 else 74)
        drums = DRUM_BARS[section["drums"]]
        last_bar = b == 7 and section.get("fill")
        for key, hits in drums.items():
            for e in hits:
                if last_bar and e >= 4:
                    continue
                vel = 78 if e in (0, 4) else 58 if e % 2 == 0 else 44
                if key in (CLOSED_HAT, SHAKER):
                    vel -= 14
                song.note(bar + e * EIGHTH, EIGHTH // 2, DRUMS, key, vel)
        if last_bar:
            for key, hits in FILL.items():
                for e in hits:
                    song.note(bar + e * EIGHTH, EIGHTH // 2, DRUMS, key, 60 + 6 * (e - 4))
    if section.get("crash"):
        song.note(start, 2 * EIGHTH, DRUMS, CRASH, 70)


def theme(sections, tempo, repeat, mix):
    song = Song(tempo)
    for channel, (volume, pan, reverb, chorus) in mix.items():
        song.cc(0, channel, 7, volume)
        song.cc(0, channel, 10, pan)
        song.cc(0, channel, 91, reverb)
        song.cc(0, channel, 93, chorus)
    song.program(0, BASS, sections[0]["bass_program"])
    loop = 8 * BAR * len(sections)
    for r in range(repeat):
        for k, section in enumerate(sections):
            add_section(song, r * loop + k * 8 * BAR, section, tempo)
    if repeat == 1:
        return song, loop
    # Two bars of the next pass, for the renderer's cross-fade at the loop point.
    end = repeat * loop + 2 * BAR
    add_section(song, repeat * loop, sections[0], tempo)
    song.notes = [(s, min(n, end - s), c, p, v) for s, n, c, p, v in song.notes if s < end]
    song.controls = [c for c in song.controls if c[0] < end]
    return song, end


# The play theme: 120 beats a minute, C major, 48 bars (96 s). Bouncy marimba over
# pizzicato off-beats, a flute-led middle and a quieter bridge on clarinet and strings.
PLAY_A = ("E5 G5 C6:2 B5 G5 E5:2 | A5:2 G5 E5 C5:2 E5:2 | F5 A5 C6:2 A5 F5 A5:2 | G5:3 F5 D5:2 B4:2 | "
          "E5 G5 C6:2 D6 C6 G5:2 | A5 C6 E6:2 D6 C6 A5:2 | F5:2 A5 F5 D5 F5 E5 D5 | D5:2 G5:2 B4:2 r:2")
PLAY_B = ("C6:3 A5 F5:2 A5:2 | B5:3 G5 D5:2 G5:2 | G5:2 E5 G5 B5:2 G5:2 | A5:4 E5:2 C5:2 | "
          "D5 F5 A5:2 C6:2 A5:2 | B5:2 D6:2 B5 A5 G5:2 | C6:2 G5 E5 G5:2 C6:2 | B5 C6 D6:2 G5:4")
PLAY_C = ("E5:4 C5:2 E5:2 | F5:4 A5:2 C6:2 | G5:6 E5:2 | D5:4 B4:2 D5:2 | "
          "A5:3 B5 C6:2 A5:2 | F5:3 G5 A5:2 C6:2 | D6:3 C6 A5:2 F5:2 | G5:2 B5:2 D6:4")
A_CHORDS = ["C", "Am", "F", "G", "C", "Am", "Dm", "G"]
B_CHORDS = ["F", "G", "Em", "Am", "Dm", "G", "C", "G"]
C_CHORDS = ["Am", "F", "C", "G", "Am", "F", "Dm", "G"]

PLAY_SECTIONS = [
    dict(name="play A", chords=A_CHORDS, melody=PLAY_A, lead=MARIMBA, accomp="offbeat", accomp_program=PIZZICATO,
         bass="bounce", bass_program=FINGER_BASS, drums="full", crash=True),
    dict(name="play B", chords=B_CHORDS, melody=PLAY_B, lead=FLUTE, accomp="arp", accomp_program=HARP,
         bass="walk", drums="full", pad=44, fill=True),
    dict(name="play A2", chords=A_CHORDS, melody=PLAY_A, lead=XYLOPHONE, counter=GLOCKENSPIEL, lead_velocity=84,
         accomp="offbeat", accomp_program=PIZZICATO, bass="bounce", drums="drive", crash=True),
    dict(name="play C", chords=C_CHORDS, melody=PLAY_C, lead=CLARINET, accomp="arp", accomp_program=HARP,
         bass="long", drums="light", pad=56, fill=True),
    dict(name="play B2", chords=B_CHORDS, melody=PLAY_B, lead=VIBRAPHONE, counter=GLOCKENSPIEL,
         accomp="strum", accomp_program=NYLON_GUITAR, bass="walk", drums="full", pad=40),
    dict(name="play A3", chords=A_CHORDS, melody=PLAY_A, lead=MARIMBA, counter=GLOCKENSPIEL, accomp="offbeat",
         accomp_program=PIZZICATO, bass="bounce", drums="full", pad=36, fill=True),
]
PLAY_MIX = {LEAD: (110, 64, 40, 10), COUNTER: (70, 80, 60, 20), ACCOMP: (84, 44, 40, 0),
            BASS: (100, 64, 10, 0), PAD: (76, 88, 70, 30), DRUMS: (84, 64, 30, 0)}

# The map theme: 100 beats a minute, F major (written in C, moved up a fourth),
# 40 bars (96 s). A music box and celesta over harp and strings, a lighter beat.
MAP_A = ("E5:2 G5:2 C6:4 | B5:2 A5 G5 D5:4 | C5:2 E5:2 A5:3 G5 | G5:6 r:2 | "
         "A5:2 C6:2 F6:3 E6 | E6:2 D6 C6 G5:4 | F5:2 A5:2 D6:3 C6 | B5:2 A5 B5 G5:4")
MAP_B = ("A5:3 G5 F5:2 A5:2 | D6:3 C6 B5:2 G5:2 | E5:2 G5:2 B5:3 A5 | A5:6 r:2 | "
         "F5:2 A5:2 D6:2 C6:2 | B5:2 G5:2 D5:2 G5:2 | E5:3 G5 C6:4 | G5:2 B5:2 D6:4")
MAP_C = ("C6:4 B5:2 A5:2 | G5:4 E5:4 | F5:2 A5:2 C6:2 F6:2 | E6:6 r:2 | "
         "D6:3 C6 A5:2 F5:2 | E5:3 C5 E5:2 A5:2 | G5:3 A5 B5:2 D6:2 | D6:4 B5:2 G5:2")
MAP_A_CHORDS = ["C", "G", "Am", "Em", "F", "C", "Dm", "G"]
MAP_C_CHORDS = ["Am", "Em", "F", "C", "Dm", "Am", "G", "G"]
UP_A_FOURTH = 5

MAP_SECTIONS = [
    dict(name="map A", chords=MAP_A_CHORDS, melody=MAP_A, lead=MUSIC_BOX, accomp="arp", accomp_program=HARP,
         bass="long", bass_program=ACOUSTIC_BASS, drums="soft", pad=40),
    dict(name="map B", chords=B_CHORDS, melody=MAP_B, lead=CELESTA, accomp="strum", accomp_program=NYLON_GUITAR,
         bass="waltz", drums="light", pad=44, fill=True),
    dict(name="map A2", chords=MAP_A_CHORDS, melody=MAP_A, lead=FLUTE, counter=MUSIC_BOX, lead_velocity=80,
         accomp="arp", accomp_program=HARP, bass="waltz", drums="light", pad=48, crash=True),
    dict(name="map C", chords=MAP_C_CHORDS, melody=MAP_C, lead=OBOE, accomp="arp", accomp_program=HARP,
         bass="long", drums="soft", pad=60),
    dict(name="map A3", chords=MAP_A_CHORDS, melody=MAP_A, lead=CELESTA, counter=GLOCKENSPIEL, accomp="strum",
         accomp_program=NYLON_GUITAR, bass="waltz", drums="light", pad=44, fill=True),
]
MAP_MIX = {LEAD: (108, 64, 60, 20), COUNTER: (64, 84, 70, 20), ACCOMP: (80, 40, 60, 10),
           BASS: (92, 64, 20, 0), PAD: (80, 90, 80, 40), DRUMS: (66, 64, 40, 0)}


def transpose(sections, semitones):
    """The same sections moved by `semitones`: melody, chords and bass alike."""
    out = []
    for s in sections:
        s = dict(s)
        s["shift"] = semitones
        out.append(s)
    return out


# --- the stings ------------------------------------------------------------------

def win_sting():
    """A bright fanfare in C: a rising run into a held major chord, timpani and a crash."""
    song = Song(140)
    for ch, prog in ((0, TRUMPET), (1, GLOCKENSPIEL), (2, STRINGS), (3, TIMPANI), (4, FRENCH_HORN)):
        song.program(0, ch, prog)
        song.cc(0, ch, 91, 50)
    song.cc(0, 0, 7, 110)
    song.cc(0, 1, 7, 80)
    song.cc(0, 2, 7, 90)
    run = ["G4", "C5", "E5", "G5", "E5", "G5"]
    t = 0
    for k, name in enumerate(run):
        n = EIGHTH if k < 4 else EIGHTH // 2 * (1 if k == 4 else 3)
        song.note(t, n - 20, 0, midi_number(name), 96 + 4 * k)
        song.note(t, n - 20, 1, midi_number(name) + 12, 70)
        t += n
    hold = 6 * EIGHTH
    for name in ("C5", "E5", "G5", "C6"):
        song.note(t, hold, 0 if name == "C6" else 4, midi_number(name), 112)
    for name in ("C6", "E6", "G6", "C7"):
        song.note(t, 2 * EIGHTH, 1, midi_number(name), 74)
        t2 = t + EIGHTH // 2
        song.note(t2, EIGHTH, 1, midi_number(name) + 0, 50)
    for name in ("C3", "G3", "C4", "E4", "G4"):
        song.note(t, hold, 2, midi_number(name), 84)
    for k in range(6):  # timpani roll into the chord
        song.note(t - 6 * (EIGHTH // 4) + k * (EIGHTH // 4), EIGHTH // 4, 3, midi_number("G2"), 60 + 6 * k)
    song.note(t, 2 * EIGHTH, 3, midi_number("C3"), 110)
    song.note(t, 4 * EIGHTH, DRUMS, CRASH, 90)
    song.note(t, EIGHTH, DRUMS, KICK, 100)
    return song, t + hold + 4 * EIGHTH


def lose_sting():
    """A gentle 'oh well': three falling muted-trumpet notes over soft strings in C minor,
    the last one held with a slow wobble."""
    song = Song(116)
    for ch, prog in ((0, MUTED_TRUMPET), (2, SLOW_STRINGS), (3, ACOUSTIC_BASS), (1, CELESTA)):
        song.program(0, ch, prog)
        song.cc(0, ch, 91, 60)
    song.cc(0, 0, 7, 104)
    song.cc(0, 2, 7, 80)
    t = 0
    for name, n in (("G4", 2), ("F#4", 2), ("F4", 2)):
        song.note(t, n * EIGHTH - 40, 0, midi_number(name), 84)
        t += n * EIGHTH
    held = 5 * EIGHTH
    song.note(t, held, 0, midi_number("E4"), 80)
    # The wobble: a slow pitch bend of a quarter tone either way.
    steps = 24
    for k in range(steps + 1):
        v = 8192 + int(900 * math.sin(2 * math.pi * 2.5 * k / steps) * (k / steps))
        song.bend(t + k * held // steps, 0, v)
    song.bend(t + held + 10, 0, 8192)
    for name in ("C3", "G3", "C4", "Eb4"):
        song.note(0, t + held, 2, midi_number(name), 50)
    song.note(0, t, 3, midi_number("C2"), 60)
    song.note(t, held, 3, midi_number("C2"), 52)
    song.note(t + held - EIGHTH, 2 * EIGHTH, 1, midi_number("C6"), 40)
    return song, t + held + 4 * EIGHTH


def main(argv):
    if len(argv) not in (3, 5) or (len(argv) == 5 and argv[3] != "--repeat"):
        fail("usage: compose.py map_theme|play_theme|win_sting|lose_sting OUT.mid [--repeat N]")
    piece, out = argv[1], argv[2]
    repeat = int(argv[4]) if len(argv) == 5 else 1
    if repeat < 1:
        fail("--repeat needs a count of 1 or more")
    if piece == "play_theme":
        song, end = theme(PLAY_SECTIONS, 120, repeat, PLAY_MIX)
    elif piece == "map_theme":
        song, end = theme(transpose(MAP_SECTIONS, UP_A_FOURTH), 100, repeat, MAP_MIX)
    elif piece == "win_sting":
        song, end = win_sting()
    elif piece == "lose_sting":
        song, end = lose_sting()
    else:
        fail("unknown piece '%s'" % piece)
    song.write(out, end)


if __name__ == "__main__":
    main(sys.argv)
