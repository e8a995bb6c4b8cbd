"""Lottie building blocks: shape-layer documents within what Qt Lottie 6.4 plays.

Qt Lottie reads the older keyframe form (every keyframe carries its start "s" and end "e",
the last one only its time "t") and draws shape layers only, so everything here is groups of
ellipses, rectangles and paths with fills and strokes, moved by group transforms.
"""

import math

SIZE = 100
FRAMES = 60
RATE = 30


def static(value):
    return {"a": 0, "k": value}


def animated(keys, ease=0.5):
    """`keys`: [(frame, value), ...]; values are numbers or lists, the first and last equal for a loop."""
    frames = []
    for (t0, v0), (_, v1) in zip(keys, keys[1:]):
        start = v0 if isinstance(v0, list) else [v0]
        end = v1 if isinstance(v1, list) else [v1]
        frames.append({"t": t0, "s": start, "e": end,
                       "i": {"x": [1 - ease], "y": [1]}, "o": {"x": [ease], "y": [0]}})
    frames.append({"t": keys[-1][0]})
    return {"a": 1, "k": frames}


def loop(values, start=0):
    """The values spread evenly over the loop and back to the first, as keyframes."""
    step = FRAMES / len(values)
    keys = [(round(start + n * step, 3), value) for n, value in enumerate(values)]
    return animated(keys + [(start + FRAMES, values[0])])


def linear(first, last):
    """One value running evenly from `first` to `last` over the loop (a turn, a fall)."""
    def listed(value):
        return value if isinstance(value, list) else [value]
    return {"a": 1, "k": [{"t": 0, "s": listed(first), "e": listed(last),
                           "i": {"x": [1], "y": [1]}, "o": {"x": [0], "y": [0]}}, {"t": FRAMES}]}


def color(hex_text, alpha=1.0):
    hex_text = hex_text.lstrip("#")
    return [int(hex_text[i:i + 2], 16) / 255 for i in (0, 2, 4)] + [alpha]


def fill(hex_text, opacity=100):
    return {"ty": "fl", "c": static(color(hex_text)), "o": static(opacity), "r": 1, "nm": "fill"}


def stroke(hex_text, width, opacity=100):
    return {"ty": "st", "c": static(color(hex_text)), "o": static(opacity), "w": static(width),
            "lc": 2, "lj": 2, "nm": "stroke"}


def transform(position=(0, 0), anchor=(0, 0), scale=(100, 100), rotation=0, opacity=100):
    def prop(value):
        return value if isinstance(value, dict) else static(list(value) if isinstance(value, tuple) else value)
    return {"ty": "tr", "p": prop(position), "a": prop(anchor), "s": prop(scale), "r": prop(rotation),
            "o": prop(opacity), "sk": static(0), "sa": static(0), "nm": "transform"}


def group(items, name="group", **moves):
    return {"ty": "gr", "nm": name, "it": list(items) + [transform(**moves)]}


def ellipse(cx, cy, w, h):
    return {"ty": "el", "p": static([cx, cy]), "s": static([w, h]), "d": 1, "nm": "ellipse"}


def rect(cx, cy, w, h, r=0):
    return {"ty": "rc", "p": static([cx, cy]), "s": static([w, h]), "r": static(r), "d": 1, "nm": "rect"}


def path(vertices, closed=True):
    """`vertices`: [(x, y)] for corners or [(x, y, (ix, iy), (ox, oy))] with relative tangents."""
    v, i, o = [], [], []
    for vertex in vertices:
        v.append([round(vertex[0], 2), round(vertex[1], 2)])
        i.append([round(c, 2) for c in (vertex[2] if len(vertex) > 2 else (0, 0))])
        o.append([round(c, 2) for c in (vertex[3] if len(vertex) > 3 else (0, 0))])
    return {"ty": "sh", "ks": static({"i": i, "o": o, "v": v, "c": closed}), "d": 1, "nm": "path"}


