"""The face emoji: a round face put together from eyes, brows, mouth and a few extras."""

from shapes import (FRAMES, animated, arc, capsule, ellipse, fill, group, heart, layer, linear, loop, path,
                    rect, smooth, star, stroke)

YELLOW = "#FFCC4D"
RIM = "#E0A030"
DARK = "#664500"
MOUTH = "#7A3E10"
TONGUE = "#E8596E"
WHITE = "#FFFFFF"
TEAR = "#5DADEC"
BLUSH = "#FF7892"
RED = "#E0245E"
EYES = ((35, 42), (65, 42))


def dot_eye(x, y):
    return group([ellipse(x, y, 8, 12), fill(DARK)], "eye")


def line(points, width=3.5, colour=DARK):
    return group([path(points, closed=False), stroke(colour, width)], "line")


def curve(x, y, rx, ry, start, end, width=3.5, colour=DARK):
    return group([arc(x, y, rx, ry, start, end), stroke(colour, width)], "curve")


def eyes(kind):
    (lx, ly), (rx, ry) = EYES
    if kind == "dot":
        return [dot_eye(lx, ly), dot_eye(rx, ry)]
    if kind == "happy":
        return [curve(x, y + 3, 7, 6, 180, 360) for x, y in EYES]
    if kind == "closed":
        return [curve(x, y - 2, 7, 5, 0, 180) for x, y in EYES]
    if kind == "squint":
        return [line([(lx - 6, ly - 6), (lx + 5, ly), (lx - 6, ly + 6)]),
                line([(rx + 6, ry - 6), (rx - 5, ry), (rx + 6, ry + 6)])]
    if kind == "wink":
        return [dot_eye(lx, ly), curve(rx, ry + 3, 7, 6, 180, 360)]
    if kind == "heart":
        pulse = loop([[100, 100], [125, 125]])
        return [group([heart(0, 0, 22, RED)], "heart eye", position=(x, y + 1), scale=pulse) for x, y in EYES]
    if kind == "star":
        turn = linear(0, 72)
        return [group([star(0, 0, 11, 5, 5, "#F4900C")], "star eye", position=(x, y), rotation=turn)
                for x, y in EYES]
    if kind == "sunglasses":
        return [group([path([(22, 34), (46, 34), (44, 48, (4, 0), (-4, 0)), (26, 48, (4, 0), (-4, 0))]),
                       path([(54, 34), (78, 34), (74, 48, (4, 0), (-4, 0)), (56, 48, (4, 0), (-4, 0))]),
                       fill("#292F33")], "lenses"),
                line([(12, 36), (88, 36)], 4, "#292F33"),
                line([(28, 38), (34, 38)], 2, "#8899A6")]
    if kind == "wide":
        return [group([ellipse(x, y, 14, 17), fill(WHITE), stroke(DARK, 1.5)], "eye white") for x, y in EYES] + \
               [group([ellipse(x, y + 1, 7, 9), fill(DARK)], "pupil") for x, y in EYES]
    if kind == "lidded":
        return [group([ellipse(x + 2, y + 2, 8, 8), fill(DARK)], "eye") for x, y in EYES] + \
               [line([(x - 7, y - 2), (x + 7, y - 2)], 3) for x, y in EYES]
    if kind == "side":
        return [line([(x - 8, y - 3), (x + 8, y - 3)], 3) for x, y in EYES] + \
               [group([rect(x + 4, y + 1, 8, 7, 3), fill(DARK)], "pupil") for x, y in EYES]
    raise ValueError(kind)


def brows(kind):
    (lx, ly), (rx, ry) = EYES
    if kind == "angry":
        return [line([(lx - 9, ly - 16), (lx + 7, ly - 9)], 4), line([(rx + 9, ry - 16), (rx - 7, ry - 9)], 4)]
    if kind == "worried":
        return [line([(lx - 9, ly - 9), (lx + 7, ly - 16)], 3.5), line([(rx + 9, ry - 9), (rx - 7, ry - 16)], 3.5)]
    if kind == "raised":
        return [curve(lx, ly - 10, 8, 4, 200, 340, 3), line([(rx - 8, ry - 12), (rx + 8, ry - 12)], 3)]
    raise ValueError(kind)


