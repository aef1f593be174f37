#!/usr/bin/env bash
# The Windows check: cross-builds the core and its tests with mingw-w64 and runs the whole suite
# under wine, in a wine prefix of its own inside build-windows/. Installs what is missing. When
# the Qt kit for Windows is in the cache (bash scripts/build-windows.sh builds it), velk.exe is
# built and its window cases (tests/windows) run under wine too; otherwise one line says so.
# VELK_BUILD_KIT=1 builds a missing kit first, on a machine with the cores to do it in 10 to 15
# minutes; where its source cannot be fetched, one line says so and the window cases are
# skipped, but a failed build fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-windows

packages=(cmake g++-mingw-w64-x86-64-posix wine64 googletest)
bash scripts/deps.sh "${packages[@]}"

source scripts/wine-programs.sh

# The prefix is used while building too: test discovery runs the test programs under wine.
export VELK_WINE=$wine
export WINEPREFIX=$out/wineprefix
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$out"
"$wineserver" -k 2>/dev/null || true  # left over from an interrupted run of this prefix
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Making the wine prefix"
    "$wine" wineboot --init >/dev/null 2>&1
    "$wineserver" -w  # the prefix is complete once its server has saved it and gone
fi
# One server for the whole run (each test program would otherwise start and stop its own),
# stopped at the end whatever happens.
"$wineserver" -p
source scripts/private-display.sh
pids=()
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    stop_started
    [ -z "${run:-}" ] || rm -rf "$run"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
# The first program of a session starts wine's own services, which keep its output open; let
# that be this one, so that no test's output pipe stays open after the test has ended.
"$wine" cmd.exe /c exit >/dev/null 2>&1 </dev/null

toolchain=$root/cmake/mingw-w64.cmake
gtest=$out/googletest
if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
    echo "Building GoogleTest for Windows"
    cmake -S /usr/src/googletest -B "$out/googletest-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest" -DBUILD_GMOCK=OFF \
        -Dgtest_force_shared_crt=ON >/dev/null
    cmake --build "$out/googletest-build" -j"$(nproc)" >/dev/null
    cmake --install "$out/googletest-build" >/dev/null
fi

cmake -S . -B "$out/velk" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELK_BUILD_UI=OFF -DVELK_BUILD_BENCH=OFF -DGTest_DIR="$gtest/lib/cmake/GTest" >/dev/null
cmake --build "$out/velk" -j"$(nproc)"
ctest --test-dir "$out/velk" --output-on-failure -j"$(nproc)" "$@"

# Wine makes a working console only where it has a display: the console relay's cases that look
# at the console skip above when there is none, and run here on a private display, required.
bash scripts/deps.sh xvfb openbox x11-utils
run="$(mktemp -d /tmp/velk-windows.XXXXXX)"
start_private_display "$run"
# A new wine session on that display: one begun without a display makes no console window.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
"$wineserver" -p
"$wine" cmd.exe /c exit >/dev/null 2>&1 </dev/null
(cd "$out/velk/tests/bin" && VELK_CONSOLE_CASES=1 "$wine" test_client.exe --gtest_filter='*ConsoleRelay*' \
    --gtest_brief=1)

source scripts/windows-kit.sh
if ! kit_ready && [ "${VELK_BUILD_KIT:-}" = 1 ]; then
    if [ "$(nproc)" -lt "$kit_cores" ]; then
        echo "Skipping the window cases under wine: no Qt kit for Windows in $kit, and $(nproc) cores are too few to build it here in time"
        exit 0
    fi
    status=0
    bash scripts/build-windows.sh --kit-only || status=$?
    if [ "$status" -eq 75 ]; then
        echo "Skipping the window cases under wine: no Qt kit for Windows, as its source could not be fetched (above)"
        exit 0
    fi
    [ "$status" -eq 0 ] || exit "$status"
fi
if ! kit_ready; then
    echo "Skipping the window cases under wine: no Qt kit for Windows in $kit (bash scripts/build-windows.sh builds it)"
    exit 0
fi
bash scripts/build-windows.sh
bash scripts/deps.sh xvfb openbox xdotool x11-utils imagemagick python3-pytest \
    python3-pytest-timeout python3-pytest-rerunfailures python3-pyatspi
export VELK_EXE=$root/build-windows-ui/velk.exe VELK_WIN_FAKECLIENT=$out/velk/tests/bin/fakeclient.exe
export PYTHONDONTWRITEBYTECODE=1
# Under wine, on a loaded machine, the first input a window gets just after it shows is now and
# then lost (about one run of the eight cases in twenty-five here, the news post most often), so
# a case that fails runs up to twice more, each rerun listed at the end; a fault of Velk fails
# every time, as the one these cases found did.
/usr/bin/python3 -m pytest -p no:cacheprovider -v --timeout=180 --reruns 2 -rR tests/windows \
    ${VELK_WINDOWS_CASES:-}
