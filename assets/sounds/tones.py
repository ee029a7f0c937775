"""The message tones and the ringtones, by file name. A ringtone ends in the pause before it repeats."""
import math

from synth import RATE, faded, glide, held, in_room, melody, mix, noise, plucked, repeated, scaled, struck

chime = struck((1, 1, 0.8), (2, 0.25, 0.4), (3, 0.08, 0.2))
ping = struck((1, 1, 0.45), (3, 0.22, 0.3), (5, 0.07, 0.15))
marimba = struck((1, 1, 0.55), (4, 0.35, 0.12), (9.9, 0.08, 0.04))
block = struck((1, 1, 0.14), (2.57, 0.5, 0.07), (4.2, 0.2, 0.04), attack=0.0005)
door = struck((1, 1, 0.13), (1.7, 0.8, 0.09), (2.9, 0.6, 0.06), (5.3, 0.35, 0.03), attack=0.0005)
bar = struck((1, 1, 1.6), (2.76, 0.25, 0.7), (5.4, 0.08, 0.3))
bell = struck((0.5, 0.3, 1.8), (1, 1, 1.5), (1.2, 0.3, 1.0), (2, 0.45, 0.8), (3, 0.18, 0.5), (4.1, 0.08, 0.3))
gong = struck((1, 1, 0.7), (1.006, 0.6, 0.7), (2.4, 0.4, 0.35), (3.9, 0.15, 0.15), attack=0.0005)
crystal = struck((1, 1, 0.9), (1.004, 0.5, 0.9), (2.32, 0.4, 0.4), (4.25, 0.15, 0.15), attack=0.0005)
comb = struck((1, 1, 1.1), (2, 0.12, 0.5), (6.27, 0.15, 0.12), attack=0.001)
piano = struck((1, 1, 1.7), (2.002, 0.5, 1.2), (3.006, 0.25, 0.8), (4.015, 0.14, 0.5), (5.03, 0.06, 0.3), attack=0.004)
flute = struck((1, 1, 1.3), (2, 0.2, 1.0), (3, 0.05, 0.6), attack=0.12)
vibes = struck((1, 1, 1.5), (1.008, 0.3, 1.5), (4, 0.12, 0.4), attack=0.006)
synth = struck((1, 1, 0.3), (2, 0.5, 0.2), (3, 0.33, 0.14), (4, 0.2, 0.1))


def beep(seconds):
    return lambda frequency: mix((0, held([frequency], seconds)), (0, scaled(held([3 * frequency], seconds), 0.12)))


def droplet(low, high, seconds):
    return glide(seconds, lambda t: low + (high - low) * t * t, lambda t: math.exp(-4 * t))


def whistled(start, end, seconds):
    return glide(seconds, lambda t: start + (end - start) * t + 15 * math.sin(20 * t), lambda t: math.sin(math.pi * t))


def hammered(low, high, strokes, gap):
    """A clapper that rattles between two gongs."""
    return mix(*((stroke * gap, gong(high if stroke % 2 else low)) for stroke in range(strokes)))


def ringtone(sound, seconds):
    return sound + [0.0] * (round(seconds * RATE) - len(sound))


def pulse():
    thump = glide(0.18, lambda t: 70 + 110 * math.exp(-9 * t), lambda t: math.exp(-4 * t))
    notes = melody(synth, 0.125, "A4 . E5 A4 . C5 . E5 G4 . D5 G4 . B4 . D5 F4 . C5 F4 . A4 C5 E5")
    return mix((0, notes), (0, repeated(thump, 0, 0.5, 1, 1.5, 2, 2.5)))


