#!/bin/sh
# Makes the private wine prefix the Windows layer's probe runs in, once per build tree:
# `wineboot -i` takes tens of seconds, so a prefix that is already made is kept.
# Usage: make_wine_prefix.sh <wine64 loader> <wineserver> <prefix>
set -eu
wine=$1
wineserver=$2
prefix=$3
ready="$prefix/.lanmere-ready"
[ -f "$ready" ] && exit 0

rm -rf "$prefix"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINELOADER="$wine"
# No Mono or Gecko: the probe needs neither, and their installers would ask on screen.
export WINEDLLOVERRIDES="mscoree,mshtml="
xvfb-run -a -s "-screen 0 2560x1600x24" sh -c '
    "$0" wineboot -i &&
    # The DPI case runs the monitor at 144 DPI; the system reads it when a process starts.
    "$0" reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null &&
    "$1" -w' "$wine" "$wineserver"
touch "$ready"
