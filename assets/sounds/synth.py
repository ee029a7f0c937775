"""A small synthesiser. A sound is a list of samples; instruments make one from a pitch in hertz."""
import math
import random
from array import array
from functools import cache
from operator import add

RATE = 32000
TURN = 2 * math.pi / RATE
SEMITONES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def pitch(note):
    """The frequency of a note such as "A4" or "F#5"."""
    return 440 * 2 ** ((SEMITONES[note[0]] + note.count("#")) / 12 + int(note[-1]) - 4)


def mix(*parts):
    """Adds up (start in seconds, sound) pairs."""
    result = []
    for seconds, sound in parts:
        start = round(seconds * RATE)
        end = start + len(sound)
        result += [0.0] * (end - len(result))
        result[start:end] = map(add, result[start:end], sound)
    return result


def scaled(sound, gain):
    return [sample * gain for sample in sound]


def faded(sound, attack, release):
    """Ramps both ends, which would click otherwise."""
    result = list(sound)
    for index in range(rise := round(attack * RATE)):
        result[index] *= index / rise
    for index in range(fall := round(release * RATE)):
        result[-1 - index] *= index / fall
    return result


def held(frequencies, seconds, ramp=0.008):
    """A steady chord."""
    steps = [frequency * TURN for frequency in frequencies]
    return faded([sum(math.sin(step * n) for step in steps) for n in range(round(seconds * RATE))], ramp, ramp)


def glide(seconds, frequency_at, level_at):
    """A pure tone whose frequency and level are functions of its progress from 0 to 1."""
    count, phase, result = round(seconds * RATE), 0.0, []
    for n in range(count):
        phase += frequency_at(n / count) * TURN
        result.append(math.sin(phase) * level_at(n / count))
    return faded(result, 0.003, 0.01)


def noise(seconds, smoothing):
    """A soft hiss; the more smoothing (below 1), the duller."""
    source, level = random.Random(1), 0.0
    hiss = [level := smoothing * level + (1 - smoothing) * source.uniform(-1, 1) for _ in range(round(seconds * RATE))]
    return faded(hiss, 0.002, seconds * 0.8)


def struck(*modes, attack=0.002):
    """An instrument that rings in modes of (frequency ratio, level, seconds until it is inaudible)."""

    def ring(frequency, level, seconds):
        step, damping = frequency * TURN, -6 / (seconds * RATE)
        return [level * math.exp(damping * n) * math.sin(step * n) for n in range(round(seconds * RATE))]

    @cache
    def instrument(frequency):
        audible = [(0, ring(frequency * ratio, *rest)) for ratio, *rest in modes if frequency * ratio < RATE * 0.45]
        return faded(mix(*audible), attack, 0.01)

    return instrument


@cache
def plucked(frequency):
    """A string, by the Karplus-Strong method, drawn aside at a fifth of its length."""
    period = round(RATE / frequency + 0.5)
    string = [min(5 * n / period, 1.25 * (1 - n / period)) - 0.5 for n in range(period)]
    for n in range(round(1.3 * RATE)):
        string.append(0.495 * (string[n] + string[n + 1]))
    return faded(string, 0.002, 0.4)


def melody(instrument, beat, notes):
    """Plays one word of `notes` per beat: a note, several joined by "+", or "." for none."""
    return mix(*((index * beat, instrument(pitch(note)))
                 for index, word in enumerate(notes.split()) if word != "." for note in word.split("+")))


def repeated(sound, *starts):
    return mix(*((start, sound) for start in starts))


def in_room(sound):
    return mix((0, sound), (0.071, scaled(sound, 0.18)), (0.163, scaled(sound, 0.09)))


def mastered(sound, peak=0.7, loudness=0.25):
    """The bytes of 32-bit samples, levelled so that a steady tone is no louder than a struck one."""
    window = RATE // 10
    loudest = max(math.hypot(*sound[start:start + window]) for start in range(0, len(sound), window))
    gain = min(peak / max(map(abs, sound)), loudness * math.sqrt(window) / loudest)
    return array("f", scaled(sound, gain)).tobytes()
