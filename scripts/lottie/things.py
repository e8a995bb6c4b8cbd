"""Animals, nature, food, activities and symbols: each a small drawing with its own loop."""

import math

from faces import DARK, MOTIONS, WHITE
from shapes import (FRAMES, animated, arc, capsule, ellipse, fill, group, heart, layer, linear, loop, path, rect,
                    smooth, star, stroke)

PINK_NOSE = "#E8596E"


def painted(shape, colour, outline=None, width=2):
    items = [shape]
    if outline:
        items.append(stroke(outline, width))
    items.append(fill(colour))
    return group(items, "painted")


def blink_eyes(y=50, gap=14, size=7, colour=DARK):
    squash = animated([(0, [100, 100]), (FRAMES * 0.45, [100, 100]), (FRAMES * 0.5, [100, 10]),
                       (FRAMES * 0.55, [100, 100]), (FRAMES, [100, 100])])
    return [group([ellipse(50 + dx, y, size, size * 1.2), fill(colour)], "eye", position=(50 + dx, y),
                  anchor=(50 + dx, y), scale=squash) for dx in (-gap, gap)]


def head(colour, outline, ears, snout=None, nose=DARK, extra=()):
    shapes = list(extra) + blink_eyes()
    if snout:
        shapes += [painted(ellipse(50, 66, 30, 20), snout), painted(ellipse(50, 61, 10, 7), nose)]
    else:
        shapes.append(painted(ellipse(50, 62, 9, 6), nose))
    shapes.append(painted(ellipse(50, 56, 76, 70), colour, outline))
    shapes += ears
    return shapes


