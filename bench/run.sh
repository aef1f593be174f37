#!/usr/bin/env bash
# Prints Velk's speed and memory as ratios against reference runs made in the same run.
#   wipe:    Velk's seven-pass wipe of a 64 MiB file against `shred -n 7 -u` on a copy
#   startup: Velk's real start-up (200 entries in each list, 100 SURB files) against a minimal
#            window with a label in each of the two design fonts, built the same way; wall time
#            of whole runs (start to exit, as the captured output's), peak memory, and the
#            instructions each runs (callgrind, when valgrind is installed), which do not move
#            with the machine's load; and, for comparison only, against a window with a label
#            in each of the four fonts Velk's window shows text in at start (the menu bar's
#            desktop font and the body's 9 points besides the two design fonts)
#   lists:   rebuilding both hop lists from a 10,000-line capability listing against
#            `grep -ci` counting one of the words in the same file; both sides timed the same
#            way, as whole runs of a small program (start-up, reading the file, the work, exit)
#   report:  the Inspect SURB text from a 1 MiB report against `sed` breaking the lines before
#            the same entry words, both as whole runs too
#   reply:   the reply built from a copied 5 MiB message (one header, 100,000 body lines)
#            against `sed 's/^/>/'` on the same file; and in the window, the time from the click
#            on Reply To Clipboard over a 5 MiB body (the clipboard read, the work file written,
#            read back, parsed and wiped, the body replaced as a step Ctrl+Z takes back) to the
#            editor showing the reply against Qt's setPlainText showing the same text alone in
#            an emptied editor, and a key typed into that reply against the same key in a bare
#            editor holding the same text; and a reply to a copy with two lines of 1 MiB, from
#            the click to the editor showing it, against a bare editor of the same size that
#            breaks lines anywhere showing the same text with setPlainText
#   send:    Send Message on a short body (2 KB) against the same send with the count of
#            packets turned off, the median of many sends each, in turn; and the client runs
#            each side started (a short body never costs a count)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
[ -x "$build/bench/wipe_bench" ] || bash scripts/build.sh >/dev/null
work=$(mktemp -d "$PWD/$build/bench-work.XXXXXX")
trap 'rm -rf "$work"' EXIT
runs=${RUNS:-5}

now() { date +%s.%N; }
best() { sort -g | head -n 1; }

# --- wipe --------------------------------------------------------------------------------
head -c $((64 * 1024 * 1024)) /dev/urandom >"$work/original"
velk_times=() shred_times=()
for _ in $(seq "$runs"); do
    cp "$work/original" "$work/velk.bin"
    velk_times+=("$("$build/bench/wipe_bench" "$work/velk.bin")")
    cp "$work/original" "$work/shred.bin"
    t0=$(now); shred -n 7 -u "$work/shred.bin"; t1=$(now)
    shred_times+=("$(echo "$t1 - $t0" | bc -l)")
done
velk_wipe=$(printf '%s\n' "${velk_times[@]}" | best)
shred_wipe=$(printf '%s\n' "${shred_times[@]}" | best)
printf 'wipe 64 MiB: velk %.3f s, shred %.3f s (best of %d)\n' "$velk_wipe" "$shred_wipe" "$runs"

# --- start-up ----------------------------------------------------------------------------
if [ -x "$build/bench/startup_bench" ]; then
    export QT_QPA_PLATFORM=offscreen
    "$build/bench/startup_bench" --prepare "$work/prog"
    # Each side a whole run from its start to its exit (whole_run spawns them in turn, so both
    # meet the same load, and times nothing of a wrapper), best of $((runs * 4)); the peak
    # memory of each comes from runs of its own under /usr/bin/time.
    startup_runs=$((runs * 4))
    times=$("$build/bench/whole_run" "$startup_runs" /dev/null \
        -- "$build/bench/startup_bench" --velk "$work/prog" \
        -- "$build/bench/startup_bench" --minimal \
        -- "$build/bench/startup_bench" --four-fonts 2>"$work/startup.err") ||
        { cat "$work/startup.err" >&2; exit 1; }
    read -r vt bt ct <<<"$(echo "$times" | paste -sd' ')"
    peak() {  # kilobytes of one run's peak memory
        /usr/bin/time -f '%M' -o "$work/time.txt" "$@" >/dev/null 2>&1
        cat "$work/time.txt"
    }
    velk_m=() base_m=() four_m=()
    for _ in $(seq "$runs"); do
        velk_m+=("$(peak "$build/bench/startup_bench" --velk "$work/prog")")
        base_m+=("$(peak "$build/bench/startup_bench" --minimal)")
        four_m+=("$(peak "$build/bench/startup_bench" --four-fonts)")
    done
    vm=$(printf '%s\n' "${velk_m[@]}" | best); bm=$(printf '%s\n' "${base_m[@]}" | best)
    cm=$(printf '%s\n' "${four_m[@]}" | best)
    printf 'start-up, whole runs: velk %.4f s, minimal window %.4f s (best of %d); peak memory: velk %d KiB, minimal window %d KiB (best of %d)\n' \
        "$vt" "$bt" "$startup_runs" "$vm" "$bm" "$runs"
    printf '  for comparison, the four-font window: %.4f s, %d KiB\n' "$ct" "$cm"
    if command -v valgrind >/dev/null; then
        instructions() {  # instructions one run executes, start-up to exit
            valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
                sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
        }
        vi=$(instructions "$build/bench/startup_bench" --velk "$work/prog")
        bi=$(instructions "$build/bench/startup_bench" --minimal)
        ci=$(instructions "$build/bench/startup_bench" --four-fonts)
        printf 'start-up instructions: velk %d, minimal window %d, four-font window %d\n' \
            "$vi" "$bi" "$ci"
    fi
