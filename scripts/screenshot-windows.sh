#!/usr/bin/env bash
# Remakes the README's picture of the main window on Windows (docs/mainwindow-windows.png, or the
# file given): velk.exe under wine, drawn by Qt's Windows style with wine's stand-ins for the
# Windows fonts, on a virtual X server with openbox. Builds velk.exe first (and the Qt kit for
# Windows, if the cache has none).
#   bash scripts/screenshot-windows.sh [FILE] [DPI]   # DPI: 96 (the default) or 144, say
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out="$(realpath -m "${1:-docs/mainwindow-windows.png}")"
dpi=${2:-96}

bash scripts/deps.sh wine64 fonts-wine xvfb openbox x11-utils xdotool imagemagick
bash scripts/build-windows.sh
source scripts/wine-programs.sh

work="$(mktemp -d)"
export WINEPREFIX=$work/wineprefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
source scripts/private-display.sh
pids=()
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    stop_started
    rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" INT TERM

# A program folder with a settings file and a Mixminion folder whose client does nothing.
cp build-windows-ui/velk.exe "$work/"
mkdir "$work/Mixminion"
printf 'int main(void) { return 0; }\n' |
    x86_64-w64-mingw32-gcc-posix -x c - -o "$work/Mixminion/mixminion.exe"
source scripts/sample-settings.sh
sample_settings "Z:${work//\//\\}\\Mixminion" > "$work/velk.ini"

start_private_display "$work"
"$wine" wineboot --init >/dev/null 2>&1
# Wine takes the screen's dots per inch from the prefix's registry, as Windows does.
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
"$wineserver" -w
wine_fonts_into_prefix
(cd "$work" && exec "$wine" velk.exe >"$work/velk.out" 2>&1) &
pids+=($!)

# Wine draws the window's parts one after another, hence the longer settle.
source scripts/window-shot.sh
shoot_main_window "$out" 600 2 "$work/velk.out"
