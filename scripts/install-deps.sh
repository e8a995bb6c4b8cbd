#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests and the client need.
# Idempotent: packages already present are skipped, so a second run takes seconds.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git
  # the test build links with lld: the app library in well under half the time of ld
  lld
  # Qt 6.4 and the modules the client links
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-websockets-dev qt6-httpserver-dev qt6-multimedia-dev qt6-svg-dev
  # the position of a location message (the plug-ins are its back ends)
  qt6-positioning-dev libqt6positioning6-plugins
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libqt6sql6-sqlite libqt6svg6 libqt6opengl6-dev
  # QML runtime modules the views import (the -dev packages do not bring them)
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-dialogs
  qml6-module-qtquick-shapes qml6-module-qtqml qml6-module-qtqml-models
  qml6-module-qtqml-workerscript qml6-module-qtmultimedia qml6-module-qt-labs-lottieqt qml6-module-qt-labs-qmlmodels
  qml6-module-qtqml-statemachine qml6-module-qt5compat-graphicaleffects
  # the file dialog's own view needs the folder model (without it, opening one crashes Qt 6.4)
  qml6-module-qt-labs-folderlistmodel
  # libraries
  qcoro-qt6-dev qtkeychain-qt6-dev libsecret-1-0 libboost-json1.81-dev libssl-dev
  libqrencode-dev libzxing-dev libopencc-dev libicu-dev libsqlite3-dev
  libopencc1.1 libopencc-data libicu72
  libxcb1-dev libxcb-keysyms1-dev libxcb-xtest0-dev
  # media back end (without the plug-ins the recorder hangs at exit; libav brings the AAC
  # encoder that voice messages are written with)
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  # gst-launch-1.0: the tests make their sample video with it (videotestsrc, MPEG-4 in MP4)
  gstreamer1.0-tools
  # running headless (and a look at the real window: `import -window root`), keyring, fonts
  xvfb xauth imagemagick dbus-daemon dbus-x11 gnome-keyring fonts-noto-cjk fonts-noto-color-emoji
  # OpenGL in software, for the start-up test of the context the windows share
  libgl1-mesa-dri
  # the order of the app library's start-up code (scripts/startup_order.py) is recorded under callgrind
  valgrind
  # fuzzing and interoperability fixtures
  clang libclang-rt-14-dev python3-cryptography
  # web views (the in-app browser, the portal): Qt WebEngine's QML module and its headers
  qt6-webengine-dev qml6-module-qtwebengine
  # the Windows host layer: cross-built with mingw-w64 (windres for its resources) and tested
  # under 64-bit wine; wine's fonts and the X libraries its display driver loads at run time
  # are only recommended, and this script installs without recommendations
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64
  fonts-wine libxcursor1 libxi6 libxrandr2 libxinerama1 libxcomposite1 libxrender1 libxfixes3 libxxf86vm1
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${#missing[@]} package(s): ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
