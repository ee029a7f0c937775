"""Makes the photo, GIF, video and voice note of the demo chats.

usage: generate.py FOLDER FFMPEG
"""

import subprocess
import sys

# Nearest first: the line of a ridge as a share of the height, and its colour.
RIDGES = [
    ("0.86+0.04*sin(X/W*5+1)+0.008*sin(X/W*31)", (22, 52, 58)),
    ("0.72+0.06*sin(X/W*8+4)+0.012*sin(X/W*37)", (48, 88, 104)),
    ("0.60-0.16*abs(sin(X/W*5+0.4))+0.05+0.015*sin(X/W*43)", (104, 122, 152)),
]
SKY = [(74, 126, 196), (255, 196, 140)]
SUN = (255, 244, 214)


def painted(size, seconds, channel):
    """A source whose red, green and blue are the expressions channel(0), channel(1) and channel(2)."""
    colours = ":".join(f"{name}='{channel(index)}'" for index, name in enumerate("rgb"))
    return ["-f", "lavfi", "-i", f"color=s={size}:d={seconds}:r=20,format=gbrp,geq={colours}"]


def disc(x, y, radius, inside, outside):
    return f"lerp({outside},{inside},clip({radius}-hypot(X-({x}),Y-({y})),0,1))"


def landscape(index):
    sky = f"lerp({SKY[0][index]},{SKY[1][index]},min(Y/H/0.6,1))"
    colour = disc("0.56*W", "0.44*H", "0.09*H", SUN[index], sky)
    for line, ridge in reversed(RIDGES):
        colour = f"lerp({colour},{ridge[index]},clip(Y-H*({line}),0,1))"
    return colour


def bouncing_orange(index):
    ground = f"if(gt(Y,0.86*H),{(96, 170, 110)[index]},{(226, 243, 255)[index]})"
    return disc("W/2", "H*(0.73-0.5*abs(sin(PI*T)))", "0.13*H", (255, 140, 26)[index], ground)


def main(folder, ffmpeg):
    def make(name, *arguments):
        subprocess.run([ffmpeg, "-nostdin", "-loglevel", "error", *arguments, f"{folder}/{name}"], check=True)

    hum = "aevalsrc='0.25*sin(2*PI*220*pow(2,mod(floor(3*t)*4,9)/12)*t)*pow(sin(PI*3*t),2)':s=22050"
    approach = "zoompan=z='1+on/500':x='(iw-iw/zoom)/2':y='(ih-ih/zoom)/2':d=200:s=640x400:fps=25"
    make("photo.jpg", *painted("1280x800", 0.05, landscape), "-q:v", "3", "-frames:v", "1")
    make("cover.jpg", "-i", f"{folder}/photo.jpg", "-s", "640x400", "-q:v", "4")
    make("bounce.gif", *painted("200x200", 1, bouncing_orange), "-vf", "split[a][b];[a]palettegen[p];[b][p]paletteuse")
    make("voice.m4a", "-f", "lavfi", "-i", hum, "-t", "4", "-b:a", "32k")
    make("video.mp4", "-i", f"{folder}/photo.jpg", "-f", "lavfi", "-i", hum, "-t", "8", "-vf", approach,
         "-c:v", "libx264", "-preset", "veryfast", "-g", "25", "-pix_fmt", "yuv420p", "-movflags", "+faststart")


if __name__ == "__main__":
    main(*sys.argv[1:])
