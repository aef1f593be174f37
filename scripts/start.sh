#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests) and starts your copy of Velk.
# The copy lives in run/, outside build/, with its velk.ini and surbs folder beside it, so a
# rebuild or removing build/ never takes your SURBs and address lists with it.
# VELK_RUN_DIR=FOLDER keeps the copy there instead (the desktop tests do).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target velk -j"$(nproc)"
run="${VELK_RUN_DIR:-run}"
mkdir -p "$run"
# Earlier versions ran build/velk, which kept its settings and SURBs in build/: move them
# over once, so that they are not lost with build/ (into run/ only).
if [ "$run" = run ] && [ ! -e run/velk.ini ] && [ ! -e run/surbs ] && [ -f build/velk.ini ]; then
    mv build/velk.ini run/
    [ -d build/surbs ] && mv build/surbs run/
    echo "Moved your velk.ini and SURBs from build/ to run/."
fi
# Copied beside itself and renamed over, so a running copy keeps its program file.
install -m 755 build/velk "$run/velk.new"
mv -f "$run/velk.new" "$run/velk"
exec "$run/velk" "$@"
