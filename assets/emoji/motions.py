"""How the emoji move. Every motion starts and ends at rest, so it loops and its first frame is a good still."""
from dataclasses import dataclass


@dataclass
class Motion:
    """Each track lists evenly spaced values between the two rests; they are eased into each other."""

    seconds: float
    x: tuple = ()  # pixels
    y: tuple = ()
    turn: tuple = ()  # degrees
    grow: tuple = ()  # per cent, in both directions
    widen: tuple = ()  # per cent, on top of grow
    heighten: tuple = ()
    fade: tuple = ()  # per cent
    pivot: tuple = (0.5, 0.5)  # within the picture
    full_turns: int = 0


FOOT = (0.5, 0.95)

MOTIONS = {
    "beat": Motion(1.2, grow=(12, 0, 9, -2, 0, 0, 0)),
    "breathe": Motion(2.4, widen=(3,), heighten=(6,), pivot=FOOT),
    "burst": Motion(1.6, grow=(-6, -12, 10, 8, 8, 8, 8, 3, 0, 0, 0), turn=(0, 0, 0, -5, 5, -5, 4, 0, 0, 0, 0)),
    "buzz": Motion(1.2, x=(-3, -6, -3, 0, 3, 6, 3), y=(-4, 2, -4, 2, -4, 2, -4), turn=(-5, 0, 5)),
    "clap": Motion(1.3, widen=(-16, 4, -16, 4, -16, 0, 0), turn=(-5, 2, -5, 2, -5, 0, 0)),
    "doze": Motion(2.6, turn=(5, 10, 13, -2), y=(2, 4, 5, -2), grow=(2, -2, 2, 0)),
    "droop": Motion(2.4, y=(-3, 5, 6, 6), heighten=(2, -6, -7, -6), turn=(0, -4, -6, -5)),
    "flash": Motion(1.3, fade=(70, 0, 55, 0, 0, 0, 0, 0, 0), grow=(-8, 10, -3, 8, 3, 0, 0, 0, 0)),
    "flex": Motion(1.4, grow=(-4, 8, 0, 8, 0), turn=(-6, 5, -3, 5, 0)),
    "flicker": Motion(1.2, heighten=(7, -4, 5, -2, 8, -3, 3), widen=(-5, 4, -3, 3, -6, 3, -2),
                      turn=(2, -2, 1, -3, 2), pivot=FOOT),
    "flutter": Motion(1.6, widen=(-50, 0, -50, 0, -50, 0, 0), y=(-4, -7, -3), turn=(-4, 4)),
    "glance": Motion(2.0, x=(-8, -8, 8, 8, 0), turn=(-4, -4, 4, 4, 0)),
    "hop": Motion(1.2, y=(0, -10, 0, -4, 0, 0), heighten=(-14, 0, -10, 0, -3, 0), widen=(9, -5, 7, -2, 2, 0),
                  pivot=FOOT),
    "hover": Motion(2.2, y=(-7, 0, 6), turn=(0, 4, 0, -4, 0)),
    "huff": Motion(1.5, heighten=(7, -9, 6, -9, 0), widen=(-3, 7, -3, 7, 0), pivot=FOOT),
    "laugh": Motion(1.4, y=(-6, 2, -6, 2, -6, 2, -4, 1, 0), turn=(-10, 10, 0)),
    "launch": Motion(1.6, x=(-4, -5, -3, -5, 7, 6, 3), y=(4, 3, 5, 4, -7, -6, -3), grow=(0, -6, -6)),
    "lean_in": Motion(1.8, grow=(-5, 10, 10, 0), turn=(-4, 7, 7, 0)),
    "nod": Motion(1.4, y=(6, -2, 6, 0, 0), heighten=(-7, 1, -7, 0, 0)),
    "peck": Motion(1.4, turn=(-18, 0, -18, 3, 0, 0), y=(4, 0, 4, 0, 0, 0), grow=(-5, -5, 0)),
    "point_down": Motion(1.2, y=(-5, 9, -2, 9, 0)),
    "point_left": Motion(1.2, x=(5, -9, 2, -9, 0)),
    "point_right": Motion(1.2, x=(-5, 9, -2, 9, 0)),
    "point_up": Motion(1.2, y=(5, -9, 2, -9, 0)),
    "pop": Motion(1.5, grow=(-12, 12, 2, 6, 0, 0), turn=(0, -5, 3, 0, 0, 0)),
    "refuse": Motion(1.5, x=(-6, 6, -6, 6, -3, 0, 0), turn=(-6, 6, -6, 6, -3, 0, 0)),
    "roll": Motion(1.6, y=(-7, 0, -4, 0, 0), grow=(-14, -14, 0), full_turns=1),
    "shiver": Motion(1.2, x=(-3, 3) * 6 + (0, 0, 0), grow=(-4, -4)),
    "sob": Motion(1.8, y=(-4, 1, -4, 1, -4, 5, 4, 2), heighten=(4, -2, 4, -2, 4, -6, -5, -2)),
    "spin": Motion(2.4, full_turns=1),
    "sway": Motion(2.0, turn=(-7, 0, 7), pivot=FOOT),
    "swim": Motion(2.0, x=(-6, 0, 6), y=(-4, 0, 4, 0, -3), turn=(5, 0, -5)),
    "tilt": Motion(2.0, turn=(-13, -13, 8, 0)),
    "twinkle": Motion(1.6, grow=(8, -8, 8, -4), fade=(0, 35, 0, 20)),
    "wave": Motion(1.6, turn=(-12, 10, -12, 10, -8, 0, 0), grow=(-8, -8, -6), pivot=(0.6, 0.8)),
    "wiggle": Motion(1.3, turn=(-12, 12, -10, 8, -4, 0, 0)),
}
