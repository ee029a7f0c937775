"""generate.py FOLDER FONT: writes a Lottie animation for each emoji of the catalogue, and the catalogue."""
import base64
import json
import math
import shutil
import sys
from pathlib import Path

from font import BitmapFont
from motions import MOTIONS

CATALOGUE = Path(__file__).with_name("catalogue.txt")
CANVAS = 152  # leaves the font's 136 by 128 pictures room to move
FRAME_RATE = 30


def eased(track, progress):
    values = (0, *track, 0)
    index, fraction = divmod(progress * (len(values) - 1), 1)
    start, end = values[int(index)], values[min(int(index) + 1, len(values) - 1)]
    return start + (end - start) * (1 - math.cos(math.pi * fraction)) / 2


def animated(frames, value_at):
    """A property with one key frame per frame."""
    linear = {"o": {"x": 0, "y": 0}, "i": {"x": 1, "y": 1}}
    values = [[round(part, 2) for part in value_at(frame / frames)] for frame in range(frames + 1)]
    if all(value == values[0] for value in values):
        return {"a": 0, "k": values[0] if len(values[0]) > 1 else values[0][0]}
    keys = [{"t": frame, "s": values[frame], "e": values[frame + 1], **linear} for frame in range(frames)]
    return {"a": 1, "k": [*keys, {"t": frames}]}


def animation(name, motion, width, height, png):
    frames = round(motion.seconds * FRAME_RATE)
    pivot = (width * motion.pivot[0], height * motion.pivot[1])
    rest = ((CANVAS - width) / 2 + pivot[0], (CANVAS - height) / 2 + pivot[1])
    transform = {
        "a": {"a": 0, "k": [*pivot, 0]},
        "p": animated(frames, lambda t: (rest[0] + eased(motion.x, t), rest[1] + eased(motion.y, t), 0)),
        "s": animated(frames, lambda t: (100 + eased(motion.grow, t) + eased(motion.widen, t),
                                         100 + eased(motion.grow, t) + eased(motion.heighten, t), 100)),
        "r": animated(frames, lambda t: (eased(motion.turn, t) + 360 * motion.full_turns * t,)),
        "o": animated(frames, lambda t: (100 - eased(motion.fade, t),)),
    }
    picture = "data:image/png;base64," + base64.b64encode(png).decode()
    return {
        "v": "5.5.2", "nm": name, "ddd": 0, "fr": FRAME_RATE, "ip": 0, "op": frames, "w": CANVAS, "h": CANVAS,
        "assets": [{"id": "picture", "w": width, "h": height, "u": "", "p": picture, "e": 1}],
        "layers": [{"ddd": 0, "ind": 1, "ty": 2, "refId": "picture", "sr": 1, "ks": transform,
                    "ip": 0, "op": frames, "st": 0, "bm": 0}],
    }


def main(folder, font_file):
    font = BitmapFont(font_file.read_bytes())
    shutil.copy(CATALOGUE, folder)
    for line in CATALOGUE.read_text(encoding="utf-8").splitlines():
        if line and line[0] not in "#[":
            emoji, stem, motion, _ = line.split()
            document = animation(stem, MOTIONS[motion], *font.picture(emoji[0]))
            (folder / f"{stem}.json").write_text(json.dumps(document, separators=(",", ":")))


if __name__ == "__main__":
    main(*map(Path, sys.argv[1:]))
