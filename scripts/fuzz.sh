#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz/ (clang, with ASan and UBSan over the core too) and
# runs each for SECONDS (default 60) from its seed corpus in tests/fuzz/corpus/<target>/.
# Exits non-zero on any crash, leak, sanitizer report or broken property, and prints the input.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true

# clang and the runtime package that ships libFuzzer.
bash scripts/deps.sh clang libclang-rt-dev

flags="-g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DVELK_BUILD_UI=OFF -DVELK_BUILD_TESTS=OFF -DVELK_BUILD_BENCH=OFF -DVELK_BUILD_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz -j"$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for exe in build-fuzz/tests/fuzz/fuzz_*; do targets+=("${exe##*/fuzz_}"); done
fi

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for t in "${targets[@]}"; do
    seeds="tests/fuzz/corpus/$t"
    [ -d "$seeds" ] || { echo "fuzz $t: no seed corpus in $seeds"; failed+=("$t"); continue; }
    # New inputs go to a scratch corpus, so the committed seeds stay small and hand-made.
    work="build-fuzz/run/$t"
    rm -rf "$work" && mkdir -p "$work/corpus"
    echo "fuzz $t: ${seconds}s"
    if ! "build-fuzz/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=4096 -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$seeds" \
        >"$work/log" 2>&1; then
        failed+=("$t")
        grep -E "ERROR|WARNING|property broken|runtime error|SUMMARY" "$work/log" | head -n 20 || true
        for a in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
            [ -e "$a" ] || continue
            echo "input that caused it ($a):"
            od -A d -c "$a" | head -n 40
        done
        echo "full log: $work/log"
    else
        grep -E "^stat::number_of_executed_units|^Done" "$work/log" | tr '\n' ' '
        echo
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: findings in ${failed[*]}"
    exit 1
fi
echo "fuzz: ${#targets[@]} targets clean"
