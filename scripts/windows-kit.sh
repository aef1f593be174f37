# Sourced by build-windows.sh and test-windows.sh: where the Qt kit for Windows is kept. It is
# cached outside the repository by Qt version (Debian's host tools, moc, rcc and uic, must match
# it) and toolchain, so it is built once per machine. VELK_KIT_CACHE names another cache folder.
qtversion=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null | sed 's/+.*//; s/^[0-9]*://')
gccversion=$(x86_64-w64-mingw32-g++-posix -dumpversion 2>/dev/null || echo none)
kit=${VELK_KIT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velk}/qt-${qtversion:-none}-static-x86_64-w64-mingw32-gcc$gccversion
kit_ready() { [ -f "$kit/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ]; }
# The fewest cores on which the kit is built within CI's time: 1156 build steps, some 50 CPU
# minutes, 10 to 15 minutes at 8 jobs on a 15-core machine.
kit_cores=8