def open_mouth(top, bottom, width, tongue=True, teeth=True):
    half = width / 2
    shapes = [group([path([(50 - half, top), (50 + half, top), (50, bottom, (half * 0.9, 0), (-half * 0.9, 0))]),
                     fill(MOUTH)], "mouth")]
    if teeth:
        shapes.append(group([rect(50, top + 2.5, width - 6, 5, 2), fill(WHITE)], "teeth"))
    if tongue:
        shapes.append(group([ellipse(50, bottom - 4, half * 0.9, 8), fill(TONGUE)], "tongue"))
    return shapes


def mouth(kind):
    if kind == "smile":
        return [curve(50, 56, 17, 14, 25, 155, 4)]
    if kind == "grin":
        return open_mouth(60, 80, 34)
    if kind == "laugh":
        return open_mouth(58, 86, 44)
    if kind == "flat":
        return [line([(38, 68), (62, 68)], 4)]
    if kind == "frown":
        return [curve(50, 78, 13, 9, 205, 335, 4)]
    if kind == "open_frown":
        return [group([arc(50, 74, 12, 10, 180, 360, closed=True), fill(MOUTH)], "mouth")]
    if kind == "o":
        return [group([ellipse(50, 70, 12, 15), fill(MOUTH)], "mouth")]
    if kind == "small_o":
        return [group([ellipse(50, 70, 7, 8), fill(MOUTH)], "mouth")]
    if kind == "open_wide":
        return [group([ellipse(50, 72, 20, 24), fill(MOUTH)], "mouth"),
                group([ellipse(50, 80, 12, 7), fill(TONGUE)], "tongue")]
    if kind == "kiss":
        return [curve(50, 64, 4, 3.5, 270, 450, 3.5), curve(50, 71, 4, 3.5, 270, 450, 3.5)]
    if kind == "tongue":
        wag = loop([0, 12, 0, -12])
        return [line([(34, 62), (66, 62)], 4),
                group([rect(50, 70, 16, 16, 7), fill(TONGUE), line([(50, 64), (50, 72)], 2, "#C1394F")],
                      "tongue", position=(50, 62), anchor=(50, 62), rotation=wag)]
    if kind == "side_tongue":
        return [curve(50, 56, 17, 14, 25, 155, 4),
                group([ellipse(62, 72, 12, 12), fill(TONGUE)], "tongue", position=(0, 0), scale=(100, 100))]
    if kind == "grimace":
        return [group([rect(50, 69, 38, 14, 6), fill(WHITE), stroke(DARK, 2.5)], "teeth"),
                line([(31, 69), (69, 69)], 2), line([(44, 62), (44, 76)], 2), line([(56, 62), (56, 76)], 2)]
    if kind == "zigzag":
        return [line([(34, 70), (40, 64), (46, 70), (52, 64), (58, 70), (64, 64)], 3.5)]
    if kind == "wavy":
        return [group([smooth([(36, 70), (44, 66), (52, 71), (60, 67), (66, 70)], closed=False), stroke(DARK, 3.5)],
                      "mouth")]
    if kind == "smirk":
        return [group([path([(38, 68), (64, 64, (-8, 6), (0, 0))], closed=False), stroke(DARK, 4)], "mouth")]
    if kind == "vomit":
        stream = loop([[100, 100], [100, 115]])
        return [group([ellipse(50, 70, 18, 12), fill(MOUTH)], "mouth"),
                group([path([(42, 70), (58, 70), (64, 98, (0, -6), (0, 0)), (36, 98, (0, 0), (0, -6))]),
                       fill("#77B255")], "stream", position=(50, 70), anchor=(50, 70), scale=stream)]
    raise ValueError(kind)


