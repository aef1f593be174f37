#!/usr/bin/env bash
# Builds the Debian package of Velk in build-package/ (installed under PREFIX, default /usr):
#   bash scripts/package.sh [--check] [PREFIX]
# --check also runs Debian's checker (lintian) on the package and the AppStream and desktop entry
# validators on what it installs, looks inside it, installs it, starts the installed program and
# a copy of it kept elsewhere, checks where each keeps its settings, and removes the package
# again. A velk package installed already is left alone: remove it first (sudo apt-get remove
# velk).
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
prefix=${1:-/usr}
bash scripts/deps.sh
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DVELK_BUILD_TESTS=OFF -DVELK_BUILD_BENCH=OFF >/dev/null
cmake --build build-package -j"$(nproc)" --target velk velk-docs
(cd build-package && cpack -G DEB >/dev/null)
deb=$(ls -t build-package/velk_*.deb | head -n 1)
echo "package: $deb"
[ "$check" = 1 ] || exit 0

fail() { echo "package check: $*" >&2; exit 1; }
# The validators Debian and the desktop's software centres apply.
bash scripts/deps.sh lintian appstream desktop-file-utils
lintian --fail-on error,warning "$deb" || fail "lintian reports an error or a warning"
unpacked=$(mktemp -d)
dpkg-deb -x "$deb" "$unpacked"
appstreamcli validate --no-net "$unpacked$prefix"/share/metainfo/*.metainfo.xml ||
    fail "the AppStream metainfo is not valid"
desktop-file-validate "$unpacked$prefix/share/applications/velk.desktop" ||
    fail "the desktop entry is not valid"
rm -rf "$unpacked"
[ "$(dpkg-deb -f "$deb" Package)" = velk ] || fail "package name is not velk"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 qt6-qpa-plugins; do
    grep -q "$d" <<<"$depends" || fail "Depends lacks $d: $depends"
done
contents=$(dpkg-deb -c "$deb")
for f in "$prefix/bin/velk" "$prefix/share/applications/velk.desktop" \
         "$prefix/share/icons/hicolor/scalable/apps/velk.svg" \
         "$prefix/share/metainfo/org.example.velk.metainfo.xml" "$prefix/share/man/man1/velk.1.gz" \
         "$prefix/share/doc/velk/copyright" "$prefix/share/doc/velk/changelog.gz" \
         "$prefix/share/doc/velk/README.md.gz"; do
    grep -q " \.$f\$" <<<"$contents" || fail "the package lacks $f"
done

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
dpkg-query -W -f='${Status}' velk 2>/dev/null | grep -q "install ok installed" &&
    fail "a velk package is installed already; not touching it (remove it first: sudo apt-get remove velk)"
work=$(mktemp -d)
cleanup() { $sudo dpkg -r velk >/dev/null 2>&1 || true; rm -rf "$work"; }
trap cleanup EXIT
# apt installs what the package declares it needs; all of it is there after deps.sh.
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "./$deb" \
    >/dev/null
[ "$("$prefix/bin/velk" --version)" = "Velk $(dpkg-deb -f "$deb" Version)-Beta" ] ||
    fail "the installed velk does not start or does not say its version as the title bar does"

# Start-up makes the SURB folder with its placeholder before its first box, which then waits:
# start the program, wait for the placeholder (or 30 s), end the program.
startsAndMakes() {  # PLACEHOLDER ENV... PROGRAM
    local placeholder=$1 pid
    shift
    QT_QPA_PLATFORM=offscreen env "$@" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 300); do
        [ -f "$placeholder" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -f "$placeholder" ]
}
mkdir -p "$work/home" "$work/stick"
startsAndMakes "$work/cfg/velk/surbs/placeholder" HOME="$work/home" XDG_CONFIG_HOME="$work/cfg" \
    "$prefix/bin/velk" || fail "installed, XDG_CONFIG_HOME set: nothing in $work/cfg/velk"
startsAndMakes "$work/home/.config/velk/surbs/placeholder" -u XDG_CONFIG_HOME HOME="$work/home" \
    "$prefix/bin/velk" || fail "installed, XDG_CONFIG_HOME unset: nothing in ~/.config/velk"
cp "$prefix/bin/velk" "$work/stick/velk"
startsAndMakes "$work/stick/surbs/placeholder" HOME="$work/home" XDG_CONFIG_HOME="$work/cfg2" \
    "$work/stick/velk" || fail "a copy elsewhere did not keep its files beside itself"
[ ! -e "$work/cfg2" ] || fail "a copy elsewhere wrote into the config folder"
echo "package check: $deb passes lintian and the AppStream and desktop entry validators, installs, declares its dependencies, and keeps settings where it should"
