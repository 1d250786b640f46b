"""The book's tune: a small score in C major and a writer for a Standard MIDI File (format 1)."""
import struct

DIVISION = 480
TEMPO_BPM = 116
BAR = 4 * DIVISION

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# The melody, bar by bar, as pitch:beats ("r" rests). Part A, part B, A again, and B with a last bar
# that climbs down to the first note, so that the loop back to the start follows on naturally.
A = ["E5:1 G5:1 E5:1 C5:1", "D5:1 G4:1 B4:1 D5:1", "C5:1 E5:1 A5:1.5 G5:.5", "F5:1 E5:1 D5:2",
     "E5:.5 F5:.5 G5:1 E5:1 C5:1", "A5:1 G5:1 F5:1 A5:1", "G5:1 F5:.5 E5:.5 D5:1 B4:1", "C5:3 r:1"]
B = ["A4:1 C5:1 F5:1 A5:1", "G5:1.5 E5:.5 C5:2", "B4:1 D5:1 G5:1 F5:1", "E5:1 D5:.5 C5:.5 E5:2",
     "F5:1 A5:1 C6:1 A5:1", "G5:1 E5:1 G5:1 C6:1", "A5:1 F5:1 D5:1 F5:1", "G5:2 D5:1 B4:1"]
B_LAST = B[:-1] + ["G5:1 F5:1 E5:1 D5:1"]
MELODY = A + B + A + B_LAST

CHORDS_A = ["C", "G", "Am", "F", "C", "F", "G", "C"]
CHORDS_B = ["F", "C", "G", "C", "F", "C", "Dm", "G"]
CHORDS = CHORDS_A + CHORDS_B + CHORDS_A + CHORDS_B
CHORD_NOTES = {"C": (60, 64, 67), "G": (59, 62, 67), "Am": (57, 60, 64), "F": (57, 60, 65), "Dm": (57, 62, 65)}
CHORD_ROOT = {"C": 36, "G": 43, "Am": 45, "F": 41, "Dm": 38}

KICK, SNARE, HAT, CRASH = 36, 38, 42, 49


def pitch(name):
    return 12 * (int(name[-1]) + 1) + NOTE[name[0]] + (1 if "#" in name else 0)


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


class Track:
    def __init__(self, name):
        self.events = []  # (tick, order, bytes): note-offs sort before note-ons at the same tick
        self.meta(0, 0x03, name.encode("ascii"))

    def meta(self, tick, kind, data):
        if 7 <= kind <= 126 and len(data) >= 0x80:
            raise ValueError("one-byte meta lengths only")
        self.events.append((tick, 1, bytes([0xFF, kind]) + vlq(len(data)) + data))

    def channel(self, tick, status, *data, order=1):
        self.events.append((tick, order, bytes([status, *data])))

    def note(self, tick, length, channel, key, velocity):
        self.channel(tick, 0x90 | channel, key, velocity, order=2)
        self.channel(tick + length, 0x80 | channel, key, 0, order=0)

    def chunk(self, end_tick):
        body = b""
        now = 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            body += vlq(tick - now) + data
            now = tick
        body += vlq(end_tick - now) + b"\xFF\x2F\x00"
        return b"MTrk" + struct.pack(">I", len(body)) + body


def instrument(name, channel, program, volume, pan):
    t = Track(name)
    t.channel(0, 0xC0 | channel, program)
    t.channel(0, 0xB0 | channel, 7, volume)
    t.channel(0, 0xB0 | channel, 10, pan)
    return t


def compose():
    end = BAR * len(MELODY)
    tempo = Track("Tallyhue")
    tempo.meta(0, 0x51, struct.pack(">I", 60_000_000 // TEMPO_BPM)[1:])
    tempo.meta(0, 0x58, bytes([4, 2, 24, 8]))
    tempo.meta(0, 0x59, bytes([0, 0]))

    melody = instrument("Melody", 0, 73, 100, 64)        # flute
    bells = instrument("Bells", 1, 9, 70, 80)             # glockenspiel, doubling the melody in part B
    for bar, text in enumerate(MELODY):
        tick = bar * BAR
        for item in text.split():
            name, beats = item.split(":")
            length = int(float(beats) * DIVISION)
            if name != "r":
                accent = 96 if tick % BAR == 0 else 84
                melody.note(tick, int(length * 0.92), 0, pitch(name), accent)
                if 8 <= bar % 16:
                    bells.note(tick, int(length * 0.6), 1, pitch(name) + 12, 56)
            tick += length

    chords = instrument("Piano", 2, 0, 78, 44)
    bass = instrument("Bass", 3, 32, 96, 64)
    drums = Track("Drums")
    drums.channel(0, 0xB9, 7, 80)
    for bar, chord in enumerate(CHORDS):
        start = bar * BAR
        for beat in (1, 3):                               # oom-pah: chords on the off-beats
            for key in CHORD_NOTES[chord]:
                chords.note(start + beat * DIVISION, int(DIVISION * 0.8), 2, key, 62)
        root = CHORD_ROOT[chord]
        for beat, key in ((0, root), (2, root + 7)):
            bass.note(start + beat * DIVISION, int(DIVISION * 1.8), 3, key, 90)
        for eighth in range(8):
            drums.note(start + eighth * DIVISION // 2, 60, 9, HAT, 50 if eighth % 2 else 64)
        for beat in (0, 2):
            drums.note(start + beat * DIVISION, 60, 9, KICK, 80)
        for beat in (1, 3):
            drums.note(start + beat * DIVISION, 60, 9, SNARE, 58)
        if bar % 8 == 0:
            drums.note(start, 120, 9, CRASH, 60)
    tracks = [tempo, melody, bells, chords, bass, drums]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), DIVISION)
    return header + b"".join(t.chunk(end) for t in tracks), end * 60 / (TEMPO_BPM * DIVISION)


def generate(path):
    data, seconds = compose()
    with open(path, "wb") as f:
        f.write(data)
    print(f"TLH1.mid: {seconds:.1f} s")
