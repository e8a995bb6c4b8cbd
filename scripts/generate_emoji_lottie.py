#!/usr/bin/env python3
"""Writes the animated emoji of the client as Lottie files under src/app/assets/emoji/lottie.

Every drawing is authored here from plain shapes (no artwork is copied). The files are
committed, so building the client never runs this; run it again after changing a drawing:

    python3 scripts/generate_emoji_lottie.py
"""

import json
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "lottie"))

import faces  # noqa: E402
import hands  # noqa: E402
import shapes  # noqa: E402
import things  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "src/app/core/constants/emoji_animations.cpp"
OUTPUT = ROOT / "src/app/assets/emoji/lottie"
# Named by the chat list's preview besides the table.
PREVIEW_FILES = ("waving_hand", "grinning_face", "sad")


def layers_of(name):
    if name in faces.FACES:
        return faces.face(name)
    if name in hands.NAMES:
        return hands.gesture_layers(name)
    if name in things.NAMES:
        return things.thing(name)
    raise SystemExit(f"no drawing for {name}")


def main():
    table = re.findall(r'u"([a-z_]+)\.json"_s', TABLE.read_text(encoding="utf-8"))
    if len(table) != 117:
        raise SystemExit(f"expected the 117 files of the table, found {len(table)}")
    names = list(table) + list(PREVIEW_FILES)
    OUTPUT.mkdir(parents=True, exist_ok=True)
    for stale in OUTPUT.glob("*.json"):
        if stale.stem not in names:
            stale.unlink()
    for name in names:
        document = shapes.document(name, layers_of(name))
        text = json.dumps(document, ensure_ascii=True, separators=(",", ":"))
        (OUTPUT / f"{name}.json").write_text(text + "\n", encoding="ascii")
    print(f"wrote {len(names)} files to {OUTPUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