def blush(strength=55):
    return [group([ellipse(x, 58, 13, 8), fill(BLUSH, strength)], "cheek") for x in (24, 76)]


def falling_tear(x, y, delay=0):
    drop = path([(0, -6), (4, 2, (0, -2), (0, 3)), (-4, 2, (0, 3), (0, -2))])
    fall = animated([(0, [x, y]), (FRAMES * 0.8, [x, y + 34]), (FRAMES, [x, y])])
    fade = animated([(0, 100), (FRAMES * 0.8, 0), (FRAMES, 100)])
    return group([drop, fill(TEAR)], "tear", position=fall, opacity=fade)


def extras(kind):
    if kind == "tears":
        return [falling_tear(22, 46), falling_tear(78, 46)]
    if kind == "tear":
        return [falling_tear(28, 52)]
    if kind == "streams":
        flow = loop([[100, 100], [100, 112]])
        return [group([rect(x, 70, 9, 44, 4), fill(TEAR, 90)], "stream", position=(x, 48), anchor=(x, 48), scale=flow)
                for x in (35, 65)]
    if kind == "sweat":
        return [group([path([(0, -9), (6, 3, (0, -4), (0, 4)), (-6, 3, (0, 4), (0, -4))]), fill(TEAR)], "sweat",
                      position=loop([[78, 24], [78, 30]]))]
    if kind == "hearts":
        orbit = linear(0, 360)
        return [group([heart(50 + 42 * dx, 50 + 42 * dy, 16, RED) for dx, dy in ((-0.9, -0.5), (0.9, -0.3), (0.2, 0.95))],
                      "hearts", position=(50, 50), anchor=(50, 50), rotation=orbit)]
    if kind == "flying_heart":
        return [group([heart(0, 0, 16, RED)], "heart", position=loop([[72, 70], [82, 58]]),
                      scale=loop([[80, 80], [110, 110]]))]
    if kind == "steam":
        puff = loop([[70, 70], [110, 110]])
        fade = loop([100, 40])
        return [group([ellipse(x, 62, 12, 10), fill("#CCD6DD")], "steam", position=(x, 62), anchor=(x, 62),
                      scale=puff, opacity=fade) for x in (28, 72)]
    if kind == "bubble":
        grow = loop([[60, 60], [120, 120]])
        return [group([ellipse(60, 56, 12, 12), fill("#BBDDF5", 80), stroke("#5DADEC", 1.5)], "bubble",
                      position=(56, 52), anchor=(56, 52), scale=grow)]
    if kind == "zzz":
        rise = animated([(0, [0, 0]), (FRAMES * 0.9, [6, -14]), (FRAMES, [0, 0])])
        fade = animated([(0, 100), (FRAMES * 0.9, 0), (FRAMES, 100)])
        letter = [line([(72, 14), (82, 14), (72, 24), (82, 24)], 2.5, "#5DADEC"),
                  line([(84, 2), (90, 2), (84, 8), (90, 8)], 2, "#5DADEC")]
        return [group(letter, "zzz", position=rise, opacity=fade)]
    if kind == "chin_hand":
        tap = loop([0, -10])
        return [group([capsule(38, 86, 52, 78, 12, YELLOW, RIM), capsule(44, 92, 62, 86, 10, YELLOW, RIM),
                       capsule(50, 80, 58, 66, 8, YELLOW, RIM)], "hand", position=(44, 86), anchor=(44, 86),
                      rotation=tap)]
    if kind == "hug_hands":
        squeeze = loop([[0, 0], [3, 0]])
        return [group([capsule(18, 84, 34, 74, 14, YELLOW, RIM), capsule(20, 74, 32, 66, 9, YELLOW, RIM)], "left hand",
                      position=squeeze),
                group([capsule(82, 84, 66, 74, 14, YELLOW, RIM), capsule(80, 74, 68, 66, 9, YELLOW, RIM)], "right hand",
                      position=loop([[0, 0], [-3, 0]]))]
    if kind == "finger":
        return [capsule(50, 92, 50, 58, 9, YELLOW, RIM)]
    if kind == "cheek_hands":
        return [capsule(12, 86, 18, 52, 13, YELLOW, RIM), capsule(88, 86, 82, 52, 13, YELLOW, RIM)]
    if kind == "halo":
        return [group([ellipse(50, 8, 50, 12), stroke("#FFAC33", 4)], "halo", position=loop([[0, 0], [0, -3]]))]
    if kind == "horns":
        return [group([path([(16, 30), (14, 4, (0, 0), (0, 0)), (30, 18)]), fill("#553788")], "horn"),
                group([path([(84, 30), (86, 4), (70, 18)]), fill("#553788")], "horn")]
    if kind == "icicles":
        return [group([path([(26 + 10 * n, 12), (32 + 10 * n, 12), (29 + 10 * n, 20 + 4 * (n % 2))])
                       for n in range(5)] + [fill("#CCEEFF")], "icicles")]
    if kind == "explosion":
        burst = loop([[90, 90], [112, 112]])
        return [group([star(50, 14, 30, 16, 8, "#F4900C"), star(50, 14, 18, 9, 8, "#FFD983")], "burst",
                      position=(50, 14), anchor=(50, 14), scale=burst)]
    raise ValueError(kind)


