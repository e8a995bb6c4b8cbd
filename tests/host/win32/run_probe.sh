#!/bin/sh
# Runs one case of the Windows layer's probe under wine on a screen of its own, then ends
# the prefix's wine processes, so the next case starts on a fresh server with its screen.
# Usage: run_probe.sh <wine64 loader> <wineserver> <prefix> <probe.exe> <case> [arguments...]
set -u
wine=$1
wineserver=$2
export WINEPREFIX="$3" WINEDEBUG=-all WINELOADER="$wine" WINEDLLOVERRIDES="mscoree,mshtml="
shift 3
# The screen is larger than the 144 DPI window (1920 x 1080 and its frame): wine shrinks a
# new window to the screen.
exec xvfb-run -a -s "-screen 0 2560x1600x24" sh -c '
    wine=$1 wineserver=$2
    shift 2
    "$wine" "$@"
    code=$?
    "$wineserver" -k 2>/dev/null
    exit $code' sh "$wine" "$wineserver" "$@"