TONES = {
    # The default tone, "Coin", plays desktop_crisp, and the tone "Crisp" plays coin.
    "desktop_crisp": lambda: in_room(melody(ping, 0.085, "B5 E6")),
    "coin": lambda: in_room(melody(chime, 0, "G6+D7")),
    "dew": lambda: in_room(mix((0, droplet(900, 1300, 0.1)), (0.11, melody(comb, 0, "A6")))),
    "wood": lambda: in_room(melody(block, 0.13, "G5 D6")),
    "star": lambda: in_room(melody(chime, 0.06, "E6 G#6 B6 E7 . B6")),
    "doorbell": lambda: melody(bar, 0.42, "E5 C5"),
    "pager": lambda: melody(beep(0.08), 0.15, "A6 A6"),
    "tritone": lambda: in_room(melody(vibes, 0.14, "F5 A5 D6")),
    "bubble": lambda: mix((0, droplet(280, 900, 0.09)), (0.12, droplet(420, 1400, 0.08))),
    "knock": lambda: in_room(repeated(mix((0, door(190)), (0, noise(0.02, 0.7))), 0, 0.17, 0.34)),
    "whistle": lambda: in_room(mix((0, whistled(1250, 1900, 0.16)), (0.2, whistled(1450, 2150, 0.26)))),
    "glass": lambda: mix((0, crystal(2350)), (0.045, scaled(crystal(2790), 0.6))),
    "radio": lambda: mix((0, noise(0.09, 0.6)), (0.1, melody(beep(0.06), 0.065, "D6 G6 D6")), (0.31, noise(0.16, 0.6))),
    "marimba": lambda: in_room(melody(marimba, 0.11, "C5 G5 E5 C6")),
    "drop": lambda: in_room(mix((0, droplet(700, 1700, 0.12)), (0.24, droplet(950, 2100, 0.09)),
                                (0.39, droplet(600, 1500, 0.14)))),
    "bicycle": lambda: repeated(hammered(2500, 2500, 4, 0.036), 0, 0.36),

    "ringtone": lambda: ringtone(in_room(melody(
        marimba, 0.15, "D4+D5 F#5 A5 F#5 G4+B5 . A5 . D4+D5 F#5 A5 D6 A4+C#6 . A5 . G4+B5 A5 E5 D4+F#5")), 4),
    "breeze": lambda: ringtone(in_room(melody(flute, 0.32, "G5 A5 C6+C5 . D6 C6 A5+F4 . G5+C5")), 4.4),
    "harbor": lambda: ringtone(mix((0, melody(vibes, 0.36, "F3+A4 C5 F5 E5+C4 . C5 D4+D5 A4 F3+C5")),
                                   (0, faded(noise(3.6, 0.93), 1.2, 0))), 4.8),
    "telephone": lambda: ringtone(hammered(1040, 1290, 30, 0.045), 3.6),
    "bells": lambda: ringtone(melody(bell, 0.24, "A5 E5 A5 E5 . . A5 E5 A5 E5"), 4.4),
    "deskphone": lambda: ringtone(repeated(melody(beep(0.034), 0.032, "G5 B5 " * 6), 0, 0.6), 3),
    "digital": lambda: ringtone(repeated(melody(beep(0.06), 0.07, "C6 E6 G6 C7 " * 2), 0, 0.8), 2.8),
    "clock": lambda: ringtone(melody(bell, 0.45, "G#4 E4 F#4 B3 . B3 F#4 G#4 E4"), 5.8),
    "musicbox": lambda: ringtone(in_room(melody(comb, 0.23, "E6+C5 G6 C7 B6+G5 G6 E6 F6+F5 A6 F6 D6+G5 B5 D6 C6+C5")), 4.4),
    "piano": lambda: ringtone(in_room(melody(piano, 0.25, "C4+E5 G4 C5 G5 A3+E5 E4 C5 D5 F3+C5 C4 A4 D5 C4+G4+E5")), 5.2),
    "guitar": lambda: ringtone(in_room(melody(plucked, 0.19, "G3 D4 G4 B4 G4 D4 E3 B3 E4 G4 E4 B3 C3 G3 D4 G3+B3+G4")), 4.8),
    "pulse": lambda: ringtone(pulse(), 4),
    "windchime": lambda: ringtone(in_room(melody(bar, 0.09, "A6 . E6 F#6 . . . C#7 B6 . . E6 . . . . A6 C#7 . F#6 . . . B6")), 4.4),
    "ringback": lambda: ringtone(held([450], 1, ramp=0.02), 4),
}
