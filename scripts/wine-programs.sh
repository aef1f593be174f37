# Sourced by the scripts that run Windows programs: sets `wine` and `wineserver`. Debian's
# wine64 puts no "wine" on PATH: its programs stay in the package's own folder.
wine=$(dpkg -L wine64 | grep -m1 '/wine64$')
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(dirname "$wine")/wineserver64

# Puts wine's own stand-ins for the Windows fonts (Debian's fonts-wine: Tahoma, the face of
# Windows' dialogs and menus; MS Sans Serif; Courier) into the prefix's Fonts folder, where
# Debian's wine looks for them: it does not read their folder, so without them menus and boxes
# fall back to a serif face. Call it with WINEPREFIX set, after wineboot.
wine_fonts_into_prefix() {
    cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
}