FACES = {
    "joy": dict(eyes="happy", mouth="laugh", extras=["tears"], motion="wobble"),
    "laughing": dict(eyes="squint", mouth="laugh", motion="bounce"),
    "smiling": dict(eyes="happy", mouth="smile", blush=True, motion="pulse"),
    "wink": dict(eyes="wink", mouth="smile", motion="wobble"),
    "heart_eyes": dict(eyes="heart", mouth="grin", motion="pulse"),
    "blush": dict(eyes="happy", mouth="smile", blush=True, extras=["hearts"]),
    "yum": dict(eyes="happy", mouth="side_tongue", motion="bounce"),
    "relieved": dict(eyes="closed", mouth="smile", blush=True, motion="float"),
    "star_eyes": dict(eyes="star", mouth="grin", motion="pulse"),
    "smirk": dict(eyes="lidded", mouth="smirk", motion="wobble"),
    "unamused": dict(eyes="side", mouth="frown", motion="float"),
    "sweat": dict(eyes="closed", mouth="frown", extras=["sweat"]),
    "pensive": dict(eyes="closed", brows="worried", mouth="frown", motion="float"),
    "confused": dict(eyes="dot", mouth="wavy", motion="wobble"),
    "confounded": dict(eyes="squint", mouth="zigzag", motion="shake"),
    "kissing": dict(eyes="dot", mouth="kiss", motion="pulse"),
    "kiss": dict(eyes="wink", mouth="kiss", extras=["flying_heart"]),
    "kissing_closed": dict(eyes="happy", mouth="kiss", blush=True, motion="pulse"),
    "stuck_out": dict(eyes="dot", mouth="tongue"),
    "wink_tongue": dict(eyes="wink", mouth="tongue", motion="wobble"),
    "disappointed": dict(eyes="closed", mouth="frown", motion="float"),
    "worried": dict(eyes="dot", brows="worried", mouth="frown", motion="shake"),
    "surprised": dict(eyes="wide", mouth="o", motion="pulse"),
    "crying": dict(eyes="dot", brows="worried", mouth="frown", extras=["tear"]),
    "triumph": dict(eyes="closed", brows="angry", mouth="frown", extras=["steam"]),
    "frowning": dict(eyes="dot", mouth="open_frown", motion="float"),
    "anguished": dict(eyes="wide", brows="worried", mouth="open_frown", motion="shake"),
    "fearful": dict(eyes="wide", brows="worried", mouth="open_frown", forehead="#8CCAF7", motion="shake"),
    "weary": dict(eyes="squint", brows="worried", mouth="open_frown", motion="wobble"),
    "sleepy": dict(eyes="closed", mouth="small_o", extras=["bubble"]),
    "tired": dict(eyes="squint", mouth="open_wide", motion="float"),
    "grimacing": dict(eyes="dot", mouth="grimace", motion="shake"),
    "loudly_crying": dict(eyes="closed", mouth="open_wide", extras=["streams"], motion="shake"),
    "scream": dict(eyes="wide", mouth="open_wide", extras=["cheek_hands"], forehead="#BDDDF4", motion="shake"),
    "astonished": dict(eyes="wide", mouth="o", motion="bounce"),
    "flushed": dict(eyes="wide", mouth="flat", blush=True, motion="pulse"),
    "angry": dict(eyes="dot", brows="angry", mouth="frown", base="#F2684A", rim="#C1432A", motion="shake"),
    "thinking": dict(eyes="dot", brows="raised", mouth="flat", extras=["chin_hand"]),
    "sunglasses": dict(eyes="sunglasses", mouth="smile", motion="bounce"),
    "hot": dict(eyes="squint", mouth="tongue", base="#F4743B", rim="#D0502A", extras=["sweat"]),
    "cold": dict(eyes="dot", mouth="grimace", base="#7DBEEF", rim="#4A90C8", extras=["icicles"], motion="shake"),
    "hug": dict(eyes="happy", mouth="smile", blush=True, extras=["hug_hands"]),
    "shush": dict(eyes="dot", brows="raised", mouth="small_o", extras=["finger"], motion="float"),
    "vomit": dict(eyes="squint", mouth="vomit", base="#A6D388", rim="#6E9E4F"),
    "sleeping": dict(eyes="closed", mouth="small_o", extras=["zzz"], motion="float"),
    "devil": dict(eyes="dot", brows="angry", mouth="grin", base="#AA8ED6", rim="#7C5CB0", extras=["horns"],
                  motion="wobble"),
    "angel": dict(eyes="happy", mouth="smile", extras=["halo"], motion="float"),
    "exploding_head": dict(eyes="wide", mouth="o", extras=["explosion"], motion="shake"),
    "grinning_face": dict(eyes="dot", mouth="grin", motion="bounce"),
    "sad": dict(eyes="dot", brows="worried", mouth="frown", motion="float"),
}

