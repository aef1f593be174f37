# Sourced by the scripts that run windows: start_private_display RUNDIR [DPI] starts a private
# Xvfb (on a free display it picks itself) and openbox on it, exports DISPLAY, and adds both to
# the array `pids`, which the caller ends in its own cleanup with stop_started.
start_private_display() {
    local run=$1 dpi=${2:-96} display
    mkfifo "$run/displayfd"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi "$dpi" -nolisten tcp -noreset \
        3>"$run/displayfd" >"$run/xvfb.log" 2>&1 &
    pids+=($!)
    read -r -t 30 display <"$run/displayfd" ||
        { echo "Xvfb did not start" >&2; cat "$run/xvfb.log" >&2; return 1; }
    export DISPLAY=":$display"
    openbox --sm-disable >"$run/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" ||
        { echo "openbox did not start" >&2; cat "$run/openbox.log" >&2; return 1; }
}

# Ends what the caller started and noted in `pids`, the last started first.
stop_started() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
}
