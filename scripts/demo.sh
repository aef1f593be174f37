#!/usr/bin/env bash
# Try Velk without a Mixminion client: builds the program and the stand-in client of the
# tests, and starts Velk in demo/ with a Mixminion folder that holds the stand-in and four news
# gateways under the reserved example.org, so that a mail and a news post both work at once.
# Send, Update Servers or Inspect Queue, then see what the client was called with, and the first
# lines of each message it was handed:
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
# The first lines of each message handed to the client, one record a call that had -i.
heads="$mix/messages.log"

show_log() {
    if [ ! -s "$log" ]; then
        echo "The stand-in client has not been called yet ($log)."
        return
    fi
    # Each call is "call N", then "cwd LEN" and "arg LEN" lines, each followed by LEN bytes;
    # the messages are "message LEN" records of the same shape, in the order of the calls
    # that had -i.
    local line len value n=0 m=0 previous="" messages=()
    if [ -s "$heads" ]; then
        while IFS= read -r line; do
            len=${line#* }
            IFS= read -r -N "$len" value || true
            IFS= read -r _ || true
            messages+=("$value")
        done <"$heads"
    fi
    while IFS= read -r line; do
        case $line in
            call\ *) n=$((n + 1)); echo "Call $n:" ;;
            cwd\ * | arg\ *)
                len=${line#* }
                IFS= read -r -N "$len" value || true
                IFS= read -r _ || true
                printf '  %-4s %s\n' "${line%% *}" "$value"
                if [ "$previous" = "-i" ] && [ "$m" -lt "${#messages[@]}" ]; then
                    echo "  the message begins:"
                    printf '%s\n' "${messages[m]}" | tr -d '\r' | sed 's/^/    | /'
                    m=$((m + 1))
                fi
                previous=$value ;;
        esac
    done < <(cat "$log")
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
# The client Velk starts notes the first lines of the message it is handed and then runs the
# stand-in, which logs the call beside itself.
install -m 755 build/tests/bin/fakeclient "$mix/mixminion-standin"
cat >"$mix/mixminion.new" <<'CLIENT'
#!/bin/sh
here=$(dirname "$0")
previous=""
for arg in "$@"; do
    if [ "$previous" = "-i" ] && [ -f "$arg" ]; then
        first=$(head -n 5 "$arg" | head -c 400)
        printf 'message %s\n%s\n' "$(printf '%s' "$first" | wc -c)" "$first" >>"$here/messages.log"
    fi
    previous=$arg
done
exec "$here/mixminion-standin" "$@"
CLIENT
chmod 755 "$mix/mixminion.new" && mv -f "$mix/mixminion.new" "$mix/mixminion"
# Four gateways under the reserved example.org, so a news post goes out without a trip to
# Help | Config first; later starts keep what you set there.
[ -f "$demo/gateways.ini" ] ||
    printf '%s\r\n' news1.example.org news2.example.org news3.example.org news4.example.org \
        >"$demo/gateways.ini"
# A first start knows the demo's Mixminion folder; later starts keep what you changed.
[ -f "$demo/velk.ini" ] || printf '%s\r\n' "$mix" > "$demo/velk.ini"

echo "Velk demo in $demo; the stand-in client is $mix/mixminion."
echo "What it receives: bash scripts/demo.sh log"
exec "$demo/velk" "$@"