MOTIONS = {
    "pulse": dict(scale=loop([[100, 100, 100], [107, 107, 100]])),
    "wobble": dict(rotation=loop([0, 8, 0, -8])),
    "bounce": dict(position=loop([[50, 50, 0], [50, 45, 0]])),
    "float": dict(position=loop([[50, 51, 0], [50, 48, 0]])),
    "shake": dict(position=loop([[50, 50, 0], [48, 50, 0], [50, 50, 0], [52, 50, 0]] * 3)),
}


def face_base(spec):
    base = spec.get("base", YELLOW)
    shapes = [group([ellipse(50, 52, 86, 86), fill(base), stroke(spec.get("rim", RIM), 2)], "face")]
    if "forehead" in spec:
        shapes.append(group([arc(50, 52, 42, 42, 200, 340, closed=True), fill(spec["forehead"], 80)], "forehead"))
    return shapes


def face(name):
    spec = FACES[name]
    front = []
    back = []
    for extra in spec.get("extras", []):
        (back if extra in ("halo", "horns", "explosion") else front).append(extra)
    shapes = []
    for extra in front:
        shapes.extend(extras(extra))
    shapes.extend(mouth(spec["mouth"]))
    if "brows" in spec:
        shapes.extend(brows(spec["brows"]))
    shapes.extend(eyes(spec["eyes"]))
    if spec.get("blush"):
        shapes.extend(blush())
    shapes.extend(face_base(spec))
    for extra in back:
        shapes.extend(extras(extra))
    motion = MOTIONS.get(spec.get("motion", ""), {})
    return [layer(shapes, name, **motion)]