fi

# --- captured output -----------------------------------------------------------------------
capture="$build/bench/capture_bench"
"$capture" --make-listing "$work/listing.txt"
"$capture" --make-report "$work/report.txt"
timed() {  # wall seconds of one run of the command
    local t0 t1
    t0=$(now); "$@" >/dev/null; t1=$(now)
    echo "$t1 - $t0" | bc -l
}
linked() {  # how a program is linked: the shared libraries it loads, or statically
    local libs
    libs=$(ldd "$1" 2>/dev/null | awk '$2 == "=>" { sub(/\.so.*/, "", $1); print $1 }' |
        paste -sd' ' || true)
    if [ -n "$libs" ]; then echo "loads $libs"; else echo "statically linked"; fi
}
# Each side is a whole run of a small program, started and reaped the same way, in turn with
# the other side (whole_run): the program's own start-up, reading the file, the work and the
# exit. The counts go to a file, as GNU grep counts nothing when its output is /dev/null. The
# time Velk's side measures inside its process (reading and work alone) is printed beside it.
read -r vl gl < <("$build/bench/whole_run" $((runs * 4)) "$work/counted.txt" \
    -- "$capture" --lists "$work/listing.txt" -- grep -ci smtp "$work/listing.txt" | paste -sd' ')
read -r vr sr < <("$build/bench/whole_run" $((runs * 4)) /dev/null \
    -- "$capture" --report "$work/report.txt" \
    -- sed 's/\(Used:\|First\|Expires\|Reply\)/\n\1/g' "$work/report.txt" | paste -sd' ')
lists_in=() report_in=()
for _ in $(seq $((runs * 4))); do
    read -r inside entries < <("$capture" --lists "$work/listing.txt")
    lists_in+=("$inside")
    report_in+=("$("$capture" --report "$work/report.txt" | cut -d' ' -f1)")
done
vli=$(printf '%s\n' "${lists_in[@]}" | best); vri=$(printf '%s\n' "${report_in[@]}" | best)
smtp_lines=$(grep -ci smtp "$work/listing.txt")
echo "captured output, each side a whole run from its start to its exit:"
echo "  velk: capture_bench ($(linked "$capture")); reads the file as Velk reads a capture, then"
echo "        builds both hop lists into a main window model as Update Servers does, or the"
echo "        Inspect SURB text; prints two numbers"
echo "  grep -ci smtp ($(linked "$(command -v grep)")); reads the file, counts the lines naming smtp"
echo "  sed ($(linked "$(command -v sed)")); reads the report, breaks its lines before the entry"
echo "        words and writes it all (to /dev/null)"
printf 'hop lists, 10,000 lines, whole runs: velk %.4f s (inside it, reading and building %.4f s), grep -ci %.4f s (best of %d)\n' \
    "$vl" "$vli" "$gl" $((runs * 4))
printf '  (velk built %d list entries, grep counted %d lines)\n' "$entries" "$smtp_lines"
printf 'inspection text, 1 MiB, whole runs: velk %.4f s (inside it, reading and building %.4f s), sed %.4f s (best of %d)\n' \
    "$vr" "$vri" "$sr" $((runs * 4))
if command -v valgrind >/dev/null; then
    whole_run_instructions() {  # instructions of one whole run, the loader's included
        valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >"$work/counted.txt" |
            sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
    }
    li=$(whole_run_instructions "$capture" --lists "$work/listing.txt")
    gi=$(whole_run_instructions grep -ci smtp "$work/listing.txt")
    printf 'hop lists instructions, whole runs: velk %d, grep -ci %d\n' "$li" "$gi"
fi