def animal(name):
    if name == "dog":
        ears = [painted(ellipse(x, 44, 20, 40), "#8A5A34") for x in (16, 84)]
        return head("#D9A066", "#8A5A34", ears, snout="#F5DEB3"), "wobble"
    if name == "cat":
        ears = [painted(path([(18, 40), (22, 8), (42, 26)]), "#F4900C", "#C56A00"),
                painted(path([(82, 40), (78, 8), (58, 26)]), "#F4900C", "#C56A00")]
        whiskers = [group([path([(30, 64), (8, 60)], False), path([(30, 68), (8, 72)], False),
                           path([(70, 64), (92, 60)], False), path([(70, 68), (92, 72)], False),
                           stroke(DARK, 1.5)], "whiskers")]
        return head("#FFB648", "#C56A00", ears, nose=PINK_NOSE, extra=whiskers), "wobble"
    if name == "pig":
        ears = [painted(path([(20, 34), (16, 10), (40, 24)]), "#F7A3B7"),
                painted(path([(80, 34), (84, 10), (60, 24)]), "#F7A3B7")]
        snout = [painted(ellipse(44, 66, 5, 7), "#C1394F"), painted(ellipse(56, 66, 5, 7), "#C1394F"),
                 painted(ellipse(50, 66, 28, 20), "#F48FB1", "#C1394F")]
        return head("#FFC0CB", "#E27D9B", ears, nose="#FFC0CB", extra=snout), "bounce"
    if name == "monkey":
        ears = [painted(ellipse(x, 50, 20, 22), "#D99E82", "#7D4E24") for x in (12, 88)]
        return head("#A0674B", "#7D4E24", ears, snout="#F2C6A8"), "wobble"
    if name == "monkey_face":
        hands = [capsule(10, 66, 46, 48, 20, "#C48A6A", "#7D4E24"), capsule(90, 66, 54, 48, 20, "#C48A6A", "#7D4E24")]
        face = [painted(ellipse(50, 66, 34, 22), "#F2C6A8"), painted(ellipse(50, 56, 76, 70), "#A0674B", "#7D4E24")]
        ears = [painted(ellipse(x, 50, 20, 22), "#D99E82", "#7D4E24") for x in (12, 88)]
        peek = loop([[0, 0], [0, 0], [0, 6], [0, 0]])
        return [group(hands, "hands", position=peek)] + face + ears, "shake"
    if name == "rabbit":
        ears = [painted(ellipse(x, 20, 16, 44), "#E1E8ED", "#99AAB5") for x in (36, 64)]
        return head("#FFFFFF", "#99AAB5", ears, nose=PINK_NOSE), "bounce"
    if name == "tiger":
        stripes = [group([path([(50, 22), (44, 30), (56, 30)]), path([(14, 52), (26, 56), (14, 60)]),
                          path([(86, 52), (74, 56), (86, 60)]), fill(DARK)], "stripes")]
        ears = [painted(ellipse(x, 26, 20, 20), "#F4900C", "#B35F00") for x in (22, 78)]
        return head("#FFAC33", "#B35F00", ears, snout="#FFF3D6", extra=stripes), "wobble"
    if name == "frog":
        eyes = [painted(ellipse(50 + dx, 30, 10, 12), DARK) for dx in (-18, 18)] + \
               [painted(ellipse(50 + dx, 30, 24, 24), WHITE, "#5C913B") for dx in (-18, 18)]
        mouth = [group([arc(50, 58, 24, 12, 20, 160), stroke("#3E721D", 3)], "mouth")]
        return mouth + eyes + [painted(ellipse(50, 60, 84, 56), "#77B255", "#5C913B")], "bounce"
    if name == "bird":
        return ([painted(path([(74, 50), (92, 54), (74, 60)]), "#FFAC33"), painted(ellipse(64, 44, 7, 8), DARK),
                 group([painted(ellipse(42, 62, 30, 20), "#3B88C3")], "wing", position=(42, 56), anchor=(42, 56),
                       rotation=loop([0, -25])),
                 painted(ellipse(50, 56, 60, 52), "#5DADEC", "#3B88C3"),
                 painted(path([(24, 62), (6, 54), (10, 72)]), "#3B88C3")], "bounce")
    if name in ("hatching_chick", "baby_chick", "hatched_chick"):
        chick = [painted(path([(44, 52), (56, 52), (50, 60)]), "#F4900C")] + blink_eyes(42, 10, 6) + \
                [painted(ellipse(50, 48, 44, 42), "#FFDC5D", "#F4B400")]
        if name == "hatching_chick":
            shell = painted(path([(16, 60), (28, 54), (38, 62), (50, 54), (62, 62), (72, 54), (84, 60),
                                  (80, 80, (8, -10), (-8, 12)), (50, 94, (16, 0), (-16, 0)),
                                  (20, 80, (8, 12), (-8, -10))]), "#FFFFFF", "#CCD6DD")
            return [shell] + chick, "shake"
        if name == "baby_chick":
            feet = [group([path([(42, 86), (42, 94)], False), path([(58, 86), (58, 94)], False),
                           stroke("#F4900C", 3)], "feet")]
            body = [painted(ellipse(50, 72, 52, 36), "#FFDC5D", "#F4B400")]
            return chick + body + feet, "bounce"
        wings = [group([painted(ellipse(20, 66, 14, 24), "#FFCC33")], "wing", position=(24, 58), anchor=(24, 58),
                       rotation=loop([0, 20])),
                 group([painted(ellipse(80, 66, 14, 24), "#FFCC33")], "wing", position=(76, 58), anchor=(76, 58),
                       rotation=loop([0, -20]))]
        return chick + wings + [painted(ellipse(50, 70, 56, 44), "#FFDC5D", "#F4B400")], "float"
    if name == "butterfly":
        flap = loop([[100, 100], [45, 100]])
        wings = [painted(ellipse(30, 36, 38, 40), "#8E63D2", "#553788"), painted(ellipse(70, 36, 38, 40), "#8E63D2", "#553788"),
                 painted(ellipse(34, 68, 28, 28), "#5DADEC", "#3B88C3"), painted(ellipse(66, 68, 28, 28), "#5DADEC", "#3B88C3")]
        return [painted(rect(50, 52, 7, 56, 3.5), "#292F33"),
                group(wings, "wings", position=(50, 52), anchor=(50, 52), scale=flap)], "float"
    if name == "bee":
        buzz = loop([[100, 100], [100, 60]])
        wings = [group([painted(ellipse(40, 28, 22, 28), "#DDEEFF", "#99AAB5"), painted(ellipse(60, 28, 22, 28), "#DDEEFF", "#99AAB5")],
                       "wings", position=(50, 40), anchor=(50, 40), scale=buzz)]
        stripes = [painted(rect(x, 60, 7, 40, 2), "#292F33") for x in (44, 58)]
        return wings + [painted(ellipse(82, 54, 8, 8), "#292F33")] + stripes + \
            [painted(ellipse(50, 60, 70, 44), "#FFCC33", "#292F33"), painted(path([(14, 60), (4, 60)], False), "#292F33", "#292F33")], "float"
    if name == "turtle":
        shell = [group([path([(38, 46), (50, 38), (62, 46), (58, 58), (42, 58)]), stroke("#3E721D", 2)], "pattern"),
                 painted(arc(50, 62, 34, 28, 180, 360, closed=True), "#77B255", "#3E721D")]
        head_moves = loop([[0, 0], [5, -2]])
        return shell + [group([painted(ellipse(88, 54, 16, 14), "#A6D388", "#5C913B"), painted(ellipse(90, 52, 3, 3), DARK)],
                              "head", position=head_moves),
                        painted(rect(32, 66, 10, 14, 4), "#A6D388", "#5C913B"), painted(rect(68, 66, 10, 14, 4), "#A6D388", "#5C913B")], "float"
    if name == "snake":
        body = group([smooth([(20, 84), (50, 84), (72, 70), (50, 56), (28, 44), (46, 28), (70, 24)], closed=False),
                      stroke("#77B255", 12)], "body")
        tongue = group([path([(78, 24), (86, 22), (90, 18)], False), path([(86, 22), (90, 26)], False), stroke(PINK_NOSE, 2)],
                       "tongue", opacity=loop([100, 0]))
        return [tongue, painted(ellipse(74, 21, 3, 3), DARK), painted(ellipse(72, 24, 16, 12), "#77B255"), body], "wobble"
    if name == "dragon":
        horns = [painted(path([(30, 26), (22, 4), (40, 20)]), "#FFCC4D"), painted(path([(70, 26), (78, 4), (60, 20)]), "#FFCC4D")]
        return ([painted(ellipse(42, 72, 4, 4), DARK), painted(ellipse(58, 72, 4, 4), DARK)] + blink_eyes(44, 16, 8) +
                [painted(ellipse(50, 70, 44, 26), "#A6D388", "#3E721D"), painted(ellipse(50, 50, 70, 60), "#5C913B", "#3E721D")]
                + horns), "wobble"
    if name == "octopus":
        legs = [group([smooth([(30 + 10 * n, 64), (26 + 10 * n, 80), (32 + 10 * n, 94)], closed=False),
                       stroke("#C1694F" if n % 2 else "#D4805C", 7)], "leg", position=(30 + 10 * n, 64),
                      anchor=(30 + 10 * n, 64), rotation=loop([0, 10 if n % 2 else -10])) for n in range(5)]
        return blink_eyes(42, 12, 8) + [painted(ellipse(50, 42, 60, 54), "#E2846A", "#C1694F")] + legs, "float"
    if name in ("dolphin", "whale", "fish"):
        if name == "fish":
            tail = group([painted(path([(24, 50), (6, 34), (6, 66)]), "#3B88C3")], "tail", position=(24, 50),
                         anchor=(24, 50), rotation=loop([-15, 15]))
            return [painted(ellipse(68, 46, 6, 6), DARK), painted(ellipse(52, 50, 56, 36), "#5DADEC", "#3B88C3"), tail], "float"
        if name == "whale":
            spout = group([path([(60, 30), (60, 14)], False), path([(60, 14), (52, 6)], False), path([(60, 14), (68, 6)], False),
                           stroke("#88C9F9", 3)], "spout", position=(60, 30), anchor=(60, 30), scale=loop([[60, 60], [110, 110]]))
            return [spout, painted(ellipse(70, 54, 5, 5), DARK), painted(path([(10, 60), (4, 40), (20, 52)]), "#3B88C3"),
                    painted(arc(50, 58, 40, 26, 180, 360, closed=True), "#5DADEC", "#3B88C3"),
                    painted(arc(50, 58, 40, 14, 0, 180, closed=True), "#BBDDF5", "#3B88C3")], "float"
        body = smooth([(8, 62), (30, 44), (60, 38), (90, 50), (62, 60), (36, 64)])
        return [painted(ellipse(72, 46, 4, 4), DARK), painted(path([(50, 40), (44, 24), (60, 38)]), "#3B88C3"),
                painted(body, "#5DADEC", "#3B88C3"), painted(path([(10, 62), (2, 50), (4, 72)]), "#3B88C3")], "bounce"
    if name == "unicorn":
        horn = painted(path([(46, 24), (58, 0), (58, 26)]), "#FFD983", "#F4B400")
        mane = [painted(ellipse(22, 40 + 10 * n, 14, 14), colour) for n, colour in enumerate(("#F4ABBA", "#AA8ED6", "#5DADEC"))]
        return ([horn] + blink_eyes(46, 14, 7) + [painted(ellipse(50, 70, 30, 20), "#F5F8FA"),
                 painted(ellipse(52, 54, 60, 62), WHITE, "#99AAB5")] + mane), "wobble"
    raise ValueError(name)