def arc(cx, cy, rx, ry, start, end, closed=False):
    """An elliptical arc from `start` to `end` degrees (clockwise on screen, 0 to the right)."""
    sweep = end - start
    pieces = max(1, math.ceil(abs(sweep) / 90))
    step = math.radians(sweep / pieces)
    k = 4 / 3 * math.tan(step / 4)
    vertices = []
    for n in range(pieces + 1):
        a = math.radians(start) + n * step
        x, y = cx + rx * math.cos(a), cy + ry * math.sin(a)
        tx, ty = -rx * math.sin(a) * k, ry * math.cos(a) * k
        vertices.append((x, y, (-tx, -ty), (tx, ty)))
    first, last = vertices[0], vertices[-1]
    vertices[0] = (first[0], first[1], (0, 0), first[3])
    vertices[-1] = (last[0], last[1], last[2], (0, 0))
    return path(vertices, closed)


def smooth(points, closed=True, tension=0.35):
    """A smooth closed or open curve through the points (Catmull-Rom tangents)."""
    count = len(points)
    vertices = []
    for n, (x, y) in enumerate(points):
        if closed:
            px, py = points[(n - 1) % count]
            nx, ny = points[(n + 1) % count]
        else:
            px, py = points[max(n - 1, 0)]
            nx, ny = points[min(n + 1, count - 1)]
        tx, ty = (nx - px) * tension, (ny - py) * tension
        vertices.append((x, y, (-tx, -ty), (tx, ty)))
    return path(vertices, closed)


def capsule(x0, y0, x1, y1, width, colour, outline=None):
    """A rounded bar from one point to another (fingers, limbs, stems)."""
    length = math.hypot(x1 - x0, y1 - y0)
    angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
    shapes = [rect(length / 2, 0, length + width, width, width / 2), fill(colour)]
    if outline:
        shapes.append(stroke(outline, 1.5))
    return group(shapes, "capsule", position=(x0, y0), rotation=angle)


def heart(cx, cy, size, colour, outline=None):
    s = size / 80
    vertices = [
        (cx, cy + 36 * s, (22 * s, -16 * s), (-22 * s, -16 * s)),
        (cx - 40 * s, cy - 10 * s, (0, 22 * s), (0, -22 * s)),
        (cx, cy - 18 * s, (-8 * s, -20 * s), (8 * s, -20 * s)),
        (cx + 40 * s, cy - 10 * s, (0, -22 * s), (0, 22 * s)),
    ]
    shapes = [path(vertices), fill(colour)]
    if outline:
        shapes.append(stroke(outline, 2))
    return group(shapes, "heart")


def star(cx, cy, outer, inner, points, colour, rotation=-90):
    vertices = []
    for n in range(points * 2):
        a = math.radians(rotation + n * 180 / points)
        r = outer if n % 2 == 0 else inner
        vertices.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return group([path(vertices), fill(colour)], "star")


def layer(shapes, name, index=1, position=None, scale=None, rotation=None, opacity=None):
    """One shape layer anchored at the centre; the moves are static values or keyframes."""
    def prop(value, default):
        if value is None:
            return static(default)
        return value if isinstance(value, dict) else static(value)
    return {
        "ddd": 0, "ind": index, "ty": 4, "nm": name, "sr": 1,
        "ks": {"o": prop(opacity, 100), "r": prop(rotation, 0), "p": prop(position, [50, 50, 0]),
               "a": static([50, 50, 0]), "s": prop(scale, [100, 100, 100])},
        "ao": 0, "shapes": shapes, "ip": 0, "op": FRAMES, "st": 0, "bm": 0,
    }


def document(name, layers):
    # Layers are listed top first, as the format wants.
    numbered = []
    for n, entry in enumerate(layers, start=1):
        entry = dict(entry)
        entry["ind"] = n
        numbered.append(entry)
    return {"v": "5.5.2", "fr": RATE, "ip": 0, "op": FRAMES, "w": SIZE, "h": SIZE, "nm": name,
            "ddd": 0, "assets": [], "layers": numbered}
