#!/bin/sh
# Writes src/app/assets/stickers/*.png (the red packet's and the transfer's pictures, 96 x 96
# for 48 logical pixels on HiDPI) from their SVG sources beside them.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/render_tab_icons.sh" "$here/../src/app/assets/stickers" "*.svg"
