#!/usr/bin/env bash
# Try Velk without a Mixminion client: builds the program and the stand-in client of the
# tests, and starts Velk in demo/ with a Mixminion folder that holds the stand-in. Send,
# Update Servers or Inspect Queue, then see what the client was called with:
#
#     bash scripts/demo.sh log
#
# The stand-in sends nothing anywhere. demo/ is yours to remove; your own copy (run/) and its
# settings are not touched. VELK_DEMO_DIR=FOLDER lays the demo out there instead (the desktop
# tests do).
set -euo pipefail
cd "$(dirname "$0")/.."
demo="${VELK_DEMO_DIR:-$PWD/demo}"
mix="$demo/mixminion"
log="$mix/fakeclient.log"

show_log() {
    if [ ! -s "$log" ]; then
        echo "The stand-in client has not been called yet ($log)."
        return
    fi
    # Each call is "call N", then "cwd LEN" and "arg LEN" lines, each followed by LEN bytes.
    local line len value n=0
    while IFS= read -r line; do
        case $line in
            call\ *) n=$((n + 1)); echo "Call $n:" ;;
            cwd\ * | arg\ *)
                len=${line#* }
                IFS= read -r -N "$len" value || true
                IFS= read -r _ || true
                printf '  %-4s %s\n' "${line%% *}" "$value" ;;
        esac
    done < <(LC_ALL=C cat "$log")
}

if [ "${1:-}" = "log" ]; then
    LC_ALL=C show_log
    exit 0
fi

bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target velk fakeclient -j"$(nproc)"

mkdir -p "$mix"
install -m 755 build/velk "$demo/velk.new" && mv -f "$demo/velk.new" "$demo/velk"
install -m 755 build/tests/bin/fakeclient "$mix/mixminion"
# A first start knows the demo's Mixminion folder; later starts keep what you changed.
[ -f "$demo/velk.ini" ] || printf '%s\r\n' "$mix" > "$demo/velk.ini"

echo "Velk demo in $demo; the stand-in client is $mix/mixminion."
echo "What it receives: bash scripts/demo.sh log"
exec "$demo/velk" "$@"
