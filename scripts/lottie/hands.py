"""The gesture emoji: one hand drawn pointing up, with fingers out or curled, turned as needed."""

from faces import DARK, MOTIONS, WHITE, YELLOW
from shapes import capsule, ellipse, fill, group, layer, loop, path, rect, smooth, stroke

RIM = "#D99A1E"
FINGERS = ((36, 18), (46, 12), (56, 14), (66, 22))  # x and the tip's height when stretched


def hand(stretched, thumb):
    """`stretched`: four booleans from index to little finger; `thumb`: "out", "tucked" or "up"."""
    parts = []
    if thumb == "tucked":
        parts.append(capsule(34, 70, 54, 60, 11, YELLOW, RIM))
    for (x, tip), out in zip(FINGERS, stretched):
        parts.append(capsule(x, 50, x, tip if out else 42, 10, YELLOW, RIM))
    if thumb == "out":
        parts.append(capsule(32, 74, 16, 52, 12, YELLOW, RIM))
    if thumb == "up":
        parts.append(capsule(34, 52, 34, 18, 13, YELLOW, RIM))
    parts.append(group([rect(51, 66, 42, 40, 12), stroke(RIM, 1.5), fill(YELLOW)], "palm"))
    return parts


def turned(parts, angle, moves=None):
    return group(parts, "hand", position=moves or (50, 56), anchor=(50, 56), rotation=angle)


def gesture(name):
    open_hand = hand((True, True, True, True), "out")
    pointing = hand((True, False, False, False), "tucked")
    if name in ("wave", "waving_hand"):
        lines = [group([path([(12, 24), (6, 34)], False), path([(84, 10), (92, 18)], False), stroke("#5DADEC", 3)], "motion",
                       opacity=loop([100, 20]))]
        return lines + [group(open_hand, "hand", position=(50, 90), anchor=(50, 90), rotation=loop([-12, 14]))], None
    if name in ("thumbs_up", "thumbs_down"):
        fist = [capsule(34, 52, 34, 18, 13, YELLOW, RIM)] + \
               [capsule(44, 48 + 10 * n, 70, 48 + 10 * n, 10, YELLOW, RIM) for n in range(4)] + \
               [group([rect(50, 66, 34, 42, 10), stroke(RIM, 1.5), fill(YELLOW)], "fist")]
        return [turned(fist, 0 if name == "thumbs_up" else 180)], "bounce"
    if name == "clap":
        left = group(hand((True, True, True, True), "out"), "left", position=(30, 70), anchor=(50, 90), scale=(70, 70),
                     rotation=loop([30, 14]))
        right = group(hand((True, True, True, True), "out"), "right", position=(70, 70), anchor=(50, 90), scale=(-70, 70),
                      rotation=loop([-30, -14]))
        burst = [group([path([(50, 8), (50, 18)], False), path([(34, 14), (40, 22)], False), path([(66, 14), (60, 22)], False),
                        stroke("#F4900C", 3)], "burst", opacity=loop([0, 100]))]
        return burst + [left, right], None
    if name == "ok":
        ring = group([ellipse(34, 46, 20, 20), stroke(RIM, 1.5)], "ring outline")
        fingers = [ring, group([ellipse(34, 46, 20, 20), stroke(YELLOW, 8)], "ring")]
        fingers += [capsule(x, 50, x, tip, 10, YELLOW, RIM) for x, tip in FINGERS[1:]]
        fingers.append(group([rect(51, 66, 42, 40, 12), stroke(RIM, 1.5), fill(YELLOW)], "palm"))
        return [turned(fingers, 0)], "wobble"
    if name == "muscle":
        arm = smooth([(14, 90), (30, 62), (40, 40), (34, 22), (48, 12), (58, 26), (56, 44), (78, 40), (90, 58), (80, 80), (46, 92)])
        flex = loop([[100, 100], [106, 110]])
        return [group([arm, stroke(RIM, 2), fill(YELLOW)], "arm", position=(50, 90), anchor=(50, 90), scale=flex)], None
    if name == "pray":
        palm = [group([path([(50, 10), (50, 86), (30, 88), (28, 50, (0, 12), (0, -12)), (44, 14, (-6, 10), (2, -3))]),
                       stroke(RIM, 1.5), fill(YELLOW)], "palm")]
        mirrored = group(palm, "right", position=(50, 50), anchor=(50, 50), scale=(-100, 100))
        glow = [group([path([(18, 16), (10, 10)], False), path([(82, 16), (90, 10)], False), stroke("#FFAC33", 3)], "glow",
                      opacity=loop([100, 20]))]
        return glow + [group(palm, "left"), mirrored], "pulse"
    if name == "eyes":
        look = loop([[0, 0], [6, 0], [0, 0], [-6, 0]])
        pupils = [group([ellipse(x, 52, 14, 18), fill(DARK)], "pupil", position=look) for x in (30, 70)]
        return pupils + [group([ellipse(x, 50, 36, 54), stroke("#99AAB5", 2), fill(WHITE)], "eye") for x in (30, 70)], None
    if name == "raised_hands":
        left = group(hand((True, True, True, True), "out"), "left", position=(30, 58), anchor=(50, 56), scale=(-62, 62), rotation=10)
        right = group(hand((True, True, True, True), "out"), "right", position=(70, 58), anchor=(50, 56), scale=(62, 62),
                      rotation=-10)
        return [left, right], "bounce"
    if name in ("point_up", "point_down", "point_left", "point_right"):
        angle = {"point_up": 0, "point_down": 180, "point_left": -90, "point_right": 90}[name]
        step = {"point_up": (0, -5), "point_down": (0, 5), "point_left": (-5, 0), "point_right": (5, 0)}[name]
        nudge = loop([[50, 56], [50 + step[0], 56 + step[1]]])
        return [turned(pointing, angle, nudge)], None
    if name == "fist":
        return [turned(hand((False, False, False, False), "tucked"), 0)], "pulse"
    if name == "v_sign":
        return [turned(hand((True, True, False, False), "tucked"), 0)], "wobble"
    if name == "call_me":
        return [turned(hand((False, False, False, True), "out"), -20)], "wobble"
    if name == "love_you":
        return [turned(hand((True, False, False, True), "out"), 0)], "wobble"
    raise ValueError(name)


NAMES = ("thumbs_up", "thumbs_down", "clap", "wave", "ok", "muscle", "pray", "eyes", "raised_hands", "point_up", "point_down",
         "point_left", "point_right", "fist", "v_sign", "call_me", "love_you", "waving_hand")


def gesture_layers(name):
    shapes, motion = gesture(name)
    return [layer(shapes, name, **MOTIONS.get(motion or "", {}))]
