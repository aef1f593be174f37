#!/usr/bin/env bash
# Runs the desktop tests: copies of the real program under a private virtual X server with a
# window manager, driven by real X input and read back through the accessibility bus, the files
# Velk writes and the stand-in client's log.
#   bash scripts/test-desktop.sh [PYTEST ARGUMENTS...]   e.g. -k alt_f, or tests/desktop/test_keys.py
# Set VELK_DESKTOP_SHOTS=FOLDER to keep a picture of the screen at the end of every case.
set -euo pipefail
cd "$(dirname "$0")/.."

# The X server, the window manager, X input (xdotool), maximising (wmctrl) and the clipboard
# (xclip), Qt's X11 plugin, a dark palette (qt6ct) and the German locale's sources, the
# accessibility bus and its Python binding, a session bus to carry it, pytest with its per-case
# time limit, and ImageMagick for the pictures.
packages=(xvfb openbox xdotool wmctrl xclip x11-utils qt6-qpa-plugins qt6ct locales
          at-spi2-core python3-pyatspi dbus-daemon python3-pytest python3-pytest-timeout
          imagemagick)
bash scripts/deps.sh "${packages[@]}"
bash scripts/build.sh

run="$(mktemp -d /tmp/velk-desktop.XXXXXX)"
source scripts/private-display.sh
pids=()
cleanup() {
    stop_started
    rm -rf "$run"
}
trap cleanup EXIT
trap "exit 1" INT TERM

# A fresh user: its own runtime, config and home, so nothing of the machine's user leaks in.
export HOME="$run/home" XDG_RUNTIME_DIR="$run/runtime" XDG_CONFIG_HOME="$run/home/.config"
mkdir -m 700 -p "$HOME" "$XDG_RUNTIME_DIR"

start_private_display "$run"

# pytest runs inside a session bus of its own; the accessibility bus is started by the
# fixtures before each copy of Velk, so every copy finds it.
export VELK_BUILD="$PWD/build" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export PYTHONDONTWRITEBYTECODE=1
unset QT_SCALE_FACTOR QT_STYLE_OVERRIDE
set +e
dbus-run-session -- /usr/bin/python3 -m pytest -p no:cacheprovider -v --timeout=120 \
    tests/desktop "$@" 2> >(grep -vE "Failed to set fd limit|ctivat(ing|ed) service|SpiRegistry daemon" >&2)
status=$?
set -e
exit "$status"
