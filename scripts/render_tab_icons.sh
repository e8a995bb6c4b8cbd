#!/bin/sh
# Writes src/app/assets/icons/tab_*.png from their SVG sources beside them; given a folder and
# a pattern, the PNG files of those SVG files instead (render_sticker_pictures.sh).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -fPIC -O1 "$here/render_tab_icons.cpp" -o "$work/render_tab_icons" \
    $(pkg-config --cflags --libs Qt6Svg Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/render_tab_icons" "${1:-$here/../src/app/assets/icons}" ${2:+"$2"}