# --- reply from the clipboard ------------------------------------------------------------
reply="$build/bench/reply_bench"
if [ -x "$reply" ]; then
    "$reply" --make "$work/message.txt"
    mkdir -p "$work/reply-mix"
    parse_t=() quote_t=()
    for _ in $(seq $((runs * 4))); do
        parse_t+=("$("$reply" --parse "$work/message.txt" | cut -d' ' -f1)")
        quote_t+=("$(timed sed 's/^/>/' "$work/message.txt")")
    done
    vq=$(printf '%s\n' "${parse_t[@]}" | best); sq=$(printf '%s\n' "${quote_t[@]}" | best)
    printf 'reply parsing, 5 MiB: velk %.4f s, sed %.4f s (best of %d)\n' "$vq" "$sq" $((runs * 4))
    read -r click alone typed bare < <(QT_QPA_PLATFORM=offscreen "$reply" --window \
        "$work/message.txt" "$work/reply-mix" "$runs" 2>/dev/null)
    printf 'reply in the window, 5 MiB: click over 5 MiB to editor %.3f s, setPlainText alone %.3f s (best of %d)\n' \
        "$click" "$alone" "$runs"
    printf 'typing into the 5 MiB reply: %.3f s a key, bare editor %.3f s a key\n' "$typed" "$bare"
    "$reply" --make-long "$work/long.txt"
    read -r long_click long_alone < <(QT_QPA_PLATFORM=offscreen "$reply" --long \
        "$work/long.txt" "$work/reply-mix" "$runs" 2>/dev/null)
    printf 'reply to two lines of 1 MiB: click to editor %.3f s, bare editor breaking anywhere %.3f s (best of %d)\n' \
        "$long_click" "$long_alone" "$runs"
fi

# --- send of a short body ----------------------------------------------------------------
if [ -x "$build/bench/send_bench" ]; then
    read -r send_on send_off runs_on runs_off < <("$build/bench/send_bench" "$work/send" $((runs * 40)))
    printf 'send of a short body: with the packet count %.6f s, without %.6f s (median of %d each); client runs %d and %d\n' \
        "$send_on" "$send_off" $((runs * 40)) "$runs_on" "$runs_off"
fi

printf 'wipe time ratio (velk/shred, at most 1.1): %.3f\n' "$(echo "$velk_wipe / $shred_wipe" | bc -l)"
if [ -n "${vt:-}" ]; then
    printf 'start-up time ratio (velk/minimal, at most 1.2): %.3f\n' "$(echo "$vt / $bt" | bc -l)"
    printf 'start-up memory ratio (velk/minimal, at most 1.15): %.3f\n' "$(echo "$vm / $bm" | bc -l)"
    if [ -n "${vi:-}" ] && [ -n "${bi:-}" ]; then
        printf 'start-up instruction ratio (velk/minimal, at most 1.2): %.3f\n' \
            "$(echo "$vi / $bi" | bc -l)"
    fi
    printf 'for comparison, no target: start-up against the four-font window, time %.3f, memory %.3f' \
        "$(echo "$vt / $ct" | bc -l)" "$(echo "$vm / $cm" | bc -l)"
    if [ -n "${ci:-}" ]; then printf ', instructions %.3f' "$(echo "$vi / $ci" | bc -l)"; fi
    echo
fi
printf 'hop lists time ratio, whole runs (velk/grep -ci, at most 1.0): %.3f\n' "$(echo "$vl / $gl" | bc -l)"
if [ -n "${li:-}" ] && [ -n "${gi:-}" ]; then
    printf 'hop lists instruction ratio, whole runs (velk/grep -ci): %.3f\n' "$(echo "$li / $gi" | bc -l)"
fi
printf 'inspection text time ratio, whole runs (velk/sed, at most 1.0): %.3f\n' "$(echo "$vr / $sr" | bc -l)"
if [ -n "${vq:-}" ]; then
    printf 'reply parsing time ratio (velk/sed, at most 1.0): %.3f\n' "$(echo "$vq / $sq" | bc -l)"
    printf 'reply click-to-editor ratio (velk/setPlainText, at most 1.2): %.3f\n' \
        "$(echo "$click / $alone" | bc -l)"
    printf 'typing into the reply ratio (velk/bare editor, at most 1.1): %.3f\n' \
        "$(echo "$typed / $bare" | bc -l)"
    printf 'for comparison, no target: the reply to two lines of 1 MiB against the bare editor: %.3f\n' \
        "$(echo "$long_click / $long_alone" | bc -l)"
fi
if [ -n "${send_on:-}" ]; then
    printf 'short send time ratio (count on/off, about 1.0): %.3f\n' "$(echo "$send_on / $send_off" | bc -l)"
    printf 'short send client-run ratio (count on/off, exactly 1): %.3f\n' "$(echo "$runs_on / $runs_off" | bc -l)"
fi