def rainbow():
    colours = ("#E0245E", "#F4900C", "#FFCC4D", "#77B255", "#5DADEC", "#8E63D2")
    arcs = [group([arc(50, 72, 44 - 6 * n, 44 - 6 * n, 180, 360), stroke(colour, 6)], "band") for n, colour in enumerate(colours)]
    clouds = [painted(ellipse(x, 74, 22, 14), WHITE, "#CCD6DD") for x in (12, 88)]
    return clouds + [group(arcs, "rainbow", opacity=loop([100, 70]))], "float"


def snowflake():
    arms = []
    for n in range(6):
        a = math.radians(60 * n)
        c, s = math.cos(a), math.sin(a)
        def at(x, y):
            return (50 + x * c - y * s, 50 + x * s + y * c)
        arms += [path([at(0, 0), at(40, 0)], False), path([at(26, 0), at(34, -8)], False), path([at(26, 0), at(34, 8)], False)]
    return [group(arms + [stroke("#88C9F9", 5)], "flake", position=(50, 50), anchor=(50, 50), rotation=linear(0, 60))], "pulse"


def simple(name):
    if name == "lightning":
        bolt = painted(path([(58, 4), (24, 56), (48, 56), (38, 96), (78, 38), (54, 38), (68, 4)]), "#FFCC4D", "#F4900C")
        return [group([bolt], "bolt", opacity=loop([100, 100, 30, 100, 100, 100]))], "shake"
    if name == "rose":
        petals = [painted(ellipse(50, 30, 24, 22), "#BE1931"), painted(ellipse(38, 38, 26, 26), "#E0245E"),
                  painted(ellipse(62, 38, 26, 26), "#E0245E"), painted(ellipse(50, 44, 34, 28), "#DD2E44")]
        return petals + [painted(ellipse(66, 70, 20, 10), "#77B255"), painted(rect(50, 76, 5, 48, 2), "#5C913B")], "wobble"
    if name == "four_leaf":
        leaves = [group([heart(50, 28, 30, "#77B255", "#3E721D")], "leaf", position=(50, 46), anchor=(50, 46),
                        rotation=angle) for angle in (0, 90, 180, 270)]
        return [group(leaves, "leaves", position=(50, 46), anchor=(50, 46), rotation=loop([0, 15]))] + \
            [painted(rect(56, 80, 5, 30, 2), "#3E721D")], "float"
    if name == "ramen":
        steam = [group([smooth([(x, 30), (x - 5, 20), (x + 3, 10), (x - 2, 2)], closed=False), stroke("#CCD6DD", 3)], "steam",
                       opacity=loop([100, 20]), position=loop([[0, 0], [0, -4]])) for x in (38, 52, 66)]
        noodles = [group([smooth([(26, 50), (40, 44), (54, 50), (70, 44)], closed=False), stroke("#FFD983", 3)], "noodle")]
        return steam + [capsule(60, 16, 96, 56, 4, "#C1694F"), capsule(54, 18, 90, 58, 4, "#C1694F")] + noodles + \
            [painted(arc(50, 48, 42, 38, 0, 180, closed=True), "#E0245E", "#A0041E"),
             painted(ellipse(50, 48, 84, 14), "#F4C77F", "#A0041E")], "float"
    if name == "coffee":
        steam = [group([smooth([(x, 32), (x - 4, 22), (x + 4, 12), (x, 4)], closed=False), stroke("#CCD6DD", 3)], "steam",
                       opacity=loop([100, 10]), position=loop([[0, 2], [0, -4]])) for x in (40, 56)]
        return steam + [painted(ellipse(48, 44, 48, 10), "#6D3F1F"),
                        painted(rect(48, 64, 52, 44, 10), WHITE, "#99AAB5"),
                        group([ellipse(78, 62, 18, 20), stroke("#99AAB5", 5)], "handle"),
                        painted(ellipse(48, 88, 72, 10), "#E1E8ED", "#99AAB5")], "float"
    if name == "wine":
        glass = [painted(arc(50, 30, 24, 28, 0, 180, closed=True), "#BE1931"),
                 group([path([(26, 10), (74, 10), (74, 30, (0, 0), (0, 28)), (26, 30, (0, 28), (0, 0))]), stroke("#99AAB5", 2.5)], "bowl"),
                 painted(rect(50, 72, 5, 30, 2), "#CCD6DD"), painted(ellipse(50, 88, 40, 8), "#CCD6DD", "#99AAB5")]
        return [group(glass, "glass", position=(50, 88), anchor=(50, 88), rotation=loop([0, 8, 0, -8]))], "pulse"
    if name == "soccer":
        patches = [painted(path([(50 + 11 * math.cos(math.radians(-90 + 72 * n)), 50 + 11 * math.sin(math.radians(-90 + 72 * n)))
                                 for n in range(5)]), "#292F33")]
        patches += [painted(ellipse(50 + 34 * math.cos(math.radians(-90 + 72 * n)), 50 + 34 * math.sin(math.radians(-90 + 72 * n)),
                                    14, 14), "#292F33") for n in range(5)]
        return [group(patches + [painted(ellipse(50, 50, 84, 84), WHITE, "#292F33", 3)], "ball", position=(50, 50), anchor=(50, 50),
                      rotation=linear(0, 360))], "bounce"
    if name == "tennis":
        seams = [group([arc(4, 50, 30, 36, -60, 60), arc(96, 50, 30, 36, 120, 240), stroke(WHITE, 4)], "seams")]
        return [group(seams + [painted(ellipse(50, 50, 80, 80), "#C7E838", "#99AA1E")], "ball", position=(50, 50),
                      anchor=(50, 50), rotation=linear(0, 360))], "bounce"
    if name == "trophy":
        shine = group([rect(40, 30, 6, 26, 3), fill(WHITE, 60)], "shine", opacity=loop([0, 100]))
        return [shine, painted(path([(24, 12), (76, 12), (70, 40, (0, 0), (0, 18)), (50, 60, (16, 0), (-16, 0)),
                                     (30, 40, (0, 18), (0, 0))]), "#FFCC4D", "#F4900C"),
                group([ellipse(22, 28, 20, 22), stroke("#F4900C", 5)], "handle"),
                group([ellipse(78, 28, 20, 22), stroke("#F4900C", 5)], "handle"),
                painted(rect(50, 70, 10, 20, 2), "#F4900C"), painted(rect(50, 86, 40, 12, 3), "#C1694F", "#7D4E24")], "pulse"
    if name == "dice":
        pips = [painted(ellipse(50 + dx, 50 + dy, 10, 10), "#DD2E44" if (dx, dy) == (0, 0) else "#292F33")
                for dx, dy in ((-16, -16), (16, 16), (0, 0), (16, -16), (-16, 16))]
        return [group(pips + [painted(rect(50, 50, 66, 66, 12), WHITE, "#99AAB5", 3)], "die", position=(50, 50), anchor=(50, 50),
                      rotation=loop([0, 20, -10, 0]))], "bounce"
    raise ValueError(name)


