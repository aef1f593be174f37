#!/usr/bin/env bash
# Remakes the README's picture of the main window (docs/mainwindow.png, or the file given),
# drawn by a virtual X server, so it can follow any change of the layout.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-docs/mainwindow.png}")"

# The picture's own tools: the virtual X server, Qt's X11 plugin, xdotool to find the window
# and ImageMagick's import to take it.
packages=(xvfb qt6-qpa-plugins xdotool imagemagick)
bash scripts/deps.sh "${packages[@]}"
bash scripts/build.sh

# A program folder of its own with a settings file, so start-up asks nothing, and a
# Mixminion folder whose client is a stand-in that does nothing.
work="$(mktemp -d)"
xvfb_pid=""
velk_pid=""
cleanup() {
    [ -n "$velk_pid" ] && kill "$velk_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" INT TERM
cp build/velk "$work/"
mkdir "$work/Mixminion"
printf '#!/bin/sh\nexit 0\n' > "$work/Mixminion/mixminion"
chmod 700 "$work/Mixminion/mixminion"
source scripts/sample-settings.sh
sample_settings "$work/Mixminion" > "$work/velk.ini"

# A display number of its own: the server picks a free one and says which, so two runs at
# once never share a server.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$work/displayfd" \
    >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 30 display <"$work/displayfd" || { echo "Xvfb did not start." >&2; exit 1; }

DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$work/velk" >"$work/velk.out" 2>&1 &
velk_pid=$!

# Wait for the window, then give it a moment to finish drawing.
source scripts/window-shot.sh
DISPLAY=":$display" shoot_main_window "$out" 200 1 "$work/velk.out"
