#!/bin/sh
# Writes src/host/win32/lanmere.ico, the Windows executable's icon: one 256 x 256 image, the
# app's logo (240 x 240) centred on a transparent canvas. Needs ImageMagick.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
convert "$root/src/app/assets/logo.png" -background none -gravity center -extent 256x256 \
    -define png:exclude-chunks=date,time "ico:$root/src/host/win32/lanmere.ico"