HEART_COLOURS = {"heart": "#DD2E44", "orange_heart": "#F4900C", "yellow_heart": "#FDCB58", "green_heart": "#78B159",
                 "blue_heart": "#5DADEC", "purple_heart": "#AA8ED6"}


def symbol(name):
    if name in HEART_COLOURS:
        return [group([heart(50, 54, 84, HEART_COLOURS[name])], "heart")], "beat"
    if name == "broken_heart":
        left = group([path([(50, 90), (10, 44, (0, 22), (0, -22)), (50, 36, (-8, -20), (0, 0)), (44, 52), (54, 64), (46, 76)]),
                      fill("#DD2E44")], "left", rotation=loop([0, -8]), position=(50, 90), anchor=(50, 90))
        right = group([path([(54, 90), (94, 44, (0, 22), (0, -22)), (54, 36, (8, -20), (0, 0)), (48, 52), (58, 64), (50, 76)]),
                       fill("#DD2E44")], "right", rotation=loop([0, 8]), position=(54, 90), anchor=(54, 90))
        return [left, right], "float"
    if name == "sparkling_heart":
        twinkle = [group([star(x, y, 9, 2.5, 4, "#FFE8B6")], "sparkle", position=(x, y), anchor=(x, y),
                         scale=loop([[40, 40], [120, 120]], start=n * 10)) for n, (x, y) in enumerate(((18, 20), (84, 26), (80, 82)))]
        return twinkle + [group([heart(50, 54, 76, "#F4ABBA", "#EA596E")], "heart")], "beat"
    if name == "heartbeat":
        rings = [group([heart(50, 54, 84, "#F4ABBA")], "echo", position=(50, 54), anchor=(50, 54), scale=loop([[70, 70], [115, 115]]),
                       opacity=loop([90, 0]))]
        return [group([heart(50, 54, 66, "#EA596E")], "heart")] + rings, "beat"
    if name == "fire":
        outer = smooth([(50, 4), (70, 30), (84, 58), (72, 88), (50, 96), (28, 88), (16, 58), (34, 36)])
        inner = smooth([(52, 40), (66, 62), (62, 84), (50, 90), (38, 84), (36, 64)])
        flicker = loop([[100, 100], [94, 108], [104, 96]])
        return [group([painted(inner, "#FFCC4D")], "core", position=(50, 92), anchor=(50, 92), scale=loop([[100, 100], [90, 115]])),
                group([painted(outer, "#F4900C", "#E0533D")], "flame", position=(50, 96), anchor=(50, 96), scale=flicker)], None
    if name == "hundred":
        digits = [group([path([(12, 30), (20, 22), (20, 66)], False), ellipse(42, 44, 18, 44), ellipse(72, 44, 18, 44),
                         stroke("#DD2E44", 7)], "digits"),
                  group([path([(10, 78), (90, 74)], False), path([(16, 90), (84, 86)], False), stroke("#DD2E44", 5)], "underline")]
        return [group(digits, "hundred", position=(50, 50), anchor=(50, 50), rotation=-8)], "pulse"
    if name == "sparkles":
        return [group([star(x, y, size, size / 4, 4, "#FFCC4D")], "sparkle", position=(x, y), anchor=(x, y),
                      scale=loop([[30, 30], [110, 110]], start=n * 15))
                for n, (x, y, size) in enumerate(((40, 56, 38), (76, 24, 20), (78, 80, 16)))], None
    if name in ("party", "tada"):
        confetti = [group([rect(x, y, 6, 10, 1), fill(colour)], "confetti", position=loop([[0, 0], [dx, dy]]), rotation=loop([0, 90]))
                    for x, y, dx, dy, colour in ((70, 20, 6, -6, "#DD2E44"), (84, 40, 8, 2, "#5DADEC"), (56, 12, -2, -8, "#77B255"),
                                                  (88, 16, 6, -4, "#FFCC4D"), (40, 20, -6, -6, "#AA8ED6"))]
        if name == "party":
            cone = painted(path([(10, 92), (34, 40), (62, 68)]), "#FFAC33", "#F4900C")
            return confetti + [cone], "wobble"
        ball = [painted(arc(50, 40, 30, 30, 0, 180, closed=True), "#DD2E44", "#A0041E"),
                painted(arc(50, 40, 30, 30, 180, 360, closed=True), "#FFCC4D", "#F4900C"),
                group([path([(50, 10), (50, 2)], False), stroke("#99AAB5", 3)], "string")]
        streamers = [group([smooth([(x, 70), (x - 6, 80), (x + 6, 90), (x, 98)], closed=False), stroke(colour, 3)], "streamer",
                           rotation=loop([0, 6])) for x, colour in ((36, "#5DADEC"), (50, "#77B255"), (64, "#AA8ED6"))]
        return confetti + ball + streamers, "wobble"
    if name == "rocket":
        flame = group([painted(path([(40, 80), (50, 98), (60, 80)]), "#F4900C"), painted(path([(44, 80), (50, 90), (56, 80)]), "#FFCC4D")],
                      "flame", position=(50, 80), anchor=(50, 80), scale=loop([[100, 100], [100, 140]]))
        body = [painted(ellipse(50, 38, 14, 14), "#5DADEC", "#3B88C3", 3),
                painted(path([(50, 4), (66, 30, (0, -10), (0, 10)), (64, 80), (36, 80), (34, 30, (0, 10), (0, -10))]), "#E1E8ED", "#99AAB5"),
                painted(path([(36, 56), (22, 82), (38, 78)]), "#DD2E44"), painted(path([(64, 56), (78, 82), (62, 78)]), "#DD2E44")]
        return [group(body + [flame], "rocket", position=(50, 50), anchor=(50, 50), rotation=45)], "bounce"
    if name == "ghost":
        body = path([(14, 90), (14, 44, (0, 0), (0, -36)), (86, 44, (0, -36), (0, 0)), (86, 90), (74, 80), (62, 90), (50, 80),
                     (38, 90), (26, 80)])
        return ([painted(ellipse(50, 64, 12, 16), DARK)] + blink_eyes(44, 14, 9) + [painted(body, WHITE, "#CCD6DD")]), "float"
    if name == "skull":
        return ([group([path([(44, 72), (44, 82)], False), path([(50, 72), (50, 82)], False), path([(56, 72), (56, 82)], False),
                        stroke("#99AAB5", 2)], "teeth"),
                 painted(path([(50, 54), (54, 62), (46, 62)]), "#292F33"),
                 painted(ellipse(34, 44, 18, 20), "#292F33"), painted(ellipse(66, 44, 18, 20), "#292F33"),
                 painted(rect(50, 74, 34, 20, 6), "#E1E8ED", "#99AAB5"),
                 painted(ellipse(50, 44, 76, 64), "#E1E8ED", "#99AAB5")]), "shake"
    if name == "poop":
        face = [group([arc(50, 70, 12, 8, 20, 160), stroke(DARK, 3)], "smile")] + blink_eyes(58, 12, 7) + \
               [painted(ellipse(50 + dx, 57, 12, 14), WHITE) for dx in (-12, 12)]
        swirl = [painted(ellipse(50, 80, 84, 30), "#A0674B", "#6D4428"), painted(ellipse(50, 58, 66, 26), "#A0674B", "#6D4428"),
                 painted(ellipse(50, 38, 46, 22), "#A0674B", "#6D4428"), painted(path([(40, 30), (56, 6), (60, 30)]), "#A0674B", "#6D4428")]
        return face + swirl, "bounce"
    raise ValueError(name)


