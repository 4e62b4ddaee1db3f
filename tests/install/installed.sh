#!/usr/bin/env bash
# installed.sh BUILD_DIR SMOKE_SCRIPT tree|package
#   tree:    cmake --install into a temporary prefix, check what lies where, validate the menu
#            entry and the metainfo, and start the installed program (through its link).
#   package: make the Debian package with CPack, check it with lintian, unpack it with
#            dpkg-deb -x into a temporary folder and start the program from there.
# Nothing is installed on the system itself; the temporary folders go at the end.
set -uo pipefail

build=${1:?usage: installed.sh BUILD_DIR SMOKE_SCRIPT tree|package}
smoke=${2:?}
mode=${3:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "installed: FAIL: $*" >&2; exit 1; }

app_id=de.vru_software.Lorvanta

# The layout below ROOT/PREFIX that both ways must give; LINKDIR holds the link on the path.
check_tree() {
    local root=$1 linkdir=$2
    [ -L "$root/$linkdir/lorvanta" ] || fail "$linkdir/lorvanta is no symbolic link"
    [ "$(readlink "$root/$linkdir/lorvanta")" = "../lib/lorvanta/lorvanta" ] ||
        fail "$linkdir/lorvanta points to $(readlink "$root/$linkdir/lorvanta")"
    [ -x "$root/lib/lorvanta/lorvanta" ] || fail "no program in lib/lorvanta"
    for n in 1 2 3; do
        [ -f "$root/lib/lorvanta/Vort$n.so" ] || fail "no Vort$n.so beside the program"
    done
    for size in 16 32 48 64 128 256; do
        local icon="$root/share/icons/hicolor/${size}x${size}/apps/lorvanta.png"
        [ -f "$icon" ] || fail "no $size-pixel icon"
        [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] ||
            fail "the $size-pixel icon is $(identify -format '%wx%h' "$icon")"
    done
    [ -f "$root/share/man/man6/lorvanta.6.gz" ] || fail "no manual page"
    zcat "$root/share/man/man6/lorvanta.6.gz" | grep -q '^\.SH EXIT STATUS' || fail "the manual page has no exit status"
    desktop-file-validate "$root/share/applications/$app_id.desktop" || fail "desktop entry rejected"
    grep -qx 'Categories=Game;CardGame;' "$root/share/applications/$app_id.desktop" || fail "desktop entry categories"
    appstreamcli validate --no-net "$root/share/metainfo/$app_id.metainfo.xml" || fail "metainfo rejected"
}

case "$mode" in
tree)
    prefix="$work/prefix"
    cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "install: $(cat "$work/install.log")"
    check_tree "$prefix" bin
    "$smoke" "$prefix/bin/lorvanta" 562 651 || fail "the installed program did not pass the smoke test"
    ;;
package)
    (cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
        fail "cpack: $(cat "$work/cpack.log")"
    deb="$work/out/lorvanta_1.3.0_amd64.deb"
    [ -f "$deb" ] || fail "no $deb: $(ls "$work/out")"
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "installed: Depends: $depends"
    # INSTALLED_TEXT_DEPENDS: those of the build's text engine (none for the glyph atlas).
    for lib in libsdl2 libc6 ${INSTALLED_TEXT_DEPENDS-libfreetype libfontconfig fonts-liberation2}; do
        grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib"
    done
    lintian --fail-on error "$deb" || fail "lintian"
    dpkg-deb -x "$deb" "$work/root"
    check_tree "$work/root/usr" games
    [ ! -e "$work/root/usr/bin" ] || fail "the package has a usr/bin: $(ls "$work/root/usr/bin")"
    "$smoke" "$work/root/usr/games/lorvanta" 562 651 || fail "the unpacked program did not pass the smoke test"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo "installed: $mode passed"
