#!/bin/sh
# Writes src/app/assets/stickers/*.png (the red packet's and the transfer's pictures, 96 x 96
# for 48 logical pixels on HiDPI) from their SVG sources beside them.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -fPIC -O1 "$here/render_tab_icons.cpp" -o "$work/render_tab_icons" \
    $(pkg-config --cflags --libs Qt6Svg Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/render_tab_icons" "$here/../src/app/assets/stickers" "*.svg"
