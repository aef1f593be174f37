# Sourced by the scripts that run Windows programs: sets `wine` and `wineserver`. Debian's
# wine64 puts no "wine" on PATH: its programs stay in the package's own folder.
wine=$(dpkg -L wine64 | grep -m1 '/wine64$')
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(dirname "$wine")/wineserver64
