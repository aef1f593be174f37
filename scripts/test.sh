#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (no display needed).
#   --sanitize  builds in build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer
#               and runs the same tests there; any report fails the run.
# Without it the suite runs twice: as it comes, then under a German locale (decimal comma,
# grouping points), which Qt hands to the C library from the environment as a user's would.
set -euo pipefail
cd "$(dirname "$0")/.."
# fonts-wine: the bitmap MS Sans Serif that the Windows fonts test lays the window out with.
bash scripts/deps.sh fonts-wine

# The German locale, made under build/locale (through LOCPATH) when the system has none,
# from Debian's locale sources.
german_locale() {
    locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' && return
    [ -e /usr/share/i18n/locales/de_DE ] || bash scripts/deps.sh locales
    mkdir -p build/locale
    [ -e build/locale/de_DE.UTF-8/LC_NUMERIC ] ||
        localedef -i de_DE -f UTF-8 build/locale/de_DE.UTF-8
    export LOCPATH="$PWD/build/locale"
}
export QT_QPA_PLATFORM=offscreen
if [ "${1:-}" = "--sanitize" ]; then
    flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVELK_BUILD_BENCH=OFF \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        >/dev/null
    cmake --build build-sanitize -j"$(nproc)"
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
    exit
fi
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
german_locale
echo "The suite again under de_DE.UTF-8:"
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 ctest --test-dir build --output-on-failure -j"$(nproc)"