EXTRA_MOTIONS = {
    "beat": dict(scale=animated([(0, [100, 100, 100]), (8, [114, 114, 100]), (16, [100, 100, 100]), (24, [110, 110, 100]),
                                 (32, [100, 100, 100]), (FRAMES, [100, 100, 100])])),
}

ANIMALS = ("dog", "cat", "pig", "monkey", "monkey_face", "rabbit", "tiger", "frog", "bird", "hatching_chick", "baby_chick",
           "hatched_chick", "butterfly", "bee", "turtle", "snake", "dragon", "octopus", "dolphin", "whale", "fish", "unicorn")
SIMPLE = ("lightning", "rose", "four_leaf", "ramen", "coffee", "wine", "soccer", "tennis", "trophy", "dice")
SYMBOLS = tuple(HEART_COLOURS) + ("broken_heart", "sparkling_heart", "heartbeat", "fire", "hundred", "sparkles", "party",
                                  "tada", "rocket", "ghost", "skull", "poop")


def thing(name):
    if name in ANIMALS:
        shapes, motion = animal(name)
    elif name == "rainbow":
        shapes, motion = rainbow()
    elif name == "snowflake":
        shapes, motion = snowflake()
    elif name in SIMPLE:
        shapes, motion = simple(name)
    else:
        shapes, motion = symbol(name)
    moves = EXTRA_MOTIONS.get(motion) or MOTIONS.get(motion or "", {})
    return [layer(shapes, name, **moves)]


NAMES = ANIMALS + ("rainbow", "snowflake") + SIMPLE + SYMBOLS
