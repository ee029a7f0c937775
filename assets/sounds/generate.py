"""generate.py FOLDER FFMPEG: synthesises every tone and writes it as an MP3 file."""
import subprocess
import sys
import tempfile
from pathlib import Path

from synth import RATE, mastered
from tones import TONES


def main(folder, ffmpeg):
    with tempfile.TemporaryDirectory() as scratch:
        inputs, outputs = [], []
        for index, (name, compose) in enumerate(TONES.items()):
            samples = Path(scratch, name)
            samples.write_bytes(mastered(compose()))
            inputs += ["-f", "f32le", "-ar", str(RATE), "-ac", "1", "-i", samples]
            outputs += ["-map", str(index), "-q:a", "4", "-bitexact", Path(folder, f"{name}.mp3")]
        subprocess.run([ffmpeg, "-nostdin", "-loglevel", "error", *inputs, *outputs], check=True)


if __name__ == "__main__":
    main(*sys.argv[1:])
