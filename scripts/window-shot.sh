# Sourced by the screenshot scripts: takes the picture of a program's main window on $DISPLAY.
# shoot_main_window OUT TRIES SETTLE LOG
#   waits up to TRIES tenths of a second for a visible window titled "Velk 1.2.1-Beta", then
#   SETTLE seconds for it to finish drawing, and writes it to OUT; without it, prints LOG.
shoot_main_window() {
    local out=$1 tries=$2 settle=$3 log=$4 title="Velk 1.2.1-Beta" window=""
    for _ in $(seq "$tries"); do
        window=$(xdotool search --onlyvisible --name "^${title//./\\.}\$" 2>/dev/null | head -1 ||
            true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "The main window never appeared." >&2
        cat "$log" >&2
        return 1
    fi
    sleep "$settle"
    mkdir -p "$(dirname "$out")"
    timeout 30 import -window "$window" "$out"
    echo "Wrote $out"
}
