#!/usr/bin/env bash
# Builds Velk's window for 64-bit Windows: first a static Qt 6 base cross-built with mingw-w64 from
# Debian's own qt6-base source (kept in a cache folder outside the repository, so it is built
# once), then velk.exe against it, and the zip a Windows user unpacks.
#   bash scripts/build-windows.sh            # kit (if missing), velk.exe and the zip
#   bash scripts/build-windows.sh --kit-only # only the Qt kit
# When Debian's qt6-base source cannot be fetched (no way to the archive), it says so in one line
# and exits with 75, so that a caller can tell that from a failed build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-windows-ui
toolchain=$root/cmake/mingw-w64.cmake
jobs=${VELK_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}

bash scripts/deps.sh cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev-tools dpkg-dev \
    librsvg2-bin icoutils zip

source scripts/windows-kit.sh

fetch_qt_source() {
    # A private sources list for this one download: the system's own deb entries as deb-src,
    # with lists and cache of its own, so the system's apt configuration stays as it was.
    local apt=$1
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
    : >"$apt/sources.list"
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt/sources.list"
    fi
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
    done
    for f in /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt/sources.list.d/$(basename "$f")"
    done
    local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
                -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=$(id -un)")
    apt-get "${opts[@]}" update -qq || true  # a third-party entry without sources does not matter
    (cd "$apt/.." && apt-get "${opts[@]}" source -qq "qt6-base=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)" ||
        apt-get "${opts[@]}" source -qq qt6-base)
}

build_qt_kit() {
    local work
    work=$(dirname "$kit")/qt-build
    rm -rf "$work"
    mkdir -p "$work"
    echo "Fetching Debian's qt6-base source into $work"
    if ! fetch_qt_source "$work/apt" >"$work/fetch.log" 2>&1; then
        echo "Debian's qt6-base source could not be fetched: $(grep -m1 '^E:' "$work/fetch.log" ||
            tail -1 "$work/fetch.log")" >&2
        rm -rf "$work"
        exit 75
    fi
    local src
    src=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
    [ -n "$src" ] || { echo "qt6-base source not found" >&2; exit 1; }
    echo "Configuring Qt $qtversion for Windows (static, Release)"
    # The +dfsg tarball lacks the Wintab header, hence no tablet events; the Windows platform
    # plugin of 6.4 needs OpenGL, and the dynamic form needs no library at build time.
    cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$kit" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
        -DFEATURE_testlib=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
        -DFEATURE_opengl=ON -DFEATURE_opengl_dynamic=ON -DINPUT_opengl=dynamic \
        -DFEATURE_tabletevent=OFF -DFEATURE_sql_sqlite=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
        -DFEATURE_system_jpeg=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
        -DFEATURE_system_doubleconversion=OFF
    echo "Building Qt ($jobs jobs; 10 to 15 minutes at 8)"
    cmake --build "$work/build" --parallel "$jobs"
    cmake --install "$work/build" >/dev/null
    rm -rf "$work"
}

kit_ready || build_qt_kit
echo "Qt kit: $kit"
[ "${1:-}" = "--kit-only" ] && exit 0

# velk.exe: the window only (the core's tests run in test-windows.sh), linked against the kit.
# The kit's toolchain file adds the kit to the search roots; it chains to this checkout's file.
version=$(sed -n 's/^project(Velk VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
cmake -S . -B "$out/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$kit/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_BUILD_TYPE=Release \
    -DVELK_BUILD_TESTS=OFF -DVELK_BUILD_BENCH=OFF >/dev/null
# velk.exe builds velkconsole.exe too: the relay of a run shown in a console, which Velk finds
# beside itself.
cmake --build "$out/build" --parallel "$jobs" --target velk
exe=$out/velk.exe
relay=$out/velkconsole.exe
x86_64-w64-mingw32-strip -o "$exe" "$out/build/velk.exe"
x86_64-w64-mingw32-strip -o "$relay" "$out/build/velkconsole.exe"
# Static means static: nothing of Qt or of the compiler's runtime may be needed beside them.
for program in "$exe" "$relay"; do
    if x86_64-w64-mingw32-objdump -p "$program" | grep -i -E 'DLL Name: (Qt6|libstdc|libgcc|libwinpthread)'; then
        echo "$(basename "$program") needs a DLL beside it (above)" >&2
        exit 1
    fi
done

stage=$out/zip
rm -rf "$stage" "$out"/velk-*-win64.zip
mkdir -p "$stage"
cp "$exe" "$stage/velk.exe"
cp "$relay" "$stage/velkconsole.exe"
sed "s/@VERSION@/$version/" desktop/windows-readme.txt | sed 's/$/\r/' >"$stage/README.txt"
zipfile=$out/velk-$version-win64.zip
(cd "$stage" && zip -q -X "$zipfile" velk.exe velkconsole.exe README.txt)
echo "Built $zipfile"
